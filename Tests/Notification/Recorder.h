#pragma once
// Test clients that log what they receive, in order, into a shared log.

#include "ZVFramework/Notification/NotificationDistributor.h"

#include <functional>
#include <string>
#include <vector>

namespace NotificationTest
{

using ZV::LNotification;
using ZV::LNotificationDistributor;
using ZV::RCPtr;

// The ASCII text of an identifier.
inline std::string Text(ZV::NotificationID id)
{
    std::string text;
    for (; id && *id; ++id)
        text.push_back(static_cast<char>(*id));
    return text;
}

using Log = std::vector<std::string>;

class Recorder : public ZV::LNotificationClient
{
public:
    Recorder(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override
    {
        mLog.push_back(mName + ":" + Text(notification->GetID()));
        if (onReceive)
            onReceive(sender, notification);
        return 0;
    }

    // Run after logging each received notification.
    std::function<void(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)> onReceive;

private:
    std::string mName;
    Log& mLog;
};

inline RCPtr<Recorder> MakeRecorder(const std::string& name, Log& log)
{
    return RCPtr<Recorder>(new Recorder(name, log));
}

inline RCPtr<LNotificationDistributor> MakeDistributor()
{
    return RCPtr<LNotificationDistributor>(new LNotificationDistributor);
}

} // namespace NotificationTest
