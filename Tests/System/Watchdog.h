#pragma once
// Bounds every wait for a test thread, so a lost wake-up fails the test instead of hanging it.

#include <chrono>
#include <future>

namespace ZVTest
{

inline constexpr std::chrono::seconds kWatchdog{10};

template <class T>
bool FinishesInTime(std::future<T>& future)
{
    return future.wait_for(kWatchdog) == std::future_status::ready;
}

} // namespace ZVTest
