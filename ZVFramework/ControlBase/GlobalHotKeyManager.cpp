#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"

#include "ZVFramework/ControlBase/ControlParams.h"
#include "ZVFramework/Notification/Notification.h"
#include "ZVFramework/Notification/NotificationDistributor.h"

namespace ZV
{

RCPtr<LGlobalHotKeyManager> LGlobalHotKeyManager::Create(const RCPtr<LNotificationReceiver>& target)
{
    return RCPtr<LGlobalHotKeyManager>(new LGlobalHotKeyManager(target));
}

ZVRESULT LGlobalHotKeyManager::ProcessKey(const RCPtr<LKeyParam>& key)
{
    if (!key)
        return 1;
    const String name = mBindings.FindNotification(key->GetKey());
    if (name.IsEmpty())
        return 1;
    const RCPtr<LNotification> notification = LNotification::Create(name.GetString(), key);
    if (const RCPtr<LNotificationReceiver> target = mTarget)
        target->ReceiveNotification(nullptr, notification);
    return 0;
}

} // namespace ZV
