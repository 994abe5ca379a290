#pragma once
// The splash window as a borderless X window centred on the screen, drawn with
// Xlib through a display connection of its own. Made, used and destroyed on one
// thread, which need not be the user-interface thread.

#include "ZVFramework/Platform/Shell/SplashWindow.h"

namespace ZV::Platform
{

// A shown window for the picture; null without a display or a 24-bit true-colour screen.
std::unique_ptr<ISplashWindow> MakeXlibSplashWindow(const SplashPicture& picture);

} // namespace ZV::Platform
