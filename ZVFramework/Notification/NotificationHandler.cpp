#include "ZVFramework/Notification/NotificationHandler.h"

namespace ZV::NotificationDetail
{

void CheckDisabler(ZVRESULT code, const std::type_info& type, bool destructor, int line)
{
    if (code >= 0)
        return;
    std::string function = "ZV::CAutoNotificationDisabler<" + TypeName(type) +
                           ">::" + (destructor ? "~CAutoNotificationDisabler" : "CAutoNotificationDisabler");
    CheckResult(code, {function.c_str(), "notification\\NotificationHandler", line});
}

} // namespace ZV::NotificationDetail
