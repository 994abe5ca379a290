#pragma once
// A table of hot keys with the receiver that gets their notifications: the
// application's manager posts to the "application" centre's queue, a root
// window's manager to the window's own queue. A bound key becomes a
// notification of its bound name, with the key parameter as payload, handed to
// the receiver (a posting receiver queues it for the next idle pass).
// User-interface thread.

#include "ZVFramework/ControlBase/HotKeyBindings.h"
#include "ZVFramework/Notification/NotificationClient.h"

namespace ZV
{

class LKeyParam;

class LGlobalHotKeyManager final : public virtual LRefCountedObject
{
public:
    // Without a target, bound keys make notifications that are dropped.
    static RCPtr<LGlobalHotKeyManager> Create(const RCPtr<LNotificationReceiver>& target);

    HotKeyBindings& GetBindings() { return mBindings; }
    const HotKeyBindings& GetBindings() const { return mBindings; }
    // Menus hand a command that a hot key is bound to straight to it.
    const RCPtr<LNotificationReceiver>& GetTarget() const { return mTarget; }

    // 0 when the key is bound and its notification was handed on, 1 when it is
    // not bound here (or there is no key).
    ZVRESULT ProcessKey(const RCPtr<LKeyParam>& key);

private:
    explicit LGlobalHotKeyManager(const RCPtr<LNotificationReceiver>& target) : mTarget(target) {}
    ~LGlobalHotKeyManager() override = default;

    HotKeyBindings mBindings;
    RCPtr<LNotificationReceiver> mTarget;
};

} // namespace ZV
