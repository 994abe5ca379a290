#pragma once
// What the shell asks of the application's main window: to come to the front
// for a second instance, to take the copy-data message that instance hands
// over, and to close when the application exits. The operating-system window
// implements it. User-interface thread.

#include <cstdint>
#include <span>

namespace ZV::Platform
{

class IShellWindow
{
public:
    // Brings the window (or its last active popup) to the front, restoring it
    // when minimised.
    virtual void BringToFront() = 0;
    // A copy-data message from another process; bytes end with a zero byte.
    virtual std::intptr_t OnCopyData(std::uint32_t wParam, std::uint32_t dwData,
                                     std::span<const char> bytes) = 0;
    // The close message: the window stores what it keeps and closes.
    virtual void Close() = 0;

protected:
    ~IShellWindow() = default;
};

} // namespace ZV::Platform
