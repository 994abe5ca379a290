#include "ZVFramework/Notification/NotificationDistributor.h"

#include <algorithm>
#include <limits>

namespace ZV
{

namespace NotificationDetail
{

Mutex& GetRegistrationLock()
{
    // Never destroyed: registrations may be dropped until the very end of the process.
    static Mutex* lock = new Mutex;
    return *lock;
}

} // namespace NotificationDetail

namespace
{

Mutex& RegistrationLock()
{
    return NotificationDetail::GetRegistrationLock();
}

// Every distributor that has a registration. Guarded by the registration lock.
RCPtrArray<LNotificationDistributor, 1, 0>& Distributors()
{
    static auto* list = new RCPtrArray<LNotificationDistributor, 1, 0>;
    return *list;
}

} // namespace

// Links a cursor into the pool for the duration of one pass, also when a receiver throws.
class LNotificationDistributor::LNotificationClientPool::ActivePass
{
public:
    // The cursor starts above the registration at start.
    ActivePass(LNotificationClientPool& pool, std::int32_t start) : mPool(pool)
    {
        CAutoLock lock(RegistrationLock());
        cursor.index = start < 0 ? static_cast<std::int32_t>(pool.mRegistrations.GetCount()) : start + 1;
        cursor.next = pool.mCursors;
        pool.mCursors = &cursor;
    }
    ~ActivePass()
    {
        CAutoLock lock(RegistrationLock());
        Cursor** link = &mPool.mCursors;
        while (*link != &cursor)
            link = &(*link)->next;
        *link = cursor.next;
    }
    ActivePass(const ActivePass&) = delete;
    ActivePass& operator=(const ActivePass&) = delete;

