#include "ZVFramework/Application/SecondaryWindowGeometry.h"

namespace ZV
{

std::uint32_t GetSecondaryWindowStyle(bool systemMenu, bool minimizeBox, bool maximizeBox, bool resizable)
{
    std::uint32_t style = SecondaryWindowStyle::Popup | MainWindowStyle::Caption;
    if (systemMenu || minimizeBox || maximizeBox)
        style |= MainWindowStyle::SystemMenu;
    if (maximizeBox)
        style |= MainWindowStyle::MaximizeBox;
    if (minimizeBox)
        style |= MainWindowStyle::MinimizeBox;
    if (resizable)
        style |= MainWindowStyle::SizingFrame;
    return style;
}

RectT<std::int32_t> KeepFrameInWorkArea(RectT<std::int32_t> frame, const RectT<std::int32_t>& area)
{
    if (frame.x < area.x)
        frame.x = area.x;
    if (frame.y < area.y)
        frame.y = area.y;
    if (frame.x + frame.width > area.x + area.width)
        frame.x = area.x + area.width - frame.width;
    if (frame.y + frame.height > area.y + area.height)
        frame.y = area.y + area.height - frame.height;
    return frame;
}

} // namespace ZV
