#include "Tests/Support/Display/DisplayHold.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace ZVTest
{

CDisplayHold::CDisplayHold() : mDisplay(XOpenDisplay(nullptr), &XCloseDisplay) {}

int CDisplayHold::Change(const std::string& command) const
{
    return IsHeld() ? std::system(command.c_str()) : -1;
}

int CDisplayHold::SetKeyboardLayout(const std::string& layoutsAndOptions) const
{
    return Change("setxkbmap -option -layout " + layoutsAndOptions);
}

} // namespace ZVTest
