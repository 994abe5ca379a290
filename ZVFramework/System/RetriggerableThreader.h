#pragma once
// One named, long-lived thread that runs a given work object once per accepted
// Trigger and then signals the optional completion event. A trigger during a run is
// refused, never queued. The hand-over state lives in a block shared with the thread,
// so a thread left running after its threader is gone (a stop time-out, or the
// threader destroyed on its own thread) keeps its worker, parameter and events alive
// until it ends.
//
// Callers of one threader serialise Trigger, RequestStop and the destructor (the
// thread pool does so under its lock); IsBusy, ToString and SetName may be called
// from any thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/System/LEvent.h"
#include "ZVFramework/System/LThreadWorker.h"
#include "ZVFramework/System/Thread.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace ZV
{

// How long a stop waits for a thread to end.
inline constexpr std::uint32_t kStopTimeoutMs = 60000;

class RetriggerableThreader : public IStringable
{
public:
    explicit RetriggerableThreader(const String& name = String());
    // Stops the thread: sets stopping, wakes it and waits up to the stop time-out
    // for it to end, except on its own thread, where it never waits.
    virtual ~RetriggerableThreader();
    RetriggerableThreader(const RetriggerableThreader&) = delete;
    RetriggerableThreader& operator=(const RetriggerableThreader&) = delete;

    // S_OK when the run was started; E_FAIL while stopping or busy. The completion
    // event is reset now and set when the run is over.
    ZVRESULT Trigger(const RCPtr<LThreadWorker>& worker, const RCPtr<LRefCountedObject>& parameter,
                     const RCPtr<LEvent>& completion, std::int32_t priority);
    ZVRESULT Trigger(const RCPtr<LThreadWorker>& worker, const RCPtr<LRefCountedObject>& parameter,
                     std::int32_t priority);
    // True from an accepted trigger until the run is over (or the thread has ended).
    bool IsBusy();

    String ToString() const override;
    void SetName(const String& name);

    // The first half of the stop: no trigger is accepted from now on and the thread
    // leaves its loop after the current run.
    void RequestStop();
    // The second half: true when the thread ended within the stop time-out.
    bool WaitUntilEnded();
    void SetStopTimeout(std::uint32_t timeoutMs) { mStopTimeoutMs = timeoutMs; }

    const Thread& GetThread() const { return mThread; }

private:
    struct State;

    std::shared_ptr<State> mState;
    Thread mThread;
    mutable std::mutex mNameLock;
    String mName;
    std::uint32_t mStopTimeoutMs = kStopTimeoutMs;
};

} // namespace ZV
