#pragma once
// The top of the parameter tree and the one place where values live: it owns the device
// module, keeps every value in the parameter cache, writes values through to the device
// link, receives the link's value lists and reports each change to its change handler
// (the engine, which posts it). While offline (no library, or the library refused the
// connection) writes and reads touch only the cache.
//
// Shared through RCPtr; created and driven by the engine. Writes and device reads may come
// from any thread: they run under the root lock, which is recursive (a connection report
// re-enters it on the same thread). The root lock is taken before the link's lock; the
// change handler runs inside it on the writer's thread.

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceCommunicationInterface.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/ParamCache.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"
#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/Utilities/Storage/Array.h"

#include <atomic>
#include <cstdint>

class LRootModule final : public IRootModule, public DeviceCommunicationReceiver
{
public:
    // Called with the changed values, on the writer's thread, inside the root lock.
    using ChangeHandler = void (*)(void* context, ZV::Array<ZV::ParamValue>* changes);

    // A root module with its device module, not yet initialised.
    static ZV::RCPtr<LRootModule> Create(bool offline);

    // Attaches the tree at firstID, fills the cache with the defaults (unreported) and
    // becomes the link's receiver with delivery on. Returns 0.
    ZVRESULT Initialize(ChangeHandler handler, void* context, const ZV::RCPtr<LParamCache>& cache,
                        const ZV::RCPtr<LDeviceCommunicationInterface>& link, std::int32_t firstID);
    // Reconnects the link to the device; a refusal puts the module offline and is returned.
    ZVRESULT Connect(const ZV::Variant& device);
    // Switches the link's delivery off, waiting for a delivery in progress. Returns 0. The
    // owner calls it before it releases the module: a delivery holds no reference of its own,
    // and a temporary one taken inside it must not be the module's last.
    ZVRESULT Shutdown();

    ZVRESULT SetParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) override;
    ZV::Variant GetParamValue(const ZV::ParamDescriptor& descriptor) override;
    // Stores a new, non-empty value in the cache and reports it; -1 outside the four parameters.
    ZVRESULT UpdateCachedParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) override;
    ZV::Variant GetCachedParamValue(const ZV::ParamDescriptor& descriptor) override;

    void OnParamValueChanged(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) override;
    ZV::RCPtr<LDeviceCommunicationInterface> GetDeviceCommunicationInterface() override { return mLink; }
    // Under the root lock; the connection pseudo-parameter -4 goes to the link's report.
    ZVRESULT SetDeviceParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) override;
    // Under the root lock; negative IDs are read from the link.
    ZVRESULT GetDeviceParamValue(const ZV::ParamDescriptor& descriptor, ZV::Variant& value) override;
    using IRootModule::GetDevice;
    ZV::RCPtr<IDevice> GetDevice() override { return mDevice; }

    ZV::RCPtr<LParamCache> GetParamCache() { return mCache; }
    // Hands the list to the change handler unchanged.
    void ReportParamValues(ZV::Array<ZV::ParamValue>& changes);
    void CreateSubModules();

    // Called by the link's thread with a batch from the library, under the root lock.
    void ReceiveParamValues(const ZV::ParamValues& values) override;
    // Nothing uses it here: E_FAIL.
    ZVRESULT ReceiveDeviceNotice(std::int32_t a, std::int32_t b, std::int32_t c) override;

private:
    explicit LRootModule(bool offline) : mOffline(offline) { mChanges.SetCount(1); }
    ~LRootModule() override;

    // The writes and reads once the lock is held and the link's own IDs are handled.
    ZVRESULT WriteUnderLock(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value);
    ZVRESULT ReadUnderLock(const ZV::ParamDescriptor& descriptor, ZV::Variant& value);
    // The cache key of a descriptor: its offset from the first ID.
    ZV::ParamDescriptor CacheKey(const ZV::ParamDescriptor& descriptor) const;

    // Written by Connect (engine lock), read by writers under the root lock.
    std::atomic<bool> mOffline;
    ZV::RCPtr<IDevice> mDevice;
    ChangeHandler mChangeHandler = nullptr;
    void* mChangeContext = nullptr;
    ZV::RCPtr<LDeviceCommunicationInterface> mLink;
    ZV::RCPtr<LParamCache> mCache;
    ZV::Mutex mLock;
    // The one-element list each change is reported in; used under mLock.
    ZV::Array<ZV::ParamValue> mChanges;
};
