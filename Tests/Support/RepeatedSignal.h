#pragma once
// A quit signal sent again and again, as a log-out that repeats its SIGTERM or a person pressing Ctrl+C
// twice sends it, until the process has ended.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

namespace ZVTest
{

// The process's wait status once it has ended, the signal sent every millisecond until then; nothing
// when it did not end within the watchdog time.
inline std::optional<int> SignalUntilEnded(pid_t process, int signal, std::chrono::milliseconds watchdog)
{
    const auto deadline = std::chrono::steady_clock::now() + watchdog;
    while (std::chrono::steady_clock::now() < deadline)
    {
        kill(process, signal);
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == process)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

} // namespace ZVTest
