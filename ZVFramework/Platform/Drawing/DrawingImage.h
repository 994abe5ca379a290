#pragma once
// An off-screen image of 32-bit premultiplied pixels (0xAARRGGBB, blue first in
// memory) that graphics draw into and that is drawn from. Images made from the
// straight pixels of a picture are premultiplied once, at construction. The
// image owns its pixels, except one that shows opaque pixels in place
// (ShowStraightPixels); not locked: one thread at a time.

#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Graphics/PixelBuffer.h"

#include <cstdint>
#include <memory>

struct _cairo_surface;

namespace ZV
{

class CDrawingImage final
{
public:
    // Transparent black; a width or height below 1 counts as 1. An opaque image
    // keeps no alpha, so drawing it copies its pixels instead of blending them;
    // it starts black, and only opaque pixels may be drawn into it.
    CDrawingImage(std::int32_t width, std::int32_t height, bool opaque = false);
    // The rectangle of straight pixels, premultiplied; the rectangle is held to
    // the pixels, and an empty one gives a 1 by 1 transparent image. Opaque
    // when every pixel of the rectangle is.
    static std::unique_ptr<CDrawingImage> FromStraightPixels(const IPixelBuffer<std::int32_t>& pixels,
                                                             const RectT<std::int32_t>& rect);
    // The same image, to be drawn from only: when every pixel of the rectangle
    // is opaque, straight and premultiplied are the same, and the image shows
    // them in place instead of copying them; those pixels must then outlive the
    // image and stay unchanged while it is drawn from.
    static std::unique_ptr<const CDrawingImage> ShowStraightPixels(const IPixelBuffer<std::int32_t>& pixels,
                                                                   const RectT<std::int32_t>& rect);
    // Takes over an image surface of 32-bit pixels with alpha (one a window
    // made), and clears it to transparent black.
    static std::unique_ptr<CDrawingImage> FromSurface(_cairo_surface* surface);
    ~CDrawingImage();
    CDrawingImage(const CDrawingImage&) = delete;
    CDrawingImage& operator=(const CDrawingImage&) = delete;

    std::int32_t GetWidth() const { return mWidth; }
    std::int32_t GetHeight() const { return mHeight; }

    // The premultiplied pixel; 0 outside the image.
    std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
    // Sets every pixel of the rectangle's part inside the image to the colour
    // (given straight, stored premultiplied): no blending, no clip, no transform.
    void WritePixels(const RectT<std::int32_t>& rect, std::uint32_t argb);
    // Each pixel of the rectangle's part inside this image takes the opaque
    // source's pixel at its position less the offset, where there is one: what
    // an opaque picture drawn over it shows. No clip, no transform.
    void CopyOpaquePixels(const CDrawingImage& source, const RectT<std::int32_t>& rect,
                          const PointT<std::int32_t>& offset);
    // This image becomes transparent black with the source's pixels copied in,
    // the source's corner at the offset; what falls outside is cut off.
    void CopyShifted(const CDrawingImage& source, const PointT<std::int32_t>& offset);
    // Whether the image keeps no alpha (every pixel reads as opaque).
    bool IsOpaque() const { return mOpaque; }

    _cairo_surface* GetSurface() const { return mSurface; }

private:
    // Takes over the surface, which has the given size.
    CDrawingImage(_cairo_surface* surface, std::int32_t width, std::int32_t height, bool opaque);

    // The rectangle lies inside the pixels.
    static std::unique_ptr<CDrawingImage> Premultiplied(const IPixelBuffer<std::int32_t>& pixels,
                                                        const RectT<std::int32_t>& inside, bool opaque);

    // The first pixel of row y. Callers flush pending drawing first (BeginAccess).
    std::uint32_t* Row(std::int32_t y) const;
    void BeginAccess() const;

    std::int32_t mWidth;
    std::int32_t mHeight;
    bool mOpaque;
    _cairo_surface* mSurface;
};

// 0xAARRGGBB straight to premultiplied, each channel rounded.
std::uint32_t PremultiplyArgb(std::uint32_t argb);

} // namespace ZV
