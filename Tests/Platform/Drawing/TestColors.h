#pragma once
// The opaque colours the pixel tests draw with, as 0xAARRGGBB.

#include <cstdint>

namespace ZV::Testing
{

inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kGreen = 0xFF00FF00;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;

} // namespace ZV::Testing
