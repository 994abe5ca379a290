#pragma once
// Posting: notifications are queued from any thread and delivered later, on the
// user-interface thread, by sending them through the attached distributor in
// posting order. Each queue owns a "NID_IDLE" notification that processing sends
// on request, and a posting receiver that turns what it receives into postings.
// The receiver holds the queue, counted as one back reference, until Detach.
//
// Post may run on any thread; ProcessQueue, Clear, Attach and Detach run on the
// user-interface thread. The queue lock (one for all queues) guards the rings and
// the attached distributor for their own operations only; it is never held
// during delivery, nor together with the name lock or the registration lock.

#include "ZVFramework/Notification/NotificationDistributor.h"
#include "ZVFramework/Utilities/Storage/RCPtrQueue.h"

namespace ZV
{

class LNotificationQueue : public virtual LRefCountedObject
{
public:
    // A receiver that posts a copy of every notification it receives into its queue.
    class LPostingReceiver final : public LNotificationReceiver
    {
    public:
        explicit LPostingReceiver(LNotificationQueue* queue) : mQueue(queue) {}

        int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                const RCPtr<LNotification>& notification) override;
        // Always E_FAIL: a posting receiver is never registered.
        int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                   NotificationID id) override;

    private:
        friend class LNotificationQueue;
        RCPtr<LNotificationQueue> mQueue;
    };

    LNotificationQueue();
    LNotificationQueue(const LNotificationQueue&) = delete;
    LNotificationQueue& operator=(const LNotificationQueue&) = delete;

    // E_FAIL when attached already or detached for good; a null distributor stores nothing.
    ZVRESULT Attach(const RCPtr<LNotificationDistributor>& distributor);
    // Empties the queue without delivery and drops the distributor and the posting receiver for good.
    void Detach();
    // 0; E_INVALIDARG for null or a notification queued already; E_FAIL when detached.
    ZVRESULT Post(const RCPtr<LNotification>& notification);
    // Delivers what the queue held on entry (unless a delivery of this queue is
    // running further up the stack) and then, when idle, "NID_IDLE". True when
    // the queue is not empty afterwards.
    bool ProcessQueue(bool idle);
    // Drops every queued notification undelivered; true when the queue is not empty afterwards.
    bool Clear();
    // Null after Detach.
    RCPtr<LNotificationReceiver> GetPostingReceiver() const;

    std::uint32_t GetCount() const { return mRing.GetCount(); }
    // True when the idle pass has work here: notifications are queued, or a
    // client of the attached distributor waits for "NID_IDLE".
    bool WantsIdlePass() const;

    // Called on the posting thread after every successful Post (null: none).
    // Set on the user-interface thread; the function must be callable until the
    // process ends, as a posting thread may still hold it.
    using PostObserver = void (*)();
    static void SetPostObserver(PostObserver observer);

protected:
    ~LNotificationQueue() override;

private:
    RCPtr<LNotificationDistributor> GetDistributor() const;
    // Takes the oldest notification out and clears its queued flag; null when empty.
    RCPtr<LNotification> TakeOldest();

    bool mProcessing = false;
    RCPtrQueue<LNotification, 256> mRing;
    RCPtr<LNotificationDistributor> mDistributor;
    RCPtr<LPostingReceiver> mReceiver;
    RCPtr<LNotification> mIdle;
};

// Creates a notification and posts it to queue; Post's result (E_INVALIDARG for
// a name that interns to null or a null queue).
ZVRESULT PostNotification(const RCPtr<LNotificationQueue>& queue, const char16_t* name,
                          const RCPtr<LRefCountedObject>& payload);

} // namespace ZV
