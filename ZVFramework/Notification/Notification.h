#pragma once
// A message between components: an interned identifier and an optional payload.
// Created shareable, so references are shared and never copied. While pooling is
// on, a notification whose last reference goes is parked, without payload, in a
// process-wide pool and handed out again, newest first. Any thread may create
// and release notifications; the identifier and payload are set before the
// notification is handed on and only read afterwards.

#include "ZVFramework/Notification/NotificationID.h"
#include "ZVFramework/ObjectBase/RCPtr.h"

#include <atomic>

namespace ZV
{

class LNotificationQueue;

class LNotification final : public virtual LRefCountedObject
{
public:
    // A notification with the interned identifier of name and the payload, from
    // the pool when pooling is on; null for a null or empty name. Not queued.
    static RCPtr<LNotification> Create(const char16_t* name, const RCPtr<LRefCountedObject>& payload);
    // Only while no other thread creates or releases notifications. Switching
    // off destroys every parked notification.
    static void SetPooling(bool on);
    // The one null payload, for notifications that carry none.
    static const RCPtr<LRefCountedObject>& GetEmptyPayload();

    NotificationID GetID() const { return mID; }
    const RCPtr<LRefCountedObject>& GetPayload() const { return mPayload; }
    bool IsQueued() const { return mQueued.load(); }

    // Parks the notification in the pool when this release would destroy it.
    std::int32_t Release() override;

private:
    friend class LNotificationQueue;

    LNotification(NotificationID id, const RCPtr<LRefCountedObject>& payload) : mID(id), mPayload(payload) {}
    ~LNotification() override = default;

    void Recycle();

    NotificationID mID;
    RCPtr<LRefCountedObject> mPayload;
    // Set by a queue while it holds the notification; checked and set atomically
    // because any thread may post.
    std::atomic<bool> mQueued{false};
    // Read by every release, on whichever thread drops a reference.
    std::atomic<bool> mRecycling{false};
};

} // namespace ZV
