#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceCommunicationInterface.h"

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceControlClientInterface.h"
#include "ZVFramework/System/LEventGatedThreader.h"
#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/RCPtrQueue.h"
#include "ZVFramework/Utilities/Storage/Utf.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"

#include <atomic>

namespace
{

using LQueuedValues = ZV::LWrapper<ZV::ParamValues, ZV::LRefCountedObject>;

// Pseudo-parameters that the link itself knows.
constexpr std::int32_t kAvailabilityID = -2;
constexpr std::int32_t kConnectionReportID = -4;
constexpr std::int32_t kDeviceStateID = -8;
constexpr std::int32_t kMakerNameID = -9;
constexpr std::int32_t kProductNameID = -10;
constexpr std::int32_t kFirstReadOnlyID = -242;
constexpr std::int32_t kLastReadOnlyID = -240;

// The maker and product names, indexed by the device index and its successor.
constexpr const char16_t* kDeviceNames[] = {u"Havrel", u"Veltra Editor"};

ZV::Variant NarrowText(const char16_t* text)
{
    ZV::Variant value;
    value.SetString(ZV::ConvertToUtf8(text).GetString());
    return value;
}

// The devices of a listing: the records of a kind-16 list, or none.
void ReadListing(const ZV::Variant& listing, ZV::IArray<ZV::Variant>& devices)
{
    std::uint32_t count = listing.GetType() == ZV::Variant::kList ? listing.GetListCount() : 0;
    devices.SetCount(count);
    for (std::uint32_t i = 0; i != count; ++i)
        listing.GetListItem(i, *devices.GetAt(i));
}

} // namespace

// The link's thread runs it each time the gate opens; its parameter is the link.
class LDeviceCommunicationInterface::LDeviceCommunicationThreadWorker final : public ZV::LThreadWorker
{
public:
    std::int32_t Run(const ZV::RCPtr<ZV::LRefCountedObject>& parameter) override
    {
        // No reference of its own: the thread's one, a back reference, keeps the link alive
        // while it runs, and a reference taken here could make the link's last release
        // happen on this thread, where the stop cannot wait for the thread to end.
        if (auto* link = dynamic_cast<LDeviceCommunicationInterface*>(parameter.Get()))
            link->DeliverQueued();
        return 0;
    }
};

struct LDeviceCommunicationInterface::SState
{
    ZV::Mutex linkLock; // guards currentDevice
    ZV::RCPtr<ZV::LEventGatedThreader> thread;
    ZV::RCPtr<ZV::LEvent> gate;
    ZV::Mutex queueLock; // innermost
    ZV::RCPtrQueue<LQueuedValues, 256> incoming{&queueLock, 0};
    ZV::Mutex deliveryLock; // held for a whole delivery run
    ZV::RCPtr<LDeviceCommunicationThreadWorker> worker;
    // Created by Open before any other thread uses the link; read-only afterwards.
    std::unique_ptr<ZV::DeviceControlClientInterface> bridge;
    ZV::Variant currentDevice;
    std::atomic<bool> deliveryOn{false};
    std::atomic<DeviceCommunicationReceiver*> receiver{nullptr};
    PollSleepFunction sleep = SleepMilliseconds;
};

ZV::RCPtr<LDeviceCommunicationInterface> LDeviceCommunicationInterface::Create()
{
    return ZV::RCPtr<LDeviceCommunicationInterface>(new LDeviceCommunicationInterface);
}

LDeviceCommunicationInterface::LDeviceCommunicationInterface() : mState(std::make_unique<SState>())
{
    mState->worker = ZV::MakeRC<LDeviceCommunicationThreadWorker>();
    mState->gate = ZV::LEvent::Create();
    mState->thread = ZV::LEventGatedThreader::Create(mState->gate, mState->worker,
                                                     ZV::RCPtr<ZV::LRefCountedObject>(this), 0);
    AdjustBackReferenceCount(1); // the thread's reference to this link
}

LDeviceCommunicationInterface::~LDeviceCommunicationInterface()
{
    SetDeliveryEnabled(false);
    if (mState->bridge)
    {
        mState->bridge->DisconnectDevice(CurrentDevice());
        // Releases the library, which ends its callbacks, before the queue goes.
        mState->bridge.reset();
    }
    mState->receiver.store(nullptr);
}

ZVRESULT LDeviceCommunicationInterface::ReleaseBackReferences()
{
    if (ZV::RCPtr<ZV::LEventGatedThreader> thread = std::move(mState->thread))
    {
        thread = nullptr; // stops the thread, which drops its reference
        AdjustBackReferenceCount(-1);
    }
    return GetBackReferenceCount() == 0 && GetReferenceCount() == 1 ? S_OK : E_FAIL;
}

