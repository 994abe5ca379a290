#include "ZVFramework/Notification/NotificationClient.h"

#include "ZVFramework/Notification/NotificationDistributor.h"

#include <algorithm>

namespace ZV
{

namespace
{

Mutex& RegistrationLock()
{
    return NotificationDetail::GetRegistrationLock();
}

} // namespace

int LNotificationClient::ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                                             const RCPtr<LNotification>&)
{
    return 0;
}

int LNotificationClient::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                                NotificationID id)
{
    return UnregisterHandler(distributor, id);
}

NotificationID LNotificationClient::RegisterHandler(const RCPtr<LNotificationDistributor>& distributor,
                                                    const char16_t* name, int flags)
{
    if (!distributor)
        return nullptr;
    NotificationID id = InternNotificationID(name);
    if (!id)
        return nullptr;
    ZVRESULT result = distributor->RegisterClient(RCPtr<LNotificationClient>(this), id, flags);
    if (result < 0)
        return nullptr;
    CAutoLock lock(RegistrationLock());
    if (result == S_OK)
    {
        AdjustBackReferenceCount(1);
        ++mRegistrationCount;
    }
    if (mDistributors.IndexOf(distributor.Get()) < 0)
        mDistributors.Add(distributor.Get());
    return id;
}

ZVRESULT LNotificationClient::UnregisterHandler(const RCPtr<LNotificationDistributor>& distributor,
                                                const char16_t* name)
{
    if (GetRegistrationCount() == 0)
        return S_FALSE;
    NotificationID id = InternNotificationID(name);
    if (!distributor || !id)
        return E_INVALIDARG;
    // Dropping the registration's reference must not make this client look abandoned.
    RCPtr<LNotificationClient> self(this);
    ZVRESULT result = distributor->UnregisterClient(self, id);
    if (result != S_OK)
        return result;
    AdjustBackReferenceCount(-1);
    CAutoLock lock(RegistrationLock());
    --mRegistrationCount;
    std::int32_t index = mDistributors.IndexOf(distributor.Get());
    if (index >= 0 && !distributor->HasClient(this))
        mDistributors.RemoveItems(static_cast<std::uint32_t>(index), 1);
    return result;
}

int LNotificationClient::UnregisterAll()
{
    int count = GetRegistrationCount();
    if (count <= 0)
        return 0;
    AdjustBackReferenceCount(-count);
    RCPtr<LNotificationClient> self(this);
    int removed = 0;
    for (;;)
    {
        RCPtr<LNotificationDistributor> distributor; // keeps it alive while its registrations go
        {
            CAutoLock lock(RegistrationLock());
            if (mDistributors.GetCount() == 0)
                break;
            LNotificationDistributor* last = nullptr;
            mDistributors.RemoveLast(last);
            distributor = last;
        }
        removed += std::max(0, distributor->UnregisterClientEverywhere(self));
    }
    CAutoLock lock(RegistrationLock());
    mRegistrationCount = 0;
    return removed;
}

ZVRESULT LNotificationClient::ReleaseBackReferences()
{
    UnregisterAll();
    return LRefCountedObject::ReleaseBackReferences();
}

int LNotificationClient::GetRegistrationCount() const
{
    CAutoLock lock(RegistrationLock());
    return mRegistrationCount;
}

} // namespace ZV
