#include "ZVFramework/Renderer/OpenGL/GLImage.h"
#include "ZVFramework/Platform/GL/GLLibrary.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>

namespace ZV
{

namespace
{

constexpr std::int32_t kMaxTextureSide = 16384;

std::int32_t RoundUpTo4(std::int32_t n)
{
    return (n + 3) & ~3;
}

// The unpack alignment of rows `stride` bytes apart: the smallest power of two
// above the bytes left over after whole pixels, 1 when there are none.
std::int32_t UnpackAlignment(std::int32_t stride, std::int32_t pixelBytes)
{
    const std::int32_t rest = pixelBytes > 0 ? stride % pixelBytes : 0;
    std::int32_t alignment = 1;
    while (alignment <= rest)
        alignment *= 2;
    return alignment;
}

} // namespace

std::int32_t NextPow2(std::int32_t n)
{
    std::int32_t p = 1;
    while (p < n && p < kMaxTextureSide)
        p *= 2;
    return n < p - p / 2 ? p / 2 : p;
}

void DrainGLErrors()
{
    // A lost context reports errors forever; the queue holds at most one per kind.
    for (int guard = 0; guard < 16 && Platform::GL()->glGetError() != GL_NO_ERROR; ++guard)
    {
    }
}

void SGLImage::Clear()
{
    format = type = width = height = stride = bytesPerPixel = 0;
    ownsData = false;
    data = nullptr;
}

void SGLImage::Free()
{
    if (ownsData)
        delete[] data;
    Clear();
}

void SGLImage::MoveFrom(SGLImage& other)
{
    if (&other == this)
        return;
    Free();
    format = other.format;
    type = other.type;
    ownsData = other.ownsData;
    data = other.data;
    width = other.width;
    height = other.height;
    stride = other.stride;
    bytesPerPixel = other.bytesPerPixel;
    other.Clear();
}

void SGLImage::Assign(std::uint8_t* pixels, std::int32_t rowStride, std::int32_t pixelBytes, std::int32_t w,
                      std::int32_t h, std::int32_t pixelFormat, std::int32_t componentType)
{
    Free();
    data = pixels;
    stride = rowStride;
    bytesPerPixel = pixelBytes;
    width = w;
    height = h;
    format = pixelFormat;
    type = componentType;
}

void SGLImage::Allocate(std::int32_t rowStride, std::int32_t h)
{
    stride = rowStride;
    const std::size_t size = static_cast<std::size_t>(rowStride) * static_cast<std::size_t>(h > 0 ? h : 0);
    data = new std::uint8_t[size > 0 ? size : 1]();
    ownsData = true;
}

void SGLImage::ToAlpha()
{
    SGLImage source;
    source.MoveFrom(*this);
    format = GL_ALPHA;
    type = GL_UNSIGNED_BYTE;
    bytesPerPixel = 1;
    width = source.width;
    height = source.height;
    Allocate(RoundUpTo4(width), height);
    if (!source.data)
        return;
    for (std::int32_t y = 0; y < height && y < source.height; ++y)
    {
        const std::uint8_t* from = source.data + static_cast<std::ptrdiff_t>(y) * source.stride;
        std::uint8_t* to = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (std::int32_t x = 0; x < width && x < source.width; ++x)
        {
            // Bytes in memory are blue, green, red, alpha.
            const std::uint8_t* pixel = from + static_cast<std::ptrdiff_t>(x) * 4;
            if ((pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0)
                continue;
            const double luminance = pixel[2] * 0.3 + pixel[1] * 0.59 + pixel[0] * 0.11;
            to[x] = static_cast<std::uint8_t>(255 - static_cast<int>(luminance));
        }
    }
}

void SGLImage::SetUnpackState() const
{
    Platform::GL()->glPixelStorei(GL_UNPACK_ROW_LENGTH, bytesPerPixel > 0 ? stride / bytesPerPixel : 0);
    Platform::GL()->glPixelStorei(GL_UNPACK_ALIGNMENT, UnpackAlignment(stride, bytesPerPixel));
}

void SGLImage::Resize(std::int32_t newWidth, std::int32_t newHeight)
{
    SGLImage source;
    source.MoveFrom(*this);
    format = source.format;
    type = source.type;
    bytesPerPixel = source.bytesPerPixel;
    width = newWidth;
    height = newHeight;
    Allocate(RoundUpTo4(newWidth * bytesPerPixel), newHeight);
    if (!source.data)
        return;
    source.SetUnpackState();
    Platform::GL()->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    Platform::GL()->gluScaleImage(static_cast<GLenum>(format), source.width, source.height,
                                  static_cast<GLenum>(source.type), source.data, width, height,
                                  static_cast<GLenum>(type), data);
    DrainGLErrors();
}

void SGLImage::Upload(std::int32_t target, std::int32_t internalFormat, bool mipmaps) const
{
    SetUnpackState();
    if (mipmaps)
        Platform::GL()->gluBuild2DMipmaps(static_cast<GLenum>(target), internalFormat, width, height,
                                          static_cast<GLenum>(format), static_cast<GLenum>(type), data);
    else
        Platform::GL()->glTexSubImage2D(static_cast<GLenum>(target), 0, 0, 0, width, height,
                                        static_cast<GLenum>(format), static_cast<GLenum>(type), data);
    DrainGLErrors();
}

} // namespace ZV