    Cursor cursor{};

private:
    LNotificationClientPool& mPool;
};

ZVRESULT
LNotificationDistributor::LNotificationClientPool::AddClient(const RCPtr<LNotificationClient>& client,
                                                             int flags)
{
    std::int32_t i = IndexOfClient(client.Get());
    if (i < 0)
    {
        mRegistrations.Add(
            RCPtr<LNotificationRegisteredClientInfo>(new LNotificationRegisteredClientInfo(client, flags)));
        mFlags |= flags;
        return S_OK;
    }
    auto& registration = *mRegistrations.GetAt(static_cast<std::uint32_t>(i));
    if (registration->mFlags == flags)
        return S_OK;
    registration->mFlags = flags;
    mFlags = 0;
    for (std::uint32_t k = 0; k != mRegistrations.GetCount(); ++k)
        mFlags |= (*mRegistrations.GetAt(k))->mFlags;
    return S_OK;
}

ZVRESULT LNotificationDistributor::LNotificationClientPool::RemoveClient(
    const LNotificationClient* client, RCPtr<LNotificationRegisteredClientInfo>& removed)
{
    std::int32_t i = IndexOfClient(client);
    if (i < 0)
        return S_FALSE;
    mRegistrations.RemoveItem(static_cast<std::uint32_t>(i), removed);
    for (Cursor* cursor = mCursors; cursor; cursor = cursor->next)
        if (i < cursor->index)
            --cursor->index;
    return S_OK;
}

std::int32_t
LNotificationDistributor::LNotificationClientPool::IndexOfClient(const LNotificationClient* client) const
{
    for (std::int32_t i = static_cast<std::int32_t>(mRegistrations.GetCount()) - 1; i >= 0; --i)
        if ((*mRegistrations.GetAtConst(static_cast<std::uint32_t>(i)))->mClient.Get() == client)
            return i;
    return -1;
}

ZVRESULT
LNotificationDistributor::LNotificationClientPool::Distribute(LNotificationDistributor* sender,
                                                              const RCPtr<LNotification>& notification)
{
    {
        CAutoLock lock(RegistrationLock());
        if (mRegistrations.GetCount() == 0)
            return S_FALSE;
    }
    RCPtr<LNotificationDistributor> heldSender(sender);
    ActivePass pass(*this, -1);
    while (Step(heldSender, pass.cursor, notification))
    {
    }
    return S_OK;
}

std::int32_t LNotificationDistributor::LNotificationClientPool::DeliverToClient(
    LNotificationDistributor* sender, std::int32_t i, const RCPtr<LNotification>& notification)
{
    RCPtr<LNotificationDistributor> heldSender(sender);
    ActivePass pass(*this, i);
    Step(heldSender, pass.cursor, notification);
    return pass.cursor.index;
}

bool LNotificationDistributor::LNotificationClientPool::Step(const RCPtr<LNotificationDistributor>& sender,
                                                             Cursor& cursor,
                                                             const RCPtr<LNotification>& notification)
{
    RCPtr<LNotificationClient> client;
    RCPtr<LNotification> delivered; // the latest-posted record, released unlocked
    {
        CAutoLock lock(RegistrationLock());
        std::int32_t i = cursor.index - 1;
        if (i < 0)
            return false;
        cursor.index = i;
        if (static_cast<std::uint32_t>(i) >= mRegistrations.GetCount())
            return true;
        auto& registration = *mRegistrations.GetAt(static_cast<std::uint32_t>(i));
        if (registration->mFlags & LatestOnly)
        {
            if (registration->mLatest != notification)
                return true;
            delivered = std::move(registration->mLatest);
        }
        client = registration->mClient;
    }
    client->ReceiveNotification(sender, notification);
    return true;
}

void LNotificationDistributor::LNotificationClientPool::RecordLatest(const RCPtr<LNotification>& notification,
                                                                     RCPtrArray<LNotification>& replaced)
{
    if (!(mFlags & LatestOnly))
        return;
    for (std::int32_t i = static_cast<std::int32_t>(mRegistrations.GetCount()) - 1; i >= 0; --i)
    {
        auto& registration = *mRegistrations.GetAt(static_cast<std::uint32_t>(i));
        if (!(registration->mFlags & LatestOnly))
            continue;
        if (registration->mLatest)
            replaced.Add(registration->mLatest);
        registration->mLatest = notification;
    }
}

ZVRESULT LNotificationDistributor::RegisterClient(const RCPtr<LNotificationClient>& client,
                                                  const char16_t* name, int flags)
{
    if (!client)
        return E_INVALIDARG;
    NotificationID id = InternNotificationID(name);
    if (!id)
        return S_FALSE;
    CAutoLock lock(RegistrationLock());
    LNotificationClientPool* pool = FindPoolLocked(id);
    bool registered = pool && pool->IndexOfClient(client.Get()) >= 0;
    if (!registered)
    {
        TakeBackReference();
        if (++mRegistrationCount == 1)
        {
            Distributors().Add(RCPtr<LNotificationDistributor>(this));
            AdjustBackReferenceCount(1);
        }
    }
    if (!pool)
    {
        RCPtr<LNotificationClientPool> created(new LNotificationClientPool(id));
        mPools.Add(created);
        pool = created.Get();
    }
    pool->AddClient(client, flags);
    return registered ? S_FALSE : S_OK;
}

ZVRESULT LNotificationDistributor::UnregisterClient(const RCPtr<LNotificationClient>& client,
                                                    const char16_t* name)
{
    NotificationID id = InternNotificationID(name);
    if (!client || !id)
        return E_INVALIDARG;
    Removal removal;
    {
        CAutoLock lock(RegistrationLock());
        LNotificationClientPool* pool = FindPoolLocked(id);
        if (!pool || !RemoveLocked(*pool, client.Get(), removal))
            return S_FALSE;
    }
    Finish(removal);
    return S_OK;
}

int LNotificationDistributor::UnregisterClientEverywhere(const RCPtr<LNotificationClient>& client)
{
    if (!client)
        return E_INVALIDARG;
    RCPtr<LNotificationDistributor> self; // taken once there is something to drop
    int removed = 0;
    for (std::int32_t p = PoolCount() - 1; p >= 0; --p)
    {
        Removal removal;
        {
            CAutoLock lock(RegistrationLock());
            if (static_cast<std::uint32_t>(p) >= mPools.GetCount() ||
                !RemoveLocked(**mPools.GetAt(static_cast<std::uint32_t>(p)), client.Get(), removal))
                continue;
            if (!self)
                self = this;
        }
        Finish(removal);
        ++removed;
    }
    return removed;
}

bool LNotificationDistributor::HasClient(const LNotificationClient* client) const
{
    CAutoLock lock(RegistrationLock());
    for (std::uint32_t p = 0; p != mPools.GetCount(); ++p)
        if ((*mPools.GetAtConst(p))->IndexOfClient(client) >= 0)
            return true;
    return false;
}

RCPtr<LNotificationDistributor::LNotificationClientPool>
LNotificationDistributor::FindClientPool(NotificationID id) const
{
    CAutoLock lock(RegistrationLock());
    return RCPtr<LNotificationClientPool>(FindPoolLocked(id));
}

ZVRESULT LNotificationDistributor::GetClientFlags(const LNotificationClient* client, const char16_t* name,
                                                  int& flags) const
{
    NotificationID id = InternNotificationID(name);
    if (!id)
        return E_FAIL;
    CAutoLock lock(RegistrationLock());
    LNotificationClientPool* pool = FindPoolLocked(id);
    std::int32_t i = pool ? pool->IndexOfClient(client) : -1;
    if (i < 0)
        return E_FAIL;
    flags = pool->GetRegistration(static_cast<std::uint32_t>(i))->mFlags;
    return S_OK;
}

ZVRESULT LNotificationDistributor::Distribute(const RCPtr<LNotification>& notification)
{
    if (!notification)
        return E_INVALIDARG;
    RCPtr<LNotificationClientPool> pool = FindClientPool(notification->GetID());
    if (!pool)
        return S_FALSE;
    return pool->Distribute(this, notification);
}

ZVRESULT LNotificationDistributor::UnregisterAllClients()
{
    RCPtr<LNotificationDistributor> self(this);
    for (std::int32_t p = PoolCount() - 1; p >= 0; --p)
    {
        RCPtr<LNotificationClientPool> pool;
        {
            CAutoLock lock(RegistrationLock());
            pool = *mPools.GetAt(static_cast<std::uint32_t>(p));
        }
        for (std::int32_t i = std::numeric_limits<std::int32_t>::max();; --i)
        {
            RCPtr<LNotificationClient> client;
            {
                CAutoLock lock(RegistrationLock());
                i = std::min(i, static_cast<std::int32_t>(pool->GetRegistrationCount()) - 1);
                if (i < 0)
                    break;
                client = pool->GetRegistration(static_cast<std::uint32_t>(i))->mClient;
            }
            client->UnregisterNotification(self, pool->GetID());
        }
    }
    return S_OK;
}

std::int32_t LNotificationDistributor::PoolCount() const
{
    CAutoLock lock(RegistrationLock());
    return static_cast<std::int32_t>(mPools.GetCount());
}

int LNotificationDistributor::GetRegistrationCount() const
{
    CAutoLock lock(RegistrationLock());
    return mRegistrationCount;
}

LNotificationDistributor::LNotificationClientPool*
LNotificationDistributor::FindPoolLocked(NotificationID id) const
{
    for (std::int32_t p = static_cast<std::int32_t>(mPools.GetCount()) - 1; p >= 0; --p)
    {
        LNotificationClientPool* pool = mPools.GetAtConst(static_cast<std::uint32_t>(p))->Get();
        if (pool->GetID() == id)
            return pool;
    }
    return nullptr;
}

bool LNotificationDistributor::RemoveLocked(LNotificationClientPool& pool, const LNotificationClient* client,
                                            Removal& removal)
{
    if (pool.RemoveClient(client, removal.record) != S_OK)
        return false;
    if (--mRegistrationCount == 0)
    {
        AdjustBackReferenceCount(-1);
        auto& list = Distributors();
        for (std::uint32_t i = 0; i != list.GetCount(); ++i)
            if (list.GetAt(i)->Get() == this)
            {
                list.RemoveItem(i, removal.listEntry);
                break;
            }
    }
    return true;
}

void LNotificationDistributor::Finish(Removal& removal)
{
    removal.record = nullptr;
    removal.listEntry = nullptr;
    DropBackReference();
}

} // namespace ZV
