#pragma once
// The waits that pace the engine's worker (between passes) and the device link's polling
// of the library's listing. The program sleeps on the steady clock; tests install their
// own function to drive the passes without depending on the wall clock.

#include <cstdint>
#include <functional>

using PollSleepFunction = std::function<void(std::uint32_t milliseconds)>;

// Sleeps the calling thread for the given time.
void SleepMilliseconds(std::uint32_t milliseconds);
