#pragma once
// Bounds every wait for a test thread, so a lost wake-up fails the test instead of hanging it.

#include <chrono>
#include <cstdint>
#include <future>

namespace ZVTest
{

inline constexpr std::chrono::seconds kWatchdog{10};
// The same bound for the framework's own waits, which take milliseconds.
inline constexpr std::uint32_t kWatchdogMs = 10000;

template <class T>
bool FinishesInTime(std::future<T>& future)
{
    return future.wait_for(kWatchdog) == std::future_status::ready;
}

} // namespace ZVTest
