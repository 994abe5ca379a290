#pragma once
// A reference-counted thread that runs one fixed work object each time a shared gate
// event wakes it. The gate is auto-reset: several Sets before the thread wakes yield
// one run, a Set during a run one more run after it. The worker, its parameter and the
// gate are held for the threader's whole life in a block shared with the thread, so
// the thread may outlive the threader (a stop time-out, or the last release on its own
// thread) without touching freed memory. Whoever shares the gate may Set it from any
// thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/System/LEvent.h"
#include "ZVFramework/System/LThreadWorker.h"
#include "ZVFramework/System/RetriggerableThreader.h"
#include "ZVFramework/System/Thread.h"

#include <cstdint>
#include <memory>

namespace ZV
{

class LEventGatedThreader final : public virtual LRefCountedObject
{
public:
    // Starts the thread at the given priority; it waits on the gate for its first run.
    static RCPtr<LEventGatedThreader> Create(const RCPtr<LEvent>& gate, const RCPtr<LThreadWorker>& worker,
                                             const RCPtr<LRefCountedObject>& parameter,
                                             std::int32_t priority);
    // Sets stopping, opens the gate and waits up to the stop time-out for the thread
    // to end, except on its own thread, where it never waits.
    ~LEventGatedThreader() override;

    void SetStopTimeout(std::uint32_t timeoutMs) { mStopTimeoutMs = timeoutMs; }
    const Thread& GetThread() const { return mThread; }

private:
    struct State;

    LEventGatedThreader(const RCPtr<LEvent>& gate, const RCPtr<LThreadWorker>& worker,
                        const RCPtr<LRefCountedObject>& parameter, std::int32_t priority);

    std::shared_ptr<State> mState;
    Thread mThread;
    std::uint32_t mStopTimeoutMs = kStopTimeoutMs;
};

} // namespace ZV
