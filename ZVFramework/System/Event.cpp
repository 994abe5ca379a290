#include "ZVFramework/System/Event.h"

namespace ZV
{

Event::Event(bool autoReset) : mHandle(CreateEventHandle(autoReset)) {}

Event::~Event()
{
    CloseEventHandle(mHandle);
}

bool Event::Set()
{
    return SetEventHandle(mHandle);
}

bool Event::Reset()
{
    return ResetEventHandle(mHandle);
}

std::uint32_t Event::Wait(std::uint32_t timeoutMs)
{
    return WaitForEventHandle(mHandle, timeoutMs);
}

bool Event::IsSignalled()
{
    return Wait(0) != kWaitTimedOut;
}

} // namespace ZV
