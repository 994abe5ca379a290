#pragma once
// A work object whose runs a test can observe and hold back, and the probe through
// which it reports. The probe is shared, so it outlives work objects that a threader
// releases on its own thread.

#include "ZVFramework/System/Event.h"
#include "ZVFramework/System/LThreadWorker.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include "System/Watchdog.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ZVTest
{

struct Probe
{
    ZV::TrafficLight gate; // blocking runs wait here (at most the watchdog time)
    ZV::TrafficLight started;
    ZV::TrafficLight finished;
    ZV::TrafficLight destroyed;
    std::atomic<int> runs{0};

    void Record(const std::string& label)
    {
        std::lock_guard guard(mLock);
        mLog.push_back(label);
        mChanged.notify_all();
    }
    bool WaitForLog(std::size_t count)
    {
        std::unique_lock guard(mLock);
        return mChanged.wait_for(guard, kWatchdog, [&] { return mLog.size() >= count; });
    }
    std::vector<std::string> Log()
    {
        std::lock_guard guard(mLock);
        return mLog;
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<std::string> mLog;
};

class TestWorker final : public ZV::LThreadWorker
{
public:
    TestWorker(std::shared_ptr<Probe> probe, std::string label, bool blocking,
               std::function<void()> duringRun)
        : mProbe(std::move(probe)), mLabel(std::move(label)), mBlocking(blocking),
          mDuringRun(std::move(duringRun))
    {
    }
    ~TestWorker() override { mProbe->destroyed.Set(); }

    std::int32_t Run(const ZV::RCPtr<ZV::LRefCountedObject>&) override
    {
        mProbe->started.Set();
        if (mBlocking)
            mProbe->gate.Wait(kWatchdogMs);
        if (mDuringRun)
            mDuringRun();
        ++mProbe->runs;
        mProbe->Record(mLabel);
        mProbe->finished.Set();
        return 0;
    }
    ZV::String ToString() const override { return ZV::String(mLabel.c_str()); }

private:
    std::shared_ptr<Probe> mProbe;
    std::string mLabel;
    bool mBlocking;
    std::function<void()> mDuringRun;
};

inline ZV::RCPtr<ZV::LThreadWorker> MakeWorker(std::shared_ptr<Probe> probe, std::string label = "work",
                                               bool blocking = false, std::function<void()> duringRun = {})
{
    return ZV::RCPtr<ZV::LThreadWorker>(
        new TestWorker(std::move(probe), std::move(label), blocking, std::move(duringRun)));
}

template <class E>
bool Signalled(E& event)
{
    return event.Wait(kWatchdogMs) == ZV::kWaitSignalled;
}

} // namespace ZVTest
