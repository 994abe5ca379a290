#pragma once
// Runs work objects on a fixed set of 1 to 64 worker threads. QueueWork starts work
// at once on an idle worker when it may; otherwise the item waits in a queue sorted
// by priority (higher first, equal ones first in, first out) until the dispatcher,
// running on the queue threader, hands it to the next worker that becomes free. A
// one-worker pool never lets new work overtake its queue, so all its work runs one
// item after another in dispatch order.
//
// Any thread may call QueueWork and StartOnIdleWorker. The pool's lock guards the
// queue and every trigger of its threaders; it is taken before the lock of the work
// items' allocator, never after it. A pool released on one of its own threads (by a
// work object's run) never waits for that thread: it lets it finish on its own.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/System/EventPool.h"
#include "ZVFramework/System/LEvent.h"
#include "ZVFramework/System/LThreadWorker.h"
#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/System/RetriggerableThreader.h"
#include "ZVFramework/System/ReuseAllocator.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace ZV
{

class LThreadPool final : public LThreadWorker
{
public:
    // One queued work item; its storage comes from a locked recycling allocator.
    class LWorkerParams final : public LRefCountedObject, public ReusePooled<LWorkerParams, 1, true>
    {
    public:
        static RCPtr<LWorkerParams> Create(const RCPtr<LThreadWorker>& worker,
                                           const RCPtr<LRefCountedObject>& parameter, std::int32_t priority);

        RCPtr<LThreadWorker> mWorker;
        RCPtr<LRefCountedObject> mParameter;
        std::int32_t mPriority;

    private:
        LWorkerParams(const RCPtr<LThreadWorker>& worker, const RCPtr<LRefCountedObject>& parameter,
                      std::int32_t priority)
            : mWorker(worker), mParameter(parameter), mPriority(priority)
        {
        }
    };

    static constexpr std::int32_t kMaximumWorkers = 64;

    // workerCount is held to 0..64; a pool of 0 workers accepts no work.
    static RCPtr<LThreadPool> Create(std::int32_t workerCount, std::int32_t queueThreaderPriority);
    // Stops the pool, then destroys the workers, last first.
    ~LThreadPool() override;

    // Starts or queues the work; drops it once Stop has begun.
    void QueueWork(const RCPtr<LThreadWorker>& worker, const RCPtr<LRefCountedObject>& parameter,
                   std::int32_t priority);
    // The index of the worker that took the work at once, or -1.
    std::int32_t StartOnIdleWorker(const RCPtr<LThreadWorker>& worker,
                                   const RCPtr<LRefCountedObject>& parameter, std::int32_t priority);
    // The dispatcher, on the queue threader: hands queued items to workers as they
    // become free and returns 0 once the queue is empty.
    std::int32_t Run(const RCPtr<LRefCountedObject>& parameter) override;
    // Accepts no more work, drops the queued items and ends every thread; a running
    // item completes.
    void Stop();

    // Bounds each thread's stop wait (normally kStopTimeoutMs).
    void SetStopTimeout(std::uint32_t timeoutMs);
    std::int32_t GetWorkerCount() const { return mWorkerCount.load(); }
    const RetriggerableThreader& GetWorker(std::uint32_t index) const { return mWorkers[index]; }
    const RetriggerableThreader& GetQueueThreader() const { return mQueueThreader; }

private:
    LThreadPool(std::int32_t workerCount, std::int32_t queueThreaderPriority);

    void Insert(const RCPtr<LWorkerParams>& item);
    // Under the lock: names worker j after the work and triggers it.
    bool TriggerWorker(std::uint32_t j, const RCPtr<LThreadWorker>& worker,
                       const RCPtr<LRefCountedObject>& parameter, std::int32_t priority);
    void StopThreader(RetriggerableThreader& threader);

    // Declared so that destruction runs: workers (last first), event pool, lock, queue,
    // queue-threader completion event, queue threader.
    RetriggerableThreader mQueueThreader;
    RCPtr<LEvent> mQueueThreaderDone;
    std::int32_t mQueueThreaderPriority;
    RCPtrArray<LWorkerParams, 16, 16> mQueue;
    // Guards mQueue and every Trigger; taken before the work items' allocator lock.
    Mutex mLock;
    std::atomic<std::int32_t> mWorkerCount;
    EventPool mEventPool;
    std::unique_ptr<RetriggerableThreader[]> mWorkers;
};

} // namespace ZV
