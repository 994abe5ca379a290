#include "DeviceControl/GeneratedCode/Engine/Inc/PollSleep.h"

#include <chrono>
#include <thread>

void SleepMilliseconds(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
