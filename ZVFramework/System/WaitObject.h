#pragma once
// The kernel-style event objects under ZV::Event, ZV::TrafficLight and ZV::LEvent,
// and the waits on one or on several of them at once.
//
// Design: every event's state (signalled, auto- or manual-reset) is guarded by one
// process-wide std::mutex. A waiting thread keeps its own condition variable and,
// for the time of its wait, links one registration node per awaited event into
// that event's waiter list (nodes live on the waiter's stack, so waiting never
// allocates). Set marks the event and wakes every thread registered on it; each
// woken thread re-examines its events under the lock. Because one lock covers all
// events, a wait on several events picks the lowest-indexed signalled one and
// consumes only that signal atomically, as a multi-object wait must.
//
// Results and time-outs follow the Windows convention: 0 (+ index) signalled,
// 0x102 timed out, 0xFFFFFFFF failed; a time-out of 0xFFFFFFFF never expires.
// Time-outs run on std::chrono::steady_clock.
//
// A handle must not be closed while a thread waits on it; a null handle fails.

#include <cstdint>

namespace ZV
{

struct WaitObject;
// An opaque reference to one event object; null is the empty handle.
using EventHandle = WaitObject*;

inline constexpr std::uint32_t kWaitSignalled = 0;
inline constexpr std::uint32_t kWaitTimedOut = 0x102;
inline constexpr std::uint32_t kWaitFailed = 0xFFFFFFFF;
inline constexpr std::uint32_t kInfinite = 0xFFFFFFFF;
// The most handles one multi-object wait accepts.
inline constexpr std::uint32_t kMaximumWaitObjects = 64;

// Creates an event, not signalled. Raises std::bad_alloc when memory runs out.
EventHandle CreateEventHandle(bool autoReset);
// Closes the event; a null handle is ignored.
void CloseEventHandle(EventHandle handle);
// Signal / un-signal; false for a null handle.
bool SetEventHandle(EventHandle handle);
bool ResetEventHandle(EventHandle handle);
// Waits for one event; on an auto-reset event a successful wait consumes the signal.
std::uint32_t WaitForEventHandle(EventHandle handle, std::uint32_t timeoutMs);
// Waits until any of the events is signalled and returns kWaitSignalled + its index
// (the lowest when several are signalled; only that one's signal is consumed),
// kWaitTimedOut, or kWaitFailed for 0 or more than kMaximumWaitObjects handles or a
// null handle among them.
std::uint32_t WaitForAnyEventHandle(const EventHandle* handles, std::uint32_t count, std::uint32_t timeoutMs);

} // namespace ZV
