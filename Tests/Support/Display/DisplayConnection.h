#pragma once
// A connection to an X server that is resetting as the test starts. A server started without -noreset
// resets when its last client leaves, and refuses or drops a client that connects meanwhile: between two
// programs of the display suites nobody is connected, so the next program's first connection can fall
// into that reset. Used on the test's main thread, or before main.

#include <chrono>

// libxcb's connection, declared so that its headers stay out of the tests.
struct xcb_connection_t;

namespace ZVTest
{

// How long the first connection of a program waits for the server: a reset reloads the keyboard's
// description, which takes a while on a busy machine.
inline constexpr std::chrono::milliseconds kDisplayPatience = std::chrono::seconds(10);

// A connection to the display (null: $DISPLAY) that the server has answered, tried again while the
// server refuses or drops it until patience runs out; null when no server answered by then. Through
// libxcb, whose lost connection ends no process.
xcb_connection_t* ConnectThroughReset(const char* display,
                                      std::chrono::milliseconds patience = kDisplayPatience);

} // namespace ZVTest
