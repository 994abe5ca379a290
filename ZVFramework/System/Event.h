#pragma once
// ZV::Event owns one event object, auto-reset or manual-reset, created not
// signalled; ZV::TrafficLight is the manual-reset kind used as a gate. Any thread
// may set, reset or wait; the owner must not destroy it while a thread waits on it.
// No operation raises: failures read as false or as the wait result 0xFFFFFFFF.

#include "ZVFramework/System/WaitObject.h"

#include <cstdint>

namespace ZV
{

class Event
{
public:
    // true = auto-reset (a successful wait consumes the signal), false = manual-reset.
    explicit Event(bool autoReset);
    virtual ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // For waits on several events at once.
    EventHandle GetHandle() const { return mHandle; }
    bool Set();
    bool Reset();
    // 0 signalled, 0x102 timed out, 0xFFFFFFFF failed; 0xFFFFFFFF as time-out = no limit.
    std::uint32_t Wait(std::uint32_t timeoutMs);
    // A wait of 0 ms: true unless it timed out, so it consumes an auto-reset signal.
    bool IsSignalled();

private:
    EventHandle mHandle;
};

class TrafficLight : public Event
{
public:
    // Closed (not signalled), manual-reset.
    TrafficLight() : Event(false) {}
};

} // namespace ZV
