#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleEngine.h"

#include "ZVFramework/Notification/NotificationCenter.h"

namespace
{

constexpr const char16_t* kStateChangeName = u"NID_PARAM_MODULE_STATE_CHANGE";
constexpr const char16_t* kChangeRequestName = u"NID_PARAM_MODULE_CHANGE_REQ";
constexpr const char16_t* kConnectionStateChangeName = u"NID_DEVICE_CONNECTION_STATE_CHANGE";
constexpr const char16_t* kDeviceListChangeName = u"NID_REMOTE_DEVICE_LIST_CHANGE";

// Post results are ignored throughout: a lost announcement must not fail a write.
void Post(const char16_t* name, const ZV::RCPtr<ZV::LRefCountedObject>& payload)
{
    if (ZV::RCPtr<ZV::LNotificationCenter> center = ZV::GetApplicationNotificationCenter())
        center->Post(ZV::LNotification::Create(name, payload));
}

} // namespace

LRootModuleEngine::LRootModuleEngine() : mSleep(SleepMilliseconds) {}

LRootModuleEngine::~LRootModuleEngine()
{
    if (mRootModule)
        mRootModule->Shutdown();
}

void LRootModuleEngine::SetPollSleepFunction(PollSleepFunction sleep)
{
    mSleep = std::move(sleep);
}

ZVRESULT LRootModuleEngine::Initialize(std::int32_t firstID)
{
    mHandlers = ZV::MakeRC<ZV::LNotificationHandler<LRootModuleEngine>>(this);
    if (!mHandlers)
        return E_FAIL;
    ZVRESULT registered =
        mHandlers->RegisterHandler(&LRootModuleEngine::OnParamModuleChangeRequest,
                                   ZV::GetApplicationNotificationCenter(), kChangeRequestName, 0);
    ZV::CheckResult(registered, {"LRootModuleEngine::Initialize", "Engine\\Src\\RootModuleEngine", 237});

    mLink = LDeviceCommunicationInterface::Create();
    mLink->SetPollSleepFunction(mSleep);
    mCache = LParamCache::Create(kDeviceParamCount);
    mOffline = false;
    ZV::Array<ZV::Variant> devices;
    if (mLink->Open() < 0)
    {
        mOffline = true;
    }
    else
    {
        ZV::Array<ZV::GUID> filter;
        mLink->GetDeviceList(filter, devices);
    }
    mRootModule = LRootModule::Create(mOffline);
    mRootModule->Initialize(&ParamValuesChangedCallback, this, mCache, mLink, firstID);
    mInitialized.store(true);
    PublishInitialValues(ZV::ParamDescriptors(firstID, static_cast<std::int32_t>(kDeviceParamCount)));
    if (!mOffline && devices.GetCount() != 0)
        StartOnDevice(*devices.GetAt(0));
    return S_OK;
}

std::int32_t LRootModuleEngine::GetFirstParamID() const
{
    return mRootModule ? mRootModule->GetFirstParamID() : 0;
}

ZVRESULT LRootModuleEngine::GetParamValues(const ZV::SParamRange& range, ZV::IArray<ZV::ParamValue>& values,
                                           std::int32_t start)
{
    if (!mRootModule)
        return E_FAIL;
    if (start < 0)
    {
        values.SetCount(0);
        start = 0;
    }
    auto count = static_cast<std::uint32_t>(std::max(range.mCount, 0));
    auto first = static_cast<std::uint32_t>(start);
    if (values.GetCount() < first + count)
        values.SetCount(first + count);
    for (std::uint32_t k = 0; k != count; ++k)
    {
        ZV::ParamDescriptor descriptor(range.mFirstID + static_cast<std::int32_t>(k));
        ZV::Variant value;
        mRootModule->GetDeviceParamValue(descriptor, value);
        *values.GetAt(first + k) = ZV::ParamValue(descriptor, value);
    }
    return S_OK;
}

ZVRESULT LRootModuleEngine::SetDeviceParamValue(const ZV::ParamDescriptor& descriptor,
                                                const ZV::Variant& value)
{
    if (mConnectionState.load() != kDeviceConnected)
        return E_FAIL;
    ZVRESULT result = mRootModule->SetDeviceParamValue(descriptor, value);
    if (result < 0)
        UpdateConnectionState();
    return result;
}

ZVRESULT LRootModuleEngine::SetActive(bool active)
{
    if (active == mActive.load())
        return S_OK;
    mActive.store(active);
    if (!active)
    {
        StopWorkerIfIdle();
        return S_OK;
    }
    if (!mSearched)
    {
        ZV::Array<ZV::GUID> filter;
        ZV::Array<ZV::Variant> devices;
        mSearchResult = mLink ? mLink->FindDevices(filter, devices, 0) : E_FAIL;
        mSearched = true;
    }
    if (mSearchResult >= 0)
    {
        StartWorker();
        return mSearchResult;
    }
    mActive.store(false);
    return mSearchResult;
}

