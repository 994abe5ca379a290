// Linked into every program of the display suites: the program connects to the test display before
// anything else runs, waiting through a reset of the server, and keeps that connection for its whole run.
// The server then does not reset while it runs: every later connection of it (Xlib, GDK, EGL, a program
// it starts) finds the server answering, and what a case sets for all clients (the keyboard's layouts,
// the screen's size) stays until the case puts it back.

#include "Tests/Support/Display/DisplayConnection.h"

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>

namespace
{

class CDisplayRunHold final
{
public:
    CDisplayRunHold()
    {
        const char* display = std::getenv("DISPLAY");
        if (display && *display)
            mConnection = ZVTest::ConnectThroughReset(display);
    }
    // Only in the process that connected: a child forked from it that ends through exit would otherwise
    // shut the shared connection down for the parent too.
    ~CDisplayRunHold()
    {
        if (mConnection && ::getpid() == mOwner)
            xcb_disconnect(mConnection);
    }
    CDisplayRunHold(const CDisplayRunHold&) = delete;
    CDisplayRunHold& operator=(const CDisplayRunHold&) = delete;

private:
    xcb_connection_t* mConnection = nullptr;
    pid_t mOwner = ::getpid();
};

const CDisplayRunHold gHeldForTheRun;

} // namespace
