#pragma once
// The device link: the model's only path to the device-control library. It wraps the
// library bridge, remembers the device it connected to, and brings the values that the
// library reports back into the model on a thread of its own: the library's callback only
// queues them, and the link's thread hands them to the receiver (the root module) later.
// Without the library (the normal case) every library call answers -1.
//
// Shared through RCPtr; created by Create, which starts the link's thread. That thread's
// reference to the link counts as a back reference, dropped when the last outside
// reference goes. Any thread may call the operations.
// Locks, in order: the delivery lock (held by the link's thread for a whole run) before the
// receiver's lock; the receiver's (root module's) lock before the link lock; the queue
// lock is innermost. The link lock guards only the current device and is never held while
// the library is called.

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceControlClient.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/PollSleep.h"
#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Iterable.h"

#include <cstdint>
#include <memory>

// What the link delivers the library's values to.
class DeviceCommunicationReceiver
{
public:
    // One batch of values, on the link's thread (or the reporting thread for a connection report).
    virtual void ReceiveParamValues(const ZV::ParamValues& values) = 0;
    virtual ZVRESULT ReceiveDeviceNotice(std::int32_t a, std::int32_t b, std::int32_t c) = 0;

protected:
    ~DeviceCommunicationReceiver() = default;
};

class LDeviceCommunicationInterface : public virtual ZV::LRefCountedObject
{
public:
    static ZV::RCPtr<LDeviceCommunicationInterface> Create();

    // 1 when the bridge exists; otherwise creates it: 0, whether or not the library loaded.
    virtual ZVRESULT Open();
    // Always true.
    virtual bool IsAvailable();
    // Delivers (-4, [value, available]) to the receiver at once, on this thread, under the
    // link lock; false without receiver.
    virtual bool ReportConnection(std::int64_t value);
    // Waits for a holder of the link lock to finish.
    virtual void Synchronize();
    virtual void OnAttached();
    // Leaves exactly one element, an empty description, in devices; 0.
    virtual ZVRESULT GetDeviceList(ZV::IArray<ZV::GUID>& filter, ZV::IArray<ZV::Variant>& devices);
    // Polls the library's local listing every kPollIntervalMs until it differs from devices
    // or timeoutMs has passed: 0 changed (devices hold the new list), 1 unchanged, E_FAIL on a
    // library failure, -1 without bridge.
    virtual ZVRESULT FindDevices(const ZV::IArray<ZV::GUID>& filter, ZV::IArray<ZV::Variant>& devices,
                                 std::uint32_t timeoutMs);
    // One remote listing into devices; the library's result, -1 without bridge.
    virtual ZVRESULT FindRemoteDevices(const ZV::IArray<ZV::GUID>& filter, ZV::IArray<ZV::Variant>& devices);
    // The device becomes the current one; the library connects it with OnValuesReceived.
    virtual ZVRESULT ConnectDevice(const ZV::Variant& device);
    virtual ZVRESULT RequestParamRanges(const ZV::ParamRanges& ranges);
    virtual ZVRESULT RequestParamValues(const ZV::ParamDescriptors& descriptors);
    virtual ZVRESULT RequestParamValue(const ZV::ParamDescriptor& descriptor);
    virtual ZVRESULT GetParamRanges(const ZV::Variant& request, ZV::Variant& answer);
    virtual ZVRESULT GetParamValues(const ZV::Variant& request, ZV::Variant& answer);
    // Without bridge the link answers the pseudo-parameters -2, -9 and -10 itself.
    virtual ZVRESULT GetParamValue(const ZV::ParamDescriptor& descriptor, ZV::Variant& value);
    // Writes one parameter through the library, or handles a pseudo-parameter of the link.
    virtual ZVRESULT SetParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value);
    virtual ZVRESULT SetParamValues(const ZV::ParamValues& values);
    // Always true.
    virtual bool IsConnected();
    virtual ZVRESULT GetConnectedDevice(ZV::Variant& device);
    // The current device is kept.
    virtual ZVRESULT DisconnectDevice();
    // record holds kDeviceInfoSize bytes.
    virtual ZVRESULT GetDeviceInfo(const ZV::Variant& device, std::uint8_t* record);
    virtual ZVRESULT GetDeviceState(ZV::Variant& state);
    virtual ZVRESULT SetDeviceState(const ZV::Variant& state);
    virtual ZVRESULT GetDeviceIndex(std::int32_t& index);

    // Not owned; set before delivery is switched on.
    void SetReceiver(DeviceCommunicationReceiver* receiver);
    // Switching off waits for a delivery in progress to end.
    void SetDeliveryEnabled(bool enabled);
    // The library's callback: queues a copy of the values and wakes the link's thread.
    static void OnValuesReceived(void* context, void* reserved, const ZV::ParamValues* values);
    // Replaces the wait between two listings of FindDevices.
    void SetPollSleepFunction(PollSleepFunction sleep);

    ZVRESULT ReleaseBackReferences() override;

    static constexpr std::uint32_t kPollIntervalMs = 250;

protected:
    LDeviceCommunicationInterface();
    ~LDeviceCommunicationInterface() override;

private:
    struct SState;
    class LDeviceCommunicationThreadWorker;

    // The link's thread: hands every queued batch to the receiver.
    void DeliverQueued();
    ZV::Variant CurrentDevice();
    // The link's own answer for a pseudo-parameter while there is no bridge.
    ZVRESULT GetPseudoParamValue(const ZV::ParamDescriptor& descriptor, ZV::Variant& value);

    std::unique_ptr<SState> mState;
};