ZVRESULT LRootModuleEngine::GetDeviceList(ZV::IArray<ZV::Variant>& devices)
{
    if (mActive.load())
    {
        ZV::CAutoLock lock(mLock);
        devices.Assign(mDeviceList);
        return S_OK;
    }
    // Listed into a local array: the engine lock is never held while the library lists.
    ZV::Array<ZV::GUID> filter;
    ZV::Array<ZV::Variant> listed;
    ZVRESULT result = mLink ? mLink->FindDevices(filter, listed, 0) : E_FAIL;
    ZV::CAutoLock lock(mLock);
    mDeviceList.Assign(listed);
    if (result < 0)
        return result;
    devices.Assign(mDeviceList);
    return S_OK;
}

void LRootModuleEngine::ParamValuesChangedCallback(void* context, ZV::Array<ZV::ParamValue>* changes)
{
    if (context && changes)
        static_cast<LRootModuleEngine*>(context)->PublishParamValues(*changes);
}

void LRootModuleEngine::PublishInitialValues(const ZV::ParamDescriptors& descriptors)
{
    std::uint32_t count = descriptors.GetListCount();
    if (count == 0)
        return;
    ZV::Array<ZV::ParamValue> values;
    values.SetCount(count);
    for (std::uint32_t i = 0; i != count; ++i)
    {
        ZV::ParamValue& element = *values.GetAt(i);
        descriptors.GetDescriptor(i, element.mDescriptor.mID, element.mDescriptor.mDescription);
        mRootModule->GetDeviceParamValue(element.mDescriptor, element.mValue);
    }
    PublishParamValues(values);
}

void LRootModuleEngine::PublishParamValues(const ZV::Array<ZV::ParamValue>& values)
{
    std::uint32_t count = values.GetCount();
    if (count > 2)
    {
        ZV::RCPtr<LParamValuesWrapper> list = LParamValuesWrapper::Create();
        list->Set(values.GetDataConst(), count);
        Post(kStateChangeName, list);
        return;
    }
    for (std::uint32_t i = 0; i != count; ++i)
        PostParamValue(values.GetAtConst(i)->mDescriptor, values.GetAtConst(i)->mValue);
}

ZVRESULT LRootModuleEngine::PostParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value)
{
    ZV::RCPtr<ZV::LNotificationCenter> center = ZV::GetApplicationNotificationCenter();
    if (!center)
        return E_FAIL;
    return center->Post(
        ZV::LNotification::Create(kStateChangeName, LParamValuePair::Create(descriptor, value)));
}

ZVRESULT LRootModuleEngine::StartOnDevice(const ZV::Variant& device)
{
    mStarting.store(true);
    ResetDevice();
    ZVRESULT result;
    bool present = false;
    {
        ZV::CAutoLock lock(mLock);
        result = mRootModule->Connect(device);
        if (result >= 0)
        {
            mCurrentDevice = device;
            present = IsCurrentDevicePresent();
        }
        else
        {
            mCurrentDevice.Clear();
        }
    }
    // Started outside the lock: starting may wait for a stopping worker, which takes the lock.
    if (present)
        StartWorker();
    mStarting.store(false);
    UpdateConnectionState();
    StopWorkerIfIdle();
    return result;
}

ZVRESULT LRootModuleEngine::ResetDevice()
{
    ZVRESULT result;
    {
        ZV::CAutoLock lock(mLock);
        mCurrentDevice.Clear();
        result = mLink->DisconnectDevice();
    }
    if (!mStarting.load())
    {
        UpdateConnectionState();
        StopWorkerIfIdle();
    }
    return result;
}

void LRootModuleEngine::UpdateConnectionState()
{
    ZV::CAutoLock lock(mLock);
    DeviceConnectionState state = mLink->IsConnected() ? kDeviceConnected : kDeviceNotConnected;
    if (state == mConnectionState.load())
        return;
    mConnectionState.store(state);
    Post(kConnectionStateChangeName, ZV::LHolder<DeviceConnectionState>::Create(state));
}

bool LRootModuleEngine::IsDevicePresent()
{
    ZV::CAutoLock lock(mLock);
    return IsCurrentDevicePresent();
}

bool LRootModuleEngine::IsCurrentDevicePresent()
{
    if (mCurrentDevice.GetType() == ZV::Variant::kEmpty)
        return false;
    std::uint8_t record[kDeviceInfoSize] = {};
    return mLink->GetDeviceInfo(mCurrentDevice, record) >= 0 && record[kDeviceInfoPresentOffset] != 0;
}

