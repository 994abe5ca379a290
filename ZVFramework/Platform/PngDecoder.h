#pragma once
// PNG decoding over libpng. Pictures come out as straight (not premultiplied)
// 32-bit ARGB exactly as the file stores them: no gamma or colour-space
// conversion, transparent pixels keep their colour. Works only on its
// arguments: any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ZV::Platform
{

struct DecodedPicture
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Width * Height values 0xAARRGGBB, rows from the top, no padding.
    std::vector<std::uint32_t> Pixels;
};

// Pictures larger than this on either side are refused.
inline constexpr std::int32_t kMaxPictureSide = 16384;

// The picture, or nothing for bytes that are not one complete PNG (truncated,
// corrupt, larger than kMaxPictureSide, or too short for the pixels its
// header claims, which is refused before they are allocated).
std::optional<DecodedPicture> DecodePng(std::span<const std::byte> bytes);

} // namespace ZV::Platform
