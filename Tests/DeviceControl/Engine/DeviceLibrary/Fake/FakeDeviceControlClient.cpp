// A fake of the device-control library for the tests: the same C call interface, with
// scripted answers, a log of calls and value callbacks from a thread of its own.

#include "FakeDeviceControl.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace
{

using FakeDevice::SCall;
using FakeDevice::SListing;

class CFakeLibrary final : public FakeDevice::IFakeDeviceControl
{
public:
    ~CFakeLibrary() { StopDelivery(); }

    void Reset() override
    {
        StopDelivery();
        std::lock_guard lock(mLock);
        mListings.clear();
        mListingCalls.clear();
        mConnectResult = 0;
        mInfoResult = -1;
        mPresent = false;
        mWriteResult = 0;
        mCalls.clear();
    }

    void ScriptListings(std::int32_t remote, const std::vector<SListing>& listings) override
    {
        std::lock_guard lock(mLock);
        mListings[remote] = listings;
        mListingCalls[remote] = 0;
    }

    void SetConnectResult(std::int32_t result) override
    {
        std::lock_guard lock(mLock);
        mConnectResult = result;
    }

    void SetDeviceInfo(std::int32_t result, bool present) override
    {
        std::lock_guard lock(mLock);
        mInfoResult = result;
        mPresent = present;
    }

    void SetWriteResult(std::int32_t result) override
    {
        std::lock_guard lock(mLock);
        mWriteResult = result;
    }

    std::vector<SCall> GetCalls() override
    {
        std::lock_guard lock(mLock);
        return mCalls;
    }

    int CountCalls(const std::string& function) override
    {
        std::lock_guard lock(mLock);
        return CountLocked(function);
    }

    bool WaitForCalls(const std::string& function, int count, std::uint32_t timeoutMs) override
    {
        std::unique_lock lock(mLock);
        return mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return CountLocked(function) >= count; });
    }

    bool Deliver(const ZV::ParamValues& values) override { return Queue(values); }
    bool DeliverNull() override { return Queue(std::nullopt); }

    bool WaitUntilDelivered(std::uint32_t timeoutMs) override
    {
        std::unique_lock lock(mLock);
        return mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return mPending.empty() && !mDelivering; });
    }

    // The exports.
    std::int32_t FindRemoteDevices(ZV::Variant& listing, std::int32_t remote)
    {
        std::lock_guard lock(mLock);
        Log({"OVRX_FindRemoteDevices", remote});
        std::vector<SListing>& script = mListings[remote];
        if (script.empty())
            return 0;
        std::size_t& calls = mListingCalls[remote];
        const SListing& answer = script[std::min(calls, script.size() - 1)];
        ++calls;
        if (answer.mListed)
            listing.SetList(answer.mDevices.data(), static_cast<std::uint32_t>(answer.mDevices.size()));
        return answer.mResult;
    }

    std::int32_t Connect(const ZV::Variant& device, OVRX_ValuesCallback callback, void* context)
    {
        StopDelivery();
        std::lock_guard lock(mLock);
        Log({"OVRX_ConnectDevice", -1, 0, device});
        if (mConnectResult < 0)
            return mConnectResult;
        mCallback = callback;
        mContext = context;
        mStopping = false;
        mThread = std::thread([this] { DeliveryLoop(); });
        return mConnectResult;
    }

    std::int32_t GetDeviceInfo(const ZV::Variant& device, std::uint8_t* record)
    {
        std::lock_guard lock(mLock);
        Log({"OVRX_GetDeviceInfo", -1, 0, device});
        std::memset(record, 0, kDeviceInfoSize);
        record[kDeviceInfoPresentOffset] = mPresent ? 1 : 0;
        return mInfoResult;
    }

    std::int32_t Write(const ZV::Variant& device, std::int32_t id, const ZV::Variant& value)
    {
        std::lock_guard lock(mLock);
        Log({"OVRX_SetParamValue", -1, id, device, value});
        return mWriteResult;
    }

    std::int32_t Record(SCall call)
    {
        std::lock_guard lock(mLock);
        Log(std::move(call));
        return 0;
    }

    std::int32_t ReleaseAll()
    {
        StopDelivery();
        std::lock_guard lock(mLock);
        Log({"OVRX_ReleaseAll"});
        return 0;
    }

