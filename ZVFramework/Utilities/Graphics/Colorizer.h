#pragma once
// One skin colorizer: a solid colour or a linear or radial gradient. Made by
// the skin loader, shared by name and read-only afterwards; pictures colour
// themselves with it (LBitmap), hence its place beside them.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Graphics/Color.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class LColorizer final : public virtual LRefCountedObject
{
public:
    // 0 solid fill, 1 linear gradient, 2 radial gradient.
    LColorizer(const String& name, std::int32_t colorType, const ZV::Color& color,
               const ZV::Color& gradientEndColor, float gradientStartX, float gradientStartY,
               float gradientEndX, float gradientEndY)
        : Name(name), ColorType(colorType), Color(color), GradientEndColor(gradientEndColor),
          GradientStartX(gradientStartX), GradientStartY(gradientStartY), GradientEndX(gradientEndX),
          GradientEndY(gradientEndY)
    {
    }

    const String Name;
    const std::int32_t ColorType;
    // The fill colour, or the gradient's start colour.
    const ZV::Color Color;
    const ZV::Color GradientEndColor;
    const float GradientStartX;
    const float GradientStartY;
    const float GradientEndX;
    const float GradientEndY;
};

} // namespace ZV
