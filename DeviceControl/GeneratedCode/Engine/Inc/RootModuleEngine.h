#pragma once
// The one service through which the editor reads and writes the keyboard's program
// parameters. It owns the device link, the parameter cache and the root module, keeps the
// connection state that gates every write, runs a worker that watches the device and polls
// the device-control library's listings, and posts every change of a value to the
// "application" centre as "NID_PARAM_MODULE_STATE_CHANGE": one notification with an
// LParamValuePair per value for one or two values, one with an LParamValuesWrapper for more.
//
// Created with new and held through RCPtr by the application, which calls Initialize once.
// After that any thread may call it: writes and reads run under the root module's lock on
// the caller's thread. The engine lock guards the current device, the device list and the
// connection state's evaluation; it is taken before the device link's lock and never held
// while the worker sleeps or a listing runs. The worker's reference to the engine counts as
// a back reference, so releasing the last outside reference stops the worker.

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceCommunicationInterface.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/ParamCache.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/PollSleep.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/RootModule.h"
#include "ZVFramework/Notification/NotificationHandler.h"
#include "ZVFramework/System/LThreadWorker.h"
#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/System/RetriggerableThreader.h"
#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/Holder.h"
#include "ZVFramework/Utilities/Storage/LPair.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"

#include <atomic>
#include <cstdint>

// The payloads of "NID_PARAM_MODULE_STATE_CHANGE" (and of "NID_PARAM_MODULE_CHANGE_REQ").
using LParamValuePair = ZV::LPair<ZV::ParamDescriptor, ZV::Variant, &ZV::ParamDescriptorToString>;
using LParamValuesWrapper = ZV::LWrapper<ZV::ParamValues, ZV::LRefCountedObject>;

class LRootModuleEngine final : public ZV::LNotificationClient, public ZV::LThreadWorker
{
public:
    enum DeviceConnectionState : std::int32_t
    {
        kDeviceNotConnected = 0,
        kDeviceConnected = 3,
    };

    // Every field empty; nothing runs until Initialize.
    LRootModuleEngine();

    // Registers for "NID_PARAM_MODULE_CHANGE_REQ", builds the link, the cache and the root
    // module, posts the initial values as one list and starts on the link's one device,
    // which makes the state 3. Returns 0, or E_FAIL when the handler table could not be
    // made; raises when the registration fails.
    ZVRESULT Initialize(std::int32_t firstID);
    // Fixed once Initialize has run.
    std::int32_t GetFirstParamID() const;
    // Writes the values of range.mCount IDs from range.mFirstID into values from start on
    // (a negative start empties values first and starts at 0), growing it as needed. 0.
    ZVRESULT GetParamValues(const ZV::SParamRange& range, ZV::IArray<ZV::ParamValue>& values,
                            std::int32_t start);
    // The gate of every write: E_FAIL outside state 3; otherwise the root module's result.
    ZVRESULT SetDeviceParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value);
    // Switches the device listing; the first switch on searches once and starts the worker
    // when the library listed its devices. Returns the search result.
    ZVRESULT SetActive(bool active);
    // The last listed devices while active; otherwise one local listing now.
    ZVRESULT GetDeviceList(ZV::IArray<ZV::Variant>& devices);

    // The worker loop, on the worker threader only.
    std::int32_t Run(const ZV::RCPtr<ZV::LRefCountedObject>& parameter) override;

    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                            const ZV::RCPtr<ZV::LNotification>& notification) override;
    int UnregisterNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& distributor,
                               ZV::NotificationID id) override;
    // Stops the worker, then drops every registration.
    ZVRESULT ReleaseBackReferences() override;

    // Replaces the sleeps of the worker and of the link's polling; before Initialize only.
    void SetPollSleepFunction(PollSleepFunction sleep);
    // The change handler given to the root module (context: the engine): posts the changes.
    static void ParamValuesChangedCallback(void* context, ZV::Array<ZV::ParamValue>* changes);

    static constexpr std::uint32_t kPassSleepMs = 1500;
    static constexpr std::uint32_t kLocalSearchTimeoutMs = 1500;
    static constexpr std::uint32_t kLocalSearchesPerRemote = 8;

private:
    ~LRootModuleEngine() override;

    int OnParamModuleChangeRequest(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                                   const ZV::RCPtr<ZV::LNotification>& notification);

    void PublishInitialValues(const ZV::ParamDescriptors& descriptors);
    void PublishParamValues(const ZV::Array<ZV::ParamValue>& values);
    ZVRESULT PostParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value);
    ZVRESULT StartOnDevice(const ZV::Variant& device);
    ZVRESULT ResetDevice();
    void UpdateConnectionState();
    bool IsDevicePresent();
    // Under the engine lock.
    bool IsCurrentDevicePresent();
    ZVRESULT StartWorker();
    bool StopWorker();
    void StopWorkerIfIdle();
    // One pass of the worker loop's device listing.
    void RunLocalSearch(ZV::Array<ZV::Variant>& scratch);
    void RunRemoteListing(ZV::Array<ZV::Variant>& scratch, bool& repeatRemote);
    // Under the engine lock: the device list becomes devices, announced with its new count.
    void ReplaceDeviceList(const ZV::Array<ZV::Variant>& devices);

    ZV::RCPtr<ZV::LNotificationHandler<LRootModuleEngine>> mHandlers;
    std::atomic<bool> mInitialized{false};
    bool mOffline = false;
    std::atomic<bool> mStopRequested{true};
    std::atomic<bool> mActive{false};
    bool mSearched = false;
    std::atomic<bool> mStarting{false};
    ZVRESULT mSearchResult = S_OK;
    std::atomic<DeviceConnectionState> mConnectionState{kDeviceNotConnected};
    ZV::Array<ZV::Variant> mDeviceList; // guarded by mLock
    ZV::Variant mCurrentDevice;         // guarded by mLock
    ZV::RCPtr<LDeviceCommunicationInterface> mLink;
    ZV::RCPtr<LParamCache> mCache;
    ZV::RCPtr<LRootModule> mRootModule;
    PollSleepFunction mSleep;
    ZV::Mutex mLock; // recursive
    // Last, so that it is destroyed (and its thread stopped) before what the worker uses.
    ZV::RetriggerableThreader mWorker;
};