ZVRESULT LDeviceCommunicationInterface::Open()
{
    if (mState->bridge)
        return S_FALSE;
    mState->bridge = std::make_unique<ZV::DeviceControlClientInterface>();
    return S_OK;
}

bool LDeviceCommunicationInterface::IsAvailable()
{
    return true;
}

bool LDeviceCommunicationInterface::ReportConnection(std::int64_t value)
{
    DeviceCommunicationReceiver* receiver = mState->receiver.load();
    if (!receiver)
        return false;
    ZV::Variant items[2];
    items[0].Set(ZV::Variant::kInt64, &value, sizeof value);
    bool available = IsAvailable();
    items[1].Set(ZV::Variant::kBool, &available, sizeof available);
    ZV::Variant report;
    report.SetList(items, 2);
    // The link lock guards nothing used here; not holding it keeps the receiver's lock first.
    receiver->ReceiveParamValues(ZV::ParamValues(ZV::ParamDescriptor(kConnectionReportID), report));
    return IsAvailable();
}

void LDeviceCommunicationInterface::Synchronize()
{
    ZV::CAutoLock lock(mState->linkLock);
}

void LDeviceCommunicationInterface::OnAttached() {}

ZVRESULT LDeviceCommunicationInterface::GetDeviceList(ZV::IArray<ZV::GUID>&, ZV::IArray<ZV::Variant>& devices)
{
    devices.SetCount(1);
    return S_OK;
}

ZVRESULT LDeviceCommunicationInterface::FindDevices(const ZV::IArray<ZV::GUID>& filter,
                                                    ZV::IArray<ZV::Variant>& devices, std::uint32_t timeoutMs)
{
    if (!mState->bridge)
        return -1;
    ZV::Array<ZV::Variant> given;
    given.Assign(devices);
    for (std::uint64_t elapsed = 0;; elapsed += kPollIntervalMs)
    {
        ZV::Variant listing;
        if (mState->bridge->FindRemoteDevices(filter.GetDataConst(), filter.GetCount(), listing, 0) < 0)
            return E_FAIL;
        ReadListing(listing, devices);
        if (!(devices == given))
            return S_OK;
        if (elapsed >= timeoutMs)
            return S_FALSE;
        mState->sleep(kPollIntervalMs);
    }
}

ZVRESULT LDeviceCommunicationInterface::FindRemoteDevices(const ZV::IArray<ZV::GUID>& filter,
                                                          ZV::IArray<ZV::Variant>& devices)
{
    if (!mState->bridge)
        return -1;
    ZV::Variant listing;
    ZVRESULT result = mState->bridge->FindRemoteDevices(filter.GetDataConst(), filter.GetCount(), listing, 1);
    if (result >= 0)
        ReadListing(listing, devices);
    return result;
}

ZVRESULT LDeviceCommunicationInterface::ConnectDevice(const ZV::Variant& device)
{
    if (!mState->bridge)
        return -1;
    {
        ZV::CAutoLock lock(mState->linkLock);
        mState->currentDevice = device;
    }
    return mState->bridge->ConnectDevice(device, &OnValuesReceived, this);
}

ZVRESULT LDeviceCommunicationInterface::RequestParamRanges(const ZV::ParamRanges& ranges)
{
    return mState->bridge ? mState->bridge->RequestParamRanges(CurrentDevice(), ranges) : -1;
}

ZVRESULT LDeviceCommunicationInterface::RequestParamValues(const ZV::ParamDescriptors& descriptors)
{
    return mState->bridge ? mState->bridge->RequestParamValues(CurrentDevice(), descriptors) : -1;
}

ZVRESULT LDeviceCommunicationInterface::RequestParamValue(const ZV::ParamDescriptor& descriptor)
{
    return mState->bridge ? mState->bridge->RequestParamValue(CurrentDevice(), descriptor) : -1;
}

ZVRESULT LDeviceCommunicationInterface::GetParamRanges(const ZV::Variant& request, ZV::Variant& answer)
{
    return mState->bridge ? mState->bridge->GetParamRanges(CurrentDevice(), request, answer) : -1;
}

ZVRESULT LDeviceCommunicationInterface::GetParamValues(const ZV::Variant& request, ZV::Variant& answer)
{
    return mState->bridge ? mState->bridge->GetParamValues(CurrentDevice(), request, answer) : -1;
}

ZVRESULT LDeviceCommunicationInterface::GetParamValue(const ZV::ParamDescriptor& descriptor,
                                                      ZV::Variant& value)
{
    if (!mState->bridge)
        return GetPseudoParamValue(descriptor, value);
    return mState->bridge->GetParamValue(CurrentDevice(), descriptor, value);
}

