#include "Tests/Support/Display/DisplayConnection.h"

#include "Tests/Support/DisplayWait.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace ZVTest
{

namespace
{

// A connection the server took and answered a request on; null otherwise. A server that takes a
// connection as its reset begins drops it without an answer.
xcb_connection_t* ConnectOnce(const char* display)
{
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    if (!xcb_connection_has_error(connection))
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!xcb_connection_has_error(connection))
        return connection;
    xcb_disconnect(connection);
    return nullptr;
}

} // namespace

xcb_connection_t* ConnectThroughReset(const char* display, std::chrono::milliseconds patience)
{
    xcb_connection_t* connection = nullptr;
    WaitFor([&] { return (connection = ConnectOnce(display)) != nullptr; }, patience);
    return connection;
}

} // namespace ZVTest
