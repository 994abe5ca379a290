#include "ZVFramework/Application/MainWindowGeometry.h"

#include "ZVFramework/ControlBase/LayoutDescriptor.h"

#include <algorithm>

namespace ZV
{

namespace
{

bool SameLimit(const LLayoutDescriptor::LimitSpec& a, const LLayoutDescriptor::LimitSpec& b)
{
    return a.ToNamedControl == b.ToNamedControl && a.Abs == b.Abs && a.Rel == b.Rel;
}

// One axis of the move back onto the desktop: near edge, far edge, desktop extent.
void MoveIntoRange(std::int32_t& nearEdge, std::int32_t& farEdge, std::int32_t extent)
{
    const std::int32_t length = farEdge - nearEdge;
    if (nearEdge < 0)
    {
        nearEdge = 0;
        farEdge = length;
    }
    if (farEdge > extent)
    {
        farEdge = extent < length ? length : extent;
        nearEdge = farEdge - length;
    }
}

} // namespace

std::uint32_t GetMainWindowStyle(const LLayoutDescriptor& layout)
{
    const bool noMinimum = layout.XMinSize.Abs == 0 && layout.XMinSize.Rel == 0 && layout.YMinSize.Abs == 0 &&
                           layout.YMinSize.Rel == 0;
    const bool minimumIsMaximum =
        SameLimit(layout.XMinSize, layout.XMaxSize) && SameLimit(layout.YMinSize, layout.YMaxSize);
    const bool allNamed = layout.XMinSize.ToNamedControl && layout.YMinSize.ToNamedControl &&
                          layout.XMaxSize.ToNamedControl && layout.YMaxSize.ToNamedControl;
    if (allNamed || (minimumIsMaximum && !noMinimum))
        return MainWindowStyle::Fixed;
    const bool noMaximum = layout.XMaxSize.Abs == 0 && layout.YMaxSize.Abs == 0 &&
                           !layout.XMaxSize.ToNamedControl && !layout.YMaxSize.ToNamedControl;
    return noMaximum ? MainWindowStyle::Maximizable : MainWindowStyle::Resizable;
}

RectT<std::int32_t> FitWindowToDesktop(RectT<std::int32_t> window, SizeT<std::int32_t> desktop,
                                       const std::function<void(RectT<std::int32_t>&)>& constrain)
{
    window.width = std::min(window.width, desktop.width);
    window.height = std::min(window.height, desktop.height);
    if (constrain)
        constrain(window);
    std::int32_t left = window.x;
    std::int32_t right = window.x + window.width;
    std::int32_t top = window.y;
    std::int32_t bottom = window.y + window.height;
    MoveIntoRange(left, right, desktop.width);
    MoveIntoRange(top, bottom, desktop.height);
    return {left, top, right - left, bottom - top};
}

} // namespace ZV
