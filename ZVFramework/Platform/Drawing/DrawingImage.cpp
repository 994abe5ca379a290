#include "ZVFramework/Platform/Drawing/DrawingImage.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace ZV
{

namespace
{

// Of a rectangle that lies inside the pixels.
const std::uint32_t* StraightRow(const IPixelBuffer<std::int32_t>& pixels, const RectT<std::int32_t>& inside,
                                 std::int32_t y)
{
    return reinterpret_cast<const std::uint32_t*>(pixels.GetPixelAddress(inside.x, inside.y + y));
}

bool AllOpaque(const IPixelBuffer<std::int32_t>& pixels, const RectT<std::int32_t>& inside)
{
    for (std::int32_t y = 0; y < inside.height; ++y)
    {
        const std::uint32_t* row = StraightRow(pixels, inside, y);
        if (!std::all_of(row, row + inside.width, [](std::uint32_t argb) { return argb >> 24 == 0xFF; }))
            return false;
    }
    return true;
}

// Four pixels at once (GCC's vector extension: one SSE2 register on x86-64):
// a picture or a fill covers hundreds of pixels a row.
using PixelQuad = std::uint32_t __attribute__((vector_size(16)));
constexpr std::int32_t kQuad = 4;

void FillRow(std::uint32_t* row, std::int32_t count, std::uint32_t pixel)
{
    const PixelQuad quad = {pixel, pixel, pixel, pixel};
    std::int32_t i = 0;
    for (; i + kQuad <= count; i += kQuad)
        std::memcpy(row + i, &quad, sizeof quad);
    for (; i < count; ++i)
        row[i] = pixel;
}

// Pixels without alpha have an undefined top byte: copied, they are opaque.
void CopyRowOpaque(const std::uint32_t* from, std::uint32_t* to, std::int32_t count)
{
    constexpr std::uint32_t kAlpha = 0xFF000000u;
    const PixelQuad alpha = {kAlpha, kAlpha, kAlpha, kAlpha};
    std::int32_t i = 0;
    for (; i + kQuad <= count; i += kQuad)
    {
        PixelQuad quad;
        std::memcpy(&quad, from + i, sizeof quad);
        quad |= alpha;
        std::memcpy(to + i, &quad, sizeof quad);
    }
    for (; i < count; ++i)
        to[i] = from[i] | kAlpha;
}

} // namespace

std::uint32_t PremultiplyArgb(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 255)
        return argb;
    const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale(argb >> 16 & 0xFF) << 16 | scale(argb >> 8 & 0xFF) << 8 | scale(argb & 0xFF);
}

CDrawingImage::CDrawingImage(std::int32_t width, std::int32_t height, bool opaque)
    : CDrawingImage(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                               std::max(width, 1), std::max(height, 1)),
                    std::max(width, 1), std::max(height, 1), opaque)
{
}

CDrawingImage::CDrawingImage(_cairo_surface* surface, std::int32_t width, std::int32_t height, bool opaque)
    : mWidth(width), mHeight(height), mOpaque(opaque), mSurface(surface)
{
    // A new image surface is cleared to transparent black; a surface fails only
    // for lack of memory.
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mSurface);
        throw std::bad_alloc();
    }
}

std::unique_ptr<CDrawingImage> CDrawingImage::FromSurface(_cairo_surface* surface)
{
    std::unique_ptr<CDrawingImage> image(new CDrawingImage(surface, cairo_image_surface_get_width(surface),
                                                           cairo_image_surface_get_height(surface), false));
    image->WritePixels({0, 0, image->mWidth, image->mHeight}, 0);
    return image;
}

CDrawingImage::~CDrawingImage()
{
    cairo_surface_destroy(mSurface);
}

std::unique_ptr<CDrawingImage> CDrawingImage::FromStraightPixels(const IPixelBuffer<std::int32_t>& pixels,
                                                                 const RectT<std::int32_t>& rect)
{
    RectT<std::int32_t> inside;
    if (!RectT<std::int32_t>::Intersect(inside, rect, {0, 0, pixels.GetWidth(), pixels.GetHeight()}))
        return std::make_unique<CDrawingImage>(1, 1);
    return Premultiplied(pixels, inside, AllOpaque(pixels, inside));
}

std::unique_ptr<const CDrawingImage>
CDrawingImage::ShowStraightPixels(const IPixelBuffer<std::int32_t>& pixels, const RectT<std::int32_t>& rect)
{
    RectT<std::int32_t> inside;
    if (!RectT<std::int32_t>::Intersect(inside, rect, {0, 0, pixels.GetWidth(), pixels.GetHeight()}))
        return std::make_unique<CDrawingImage>(1, 1);
    if (!AllOpaque(pixels, inside))
        return Premultiplied(pixels, inside, false);
    // Cairo takes writable memory; an image shown in place is only ever drawn from.
    auto* first = const_cast<unsigned char*>(pixels.GetPixelAddress(inside.x, inside.y));
    return std::unique_ptr<const CDrawingImage>(
        new CDrawingImage(cairo_image_surface_create_for_data(first, CAIRO_FORMAT_RGB24, inside.width,
                                                              inside.height, pixels.GetStride()),
                          inside.width, inside.height, true));
}

