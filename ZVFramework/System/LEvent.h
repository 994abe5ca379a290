#pragma once
// A reference-counted auto-reset event, shared between objects and threads through
// RCPtr<LEvent>; the last release closes it. It stays shareable, so the smart
// pointers share it and never copy it. Any thread may use it; it must not be
// released for the last time while a thread waits on it.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/System/Event.h"

#include <cstdint>

namespace ZV
{

class LEvent final : public virtual LRefCountedObject
{
public:
    // A new event, auto-reset and not signalled, with its one reference.
    static RCPtr<LEvent> Create();

    EventHandle GetHandle() const { return mEvent.GetHandle(); }
    bool Set() { return mEvent.Set(); }
    bool Reset() { return mEvent.Reset(); }
    std::uint32_t Wait(std::uint32_t timeoutMs) { return mEvent.Wait(timeoutMs); }
    bool IsSignalled() { return mEvent.IsSignalled(); }

private:
    LEvent() : mEvent(true) {}

    Event mEvent;
};

} // namespace ZV
