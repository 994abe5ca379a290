#include "ZVFramework/System/Thread.h"

#include "ZVFramework/System/Event.h"

#include "System/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{

using namespace ZV;
using ZVTest::kWatchdogMs;

TEST(Thread, RunsItsRoutineOnlyOnceResumed)
{
    TrafficLight ran;
    Thread thread(
        [&]
        {
            ran.Set();
            return 7u;
        });
    EXPECT_EQ(ran.Wait(50), kWaitTimedOut);
    EXPECT_FALSE(thread.HasEnded());

    thread.Resume();
    ASSERT_TRUE(thread.Wait(kWatchdogMs));
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_TRUE(ran.IsSignalled());
}

TEST(Thread, WaitReportsARunningThreadAsNotEnded)
{
    TrafficLight release;
    Thread thread([&] { return release.Wait(kWatchdogMs); });
    thread.Resume();
    EXPECT_FALSE(thread.Wait(0));
    EXPECT_FALSE(thread.HasEnded());
    release.Set();
    EXPECT_TRUE(thread.Wait(kWatchdogMs));
}

TEST(Thread, AThreadNeverResumedNeverRunsItsRoutine)
{
    std::atomic<bool> ran{false};
    {
        Thread thread(
            [&]
            {
                ran.store(true);
                return 0u;
            });
    }
    EXPECT_FALSE(ran.load());
}

TEST(Thread, DestroyingARunningThreadLetsItFinishOnItsOwn)
{
    auto release = std::make_shared<TrafficLight>();
    auto done = std::make_shared<TrafficLight>();
    {
        Thread thread(
            [release, done]
            {
                release->Wait(kWatchdogMs);
                done->Set();
                return 0u;
            });
        thread.Resume();
    }
    release->Set();
    EXPECT_EQ(done->Wait(kWatchdogMs), kWaitSignalled);
}

TEST(Thread, AThreadNeverWaitsForItself)
{
    std::atomic<Thread*> self{nullptr};
    std::atomic<int> selfWait{-1};
    TrafficLight ready;
    Thread thread(
        [&]
        {
            ready.Wait(kWatchdogMs);
            selfWait.store(self.load()->Wait(kWatchdogMs) ? 1 : 0);
            return 0u;
        });
    self.store(&thread);
    ready.Set();
    thread.Resume();
    ASSERT_TRUE(thread.Wait(kWatchdogMs));
    EXPECT_EQ(selfWait.load(), 0);
}

TEST(Thread, PriorityAndBoostAreRecorded)
{
    Thread thread([] { return 0u; });
    EXPECT_EQ(thread.GetPriority(), Thread::kPriorityNormal);
    EXPECT_TRUE(thread.GetPriorityBoost());
    EXPECT_TRUE(thread.SetPriority(Thread::kPriorityHighest));
    EXPECT_TRUE(thread.SetPriorityBoost(false));
    EXPECT_EQ(thread.GetPriority(), Thread::kPriorityHighest);
    EXPECT_FALSE(thread.GetPriorityBoost());
    thread.Resume();
    EXPECT_TRUE(thread.Wait(kWatchdogMs));
}

} // namespace
