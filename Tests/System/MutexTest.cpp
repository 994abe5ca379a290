#include "ZVFramework/System/Mutex.h"

#include "System/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using ZV::CAutoLock;
using ZV::Mutex;
using namespace std::chrono_literals;

// Takes the mutex on another thread and reports when it got it.
std::future<void> LockElsewhere(Mutex& mutex, std::atomic<bool>& acquired)
{
    return std::async(std::launch::async,
                      [&]
                      {
                          CAutoLock lock(mutex);
                          acquired = true;
                      });
}

TEST(Mutex, TheHolderLocksAgainAndOthersWaitUntilEveryLockIsReleased)
{
    Mutex mutex;
    std::atomic<bool> acquired{false};
    mutex.Lock();
    mutex.Lock();
    auto other = LockElsewhere(mutex, acquired);
    std::this_thread::sleep_for(20ms);
    mutex.Unlock();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(acquired);
    mutex.Unlock();
    ASSERT_TRUE(ZVTest::FinishesInTime(other));
    EXPECT_TRUE(acquired);
}

TEST(Mutex, AutoLockLeftByAnExceptionLeavesTheMutexUnlocked)
{
    Mutex mutex;
    EXPECT_THROW(
        {
            CAutoLock lock(mutex);
            CAutoLock nested(mutex);
            throw std::runtime_error("leave the scope");
        },
        std::runtime_error);
    std::atomic<bool> acquired{false};
    auto other = LockElsewhere(mutex, acquired);
    ASSERT_TRUE(ZVTest::FinishesInTime(other));
    EXPECT_TRUE(acquired);
}

TEST(Mutex, AutoLocksOnSeveralThreadsKeepACounterExact)
{
    Mutex mutex;
    int counter = 0;
    std::vector<std::future<void>> workers;
    for (int t = 0; t < 4; ++t)
        workers.push_back(std::async(std::launch::async,
                                     [&]
                                     {
                                         for (int i = 0; i < 10000; ++i)
                                         {
                                             CAutoLock lock(mutex);
                                             CAutoLock again(mutex);
                                             ++counter;
                                         }
                                     }));
    for (auto& worker : workers)
        ASSERT_TRUE(ZVTest::FinishesInTime(worker));
    EXPECT_EQ(counter, 40000);
}

} // namespace
