#include "ZVFramework/Midi/MidiCommInterface.h"

#include <algorithm>
#include <limits>

namespace ZV
{

std::uintptr_t LMidiCommInterface::GetPortId(const RCPtr<LRefCountedObject>& port)
{
    return reinterpret_cast<std::uintptr_t>(port.Get());
}

RCPtr<LIMidiFilterByIncludePrefixList>
LMidiCommInterface::GetClientFilter(const RCPtr<LNotificationClient>& client)
{
    CAutoLock lock(mFilterLock);
    const std::int32_t i = FindFilterEntry(client.Get());
    return i < 0 ? RCPtr<LIMidiFilterByIncludePrefixList>()
                 : mFilters.GetAt(static_cast<std::uint32_t>(i))->filter;
}

ZVRESULT LMidiCommInterface::SetClientFilter(const RCPtr<LNotificationClient>& client,
                                             const RCPtr<LIMidiFilterByIncludePrefixList>& filter)
{
    MidiFilterEntry removed;
    CAutoLock lock(mFilterLock);
    const std::int32_t i = FindFilterEntry(client.Get());
    if (i < 0 && filter)
        mFilters.Add({client, filter});
    else if (i >= 0 && filter)
        mFilters.GetAt(static_cast<std::uint32_t>(i))->filter = filter;
    else if (i >= 0)
        mFilters.RemoveItem(static_cast<std::uint32_t>(i), removed);
    return S_OK;
}

ZVRESULT LMidiCommInterface::DistributeCaptured(const RCPtr<LMidiCaptureNotificationData>& payload)
{
    RCPtr<LNotificationClientPool> pool = FindClientPool(InternNotificationID(kMidiDataCapturedNotification));
    if (!pool)
        return S_FALSE;
    // The handlers may release this object's last outside reference.
    RCPtr<LMidiCommInterface> self(this);
    RCPtr<LNotification> notification;
    CAutoLock lock(mFilterLock);
    std::int32_t i = std::numeric_limits<std::int32_t>::max();
    for (;;)
    {
        RCPtr<LNotificationClient> client;
        {
            CAutoLock registrations(NotificationDetail::GetRegistrationLock());
            i = std::min(i, static_cast<std::int32_t>(pool->GetRegistrationCount())) - 1;
            if (i < 0)
                break;
            client = pool->GetRegistration(static_cast<std::uint32_t>(i))->mClient;
        }
        if (!Accepts(client.Get(), payload))
            continue;
        if (!notification)
            notification = LNotification::Create(kMidiDataCapturedNotification, payload);
        i = pool->DeliverToClient(this, i, notification);
    }
    notification = nullptr;
    return S_OK;
}

std::int32_t LMidiCommInterface::FindFilterEntry(const LNotificationClient* client) const
{
    for (std::uint32_t i = 0; i < mFilters.GetCount(); ++i)
        if (mFilters.GetAtConst(i)->client.Get() == client)
            return static_cast<std::int32_t>(i);
    return -1;
}

bool LMidiCommInterface::Accepts(const LNotificationClient* client,
                                 const RCPtr<LMidiCaptureNotificationData>& payload)
{
    const std::int32_t i = FindFilterEntry(client);
    if (i < 0 || !payload)
        return true;
    const RCPtr<LIMidiFilterByIncludePrefixList>& filter =
        mFilters.GetAt(static_cast<std::uint32_t>(i))->filter;
    return !filter || filter->Accept(payload->mData.GetDataConst(), payload->mData.GetCount());
}

} // namespace ZV
