#pragma once
// A connection of the test's own to the test display, open for the object's life. An X server started
// without -noreset resets when its last client leaves, and so forgets what a test set for all clients
// (the keyboard's layouts and options, the screen's size) as the command that set it leaves, unless
// another client stays. A test that changes such state holds the display from before the change until
// it has put the state back; the changes are made only through a hold, so that no test can forget it.
// Used on the test's main thread.

#include <memory>
#include <string>

// Xlib's Display, declared so that Xlib's macros stay out of the tests.
struct _XDisplay;

namespace ZVTest
{

class CDisplayHold final
{
public:
    // Connects to $DISPLAY; without a display nothing is held and every change fails.
    CDisplayHold();

    bool IsHeld() const { return mDisplay != nullptr; }

    // Runs a shell command that changes what the server keeps for all its clients (xrandr); 0 when it
    // succeeded, std::system's status when it failed, -1 without a hold.
    int Change(const std::string& command) const;

    // Gives the keyboard the layouts ("ru,us"), replacing its options by those given after them
    // ("de -option compose:menu"); 0 when setxkbmap succeeded, as Change.
    int SetKeyboardLayout(const std::string& layoutsAndOptions) const;

private:
    std::unique_ptr<_XDisplay, int (*)(_XDisplay*)> mDisplay;
};

} // namespace ZVTest
