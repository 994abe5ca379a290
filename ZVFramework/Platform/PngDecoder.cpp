#include "ZVFramework/Platform/PngDecoder.h"

#include <bit>
#include <csetjmp>
#include <cstring>

#include <png.h>

namespace ZV::Platform
{

namespace
{

// Bytes in blue, green, red, alpha order make one 0xAARRGGBB word only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

struct Source
{
    const std::byte* data;
    std::size_t size;
    std::size_t offset;
};

// libpng reports errors by longjmp back into ReadHeader or ReadRows; the
// functions between hold no C++ objects with destructors.
[[noreturn]] void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, std::size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->size - source->offset < count)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

class ReadStruct
{
public:
    ReadStruct() : mPng(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning))
    {
        if (mPng)
            mInfo = png_create_info_struct(mPng);
    }
    ~ReadStruct() { png_destroy_read_struct(&mPng, &mInfo, nullptr); }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;

    png_structp Png() const { return mPng; }
    png_infop Info() const { return mInfo; }

private:
    png_structp mPng = nullptr;
    png_infop mInfo = nullptr;
};

// Every format becomes 8 bits per channel in blue, green, red, alpha order,
// with the stored values unchanged (16-bit channels are scaled to 8 bits).
void SetTransforms(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
}

// One byte of deflate data gives at most 1032 bytes (a 258-byte copy and its distance in one-bit codes).
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Whether the bytes after the header can hold the header's pixels at all: a small file that claims a
// huge picture is refused before its pixels are allocated.
bool CanHoldPixels(png_structp png, png_infop info)
{
    const auto* source = static_cast<const Source*>(png_get_io_ptr(png));
    const std::uint64_t pixelBits = std::uint64_t{png_get_image_width(png, info)} *
                                    png_get_image_height(png, info) * png_get_channels(png, info) *
                                    png_get_bit_depth(png, info);
    return pixelBits / 8 <= (source->size - source->offset) * kMaxInflateRatio;
}

bool ReadHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    if (!CanHoldPixels(png, info))
        return false;
    SetTransforms(png, info);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == std::size_t{width} * 4;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

std::optional<DecodedPicture> DecodePng(std::span<const std::byte> bytes)
{
    ReadStruct reader;
    if (!reader.Info())
        return std::nullopt;
    Source source{bytes.data(), bytes.size(), 0};
    png_set_read_fn(reader.Png(), &source, ReadBytes);
    png_set_user_limits(reader.Png(), kMaxPictureSide, kMaxPictureSide);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!ReadHeader(reader.Png(), reader.Info(), width, height))
        return std::nullopt;
    DecodedPicture picture;
    picture.Width = static_cast<std::int32_t>(width);
    picture.Height = static_cast<std::int32_t>(height);
    picture.Pixels.resize(std::size_t{width} * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(picture.Pixels.data() + std::size_t{y} * width);
    if (!ReadRows(reader.Png(), reader.Info(), rows.data()))
        return std::nullopt;
    return picture;
}

} // namespace ZV::Platform
