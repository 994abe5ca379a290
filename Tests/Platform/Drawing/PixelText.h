#pragma once
// Shows which pixels of an image are drawn, as rows of text: '#' for a pixel
// that is not transparent black, '.' for one that is. Pixel tests compare these.

#include "ZVFramework/Platform/Drawing/DrawingImage.h"

#include <string>

namespace ZV::Testing
{

inline std::string PixelText(const CDrawingImage& image)
{
    std::string text;
    for (std::int32_t y = 0; y < image.GetHeight(); ++y)
    {
        for (std::int32_t x = 0; x < image.GetWidth(); ++x)
            text += image.GetPixel(x, y) != 0 ? '#' : '.';
        text += '\n';
    }
    return text;
}

} // namespace ZV::Testing
