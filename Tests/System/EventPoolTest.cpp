#include "ZVFramework/System/EventPool.h"

#include "System/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace
{

using namespace ZV;
using namespace std::chrono_literals;

TEST(EventPool, ReportsTheLowestSignalledEventAndConsumesOnlyIt)
{
    EventPool pool(3);
    pool.GetEvent(2)->Set();
    pool.GetEvent(0)->Set();
    EXPECT_EQ(pool.WaitAny(0), 0);
    EXPECT_EQ(pool.WaitAny(0), 2);
    EXPECT_EQ(pool.WaitAny(0), -1);
}

TEST(EventPool, AnEventSetTwiceIsReportedOnce)
{
    EventPool pool(2);
    pool.GetEvent(1)->Set();
    pool.GetEvent(1)->Set();
    EXPECT_EQ(pool.WaitAny(0), 1);
    EXPECT_EQ(pool.WaitAny(0), -1);
}

TEST(EventPool, ATimeOutAnswersMinusOneAfterTheTime)
{
    EventPool pool(2);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(pool.WaitAny(100), -1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
}

TEST(EventPool, SettingAnEventWakesAWaiterWithItsIndex)
{
    EventPool pool(4);
    auto waiter = std::async(std::launch::async, [&] { return pool.WaitAny(kInfinite); });
    pool.GetEvent(3)->Set();
    ASSERT_TRUE(ZVTest::FinishesInTime(waiter));
    EXPECT_EQ(waiter.get(), 3);
}

TEST(EventPool, CannotWaitOnNoEventOrOnMoreThanTheSystemAllows)
{
    EventPool none(0);
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(none.WaitAny(kInfinite), -1);

    EventPool tooMany(kMaximumWaitObjects + 1);
    EXPECT_EQ(tooMany.GetCount(), kMaximumWaitObjects + 1);
    tooMany.GetEvent(0)->Set();
    EXPECT_EQ(tooMany.WaitAny(kInfinite), -1);

    EventPool most(kMaximumWaitObjects);
    most.GetEvent(kMaximumWaitObjects - 1)->Set();
    EXPECT_EQ(most.WaitAny(0), static_cast<std::int32_t>(kMaximumWaitObjects - 1));
}

TEST(EventPool, AnEventHeldElsewhereOutlivesThePool)
{
    RCPtr<LEvent> kept;
    {
        EventPool pool(1);
        kept = pool.GetEvent(0);
    }
    EXPECT_EQ(kept->GetReferenceCount(), 1);
    EXPECT_TRUE(kept->Set());
    EXPECT_TRUE(kept->IsSignalled());
}

} // namespace
