#pragma once
// A notification centre is a named meeting point: a distributor that clients
// register on and a queue attached to itself that anyone may post to, from any
// thread. The manager is the process-wide singleton that creates centres by
// name on first request, keeps them until it is destroyed, and processes their
// queues in the idle pass. Processing runs on the user-interface thread; lookups
// may run on any thread (the manager's centre list has its own small lock, never
// held while a centre is processed or released).

#include "ZVFramework/Notification/NotificationQueue.h"

#include <functional>

namespace ZV
{

class LNotificationCenter final : public LNotificationDistributor, public LNotificationQueue
{
public:
    explicit LNotificationCenter(const String& name);

    const String& GetName() const { return mName; }

    // Unregisters every client and detaches the queue, which drops the
    // centre's references to itself.
    ZVRESULT ReleaseBackReferences() override;

private:
    ~LNotificationCenter() override = default;

    String mName;
};

class LNotificationCenterManager final : public virtual LRefCountedObject
{
public:
    // The singleton, created on first use; the application sets it to null at shutdown.
    static RCPtr<LNotificationCenterManager>& GetInstance();

    // The centre of that name (exact, case counts), or null. By value: another
    // thread's creation may move the list.
    RCPtr<LNotificationCenter> FindCenter(const String& name) const;
    // The centre of that name, created when absent; null for an empty name.
    RCPtr<LNotificationCenter> GetCenter(const String& name);
    // Processes every centre's queue, the newest centre first; true when any
    // still holds notifications. User-interface thread only.
    bool ProcessQueues(bool idle);
    // True when any centre's queue holds notifications now. Any thread.
    bool HasQueuedNotifications() const;
    // True when any centre's queue wants the idle pass (LNotificationQueue::WantsIdlePass).
    bool WantsIdlePass() const;

private:
    ~LNotificationCenterManager() override = default;

    RCPtr<LNotificationCenter> CenterAt(std::int32_t i) const;
    // Whether the test holds for any centre; the list lock is not held during it.
    bool AnyCenter(const std::function<bool(const LNotificationCenter&)>& test) const;

    mutable Mutex mLock; // guards mCenters
    RCPtrArray<LNotificationCenter, 1, 0> mCenters;
};

// The "application" centre, the one centre of the system.
RCPtr<LNotificationCenter> GetApplicationNotificationCenter();

} // namespace ZV
