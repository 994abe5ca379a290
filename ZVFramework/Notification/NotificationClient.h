#pragma once
// The receiving side of the notification system. LNotificationReceiver is the
// interface that delivery calls; LNotificationClient is a receiver that registers
// on distributors. A client's registrations hold counted references to it,
// counted as back references, so a client kept alive only by its registrations
// unregisters everywhere and dies when its last ordinary reference goes.
// Registration may run on any thread; the client's bookkeeping sits behind the
// registration lock (see LNotificationDistributor).

#include "ZVFramework/Notification/NotificationID.h"
#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Array.h"

namespace ZV
{

class LNotification;
class LNotificationDistributor;

class LNotificationReceiver : public virtual LRefCountedObject
{
public:
    // Called by delivery, which ignores the result. The sender may be null.
    virtual int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification) = 0;
    // Asked of every client when a distributor unregisters all its clients.
    virtual int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                       NotificationID id) = 0;
};

class LNotificationClient : public LNotificationReceiver
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    // Registers this client for name on distributor; the identifier, or null on
    // failure. Registering again replaces the flags.
    NotificationID RegisterHandler(const RCPtr<LNotificationDistributor>& distributor, const char16_t* name,
                                   int flags);
    // 0 removed, 1 nothing to remove, E_INVALIDARG for a null distributor or name.
    ZVRESULT UnregisterHandler(const RCPtr<LNotificationDistributor>& distributor, const char16_t* name);
    // Removes every registration; the number removed.
    int UnregisterAll();

    ZVRESULT ReleaseBackReferences() override;

    int GetRegistrationCount() const;

private:
    int mRegistrationCount = 0;
    // Plain pointers, each distributor once, in order of first registration.
    Array<LNotificationDistributor*> mDistributors;
};

} // namespace ZV