std::unique_ptr<CDrawingImage> CDrawingImage::Premultiplied(const IPixelBuffer<std::int32_t>& pixels,
                                                            const RectT<std::int32_t>& inside, bool opaque)
{
    auto image = std::make_unique<CDrawingImage>(inside.width, inside.height, opaque);
    image->BeginAccess();
    for (std::int32_t y = 0; y < inside.height; ++y)
    {
        const std::uint32_t* row = StraightRow(pixels, inside, y);
        std::transform(row, row + inside.width, image->Row(y), PremultiplyArgb);
    }
    cairo_surface_mark_dirty(image->mSurface);
    return image;
}

void CDrawingImage::BeginAccess() const
{
    cairo_surface_flush(mSurface);
}

std::uint32_t* CDrawingImage::Row(std::int32_t y) const
{
    unsigned char* data = cairo_image_surface_get_data(mSurface);
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) *
                                                       cairo_image_surface_get_stride(mSurface));
}

std::uint32_t CDrawingImage::GetPixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return 0;
    BeginAccess();
    return IsOpaque() ? Row(y)[x] | 0xFF000000u : Row(y)[x];
}

void CDrawingImage::WritePixels(const RectT<std::int32_t>& rect, std::uint32_t argb)
{
    RectT<std::int32_t> inside;
    if (!RectT<std::int32_t>::Intersect(inside, rect, {0, 0, mWidth, mHeight}))
        return;
    BeginAccess();
    const std::uint32_t pixel = PremultiplyArgb(argb);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(mSurface);
    const std::size_t rowBytes = std::size_t(inside.width) * sizeof(std::uint32_t);
    unsigned char* const first = reinterpret_cast<unsigned char*>(Row(inside.y) + inside.x);
    if (pixel == (pixel & 0xFF) * 0x01010101u)
    {
        // Four equal bytes (transparent black when a frame starts afresh): set
        // bytewise, and rows that follow each other in memory as one block.
        if (std::ptrdiff_t(rowBytes) == stride)
            std::memset(first, int(pixel & 0xFF), rowBytes * std::size_t(inside.height));
        else
            for (std::int32_t y = 0; y < inside.height; ++y)
                std::memset(first + y * stride, int(pixel & 0xFF), rowBytes);
    }
    else
    {
        for (std::int32_t y = 0; y < inside.height; ++y)
            FillRow(reinterpret_cast<std::uint32_t*>(first + y * stride), inside.width, pixel);
    }
    cairo_surface_mark_dirty_rectangle(mSurface, inside.x, inside.y, inside.width, inside.height);
}

void CDrawingImage::CopyOpaquePixels(const CDrawingImage& source, const RectT<std::int32_t>& rect,
                                     const PointT<std::int32_t>& offset)
{
    RectT<std::int32_t> inside;
    if (!RectT<std::int32_t>::Intersect(inside, rect, {0, 0, mWidth, mHeight}) ||
        !RectT<std::int32_t>::Intersect(inside, inside, {offset.x, offset.y, source.mWidth, source.mHeight}))
        return;
    source.BeginAccess();
    BeginAccess();
    const std::uint32_t* from = source.Row(inside.y - offset.y) + (inside.x - offset.x);
    std::uint32_t* to = Row(inside.y) + inside.x;
    const std::ptrdiff_t fromStride =
        cairo_image_surface_get_stride(source.mSurface) / std::ptrdiff_t(sizeof(std::uint32_t));
    const std::ptrdiff_t toStride =
        cairo_image_surface_get_stride(mSurface) / std::ptrdiff_t(sizeof(std::uint32_t));
    for (std::int32_t y = 0; y < inside.height; ++y)
        CopyRowOpaque(from + y * fromStride, to + y * toStride, inside.width);
    cairo_surface_mark_dirty_rectangle(mSurface, inside.x, inside.y, inside.width, inside.height);
}

void CDrawingImage::CopyShifted(const CDrawingImage& source, const PointT<std::int32_t>& offset)
{
    WritePixels({0, 0, mWidth, mHeight}, 0);
    RectT<std::int32_t> inside;
    if (!RectT<std::int32_t>::Intersect(inside, {offset.x, offset.y, source.mWidth, source.mHeight},
                                        {0, 0, mWidth, mHeight}))
        return;
    source.BeginAccess();
    for (std::int32_t y = inside.y; y < inside.y + inside.height; ++y)
    {
        const std::uint32_t* from = source.Row(y - offset.y) + (inside.x - offset.x);
        std::copy(from, from + inside.width, Row(y) + inside.x);
    }
    cairo_surface_mark_dirty(mSurface);
}

} // namespace ZV
