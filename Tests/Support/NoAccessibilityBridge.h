#pragma once
// Keeps GTK's accessibility bridge off in the programs a test runs, in its own process or started from
// it, for the life of a fixture that makes them after it. Without a session bus, as on the test display,
// the bridge has D-Bus fork a helper inside gtk_init. Any other thread of the process that allocates
// meanwhile (a start-up thread, the test's own watchdog) can leave the address sanitizer's allocator,
// which is not safe across fork, locked in the child: the child then blocks for ever in malloc, and the
// program for ever on the child. A person's desktop has a session bus, where no such fork happens; the
// test display has no screen reader to serve.

#include "Platform/ScopedVariable.h"

namespace ZV::Testing
{

class CNoAccessibilityBridge final : public ScopedVariable
{
public:
    CNoAccessibilityBridge() : ScopedVariable("NO_AT_BRIDGE", "1") {}
};

} // namespace ZV::Testing
