#include "ZVFramework/Notification/NotificationCenter.h"

namespace ZV
{

LNotificationCenter::LNotificationCenter(const String& name) : mName(name) {}

ZVRESULT LNotificationCenter::ReleaseBackReferences()
{
    UnregisterAllClients();
    Detach();
    AdjustBackReferenceCount(-1); // the self-attachment
    return GetBackReferenceCount() == 0 && GetReferenceCount() == 1 ? S_OK : E_FAIL;
}

RCPtr<LNotificationCenterManager>& LNotificationCenterManager::GetInstance()
{
    static RCPtr<LNotificationCenterManager> instance;
    static Mutex creation;
    CAutoLock lock(creation);
    if (!instance)
        instance = RCPtr<LNotificationCenterManager>(new LNotificationCenterManager);
    return instance;
}

RCPtr<LNotificationCenter> LNotificationCenterManager::FindCenter(const String& name) const
{
    CAutoLock lock(mLock);
    for (std::uint32_t i = 0; i != mCenters.GetCount(); ++i)
    {
        const RCPtr<LNotificationCenter>& center = *mCenters.GetAtConst(i);
        if (center->GetName() == name)
            return center;
    }
    return nullptr;
}

RCPtr<LNotificationCenter> LNotificationCenterManager::GetCenter(const String& name)
{
    if (name.IsEmpty())
        return nullptr;
    CAutoLock lock(mLock);
    if (RCPtr<LNotificationCenter> found = FindCenter(name))
        return found;
    RCPtr<LNotificationCenter> center(new LNotificationCenter(name));
    RCPtr<LNotificationDistributor> self(center);
    if (center->Attach(self) == S_OK && self)
        center->AdjustBackReferenceCount(1);
    mCenters.Add(center);
    return center;
}

bool LNotificationCenterManager::ProcessQueues(bool idle)
{
    RCPtr<LNotificationCenterManager> self(this);
    bool pending = false;
    std::int32_t count;
    {
        CAutoLock lock(mLock);
        count = static_cast<std::int32_t>(mCenters.GetCount());
    }
    for (std::int32_t i = count - 1; i >= 0; --i)
        if (RCPtr<LNotificationCenter> center = CenterAt(i))
            pending = center->ProcessQueue(idle) || pending;
    return pending;
}

bool LNotificationCenterManager::HasQueuedNotifications() const
{
    return AnyCenter([](const LNotificationCenter& center) { return center.GetCount() != 0; });
}

bool LNotificationCenterManager::WantsIdlePass() const
{
    return AnyCenter([](const LNotificationCenter& center) { return center.WantsIdlePass(); });
}

bool LNotificationCenterManager::AnyCenter(const std::function<bool(const LNotificationCenter&)>& test) const
{
    std::int32_t count;
    {
        CAutoLock lock(mLock);
        count = static_cast<std::int32_t>(mCenters.GetCount());
    }
    for (std::int32_t i = 0; i != count; ++i)
        if (RCPtr<LNotificationCenter> center = CenterAt(i); center && test(*center))
            return true;
    return false;
}

RCPtr<LNotificationCenter> LNotificationCenterManager::CenterAt(std::int32_t i) const
{
    CAutoLock lock(mLock);
    if (i < 0 || static_cast<std::uint32_t>(i) >= mCenters.GetCount())
        return nullptr;
    return *mCenters.GetAtConst(static_cast<std::uint32_t>(i));
}

RCPtr<LNotificationCenter> GetApplicationNotificationCenter()
{
    return LNotificationCenterManager::GetInstance()->GetCenter(u"application");
}

} // namespace ZV
