#pragma once
// A root module for the model's tests: it keeps written values in a parameter cache,
// records every reported change, and hands out a device link that records its writes.

#include "DeviceControl/GeneratedCode/Engine/Inc/Device.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceCommunicationInterface.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/ParamCache.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"

#include <vector>

namespace EngineTest
{

class LRecordingLink final : public LDeviceCommunicationInterface
{
public:
    ZVRESULT SetParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) override
    {
        mWrites.emplace_back(descriptor, value);
        return E_FAIL;
    }

    std::vector<ZV::ParamValue> mWrites;
};

class LTestRoot final : public IRootModule
{
public:
    // A root with a device module, attached at firstID.
    static ZV::RCPtr<LTestRoot> Create(std::int32_t firstID)
    {
        ZV::RCPtr<LTestRoot> root = CreateModule(new LTestRoot);
        root->SetFirstParamID(nullptr, firstID, 0);
        return root;
    }

    void CreateSubModules() { mDevice = LDevice::Create(); }

    ZVRESULT SetParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) override
    {
        return UpdateCachedParamValue(descriptor, value);
    }
    ZV::Variant GetParamValue(const ZV::ParamDescriptor& descriptor) override
    {
        return GetCachedParamValue(descriptor);
    }
    ZVRESULT UpdateCachedParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) override
    {
        ZVRESULT result = mCache->Store(CacheKey(descriptor), value, true);
        if (result == S_OK)
            OnParamValueChanged(descriptor, value);
        return result;
    }
    ZV::Variant GetCachedParamValue(const ZV::ParamDescriptor& descriptor) override
    {
        ZV::Variant value;
        mCache->Lookup(CacheKey(descriptor), value);
        return value;
    }
    void OnParamValueChanged(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) override
    {
        mChanges.emplace_back(descriptor, value);
    }
    ZV::RCPtr<LDeviceCommunicationInterface> GetDeviceCommunicationInterface() override { return mLink; }
    ZVRESULT SetDeviceParamValue(const ZV::ParamDescriptor&, const ZV::Variant&) override
    {
        return E_NOTIMPL;
    }
    ZVRESULT GetDeviceParamValue(const ZV::ParamDescriptor&, ZV::Variant&) override { return E_NOTIMPL; }
    using IRootModule::GetDevice;
    ZV::RCPtr<IDevice> GetDevice() override { return mDevice; }

    ZV::RCPtr<LRecordingLink> mLink = ZV::MakeRC<LRecordingLink>();
    ZV::RCPtr<LParamCache> mCache = LParamCache::Create(kDeviceParamCount);
    std::vector<ZV::ParamValue> mChanges;

private:
    LTestRoot() = default;

    ZV::ParamDescriptor CacheKey(const ZV::ParamDescriptor& descriptor) const
    {
        return ZV::ParamDescriptor(static_cast<std::int32_t>(GetParamOffset(descriptor.mID)),
                                   descriptor.mDescription);
    }

    ZV::RCPtr<IDevice> mDevice;
};

} // namespace EngineTest
