#include "ZVFramework/System/WaitObject.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace ZV
{

namespace
{

// One waiting thread.
struct Waiter
{
    std::condition_variable wake;
};

// Links a waiter into one event's list for the time of its wait.
struct Registration
{
    Waiter* waiter = nullptr;
    Registration* previous = nullptr;
    Registration* next = nullptr;
};

// Never destroyed, so events in static objects may still be closed at exit.
std::mutex& StateLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

} // namespace

struct WaitObject
{
    explicit WaitObject(bool autoReset) : autoReset(autoReset) {}

    const bool autoReset;
    bool signalled = false;
    Registration* waiters = nullptr;

    void Link(Registration& node)
    {
        node.previous = nullptr;
        node.next = waiters;
        if (waiters)
            waiters->previous = &node;
        waiters = &node;
    }

    void Unlink(Registration& node)
    {
        (node.previous ? node.previous->next : waiters) = node.next;
        if (node.next)
            node.next->previous = node.previous;
    }
};

namespace
{

using Clock = std::chrono::steady_clock;

// Consumes and returns the index of the lowest signalled event, if any. Called under the lock.
std::optional<std::uint32_t> TakeFirstSignalled(const EventHandle* handles, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (!handles[i]->signalled)
            continue;
        if (handles[i]->autoReset)
            handles[i]->signalled = false;
        return i;
    }
    return std::nullopt;
}

bool AreValid(const EventHandle* handles, std::uint32_t count)
{
    if (!handles || count == 0 || count > kMaximumWaitObjects)
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (!handles[i])
            return false;
    return true;
}

} // namespace

EventHandle CreateEventHandle(bool autoReset)
{
    return new WaitObject(autoReset);
}

void CloseEventHandle(EventHandle handle)
{
    delete handle;
}

bool SetEventHandle(EventHandle handle)
{
    if (!handle)
        return false;
    std::lock_guard lock(StateLock());
    handle->signalled = true;
    // Every registered thread re-examines its events; waking only one could wake a
    // multi-object waiter that then takes a different event and leaves this one unseen.
    for (Registration* node = handle->waiters; node; node = node->next)
        node->waiter->wake.notify_one();
    return true;
}

bool ResetEventHandle(EventHandle handle)
{
    if (!handle)
        return false;
    std::lock_guard lock(StateLock());
    handle->signalled = false;
    return true;
}

std::uint32_t WaitForEventHandle(EventHandle handle, std::uint32_t timeoutMs)
{
    return WaitForAnyEventHandle(&handle, 1, timeoutMs);
}

std::uint32_t WaitForAnyEventHandle(const EventHandle* handles, std::uint32_t count, std::uint32_t timeoutMs)
{
    if (!AreValid(handles, count))
        return kWaitFailed;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

    std::unique_lock lock(StateLock());
    if (auto index = TakeFirstSignalled(handles, count))
        return kWaitSignalled + *index;
    if (timeoutMs == 0)
        return kWaitTimedOut;

    Waiter waiter;
    std::array<Registration, kMaximumWaitObjects> nodes;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        nodes[i].waiter = &waiter;
        handles[i]->Link(nodes[i]);
    }
    std::uint32_t result = kWaitTimedOut;
    for (;;)
    {
        if (auto index = TakeFirstSignalled(handles, count))
        {
            result = kWaitSignalled + *index;
            break;
        }
        if (timeoutMs == kInfinite)
            waiter.wake.wait(lock);
        else if (waiter.wake.wait_until(lock, deadline) == std::cv_status::timeout)
        {
            // One last look: a signal that arrived with the time-out still counts.
            if (auto index = TakeFirstSignalled(handles, count))
                result = kWaitSignalled + *index;
            break;
        }
    }
    for (std::uint32_t i = 0; i < count; ++i)
        handles[i]->Unlink(nodes[i]);
    return result;
}

} // namespace ZV
