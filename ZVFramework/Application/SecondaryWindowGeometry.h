#pragma once
// The frame style of a secondary window (a control shown in a window of its
// own) and the rule that keeps its frame on the work area. Plain functions of
// their arguments; any thread.

#include "ZVFramework/Application/MainWindowGeometry.h"

namespace ZV
{

namespace SecondaryWindowStyle
{
constexpr std::uint32_t Popup = 0x80000000;
} // namespace SecondaryWindowStyle

// A captioned popup; the system menu when any of the three boxes is asked,
// with the asked boxes; the sizing frame when resizable.
std::uint32_t GetSecondaryWindowStyle(bool systemMenu, bool minimizeBox, bool maximizeBox, bool resizable);

// Moves a frame (x, y, width, height) onto the work area without changing its
// size, one edge at a time: left, top, right, bottom. A frame larger than the
// area therefore ends at the area's right or bottom edge.
RectT<std::int32_t> KeepFrameInWorkArea(RectT<std::int32_t> frame, const RectT<std::int32_t>& area);

} // namespace ZV
