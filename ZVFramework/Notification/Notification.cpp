#include "ZVFramework/Notification/Notification.h"

#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

namespace ZV
{

namespace
{

std::atomic<bool> gPooling{false};

// Guarded by the name lock. Never destroyed, so late releases still find it.
RCPtrArray<LNotification, 1, 0>& Pool()
{
    static auto* pool = new RCPtrArray<LNotification, 1, 0>;
    return *pool;
}

} // namespace

const RCPtr<LRefCountedObject>& LNotification::GetEmptyPayload()
{
    static const RCPtr<LRefCountedObject> empty;
    return empty;
}

RCPtr<LNotification> LNotification::Create(const char16_t* name, const RCPtr<LRefCountedObject>& payload)
{
    if (!name || name[0] == 0)
        return nullptr;
    if (!gPooling.load())
        return RCPtr<LNotification>(new LNotification(InternNotificationID(name), payload));
    CAutoLock lock(GetNotificationNameLock());
    RCPtr<LNotification> notification;
    if (Pool().RemoveLast(notification) < 0)
        return RCPtr<LNotification>(new LNotification(InternNotificationID(name), payload));
    if (!notification->mQueued.load())
    {
        notification->mID = InternNotificationID(name);
        notification->mPayload = payload;
    }
    return notification;
}

void LNotification::SetPooling(bool on)
{
    gPooling.store(on);
    if (on)
        return;
    CAutoLock lock(GetNotificationNameLock());
    Pool().SetCount(0);
}

std::int32_t LNotification::Release()
{
    if (!mRecycling.load() && GetReferenceCount() == 1)
    {
        mRecycling.store(true);
        Recycle();
        mRecycling.store(false);
    }
    return LRefCountedObject::Release();
}

void LNotification::Recycle()
{
    if (!mQueued.load())
        mPayload = nullptr;
    if (!gPooling.load())
        return;
    CAutoLock lock(GetNotificationNameLock());
    Pool().Add(RCPtr<LNotification>(this));
}

} // namespace ZV
