#pragma once
// Small geometry rules that the control's drawing, placement and child list
// share. Values only.

#include "ZVFramework/ControlBase/LayoutDescriptor.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>

namespace ZV
{

// A width or height at most this small (2^-52) counts as empty.
constexpr double kEmptyExtent = 2.220446049250313e-16;

inline std::int32_t DockedAxes(const LLayoutDescriptor& layout)
{
    return (layout.XIsDocked ? 1 : 0) + (layout.YIsDocked ? 1 : 0);
}

// The rectangle rounded to whole pixels (ToIntRect), back in doubles.
inline RectT<double> RoundedRect(const RectT<double>& rect)
{
    const RectT<std::int32_t> rounded = rect.ToIntRect();
    return {static_cast<double>(rounded.x), static_cast<double>(rounded.y),
            static_cast<double>(rounded.width), static_cast<double>(rounded.height)};
}

} // namespace ZV
