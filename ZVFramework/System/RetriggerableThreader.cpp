#include "ZVFramework/System/RetriggerableThreader.h"

#include "ZVFramework/System/Event.h"

#include <atomic>
#include <utility>

namespace ZV
{

struct RetriggerableThreader::State
{
    Event trigger{true};
    std::atomic<bool> busy{false};
    std::atomic<bool> stopping{false};
    // Guards the three references below: Trigger stores them, the thread takes them.
    std::mutex lock;
    RCPtr<LEvent> completion;
    RCPtr<LThreadWorker> worker;
    RCPtr<LRefCountedObject> parameter;

    void Loop()
    {
        while (!stopping.load())
        {
            trigger.Wait(kInfinite);
            RunOnce();
        }
        // A thread that meets the stop before its first wait still owes the last
        // accepted trigger its release and its completion event.
        RunOnce();
    }

    // A wake-up for the stop comes through here too, so a stored completion event is set then as well.
    void RunOnce()
    {
        RCPtr<LThreadWorker> work;
        RCPtr<LRefCountedObject> argument;
        {
            std::lock_guard guard(lock);
            work = std::move(worker);
            argument = std::move(parameter);
        }
        if (!stopping.load() && work)
            work->Run(argument);
        argument = nullptr;
        work = nullptr;
        RCPtr<LEvent> done;
        {
            std::lock_guard guard(lock);
            done = std::move(completion);
        }
        // Cleared before the event is set, so whoever wakes on it may trigger at once.
        busy.store(false);
        if (done)
            done->Set();
    }

    void Store(const RCPtr<LThreadWorker>& newWorker, const RCPtr<LRefCountedObject>& newParameter,
               const RCPtr<LEvent>& newCompletion)
    {
        RCPtr<LThreadWorker> oldWorker = newWorker;
        RCPtr<LRefCountedObject> oldParameter = newParameter;
        RCPtr<LEvent> oldCompletion = newCompletion;
        std::lock_guard guard(lock);
        std::swap(worker, oldWorker);
        std::swap(parameter, oldParameter);
        std::swap(completion, oldCompletion);
    }
};

RetriggerableThreader::RetriggerableThreader(const String& name)
    : mState(std::make_shared<State>()), mThread(
                                             [state = mState]
                                             {
                                                 state->Loop();
                                                 return 0u;
                                             }),
      mName(name)
{
    mThread.SetPriorityBoost(false);
    mThread.Resume();
}

RetriggerableThreader::~RetriggerableThreader()
{
    RequestStop();
    WaitUntilEnded();
}

ZVRESULT RetriggerableThreader::Trigger(const RCPtr<LThreadWorker>& worker,
                                        const RCPtr<LRefCountedObject>& parameter,
                                        const RCPtr<LEvent>& completion, std::int32_t priority)
{
    if (mState->stopping.load() || IsBusy())
        return E_FAIL;
    mThread.SetPriority(priority);
    mState->Store(worker, parameter, completion);
    if (completion)
        completion->Reset();
    mState->busy.store(true);
    return mState->trigger.Set() ? S_OK : E_FAIL;
}

ZVRESULT RetriggerableThreader::Trigger(const RCPtr<LThreadWorker>& worker,
                                        const RCPtr<LRefCountedObject>& parameter, std::int32_t priority)
{
    return Trigger(worker, parameter, nullptr, priority);
}

bool RetriggerableThreader::IsBusy()
{
    if (mState->busy.load() && mThread.HasEnded())
        mState->busy.store(false);
    return mState->busy.load();
}

String RetriggerableThreader::ToString() const
{
    std::lock_guard guard(mNameLock);
    return mName;
}

void RetriggerableThreader::SetName(const String& name)
{
    std::lock_guard guard(mNameLock);
    mName = name;
}

void RetriggerableThreader::RequestStop()
{
    mState->stopping.store(true);
    mState->trigger.Set();
}

bool RetriggerableThreader::WaitUntilEnded()
{
    return mThread.Wait(mStopTimeoutMs);
}

} // namespace ZV