ZVRESULT LDeviceCommunicationInterface::GetPseudoParamValue(const ZV::ParamDescriptor& descriptor,
                                                            ZV::Variant& value)
{
    std::int32_t index = 0;
    switch (descriptor.mID)
    {
    case kAvailabilityID:
    {
        bool available = IsAvailable();
        value.Set(ZV::Variant::kBool, &available, sizeof available);
        return S_OK;
    }
    case kDeviceStateID:
        return GetDeviceState(value);
    case kMakerNameID:
        GetDeviceIndex(index);
        value = NarrowText(kDeviceNames[index]);
        return S_OK;
    case kProductNameID:
        GetDeviceIndex(index);
        value = NarrowText(kDeviceNames[index + 1]);
        return S_OK;
    default:
        return E_FAIL;
    }
}

ZVRESULT LDeviceCommunicationInterface::SetParamValue(const ZV::ParamDescriptor& descriptor,
                                                      const ZV::Variant& value)
{
    if (!mState->receiver.load())
        return E_FAIL;
    if (descriptor.mID == kConnectionReportID)
        return ReportConnection(value.ToInt64()) ? S_OK : S_FALSE;
    if (descriptor.mID >= kFirstReadOnlyID && descriptor.mID <= kLastReadOnlyID)
        return E_FAIL;
    if (mState->bridge)
        return mState->bridge->SetParamValue(CurrentDevice(), descriptor, value);
    return descriptor.mID == kDeviceStateID ? SetDeviceState(value) : E_FAIL;
}

ZVRESULT LDeviceCommunicationInterface::SetParamValues(const ZV::ParamValues& values)
{
    return mState->bridge ? mState->bridge->SetParamValues(CurrentDevice(), values) : -1;
}

bool LDeviceCommunicationInterface::IsConnected()
{
    return true;
}

ZVRESULT LDeviceCommunicationInterface::GetConnectedDevice(ZV::Variant& device)
{
    if (!mState->bridge)
        return -1;
    device = CurrentDevice();
    return IsConnected() ? S_OK : -3;
}

ZVRESULT LDeviceCommunicationInterface::DisconnectDevice()
{
    return mState->bridge ? mState->bridge->DisconnectDevice(CurrentDevice()) : -1;
}

ZVRESULT LDeviceCommunicationInterface::GetDeviceInfo(const ZV::Variant& device, std::uint8_t* record)
{
    return mState->bridge ? mState->bridge->GetDeviceInfo(device, record) : -1;
}

ZVRESULT LDeviceCommunicationInterface::GetDeviceState(ZV::Variant& state)
{
    if (!mState->bridge)
        return -1;
    return mState->bridge->GetParamValue(CurrentDevice(), ZV::ParamDescriptor(kDeviceStateID), state);
}

ZVRESULT LDeviceCommunicationInterface::SetDeviceState(const ZV::Variant& state)
{
    if (!mState->bridge)
        return -1;
    return mState->bridge->SetParamValue(CurrentDevice(), ZV::ParamDescriptor(kDeviceStateID), state);
}

ZVRESULT LDeviceCommunicationInterface::GetDeviceIndex(std::int32_t& index)
{
    index = 0;
    return S_OK;
}

void LDeviceCommunicationInterface::SetReceiver(DeviceCommunicationReceiver* receiver)
{
    mState->receiver.store(receiver);
}

void LDeviceCommunicationInterface::SetDeliveryEnabled(bool enabled)
{
    mState->deliveryOn.store(enabled);
    if (!enabled)
        ZV::CAutoLock wait(mState->deliveryLock);
}

void LDeviceCommunicationInterface::SetPollSleepFunction(PollSleepFunction sleep)
{
    mState->sleep = std::move(sleep);
}

void LDeviceCommunicationInterface::OnValuesReceived(void* context, void*, const ZV::ParamValues* values)
{
    auto* link = static_cast<LDeviceCommunicationInterface*>(context);
    if (!link || !values)
        return;
    try
    {
        link->mState->incoming.Enqueue(LQueuedValues::Create(*values));
    }
    catch (...)
    {
        // No exception may reach the library: a batch that cannot be queued is lost.
        return;
    }
    link->mState->gate->Set();
}

void LDeviceCommunicationInterface::DeliverQueued()
{
    ZV::CAutoLock lock(mState->deliveryLock);
    while (mState->incoming.GetCount() != 0)
    {
        ZV::RCPtr<LQueuedValues> values = mState->incoming.Dequeue();
        DeviceCommunicationReceiver* receiver = mState->receiver.load();
        if (!values || !mState->deliveryOn.load() || !receiver)
            continue;
        try
        {
            receiver->ReceiveParamValues(*values);
        }
        catch (...)
        {
            // The link's thread must survive a batch the model refuses; that batch is dropped.
        }
    }
}

ZV::Variant LDeviceCommunicationInterface::CurrentDevice()
{
    ZV::CAutoLock lock(mState->linkLock);
    return mState->currentDevice;
}
