#pragma once
// A colour as four float channels, 0.0 to 1.0 standing for 0 to 255, converted to
// and from the packed 0xAARRGGBB form and from hexadecimal text as skins write it.
// A plain value: no ownership, no lock.

#include <cstdint>

namespace ZV
{

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    friend bool operator==(const Color&, const Color&) = default;

    // All four channels from 0xAARRGGBB.
    Color& SetARGB(std::uint32_t argb);
    // "[0x]AA" sets alpha, "[0x]RRGGBB" red, green and blue, "[0x]AARRGGBB" all
    // four; any other length, or a null text, changes nothing. The number ends at
    // the first character that is not a hexadecimal digit.
    Color& Parse(const char* text);
    // Each channel times 255, rounded half away from zero and clamped to 0 .. 255.
    std::uint32_t GetARGB() const;
};

} // namespace ZV
