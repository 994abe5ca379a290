#include "ZVFramework/System/EventPool.h"

#include "ZVFramework/System/WaitObject.h"

namespace ZV
{

struct EventPool::State
{
    explicit State(std::uint32_t count) : handles(new EventHandle[count]) {}

    RCPtrArray<LEvent, 1, 0> events;
    std::unique_ptr<EventHandle[]> handles;
};

EventPool::EventPool(std::uint32_t count) : mState(std::make_unique<State>(count))
{
    mState->events.SetCount(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        RCPtr<LEvent>& event = *mState->events.GetAt(i);
        event = LEvent::Create();
        mState->handles[i] = event->GetHandle();
    }
}

EventPool::~EventPool()
{
    mState->events.SetCount(0);
}

std::uint32_t EventPool::GetCount() const
{
    return mState->events.GetCount();
}

RCPtr<LEvent>& EventPool::GetEvent(std::uint32_t index)
{
    return *mState->events.GetAt(index);
}

std::int32_t EventPool::WaitAny(std::uint32_t timeoutMs)
{
    std::uint32_t count = GetCount();
    std::uint32_t result = WaitForAnyEventHandle(mState->handles.get(), count, timeoutMs);
    return result - kWaitSignalled < count ? static_cast<std::int32_t>(result - kWaitSignalled) : -1;
}

} // namespace ZV
