#include "ZVFramework/System/LEventGatedThreader.h"

#include "ZVFramework/System/WaitObject.h"

#include <atomic>

namespace ZV
{

struct LEventGatedThreader::State
{
    RCPtr<LEvent> gate;
    std::atomic<bool> stopping{false};
    RCPtr<LThreadWorker> worker;
    RCPtr<LRefCountedObject> parameter;
    std::uint32_t waitTimeoutMs = kInfinite;

    void Loop()
    {
        while (!stopping.load())
        {
            gate->Wait(waitTimeoutMs);
            if (stopping.load())
                break;
            if (worker)
                worker->Run(parameter);
        }
    }
};

RCPtr<LEventGatedThreader> LEventGatedThreader::Create(const RCPtr<LEvent>& gate,
                                                       const RCPtr<LThreadWorker>& worker,
                                                       const RCPtr<LRefCountedObject>& parameter,
                                                       std::int32_t priority)
{
    return RCPtr<LEventGatedThreader>(new LEventGatedThreader(gate, worker, parameter, priority));
}

LEventGatedThreader::LEventGatedThreader(const RCPtr<LEvent>& gate, const RCPtr<LThreadWorker>& worker,
                                         const RCPtr<LRefCountedObject>& parameter, std::int32_t priority)
    : mState(std::make_shared<State>()), mThread(
                                             [state = mState]
                                             {
                                                 state->Loop();
                                                 return 0u;
                                             })
{
    // A missing gate would crash the thread at its first wait; a private one that
    // only the stop opens keeps it idle instead.
    mState->gate = gate ? gate : LEvent::Create();
    mState->worker = worker;
    mState->parameter = parameter;
    mThread.SetPriority(priority);
    mThread.SetPriorityBoost(false);
    mThread.Resume();
}

LEventGatedThreader::~LEventGatedThreader()
{
    mState->stopping.store(true);
    mState->gate->Set();
    mThread.Wait(mStopTimeoutMs);
}

} // namespace ZV
