#pragma once
// Colorizers and pictures made in memory for the tests of visual parts and looks.

#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace ZV::PartTest
{

inline Color FromArgb(std::uint32_t argb)
{
    return Color().SetARGB(argb);
}

inline RCPtr<LColorizer> Solid(std::uint32_t argb)
{
    return MakeRC<LColorizer>(String(u"solid"), 0, FromArgb(argb), Color(), 0.0f, 0.0f, 0.0f, 0.0f);
}

inline RCPtr<LColorizer> Gradient(std::int32_t type, std::uint32_t start, std::uint32_t end)
{
    return MakeRC<LColorizer>(String(u"gradient"), type, FromArgb(start), FromArgb(end), 0.0f, 0.0f, 1.0f,
                              1.0f);
}

// A picture whose pixel (x, y) is pixel(x, y), as 0xAARRGGBB.
inline RCPtr<LBitmap> MakePicture(std::int32_t width, std::int32_t height,
                                  const std::function<std::uint32_t(std::int32_t, std::int32_t)>& pixel)
{
    RCPtr<LBitmap> picture = LBitmap::CreateFilledBitmap({width, height}, Color());
    LBitmapData data(picture);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
        {
            const std::uint32_t value = pixel(x, y);
            std::memcpy(data.GetPixelAddress(x, y), &value, sizeof value);
        }
    return picture;
}

} // namespace ZV::PartTest