ZVRESULT LRootModuleEngine::StartWorker()
{
    if (mWorker.IsBusy())
    {
        if (!mStopRequested.load())
            return S_FALSE;
        if (!StopWorker())
            return E_FAIL;
    }
    mStopRequested.store(false);
    // The threader's reference to this engine counts as a back reference until the run
    // ends, so that releasing the last outside reference stops the worker.
    AdjustBackReferenceCount(1);
    if (mWorker.Trigger(ZV::RCPtr<ZV::LThreadWorker>(this), nullptr, ZV::Thread::kPriorityNormal) < 0)
        AdjustBackReferenceCount(-1);
    return S_OK;
}

bool LRootModuleEngine::StopWorker()
{
    if (mWorker.IsBusy())
    {
        mStopRequested.store(true);
        for (int wait = 0; wait != 10000 && mWorker.IsBusy(); ++wait)
            SleepMilliseconds(1);
    }
    return !mWorker.IsBusy();
}

void LRootModuleEngine::StopWorkerIfIdle()
{
    if (!mWorker.IsBusy() || mStopRequested.load() || mActive.load() || mStarting.load())
        return;
    DeviceConnectionState state = mConnectionState.load();
    if (state == kDeviceNotConnected || (state == kDeviceConnected && !IsDevicePresent()))
        mStopRequested.store(true);
}

std::int32_t LRootModuleEngine::Run(const ZV::RCPtr<ZV::LRefCountedObject>&)
{
    if (ZV::RCPtr<ZV::LNotificationCenter> center = ZV::GetApplicationNotificationCenter())
    {
        std::uint32_t searches = 0;
        bool repeatRemote = false;
        ZV::Array<ZV::Variant> scratch;
        while (!mStopRequested.load())
        {
            if (IsDevicePresent())
                UpdateConnectionState();
            if (!mActive.load())
            {
                mSleep(kPassSleepMs);
            }
            else if (!repeatRemote && searches < kLocalSearchesPerRemote)
            {
                ++searches;
                RunLocalSearch(scratch);
            }
            else
            {
                searches = 0;
                RunRemoteListing(scratch, repeatRemote);
            }
        }
    }
    AdjustBackReferenceCount(-1);
    return 0;
}

void LRootModuleEngine::RunLocalSearch(ZV::Array<ZV::Variant>& scratch)
{
    {
        ZV::CAutoLock lock(mLock);
        scratch.Assign(mDeviceList);
    }
    ZV::Array<ZV::GUID> filter;
    ZVRESULT result = mLink->FindDevices(filter, scratch, kLocalSearchTimeoutMs);
    if (!mStopRequested.load() && result == S_OK)
        ReplaceDeviceList(scratch);
}

void LRootModuleEngine::RunRemoteListing(ZV::Array<ZV::Variant>& scratch, bool& repeatRemote)
{
    scratch.SetCount(0);
    ZV::Array<ZV::GUID> filter;
    ZVRESULT result = mLink->FindRemoteDevices(filter, scratch);
    if (mStopRequested.load())
        return;
    if (result >= 0)
    {
        repeatRemote = result == S_FALSE;
        ZV::CAutoLock lock(mLock);
        if (!(scratch == mDeviceList))
            ReplaceDeviceList(scratch);
    }
    mSleep(kPassSleepMs);
}

void LRootModuleEngine::ReplaceDeviceList(const ZV::Array<ZV::Variant>& devices)
{
    ZV::CAutoLock lock(mLock);
    mDeviceList.Assign(devices);
    if (ZV::RCPtr<ZV::LNotificationCenter> center = ZV::GetApplicationNotificationCenter())
        ZV::PostNotification(center, kDeviceListChangeName,
                             ZV::LHolder<unsigned int>::Create(mDeviceList.GetCount()));
}

int LRootModuleEngine::OnParamModuleChangeRequest(const ZV::RCPtr<ZV::LNotificationDistributor>&,
                                                  const ZV::RCPtr<ZV::LNotification>& notification)
{
    ZV::RCPtr<LParamValuePair> pair(notification->GetPayload());
    if (pair && mConnectionState.load() == kDeviceConnected &&
        mRootModule->SetDeviceParamValue(pair->GetKey(), pair->GetValue()) < 0)
        UpdateConnectionState();
    return 1;
}

int LRootModuleEngine::ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                                           const ZV::RCPtr<ZV::LNotification>& notification)
{
    if (!mHandlers || !mInitialized.load())
        return 0;
    return mHandlers->Dispatch(sender, notification);
}

int LRootModuleEngine::UnregisterNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& distributor,
                                              ZV::NotificationID id)
{
    if (mHandlers)
        mHandlers->UnregisterHandler(distributor.Get(), id);
    return LNotificationClient::UnregisterHandler(distributor, id);
}

ZVRESULT LRootModuleEngine::ReleaseBackReferences()
{
    StopWorker();
    UnregisterAll();
    return GetBackReferenceCount() == 0 && GetReferenceCount() == 1 ? S_OK : E_FAIL;
}
