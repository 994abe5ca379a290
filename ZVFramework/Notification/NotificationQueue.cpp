#include "ZVFramework/Notification/NotificationQueue.h"

#include <atomic>

namespace ZV
{

namespace
{

Mutex& QueueLock()
{
    // Never destroyed: queues may be emptied until the very end of the process.
    static Mutex* lock = new Mutex;
    return *lock;
}

std::atomic<LNotificationQueue::PostObserver>& PostObserverSlot()
{
    static std::atomic<LNotificationQueue::PostObserver> observer{nullptr};
    return observer;
}

// Clears a flag on every way out of a scope, an exception included.
class FlagReset
{
public:
    explicit FlagReset(bool& flag) : mFlag(flag) {}
    ~FlagReset() { mFlag = false; }
    FlagReset(const FlagReset&) = delete;
    FlagReset& operator=(const FlagReset&) = delete;

private:
    bool& mFlag;
};

} // namespace

int LNotificationQueue::LPostingReceiver::ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                                                              const RCPtr<LNotification>& notification)
{
    if (mQueue && notification)
        mQueue->Post(LNotification::Create(notification->GetID(), notification->GetPayload()));
    return 0;
}

int LNotificationQueue::LPostingReceiver::UnregisterNotification(const RCPtr<LNotificationDistributor>&,
                                                                 NotificationID)
{
    return E_FAIL;
}

LNotificationQueue::LNotificationQueue()
    : mRing(&QueueLock(), 256), mReceiver(new LPostingReceiver(this)),
      mIdle(LNotification::Create(u"NID_IDLE", LNotification::GetEmptyPayload()))
{
    AdjustBackReferenceCount(1);
}

LNotificationQueue::~LNotificationQueue()
{
    Clear();
}

ZVRESULT LNotificationQueue::Attach(const RCPtr<LNotificationDistributor>& distributor)
{
    CAutoLock lock(QueueLock());
    if (mDistributor || !mReceiver)
        return E_FAIL;
    mDistributor = distributor;
    return S_OK;
}

void LNotificationQueue::Detach()
{
    Clear();
    RCPtr<LNotificationDistributor> distributor;
    {
        CAutoLock lock(QueueLock());
        distributor = std::move(mDistributor);
    }
    distributor = nullptr;
    RCPtr<LPostingReceiver> receiver = std::move(mReceiver);
    if (!receiver)
        return;
    receiver->mQueue = nullptr;
    receiver = nullptr;
    AdjustBackReferenceCount(-1);
}

ZVRESULT LNotificationQueue::Post(const RCPtr<LNotification>& notification)
{
    if (!notification || notification->IsQueued())
        return E_INVALIDARG;
    RCPtr<LNotificationDistributor> distributor = GetDistributor();
    if (!distributor)
        return E_FAIL;
    if (notification->mQueued.exchange(true))
        return E_INVALIDARG;
    if (auto pool = distributor->FindClientPool(notification->GetID()))
    {
        RCPtrArray<LNotification> replaced;
        CAutoLock lock(NotificationDetail::GetRegistrationLock());
        pool->RecordLatest(notification, replaced);
    }
    mRing.Enqueue(notification);
    if (const PostObserver observer = PostObserverSlot().load())
        observer();
    return S_OK;
}

void LNotificationQueue::SetPostObserver(PostObserver observer)
{
    PostObserverSlot().store(observer);
}

bool LNotificationQueue::WantsIdlePass() const
{
    if (mRing.GetCount() != 0)
        return true;
    const RCPtr<LNotificationDistributor> distributor = GetDistributor();
    const RCPtr<LNotificationDistributor::LNotificationClientPool> pool =
        distributor ? distributor->FindClientPool(mIdle->GetID()) : nullptr;
    if (!pool)
        return false;
    CAutoLock lock(NotificationDetail::GetRegistrationLock());
    return pool->GetRegistrationCount() != 0;
}

bool LNotificationQueue::ProcessQueue(bool idle)
{
    RCPtr<LNotificationQueue> self(this);
    if (!mProcessing)
    {
        mProcessing = true;
        FlagReset reset(mProcessing);
        // Only what was queued on entry; a receiver may have emptied the queue meanwhile.
        for (std::uint32_t n = mRing.GetCount(); n != 0 && mRing.GetCount() != 0; --n)
        {
            RCPtr<LNotification> notification = mRing.Dequeue();
            try
            {
                if (RCPtr<LNotificationDistributor> distributor = GetDistributor())
                    distributor->Distribute(notification);
            }
            catch (...)
            {
                notification->mQueued.store(false);
                throw;
            }
            notification->mQueued.store(false);
        }
    }
    if (idle)
        if (RCPtr<LNotificationDistributor> distributor = GetDistributor())
            distributor->Distribute(mIdle);
    return mRing.GetCount() != 0;
}

bool LNotificationQueue::Clear()
{
    for (std::uint32_t n = mRing.GetCount(); n != 0; --n)
        if (!TakeOldest())
            break;
    return mRing.GetCount() != 0;
}

RCPtr<LNotificationReceiver> LNotificationQueue::GetPostingReceiver() const
{
    return mReceiver;
}

RCPtr<LNotificationDistributor> LNotificationQueue::GetDistributor() const
{
    CAutoLock lock(QueueLock());
    return mDistributor;
}

RCPtr<LNotification> LNotificationQueue::TakeOldest()
{
    if (mRing.GetCount() == 0)
        return nullptr;
    RCPtr<LNotification> notification = mRing.Dequeue();
    notification->mQueued.store(false);
    return notification;
}

ZVRESULT PostNotification(const RCPtr<LNotificationQueue>& queue, const char16_t* name,
                          const RCPtr<LRefCountedObject>& payload)
{
    if (!queue)
        return E_INVALIDARG;
    return queue->Post(LNotification::Create(name, payload));
}

} // namespace ZV