private:
    int CountLocked(const std::string& function) const
    {
        int count = 0;
        for (const SCall& call : mCalls)
            count += call.mFunction == function ? 1 : 0;
        return count;
    }

    void Log(SCall call)
    {
        mCalls.push_back(std::move(call));
        mChanged.notify_all();
    }

    bool Queue(std::optional<ZV::ParamValues> values)
    {
        std::lock_guard lock(mLock);
        if (!mCallback || mStopping)
            return false;
        mPending.push_back(std::move(values));
        mChanged.notify_all();
        return true;
    }

    // The library's own thread: hands each batch to the callback outside the lock.
    void DeliveryLoop()
    {
        std::unique_lock lock(mLock);
        for (;;)
        {
            mChanged.wait(lock, [&] { return mStopping || !mPending.empty(); });
            if (mStopping)
                return;
            std::optional<ZV::ParamValues> values = std::move(mPending.front());
            mPending.pop_front();
            mDelivering = true;
            OVRX_ValuesCallback callback = mCallback;
            void* context = mContext;
            lock.unlock();
            callback(context, nullptr, values ? &*values : nullptr);
            lock.lock();
            mDelivering = false;
            mChanged.notify_all();
        }
    }

    // Ends the delivery thread; undelivered batches are dropped and no callback follows.
    void StopDelivery()
    {
        std::thread thread;
        {
            std::lock_guard lock(mLock);
            mStopping = true;
            mPending.clear();
            mChanged.notify_all();
            thread = std::move(mThread);
        }
        if (thread.joinable())
            thread.join();
        std::lock_guard lock(mLock);
        mCallback = nullptr;
        mContext = nullptr;
        mDelivering = false;
    }

    std::mutex mLock;
    std::condition_variable mChanged;
    std::map<std::int32_t, std::vector<SListing>> mListings;
    std::map<std::int32_t, std::size_t> mListingCalls;
    std::int32_t mConnectResult = 0;
    std::int32_t mInfoResult = -1;
    bool mPresent = false;
    std::int32_t mWriteResult = 0;
    std::vector<SCall> mCalls;
    OVRX_ValuesCallback mCallback = nullptr;
    void* mContext = nullptr;
    std::deque<std::optional<ZV::ParamValues>> mPending;
    bool mDelivering = false;
    bool mStopping = false;
    std::thread mThread;
};

CFakeLibrary& Library()
{
    static CFakeLibrary library;
    return library;
}

} // namespace

extern "C" FakeDevice::IFakeDeviceControl* FakeDeviceControl()
{
    return &Library();
}

std::int32_t OVRX_FindDevices(const ZV::GUID*, std::uint32_t, ZV::Variant*)
{
    return Library().Record({"OVRX_FindDevices"});
}

std::int32_t OVRX_FindRemoteDevices(const ZV::GUID*, std::uint32_t, ZV::Variant* listing, std::int32_t remote)
{
    return Library().FindRemoteDevices(*listing, remote);
}

std::int32_t OVRX_ConnectDevice(const ZV::Variant* device, OVRX_ValuesCallback callback, void* context)
{
    return Library().Connect(*device, callback, context);
}

std::int32_t OVRX_RequestParamRanges(const ZV::Variant* device, const ZV::ParamRanges* ranges)
{
    return Library().Record({"OVRX_RequestParamRanges", -1, 0, *device, *ranges});
}

std::int32_t OVRX_RequestParamValues(const ZV::Variant* device, const ZV::ParamDescriptors* descriptors)
{
    return Library().Record({"OVRX_RequestParamValues", -1, 0, *device, *descriptors});
}

std::int32_t OVRX_GetParamRanges(const ZV::Variant* device, const ZV::Variant*, ZV::Variant*)
{
    return Library().Record({"OVRX_GetParamRanges", -1, 0, *device});
}

std::int32_t OVRX_GetParamValues(const ZV::Variant* device, const ZV::Variant*, ZV::Variant*)
{
    return Library().Record({"OVRX_GetParamValues", -1, 0, *device});
}

std::int32_t OVRX_GetParamValue(const ZV::Variant* device, const ZV::ParamDescriptor* descriptor,
                                ZV::Variant*)
{
    return Library().Record({"OVRX_GetParamValue", -1, descriptor->mID, *device});
}

std::int32_t OVRX_SetParamValue(const ZV::Variant* device, const ZV::ParamDescriptor* descriptor,
                                const ZV::Variant* value)
{
    return Library().Write(*device, descriptor->mID, *value);
}

std::int32_t OVRX_SetParamValues(const ZV::Variant* device, const ZV::ParamValues* values)
{
    return Library().Record({"OVRX_SetParamValues", -1, 0, *device, *values});
}

std::int32_t OVRX_IsDeviceConnected(const ZV::Variant* device)
{
    return Library().Record({"OVRX_IsDeviceConnected", -1, 0, *device});
}

std::int32_t OVRX_DisconnectDevice(const ZV::Variant* device)
{
    return Library().Record({"OVRX_DisconnectDevice", -1, 0, *device});
}

std::int32_t OVRX_GetDeviceInfo(const ZV::Variant* device, std::uint8_t* record)
{
    return Library().GetDeviceInfo(*device, record);
}

std::int32_t OVRX_ReleaseAll()
{
    return Library().ReleaseAll();
}
