#include "ZVFramework/System/WaitObject.h"

#include "System/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace
{

using namespace ZV;
using namespace std::chrono_literals;

// A few events closed at the end of the test.
class Handles
{
public:
    Handles(std::size_t count, bool autoReset = true)
    {
        for (std::size_t i = 0; i < count; ++i)
            mHandles.push_back(CreateEventHandle(autoReset));
    }
    ~Handles()
    {
        for (EventHandle handle : mHandles)
            CloseEventHandle(handle);
    }
    EventHandle operator[](std::size_t i) const { return mHandles[i]; }
    const EventHandle* Data() const { return mHandles.data(); }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(mHandles.size()); }

private:
    std::vector<EventHandle> mHandles;
};

TEST(WaitObject, WaitForAnyReportsTheLowestSignalledAndConsumesOnlyIt)
{
    Handles events(3);
    SetEventHandle(events[2]);
    SetEventHandle(events[0]);
    EXPECT_EQ(WaitForAnyEventHandle(events.Data(), 3, 0), 0u);
    EXPECT_EQ(WaitForAnyEventHandle(events.Data(), 3, 0), 2u);
    EXPECT_EQ(WaitForAnyEventHandle(events.Data(), 3, 0), kWaitTimedOut);
}

TEST(WaitObject, WaitForAnyLeavesAManualResetEventSignalled)
{
    Handles events(2, false);
    SetEventHandle(events[1]);
    EXPECT_EQ(WaitForAnyEventHandle(events.Data(), 2, 0), 1u);
    EXPECT_EQ(WaitForAnyEventHandle(events.Data(), 2, 0), 1u);
}

TEST(WaitObject, WaitForAnyRefusesAnEmptyOrOversizedSetAndNullHandles)
{
    Handles many(kMaximumWaitObjects + 1);
    SetEventHandle(many[0]);
    EXPECT_EQ(WaitForAnyEventHandle(many.Data(), 0, 0), kWaitFailed);
    EXPECT_EQ(WaitForAnyEventHandle(many.Data(), kMaximumWaitObjects + 1, kInfinite), kWaitFailed);
    EXPECT_EQ(WaitForAnyEventHandle(nullptr, 1, 0), kWaitFailed);
    EXPECT_EQ(WaitForAnyEventHandle(many.Data(), kMaximumWaitObjects, 0), 0u);

    EventHandle withNull[] = {many[1], nullptr};
    EXPECT_EQ(WaitForAnyEventHandle(withNull, 2, 0), kWaitFailed);
}

TEST(WaitObject, TheEmptyHandleFailsEveryOperation)
{
    EXPECT_FALSE(SetEventHandle(nullptr));
    EXPECT_FALSE(ResetEventHandle(nullptr));
    EXPECT_EQ(WaitForEventHandle(nullptr, 0), kWaitFailed);
    EXPECT_EQ(WaitForEventHandle(nullptr, kInfinite), kWaitFailed);
    CloseEventHandle(nullptr);
}

TEST(WaitObject, WaitForAnyTimesOutWhenNothingIsSet)
{
    Handles events(3);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForAnyEventHandle(events.Data(), 3, 40), kWaitTimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 40ms);
}

TEST(WaitObject, SettingAnEventWakesAThreadWaitingForAnyWithItsIndex)
{
    Handles events(kMaximumWaitObjects);
    for (std::uint32_t index : {63u, 5u, 0u})
    {
        auto waiter = std::async(std::launch::async, [&]
                                 { return WaitForAnyEventHandle(events.Data(), events.Count(), kInfinite); });
        std::this_thread::sleep_for(5ms);
        SetEventHandle(events[index]);
        ASSERT_TRUE(ZVTest::FinishesInTime(waiter));
        EXPECT_EQ(waiter.get(), index);
    }
}

TEST(WaitObject, EverySetIsTakenByExactlyOneOfAMultiWaiterAndASingleWaiter)
{
    constexpr int kRounds = 300;
    Handles work(1);
    Handles stop(1, false);
    std::atomic<bool> stopping{false};
    std::atomic<int> taken{0};
    auto single = std::async(std::launch::async,
                             [&]
                             {
                                 while (WaitForEventHandle(work[0], kInfinite) == kWaitSignalled && !stopping)
                                     ++taken;
                             });
    auto multi = std::async(std::launch::async,
                            [&]
                            {
                                const EventHandle both[] = {stop[0], work[0]};
                                while (WaitForAnyEventHandle(both, 2, kInfinite) == 1)
                                    ++taken;
                            });
    bool lost = false;
    for (int i = 1; i <= kRounds && !lost; ++i)
    {
        SetEventHandle(work[0]);
        const auto limit = std::chrono::steady_clock::now() + ZVTest::kWatchdog;
        while (taken < i && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        lost = taken != i;
    }
    EXPECT_FALSE(lost) << "a signal was not taken after " << taken << " rounds";
    stopping = true;
    SetEventHandle(stop[0]);
    SetEventHandle(work[0]);
    ASSERT_TRUE(ZVTest::FinishesInTime(single));
    ASSERT_TRUE(ZVTest::FinishesInTime(multi));
    EXPECT_EQ(taken, kRounds);
}

} // namespace
