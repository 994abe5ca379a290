#include "DeviceControl/GeneratedCode/Engine/Inc/RootModule.h"

#include "DeviceControl/GeneratedCode/Engine/Inc/Device.h"

namespace
{

// The connection pseudo-parameter, reported through the link.
constexpr std::int32_t kConnectionReportID = -4;
// The availability pseudo-parameter: a true value has the tree broadcast.
constexpr std::int32_t kAvailabilityID = -2;
// The device state, requested after each connect.
constexpr std::int32_t kDeviceStateID = -8;

} // namespace

ZV::RCPtr<LRootModule> LRootModule::Create(bool offline)
{
    return CreateModule(new LRootModule(offline));
}

void LRootModule::CreateSubModules()
{
    mDevice = LDevice::Create();
}

LRootModule::~LRootModule()
{
    if (!mLink)
        return;
    mLink->SetDeliveryEnabled(false);
    mLink->SetReceiver(nullptr);
    mLink->DisconnectDevice();
}

ZVRESULT LRootModule::Initialize(ChangeHandler handler, void* context, const ZV::RCPtr<LParamCache>& cache,
                                 const ZV::RCPtr<LDeviceCommunicationInterface>& link, std::int32_t firstID)
{
    mChangeHandler = handler;
    mChangeContext = context;
    mCache = cache;
    mLink = link;
    SetFirstParamID(nullptr, firstID, 0);
    for (std::uint32_t offset = 0; offset != kDeviceParamCount; ++offset)
    {
        auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(firstID) + offset);
        if (ZV::RCPtr<LParameterizedModule> module = GetParamModule(id))
            mCache->Store(ZV::ParamDescriptor(static_cast<std::int32_t>(offset)),
                          module->GetParamValueDefault(id), false);
    }
    mCache->SetReady(1);
    mLink->SetReceiver(this);
    mLink->SetDeliveryEnabled(true);
    mLink->OnAttached();
    return S_OK;
}

ZVRESULT LRootModule::Connect(const ZV::Variant& device)
{
    mLink->DisconnectDevice();
    ZVRESULT result = mLink->ConnectDevice(device);
    if (result < 0)
    {
        mOffline.store(true);
        return result;
    }
    mOffline.store(false);
    ZV::SParamRange range{GetFirstParamID(), static_cast<std::int32_t>(kDeviceParamCount)};
    ZV::ParamRanges ranges;
    ranges.Set(&range, 1);
    mLink->RequestParamRanges(ranges);
    mLink->RequestParamValue(ZV::ParamDescriptor(kDeviceStateID));
    return result;
}

ZVRESULT LRootModule::Shutdown()
{
    if (mLink)
        mLink->SetDeliveryEnabled(false);
    return S_OK;
}

ZVRESULT LRootModule::SetParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value)
{
    return UpdateCachedParamValue(descriptor, value);
}

ZV::Variant LRootModule::GetParamValue(const ZV::ParamDescriptor& descriptor)
{
    return GetCachedParamValue(descriptor);
}

ZV::ParamDescriptor LRootModule::CacheKey(const ZV::ParamDescriptor& descriptor) const
{
    return ZV::ParamDescriptor(static_cast<std::int32_t>(GetParamOffset(descriptor.mID)),
                               descriptor.mDescription);
}

ZVRESULT LRootModule::UpdateCachedParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value)
{
    if (!mCache || GetParamOffset(descriptor.mID) >= kDeviceParamCount)
        return -1;
    ZV::ParamDescriptor key = CacheKey(descriptor);
    ZV::Variant stored;
    mCache->Lookup(key, stored);
    if (stored.IsSameValue(value) || value.GetType() == ZV::Variant::kEmpty)
        return S_OK;
    mCache->Store(key, value, true);
    OnParamValueChanged(descriptor, value);
    return S_OK;
}

ZV::Variant LRootModule::GetCachedParamValue(const ZV::ParamDescriptor& descriptor)
{
    ZV::Variant value;
    if (mCache)
        mCache->Lookup(CacheKey(descriptor), value);
    return value;
}

void LRootModule::OnParamValueChanged(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value)
{
    *mChanges.GetAt(0) = ZV::ParamValue(descriptor, value);
    ReportParamValues(mChanges);
}

void LRootModule::ReportParamValues(ZV::Array<ZV::ParamValue>& changes)
{
    if (mChangeHandler)
        mChangeHandler(mChangeContext, &changes);
}

ZVRESULT LRootModule::SetDeviceParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value)
{
    ZV::CAutoLock lock(mLock);
    if (descriptor.mID == kConnectionReportID)
        return mLink->ReportConnection(value.ToInt64()) ? S_OK : S_FALSE;
    return WriteUnderLock(descriptor, value);
}

ZVRESULT LRootModule::WriteUnderLock(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value)
{
    if (mOffline.load())
        return UpdateCachedParamValue(descriptor, value);
    ZV::RCPtr<LParameterizedModule> module;
    if (descriptor.mID >= 0)
        module = GetParamModule(descriptor.mID);
    else if (ZV::IsDeviceSpecificParamId(descriptor.mID))
        module = GetPseudoParamModule(descriptor.mID);
    if (module)
        module->SetParamValueLocal(descriptor, value, false);
    return mLink->SetParamValue(descriptor, value);
}

ZVRESULT LRootModule::GetDeviceParamValue(const ZV::ParamDescriptor& descriptor, ZV::Variant& value)
{
    ZV::CAutoLock lock(mLock);
    if (descriptor.mID < 0)
        return mLink->GetParamValue(descriptor, value);
    return ReadUnderLock(descriptor, value);
}

ZVRESULT LRootModule::ReadUnderLock(const ZV::ParamDescriptor& descriptor, ZV::Variant& value)
{
    if (mOffline.load())
    {
        value = GetCachedParamValue(descriptor);
        return S_OK;
    }
    ZV::RCPtr<LParameterizedModule> module = GetParamModule(descriptor.mID);
    if (!module)
    {
        value.Clear();
        return E_FAIL;
    }
    value = module->GetParamValueLocal(descriptor);
    return S_OK;
}

void LRootModule::ReceiveParamValues(const ZV::ParamValues& values)
{
    ZV::CAutoLock lock(mLock);
    for (std::uint32_t i = 0; i < values.GetListCount(); ++i)
    {
        ZV::Variant value;
        ZV::Variant description;
        std::int32_t id = -1;
        // A malformed record from the library carries nothing to store or report.
        if (values.GetValueAt(i, value, id, description) < 0)
            continue;
        ZV::RCPtr<LParameterizedModule> module;
        if (id >= 0)
            module = GetParamModule(id);
        else if (ZV::IsDeviceSpecificParamId(id))
            module = GetPseudoParamModule(id);
        else if (id == kAvailabilityID && value.ToBool())
            Broadcast();
        if (module)
            module->SetParamValueLocal(ZV::ParamDescriptor(id, description), value, true);
        else
            OnParamValueChanged(ZV::ParamDescriptor(id), value);
    }
}

ZVRESULT LRootModule::ReceiveDeviceNotice(std::int32_t, std::int32_t, std::int32_t)
{
    return E_FAIL;
}
