#pragma once
// The main window's frame style, chosen from its main control's layout
// limits, and the rule that keeps a restored placement on the desktop. Plain
// functions of their arguments; any thread.

#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>
#include <functional>

namespace ZV
{

class LLayoutDescriptor;

// Frame style bits with the values the window layer interprets.
namespace MainWindowStyle
{
constexpr std::uint32_t Caption = 0x00C00000;
constexpr std::uint32_t SystemMenu = 0x00080000;
constexpr std::uint32_t SizingFrame = 0x00040000;
constexpr std::uint32_t MinimizeBox = 0x00020000;
constexpr std::uint32_t MaximizeBox = 0x00010000;
constexpr std::uint32_t Fixed = Caption | SystemMenu | MinimizeBox;
constexpr std::uint32_t Resizable = Fixed | SizingFrame;
constexpr std::uint32_t Maximizable = Resizable | MaximizeBox;
} // namespace MainWindowStyle

// Fixed when every limit names a control, or when a minimum is given that
// equals the maximum on both axes; resizable otherwise, with a maximise box
// when no maximum is given.
std::uint32_t GetMainWindowStyle(const LLayoutDescriptor& layout);

// A window rectangle (screen coordinates, x, y, width, height) made to fit a
// desktop of that size whose corner is at 0, 0: first cut to the desktop's
// size, then given to constrain (the window's own size limits), then moved so
// that its left and top edges are at least 0 and its right and bottom edges
// inside the desktop, keeping its size wherever the desktop is large enough.
RectT<std::int32_t> FitWindowToDesktop(RectT<std::int32_t> window, SizeT<std::int32_t> desktop,
                                       const std::function<void(RectT<std::int32_t>&)>& constrain);

} // namespace ZV
