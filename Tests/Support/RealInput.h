#pragma once
// Input that enters through the X server as a person's does: XTEST events made by xdotool, which the
// toolkit then delivers to the window like any other. For the tests that run on the test display;
// they wait for each event to arrive (a state the event brings about), never for a fixed time.

#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Platform/Window/NativeWindow.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace ZV::Testing
{

// Moves the pointer onto a point of the control (its own coordinates) in the window; false when
// xdotool failed.
inline bool MovePointerOnto(OSWindow& window, const LControl& control, PointT<std::int32_t> local)
{
    const PointT<std::int32_t> client = window.GetNative().GetClientOrigin();
    const PointT<double> origin = control.GetWindowOrigin();
    const long x = client.x + std::lround(origin.x) + local.x;
    const long y = client.y + std::lround(origin.y) + local.y;
    return std::system(("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)).c_str()) == 0;
}

// Presses and releases the left button where the pointer is.
inline bool ClickLeftButton()
{
    return std::system("xdotool click 1") == 0;
}

// Presses and releases a key by its X name ("Escape", "Down") in the window that has the focus.
inline bool PressKey(const std::string& name)
{
    return std::system(("xdotool key " + name).c_str()) == 0;
}

} // namespace ZV::Testing
