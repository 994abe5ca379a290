#pragma once
// How the tests on the test display wait: for the state that the event they need brings about, checked
// again and again, never for a fixed time. The watchdog is generous, so that only an event that never
// comes fails a test, however busy the machine is; a test that passes never waits for it.

#include <chrono>
#include <functional>
#include <thread>

namespace ZVTest
{

inline constexpr std::chrono::milliseconds kDisplayWatchdog = std::chrono::seconds(30);

// The end of a watchdog's time, for waits that a loop's timer drives (a nested loop runs meanwhile).
class CDeadline
{
public:
    explicit CDeadline(std::chrono::milliseconds watchdog = kDisplayWatchdog)
        : mEnd(std::chrono::steady_clock::now() + watchdog)
    {
    }
    bool Passed() const { return std::chrono::steady_clock::now() > mEnd; }

private:
    std::chrono::steady_clock::time_point mEnd;
};

// Whether the condition came true within the watchdog time. Between two checks `between` runs: a round
// of the loop that delivers the event, or a short rest while another process or thread brings it about.
inline bool WaitFor(const std::function<bool()>& condition, const std::function<void()>& between,
                    std::chrono::milliseconds watchdog = kDisplayWatchdog)
{
    const CDeadline deadline(watchdog);
    while (!condition())
    {
        if (deadline.Passed())
            return false;
        between();
    }
    return true;
}

// WaitFor, resting a few milliseconds between two checks.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds watchdog = kDisplayWatchdog)
{
    return WaitFor(condition, [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }, watchdog);
}

} // namespace ZVTest
