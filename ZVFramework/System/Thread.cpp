#include "ZVFramework/System/Thread.h"

#include "ZVFramework/System/Event.h"

#include <atomic>
#include <system_error>
#include <utility>

namespace ZV
{

struct Thread::Control
{
    explicit Control(Routine routine) : routine(std::move(routine)) {}

    Routine routine;
    TrafficLight resumed;
    std::atomic<bool> cancelled{false};
    TrafficLight ended;
    std::atomic<std::int32_t> priority{kPriorityNormal};
    std::atomic<bool> boost{true};

    void Body()
    {
        resumed.Wait(kInfinite);
        if (!cancelled.load())
            routine();
        // Whatever the routine captured is released before the thread counts as ended,
        // so a waiter that saw the end owns everything it shares with the routine.
        routine = nullptr;
        ended.Set();
    }
};

Thread::Thread(Routine routine) : mControl(std::make_shared<Control>(std::move(routine)))
{
    try
    {
        mThread = std::thread([control = mControl] { control->Body(); });
    }
    catch (const std::system_error&)
    {
        mControl.reset();
    }
}

Thread::~Thread()
{
    if (!mThread.joinable())
        return;
    if (!mControl->resumed.IsSignalled())
    {
        mControl->cancelled.store(true);
        mControl->resumed.Set();
    }
    if (!IsCurrent() && (mControl->cancelled.load() || HasEnded()))
        mThread.join();
    else
        mThread.detach();
}

void Thread::Resume()
{
    if (mControl)
        mControl->resumed.Set();
}

bool Thread::SetPriority(std::int32_t priority)
{
    if (!mControl)
        return false;
    mControl->priority.store(priority);
    return true;
}

bool Thread::SetPriorityBoost(bool allow)
{
    if (!mControl)
        return false;
    mControl->boost.store(allow);
    return true;
}

std::int32_t Thread::GetPriority() const
{
    return mControl ? mControl->priority.load() : kPriorityNormal;
}

bool Thread::GetPriorityBoost() const
{
    return mControl ? mControl->boost.load() : false;
}

bool Thread::HasEnded() const
{
    return mControl && mControl->ended.IsSignalled();
}

bool Thread::Wait(std::uint32_t timeoutMs)
{
    if (!mControl || IsCurrent())
        return false;
    return mControl->ended.Wait(timeoutMs) == kWaitSignalled;
}

} // namespace ZV
