#pragma once
// A test's own X server that resets when its last client leaves, as one started without -noreset does;
// ended with the object, and with the thread that made it when that ends otherwise. Used on that thread.

#include <optional>
#include <string>

#include <sys/types.h>

namespace ZVTest
{

class CResettingServer final
{
public:
    // Starts Xvfb on the display number given, or on a free one it picks, and waits until it accepts
    // clients.
    explicit CResettingServer(std::optional<int> number = std::nullopt);
    ~CResettingServer();
    CResettingServer(const CResettingServer&) = delete;
    CResettingServer& operator=(const CResettingServer&) = delete;

    // The display's name (":7") once the server accepts clients; empty when it did not start.
    const std::string& Name() const { return mName; }

    // A display number that no server on this machine uses now (no lock file, no socket).
    static int FreeNumber();

private:
    pid_t mPid = -1;
    std::string mName;
};

} // namespace ZVTest
