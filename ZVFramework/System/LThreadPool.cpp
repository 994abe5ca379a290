#include "ZVFramework/System/LThreadPool.h"

#include "ZVFramework/System/WaitObject.h"

#include <algorithm>

namespace ZV
{

RCPtr<LThreadPool::LWorkerParams>
LThreadPool::LWorkerParams::Create(const RCPtr<LThreadWorker>& worker,
                                   const RCPtr<LRefCountedObject>& parameter, std::int32_t priority)
{
    return RCPtr<LWorkerParams>(new LWorkerParams(worker, parameter, priority));
}

RCPtr<LThreadPool> LThreadPool::Create(std::int32_t workerCount, std::int32_t queueThreaderPriority)
{
    return RCPtr<LThreadPool>(new LThreadPool(workerCount, queueThreaderPriority));
}

// One wait on several events covers at most 64 workers; a negative count is no worker.
LThreadPool::LThreadPool(std::int32_t workerCount, std::int32_t queueThreaderPriority)
    : mQueueThreaderDone(LEvent::Create()), mQueueThreaderPriority(queueThreaderPriority),
      mWorkerCount(std::clamp(workerCount, 0, kMaximumWorkers)),
      mEventPool(static_cast<std::uint32_t>(mWorkerCount.load())),
      mWorkers(std::make_unique<RetriggerableThreader[]>(mEventPool.GetCount()))
{
    mQueueThreaderDone->Set();
    mQueueThreader.SetName(u"LThreadPool::mQueueThreader");
}

LThreadPool::~LThreadPool()
{
    Stop();
}

void LThreadPool::QueueWork(const RCPtr<LThreadWorker>& worker, const RCPtr<LRefCountedObject>& parameter,
                            std::int32_t priority)
{
    if (StartOnIdleWorker(worker, parameter, priority) >= 0 || mWorkerCount.load() <= 0)
        return;
    RCPtr<LWorkerParams> item = LWorkerParams::Create(worker, parameter, priority);
    CAutoLock lock(mLock);
    // Stop may have begun since the test above: an item inserted now could wait for
    // a dispatcher that is never started again.
    if (mWorkerCount.load() <= 0)
        return;
    bool wasEmpty = mQueue.GetCount() == 0;
    Insert(item);
    if (!wasEmpty)
        return;
    // The dispatcher no longer needs the lock once it has decided to end, so this wait ends.
    mQueueThreaderDone->Wait(kInfinite);
    mQueueThreader.Trigger(RCPtr<LThreadWorker>(this), RCPtr<LRefCountedObject>(this), mQueueThreaderDone,
                           mQueueThreaderPriority);
}

// Sorted by ascending priority with the newest first among equals, so the last item
// is the next to run.
void LThreadPool::Insert(const RCPtr<LWorkerParams>& item)
{
    std::uint32_t count = mQueue.GetCount();
    std::uint32_t i = 0;
    while (i < count && (*mQueue.GetAt(i))->mPriority < item->mPriority)
        ++i;
    mQueue.InsertItem(i, item);
}

std::int32_t LThreadPool::StartOnIdleWorker(const RCPtr<LThreadWorker>& worker,
                                            const RCPtr<LRefCountedObject>& parameter, std::int32_t priority)
{
    for (std::int32_t j = 0; j < mWorkerCount.load(); ++j)
    {
        CAutoLock lock(mLock);
        std::int32_t count = mWorkerCount.load();
        // Tested again under the lock: once Stop has begun, nothing new starts.
        if (count <= 0 || (count == 1 && mQueue.GetCount() != 0))
            return -1;
        if (mWorkers[j].IsBusy())
            continue;
        if (TriggerWorker(static_cast<std::uint32_t>(j), worker, parameter, priority))
            return j;
    }
    return -1;
}

bool LThreadPool::TriggerWorker(std::uint32_t j, const RCPtr<LThreadWorker>& worker,
                                const RCPtr<LRefCountedObject>& parameter, std::int32_t priority)
{
    mWorkers[j].SetName(worker.ToString());
    return mWorkers[j].Trigger(worker, parameter, mEventPool.GetEvent(j), priority) == S_OK;
}

std::int32_t LThreadPool::Run(const RCPtr<LRefCountedObject>&)
{
    for (;;)
    {
        // The wait fails only outside 1 to 64 workers, which the constructor rules out;
        // should it fail, the dispatcher ends rather than use a worker that is not there.
        std::int32_t index = mEventPool.WaitAny(kInfinite);
        CAutoLock lock(mLock);
        if (mQueue.GetCount() == 0 || index < 0)
            return 0;
        if (mWorkers[index].IsBusy())
            continue;
        RCPtr<LWorkerParams> item;
        mQueue.RemoveLast(item);
        TriggerWorker(static_cast<std::uint32_t>(index), item->mWorker, item->mParameter, item->mPriority);
        item = nullptr;
        if (mQueue.GetCount() == 0)
            return 0;
    }
}

void LThreadPool::Stop()
{
    mWorkerCount.store(0);
    {
        CAutoLock lock(mLock);
        mQueue.SetCount(0);
    }
    StopThreader(mQueueThreader);
    for (std::uint32_t j = mEventPool.GetCount(); j != 0; --j)
        StopThreader(mWorkers[j - 1]);
}

void LThreadPool::StopThreader(RetriggerableThreader& threader)
{
    {
        CAutoLock lock(mLock);
        threader.RequestStop();
        // A dispatcher waiting for a worker must not wait for one that is busy with the
        // very run that stops the pool: the queue is empty now, so waking it ends it.
        if (&threader == &mQueueThreader && mEventPool.GetCount() != 0)
            mEventPool.GetEvent(0)->Set();
    }
    threader.WaitUntilEnded();
}

void LThreadPool::SetStopTimeout(std::uint32_t timeoutMs)
{
    mQueueThreader.SetStopTimeout(timeoutMs);
    for (std::uint32_t j = 0; j < mEventPool.GetCount(); ++j)
        mWorkers[j].SetStopTimeout(timeoutMs);
}

} // namespace ZV
