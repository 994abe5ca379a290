#pragma once
// A distributor keeps, per identifier, the clients registered for it and sends a
// notification to them synchronously on the caller's thread, newest
// registration first. Each registration holds a counted reference to the client
// and one to the distributor; while the distributor has any registration, the
// process-wide distributor list holds one more. All are counted as back
// references.
//
// Any thread may register, unregister, send and post. The registrations, the
// delivery positions, the latest-posted records, the clients' bookkeeping and the
// distributor list sit behind one process-wide registration lock. It is
// innermost: it is never held while a receiver runs or a reference is released,
// and no other lock is taken while it is held.

#include "ZVFramework/Notification/Notification.h"
#include "ZVFramework/Notification/NotificationClient.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

namespace ZV
{

namespace NotificationDetail
{
Mutex& GetRegistrationLock();
} // namespace NotificationDetail

class LNotificationDistributor : public virtual LRefCountedObject
{
public:
    // Bit 0 of a registration's flags: receive only the most recently posted
    // notification of the identifier.
    static constexpr int LatestOnly = 1;

    // One registration.
    class LNotificationRegisteredClientInfo final : public LRefCountedObject
    {
    public:
        LNotificationRegisteredClientInfo(const RCPtr<LNotificationClient>& client, int flags)
            : mClient(client), mFlags(flags)
        {
        }

        RCPtr<LNotificationClient> mClient;
        RCPtr<LNotification> mLatest;
        int mFlags;
    };

    // The registrations for one identifier, newest last.
    class LNotificationClientPool final : public LRefCountedObject
    {
    public:
        explicit LNotificationClientPool(NotificationID id) : mID(id) {}

        // These four need the registration lock.
        ZVRESULT AddClient(const RCPtr<LNotificationClient>& client, int flags);
        // Takes the registration out into removed; 0 removed, 1 absent.
        ZVRESULT RemoveClient(const LNotificationClient* client,
                              RCPtr<LNotificationRegisteredClientInfo>& removed);
        std::int32_t IndexOfClient(const LNotificationClient* client) const;
        std::uint32_t GetRegistrationCount() const { return mRegistrations.GetCount(); }
        const RCPtr<LNotificationRegisteredClientInfo>& GetRegistration(std::uint32_t i) const
        {
            return *mRegistrations.GetAtConst(i);
        }

        NotificationID GetID() const { return mID; }
        // The OR of the registrations' flags; needs the registration lock.
        int GetFlags() const { return mFlags; }

        // Sends to every registration, newest first: 1 with no registrations, else 0.
        ZVRESULT Distribute(LNotificationDistributor* sender, const RCPtr<LNotification>& notification);
        // One step of a walk that chooses its receivers: delivers to registration
        // i and returns the index to continue below (i itself when skipped).
        std::int32_t DeliverToClient(LNotificationDistributor* sender, std::int32_t i,
                                     const RCPtr<LNotification>& notification);

        // Records notification as the latest of every latest-only registration;
        // the records it replaces go into replaced, to be released unlocked.
        void RecordLatest(const RCPtr<LNotification>& notification, RCPtrArray<LNotification>& replaced);

    private:
        // The registration that one running delivery pass is at. Every pass has
        // its own, and removals adjust them all, so nested sends of one identifier
        // neither skip nor repeat receivers.
        struct Cursor
        {
            std::int32_t index;
            Cursor* next;
        };
        class ActivePass;

        // Moves the cursor down to the next registration and delivers to it
        // unless it is skipped; false when none is left.
        bool Step(const RCPtr<LNotificationDistributor>& sender, Cursor& cursor,
                  const RCPtr<LNotification>& notification);

        int mFlags = 0;
        NotificationID mID;
        RCPtrArray<LNotificationRegisteredClientInfo, 1, 0> mRegistrations;
        Cursor* mCursors = nullptr;
    };

    LNotificationDistributor() = default;
    LNotificationDistributor(const LNotificationDistributor&) = delete;
    LNotificationDistributor& operator=(const LNotificationDistributor&) = delete;

    // 0 new registration, 1 already registered (flags replaced) or a name that
    // interns to null, E_INVALIDARG for a null client.
    ZVRESULT RegisterClient(const RCPtr<LNotificationClient>& client, const char16_t* name, int flags);
    // 0 removed, 1 not registered, E_INVALIDARG for a null client or name.
    ZVRESULT UnregisterClient(const RCPtr<LNotificationClient>& client, const char16_t* name);
    // The number of registrations removed; E_INVALIDARG for a null client.
    int UnregisterClientEverywhere(const RCPtr<LNotificationClient>& client);
    bool HasClient(const LNotificationClient* client) const;
    RCPtr<LNotificationClientPool> FindClientPool(NotificationID id) const;
    // 0 and the flags; E_FAIL when the name interns to null or the client is not registered for it.
    ZVRESULT GetClientFlags(const LNotificationClient* client, const char16_t* name, int& flags) const;
    // Sends at once: E_INVALIDARG for null, 1 when nobody is registered, else 0.
    ZVRESULT Distribute(const RCPtr<LNotification>& notification);
    // Asks every registered client to unregister itself; 0.
    ZVRESULT UnregisterAllClients();

    int GetRegistrationCount() const;

protected:
    ~LNotificationDistributor() override = default;

private:
    // What one unregistration releases once the lock is left.
    struct Removal
    {
        RCPtr<LNotificationRegisteredClientInfo> record;
        RCPtr<LNotificationDistributor> listEntry;
    };

    std::int32_t PoolCount() const;
    // These two need the registration lock.
    LNotificationClientPool* FindPoolLocked(NotificationID id) const;
    bool RemoveLocked(LNotificationClientPool& pool, const LNotificationClient* client, Removal& removal);
    // Releases what the removal took out, then the registration's reference to
    // this distributor, which may be the last one.
    void Finish(Removal& removal);

    RCPtrArray<LNotificationClientPool, 1, 0> mPools;
    int mRegistrationCount = 0;
};

} // namespace ZV
