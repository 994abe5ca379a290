#include "ZVFramework/System/Event.h"

#include "System/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using ZV::Event;
using ZV::kInfinite;
using ZV::kWaitSignalled;
using ZV::kWaitTimedOut;
using ZV::TrafficLight;
using namespace std::chrono_literals;

TEST(Event, AutoResetEventLetsOneZeroWaitThrough)
{
    Event event(true);
    EXPECT_TRUE(event.Set());
    EXPECT_EQ(event.Wait(0), kWaitSignalled);
    EXPECT_EQ(event.Wait(0), kWaitTimedOut);
}

TEST(Event, NewEventIsNotSignalled)
{
    Event autoReset(true);
    TrafficLight light;
    EXPECT_EQ(autoReset.Wait(0), kWaitTimedOut);
    EXPECT_FALSE(light.IsSignalled());
}

TEST(Event, ManualResetEventsStaySignalledUntilReset)
{
    Event manual(false);
    TrafficLight light;
    for (Event* event : {&manual, static_cast<Event*>(&light)})
    {
        event->Set();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(event->Wait(0), kWaitSignalled);
            EXPECT_TRUE(event->IsSignalled());
        }
        EXPECT_TRUE(event->Reset());
        EXPECT_EQ(event->Wait(0), kWaitTimedOut);
        EXPECT_FALSE(event->IsSignalled());
    }
}

TEST(Event, IsSignalledConsumesAnAutoResetSignal)
{
    Event event(true);
    event.Set();
    EXPECT_TRUE(event.IsSignalled());
    EXPECT_FALSE(event.IsSignalled());
}

TEST(Event, SettingTwiceBeforeAWaitLetsOnlyOneWaitThrough)
{
    Event event(true);
    event.Set();
    event.Set();
    EXPECT_EQ(event.Wait(0), kWaitSignalled);
    EXPECT_EQ(event.Wait(0), kWaitTimedOut);
}

TEST(Event, ResetWithdrawsAPendingSignal)
{
    Event event(true);
    event.Set();
    event.Reset();
    EXPECT_EQ(event.Wait(0), kWaitTimedOut);
}

TEST(Event, BoundedWaitTimesOutNoSoonerThanItsLimit)
{
    Event event(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(event.Wait(50), kWaitTimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
}

TEST(Event, UnlimitedWaitReturnsOnlyWhenSet)
{
    Event event(true);
    std::atomic<bool> returned{false};
    auto waiter = std::async(std::launch::async,
                             [&]
                             {
                                 auto result = event.Wait(kInfinite);
                                 returned = true;
                                 return result;
                             });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(returned);
    event.Set();
    ASSERT_TRUE(ZVTest::FinishesInTime(waiter));
    EXPECT_EQ(waiter.get(), kWaitSignalled);
    EXPECT_EQ(event.Wait(0), kWaitTimedOut);
}

TEST(Event, EachSetOfAnAutoResetEventReleasesOneOfSeveralWaiters)
{
    constexpr int kWaiters = 4;
    Event event(true);
    std::atomic<int> released{0};
    std::vector<std::future<std::uint32_t>> waiters;
    for (int i = 0; i < kWaiters; ++i)
        waiters.push_back(std::async(std::launch::async,
                                     [&]
                                     {
                                         auto result = event.Wait(kInfinite);
                                         ++released;
                                         return result;
                                     }));
    for (int i = 1; i <= kWaiters; ++i)
    {
        event.Set();
        const auto limit = std::chrono::steady_clock::now() + ZVTest::kWatchdog;
        while (released < i && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        ASSERT_EQ(released, i);
        std::this_thread::sleep_for(5ms);
        EXPECT_EQ(released, i) << "one set released more than one waiter";
    }
    for (auto& waiter : waiters)
    {
        ASSERT_TRUE(ZVTest::FinishesInTime(waiter));
        EXPECT_EQ(waiter.get(), kWaitSignalled);
    }
}

TEST(Event, OpeningATrafficLightReleasesEveryWaiter)
{
    TrafficLight light;
    std::vector<std::future<std::uint32_t>> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.push_back(std::async(std::launch::async, [&] { return light.Wait(kInfinite); }));
    light.Set();
    for (auto& waiter : waiters)
    {
        ASSERT_TRUE(ZVTest::FinishesInTime(waiter));
        EXPECT_EQ(waiter.get(), kWaitSignalled);
    }
    EXPECT_TRUE(light.IsSignalled());
}

TEST(Event, BoundedWaitFromAnotherThreadSeesALateSet)
{
    Event event(true);
    auto waiter = std::async(std::launch::async, [&] { return event.Wait(5000); });
    std::this_thread::sleep_for(10ms);
    event.Set();
    ASSERT_TRUE(ZVTest::FinishesInTime(waiter));
    EXPECT_EQ(waiter.get(), kWaitSignalled);
}

} // namespace
