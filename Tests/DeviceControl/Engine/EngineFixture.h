#pragma once
// What the engine's tests share: a sleep function that the test paces, a log of what the
// engine posts to the "application" centre, and a fixture that starts the engine as the
// application does and stops it (with a watchdog on every wait for a thread).

#include "ApplicationScope.h"
#include "EngineTestSupport.h"
#include "ZVFramework/Notification/NotificationCenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace EngineTest
{

// Generous: only a broken engine ever waits this long.
inline constexpr std::uint32_t kWatchdogMs = 20000;

// Each sleep is logged and returns only once the test allows it (or runs free).
class CPacedSleep final
{
public:
    PollSleepFunction Function()
    {
        return [this](std::uint32_t milliseconds) { Sleep(milliseconds); };
    }

    // Lets `count` more sleeps return.
    void Allow(int count)
    {
        std::lock_guard lock(mLock);
        mAllowed += count;
        mChanged.notify_all();
    }

    // Every sleep returns at once from now on.
    void FreeRun()
    {
        std::lock_guard lock(mLock);
        mFree = true;
        mChanged.notify_all();
    }

    // Waits until `count` sleeps have begun.
    bool WaitForSleeps(std::size_t count)
    {
        std::unique_lock lock(mLock);
        return mChanged.wait_for(lock, std::chrono::milliseconds(kWatchdogMs),
                                 [&] { return mRequests.size() >= count; });
    }

    std::vector<std::uint32_t> Requests()
    {
        std::lock_guard lock(mLock);
        return mRequests;
    }

private:
    void Sleep(std::uint32_t milliseconds)
    {
        std::unique_lock lock(mLock);
        mRequests.push_back(milliseconds);
        mChanged.notify_all();
        mChanged.wait(lock, [&] { return mFree || mAllowed > 0; });
        if (!mFree)
            --mAllowed;
    }

    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<std::uint32_t> mRequests;
    int mAllowed = 0;
    bool mFree = false;
};

// One posted notification as the user-interface thread receives it.
struct SPosted
{
    std::string mName;
    // "NID_PARAM_MODULE_STATE_CHANGE": the values, and whether they came as one list.
    std::vector<ZV::ParamValue> mValues;
    bool mList = false;
    // "NID_DEVICE_CONNECTION_STATE_CHANGE" and "NID_REMOTE_DEVICE_LIST_CHANGE".
    std::int64_t mNumber = -1;
};

inline std::string NameOf(ZV::NotificationID id)
{
    std::string text;
    for (; id && *id; ++id)
        text.push_back(static_cast<char>(*id));
    return text;
}

inline std::vector<ZV::ParamValue> ValuesOf(const ZV::ParamValues& list)
{
    std::vector<ZV::ParamValue> values(list.GetListCount());
    for (std::uint32_t i = 0; i != values.size(); ++i)
        list.GetValueAt(i, values[i].mValue, values[i].mDescriptor.mID, values[i].mDescriptor.mDescription);
    return values;
}

// Registered on the "application" centre for what the engine posts; records it on delivery.
class LPostedLog final : public ZV::LNotificationClient
{
public:
    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>&,
                            const ZV::RCPtr<ZV::LNotification>& notification) override
    {
        SPosted posted;
        posted.mName = NameOf(notification->GetID());
        const ZV::RCPtr<ZV::LRefCountedObject>& payload = notification->GetPayload();
        if (ZV::RCPtr<LParamValuePair> pair = payload)
            posted.mValues.emplace_back(pair->GetKey(), pair->GetValue());
        if (ZV::RCPtr<LParamValuesWrapper> list = payload)
        {
            posted.mValues = ValuesOf(*list);
            posted.mList = true;
        }
        if (ZV::RCPtr<ZV::LHolder<LRootModuleEngine::DeviceConnectionState>> state = payload)
            posted.mNumber = state->GetValue();
        if (ZV::RCPtr<ZV::LHolder<unsigned int>> count = payload)
            posted.mNumber = count->GetValue();
        mPosted.push_back(posted);
        return 0;
    }

    std::vector<SPosted> mPosted;
};

inline ZV::ParamValue Value(std::int32_t id, const Bytes& bytes)
{
    return ZV::ParamValue(ZV::ParamDescriptor(id), Block(bytes));
}

// Starts the engine as the application does; TearDown releases it and checks that nothing
// it started is left behind.
class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mCenter->Clear();
        for (const char16_t* name : {u"NID_PARAM_MODULE_STATE_CHANGE", u"NID_DEVICE_CONNECTION_STATE_CHANGE",
                                     u"NID_REMOTE_DEVICE_LIST_CHANGE"})
            ASSERT_TRUE(mLog->RegisterHandler(mCenter, name, 0));
    }

    void TearDown() override
    {
        mSleep.FreeRun();
        mEngine = nullptr;
        mApplication.reset();
        mLog->UnregisterAll();
        mCenter->Clear();
    }

    void StartEngine()
    {
        mApplication.emplace(mSleep.Function());
        mEngine = LApplication::GetRootModuleEngine();
    }

    // Delivers what the centre's queue holds, as the idle pass does, and takes the log.
    std::vector<SPosted> TakePosted()
    {
        mCenter->ProcessQueue(false);
        return std::exchange(mLog->mPosted, {});
    }

    // The posted notifications of one name.
    std::vector<SPosted> TakePosted(const std::string& name)
    {
        std::vector<SPosted> matching;
        for (SPosted& posted : TakePosted())
            if (posted.mName == name)
                matching.push_back(std::move(posted));
        return matching;
    }

    ZV::Variant Read(std::int32_t id)
    {
        ZV::Array<ZV::ParamValue> values;
        mEngine->GetParamValues({id, 1}, values, -1);
        return values.GetAt(0)->mValue;
    }

    CPacedSleep mSleep; // first: the engine's worker may sleep in it until the engine is gone
    ZV::RCPtr<ZV::LNotificationCenter> mCenter = ZV::GetApplicationNotificationCenter();
    ZV::RCPtr<LPostedLog> mLog = ZV::MakeRC<LPostedLog>();
    std::optional<CApplicationScope> mApplication;
    ZV::RCPtr<LRootModuleEngine> mEngine;
};

} // namespace EngineTest
