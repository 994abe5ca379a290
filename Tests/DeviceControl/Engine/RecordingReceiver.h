#pragma once
// A receiver for the device link's deliveries that records each batch with the thread it
// arrived on, and lets the test wait (with a watchdog) for a number of batches.

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceCommunicationInterface.h"
#include "EngineFixture.h"

#include <thread>

namespace EngineTest
{

class CRecordingReceiver final : public DeviceCommunicationReceiver
{
public:
    void ReceiveParamValues(const ZV::ParamValues& values) override
    {
        std::lock_guard lock(mLock);
        mBatches.push_back(ValuesOf(values));
        mThreads.push_back(std::this_thread::get_id());
        mChanged.notify_all();
    }

    ZVRESULT ReceiveDeviceNotice(std::int32_t, std::int32_t, std::int32_t) override { return E_FAIL; }

    bool WaitForBatches(std::size_t count)
    {
        std::unique_lock lock(mLock);
        return mChanged.wait_for(lock, std::chrono::milliseconds(kWatchdogMs),
                                 [&] { return mBatches.size() >= count; });
    }

    std::vector<std::vector<ZV::ParamValue>> Batches()
    {
        std::lock_guard lock(mLock);
        return mBatches;
    }

    std::vector<std::thread::id> Threads()
    {
        std::lock_guard lock(mLock);
        return mThreads;
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<std::vector<ZV::ParamValue>> mBatches;
    std::vector<std::thread::id> mThreads;
};

} // namespace EngineTest
