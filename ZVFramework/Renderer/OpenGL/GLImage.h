#pragma once
// Pixels on their way into a GL texture: a description of rows of pixels
// (format, component type, size, stride), owning them or not, with the
// conversions that prepare them (an alpha mask from a picture, scaling) and the
// upload to the bound texture. Moved, never shared. The GL operations act on the
// context current on the calling thread.

#include <cstdint>

namespace ZV
{

// The smallest power of two not below n, at most 16384; 0 for n of 0 or less.
std::int32_t NextPow2(std::int32_t n);

struct SGLImage
{
    SGLImage() = default;
    ~SGLImage() { Free(); }
    SGLImage(const SGLImage&) = delete;
    SGLImage& operator=(const SGLImage&) = delete;

    // Every field 0: no data, not owned.
    void Clear();
    // Frees owned data, then Clear.
    void Free();
    // Takes over the other's fields (and its data's ownership); the other is cleared.
    void MoveFrom(SGLImage& other);
    // Describes the given pixels without owning them, after freeing owned data.
    void Assign(std::uint8_t* pixels, std::int32_t rowStride, std::int32_t pixelBytes, std::int32_t w,
                std::int32_t h, std::int32_t pixelFormat, std::int32_t componentType);
    // Replaces 0xAARRGGBB pixels by an 8-bit alpha mask: dark is opaque, white
    // and the all-zero pixel transparent. Rows are padded to 4 bytes.
    void ToAlpha();
    // Replaces the pixels by a copy scaled to the size (same format and type).
    void Resize(std::int32_t newWidth, std::int32_t newHeight);
    // Sends the pixels to the texture bound to the target: into its top-left
    // corner, or as a full mipmap chain. GL errors are drained.
    void Upload(std::int32_t target, std::int32_t internalFormat, bool mipmaps) const;

    std::int32_t format = 0;
    std::int32_t type = 0;
    bool ownsData = false;
    std::uint8_t* data = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
    std::int32_t bytesPerPixel = 0;

private:
    // Allocates owned rows of the stride for the height.
    void Allocate(std::int32_t rowStride, std::int32_t h);
    // Unpack state for reading this image's rows.
    void SetUnpackState() const;
};

// Drains GL's error queue.
void DrainGLErrors();

} // namespace ZV
