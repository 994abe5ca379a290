#include "ZVFramework/System/LThreadPool.h"

#include "System/TestWorker.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZVTest;

constexpr std::int32_t kNormal = Thread::kPriorityNormal;

// A one-worker pool whose worker is held by a blocking item until Release.
class BusyPool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPool->QueueWork(MakeWorker(mBlocker, "blocker", true), nullptr, kNormal);
        ASSERT_TRUE(Signalled(mBlocker->started));
    }
    void TearDown() override { mBlocker->gate.Set(); }

    void Release() { mBlocker->gate.Set(); }

    RCPtr<LThreadPool> mPool = LThreadPool::Create(1, Thread::kPriorityHighest);
    std::shared_ptr<Probe> mBlocker = std::make_shared<Probe>();
};

TEST(LThreadPool, AnIdlePoolStartsWorkAtOnceWithoutTheQueueThreader)
{
    RCPtr<LThreadPool> pool = LThreadPool::Create(1, Thread::kPriorityHighest);
    auto probe = std::make_shared<Probe>();
    pool->QueueWork(MakeWorker(probe), nullptr, kNormal);
    ASSERT_TRUE(Signalled(probe->finished));
    // A trigger of the queue threader would have raised its priority.
    EXPECT_EQ(pool->GetQueueThreader().GetThread().GetPriority(), kNormal);

    RCPtr<LThreadPool> other = LThreadPool::Create(1, Thread::kPriorityHighest);
    EXPECT_EQ(other->StartOnIdleWorker(MakeWorker(probe), nullptr, kNormal), 0);
}

TEST(LThreadPool, TheQueueThreaderAndTheWorkersCarryTheirNames)
{
    RCPtr<LThreadPool> pool = LThreadPool::Create(2, Thread::kPriorityHighest);
    EXPECT_TRUE(pool->GetQueueThreader().ToString() == String(u"LThreadPool::mQueueThreader"));
    auto probe = std::make_shared<Probe>();
    pool->QueueWork(MakeWorker(probe, "deliver capture"), nullptr, kNormal);
    ASSERT_TRUE(Signalled(probe->destroyed));
    EXPECT_TRUE(pool->GetWorker(0).ToString() == String(u"deliver capture"));
}

TEST_F(BusyPool, QueuedWorkRunsByPriorityThenInArrivalOrder)
{
    auto log = std::make_shared<Probe>();
    struct
    {
        const char* label;
        std::int32_t priority;
    } const items[] = {{"a", 0}, {"b", 0}, {"c", 2}, {"d", 1}, {"e", 0}};
    for (const auto& item : items)
        mPool->QueueWork(MakeWorker(log, item.label), nullptr, item.priority);
    EXPECT_EQ(mPool->StartOnIdleWorker(MakeWorker(log, "late"), nullptr, 15), -1);

    Release();
    ASSERT_TRUE(log->WaitForLog(5));
    EXPECT_EQ(log->Log(), (std::vector<std::string>{"c", "d", "a", "b", "e"}));
    EXPECT_EQ(mPool->GetQueueThreader().GetThread().GetPriority(), Thread::kPriorityHighest);
    EXPECT_EQ(mPool->GetWorker(0).GetThread().GetPriority(), 0);
}

TEST_F(BusyPool, StopDropsQueuedWorkAndLetsTheRunningItemComplete)
{
    std::vector<std::shared_ptr<Probe>> queued;
    for (int i = 0; i < 3; ++i)
    {
        queued.push_back(std::make_shared<Probe>());
        mPool->QueueWork(MakeWorker(queued.back()), nullptr, kNormal);
    }
    auto stopped = std::async(std::launch::async, [pool = mPool] { pool->Stop(); });
    for (auto& probe : queued)
        ASSERT_TRUE(Signalled(probe->destroyed));

    Release();
    ASSERT_TRUE(FinishesInTime(stopped));
    EXPECT_EQ(mBlocker->runs.load(), 1);
    for (auto& probe : queued)
        EXPECT_EQ(probe->runs.load(), 0);
}

TEST(LThreadPool, WorkQueuedAfterStopNeverRuns)
{
    RCPtr<LThreadPool> pool = LThreadPool::Create(1, Thread::kPriorityHighest);
    pool->Stop();
    auto probe = std::make_shared<Probe>();
    pool->QueueWork(MakeWorker(probe), nullptr, kNormal);
    ASSERT_TRUE(Signalled(probe->destroyed));
    EXPECT_EQ(probe->runs.load(), 0);
    EXPECT_EQ(pool->StartOnIdleWorker(MakeWorker(probe), nullptr, kNormal), -1);
}

TEST(LThreadPool, SeveralWorkersRunInParallelAndTakeQueuedWorkAsTheyFree)
{
    RCPtr<LThreadPool> pool = LThreadPool::Create(3, Thread::kPriorityHighest);
    std::vector<std::shared_ptr<Probe>> running;
    for (int i = 0; i < 3; ++i)
    {
        running.push_back(std::make_shared<Probe>());
        pool->QueueWork(MakeWorker(running.back(), "running", true), nullptr, kNormal);
    }
    for (auto& probe : running)
        ASSERT_TRUE(Signalled(probe->started));

    auto log = std::make_shared<Probe>();
    for (const char* label : {"x", "y", "z", "w"})
        pool->QueueWork(MakeWorker(log, label), nullptr, kNormal);
    running[1]->gate.Set();
    ASSERT_TRUE(log->WaitForLog(4));
    EXPECT_EQ(log->Log(), (std::vector<std::string>{"x", "y", "z", "w"}));
    for (auto& probe : running)
        probe->gate.Set();
}

TEST(LThreadPool, ReleasedByItsOwnWorkItDoesNotWaitForItself)
{
    struct Holder
    {
        RCPtr<LThreadPool> pool;
    };
    auto holder = std::make_shared<Holder>();
    holder->pool = LThreadPool::Create(1, Thread::kPriorityHighest);
    RCPtr<LThreadPool> pool = holder->pool;
    auto probe = std::make_shared<Probe>();
    pool->QueueWork(MakeWorker(probe, "last owner", true, [holder] { holder->pool = nullptr; }), nullptr,
                    kNormal);
    pool = nullptr;
    probe->gate.Set();
    EXPECT_TRUE(Signalled(probe->finished));
    EXPECT_TRUE(Signalled(probe->destroyed));
}

TEST(LThreadPool, StoppedFromItsOwnWorkItDoesNotWaitForItself)
{
    RCPtr<LThreadPool> pool = LThreadPool::Create(1, Thread::kPriorityHighest);
    auto probe = std::make_shared<Probe>();
    auto queued = std::make_shared<Probe>();
    pool->QueueWork(MakeWorker(probe, "stopper", true, [pool] { pool->Stop(); }), nullptr, kNormal);
    pool->QueueWork(MakeWorker(queued), nullptr, kNormal);
    probe->gate.Set();
    EXPECT_TRUE(Signalled(probe->finished));
    EXPECT_TRUE(Signalled(queued->destroyed));
    EXPECT_EQ(queued->runs.load(), 0);
}

TEST(LThreadPool, AStopThatTimesOutLeavesTheRunningItemItsObjects)
{
    RCPtr<LThreadPool> pool = LThreadPool::Create(1, Thread::kPriorityHighest);
    pool->SetStopTimeout(10);
    auto probe = std::make_shared<Probe>();
    pool->QueueWork(MakeWorker(probe, "slow", true), nullptr, kNormal);
    ASSERT_TRUE(Signalled(probe->started));
    pool = nullptr;

    EXPECT_FALSE(probe->finished.IsSignalled());
    probe->gate.Set();
    EXPECT_TRUE(Signalled(probe->destroyed));
}

TEST(LThreadPool, QueueWorkRacingStopNeverDeadlocks)
{
    for (int round = 0; round < 20; ++round)
    {
        RCPtr<LThreadPool> pool = LThreadPool::Create(1, Thread::kPriorityHighest);
        auto probe = std::make_shared<Probe>();
        auto produce = [pool, probe]
        {
            for (int i = 0; i < 50; ++i)
                pool->QueueWork(MakeWorker(probe), nullptr, i % 3);
        };
        std::vector<std::future<void>> producers;
        for (int p = 0; p < 3; ++p)
            producers.push_back(std::async(std::launch::async, produce));
        auto stopped = std::async(std::launch::async, [pool] { pool->Stop(); });
        for (auto& producer : producers)
            ASSERT_TRUE(FinishesInTime(producer));
        ASSERT_TRUE(FinishesInTime(stopped));
        int runs = probe->runs.load();
        pool->QueueWork(MakeWorker(probe), nullptr, kNormal);
        pool = nullptr;
        EXPECT_EQ(probe->runs.load(), runs);
    }
}

TEST(LThreadPool, ProducersOnSeveralThreadsHaveEveryItemRunExactlyOnce)
{
    for (std::int32_t workers : {1, 3})
    {
        RCPtr<LThreadPool> pool = LThreadPool::Create(workers, Thread::kPriorityHighest);
        auto probe = std::make_shared<Probe>();
        constexpr int kProducers = 4;
        constexpr int kItems = 250;
        auto produce = [pool, probe]
        {
            for (int i = 0; i < kItems; ++i)
                pool->QueueWork(MakeWorker(probe), nullptr, i % 3);
        };
        std::vector<std::future<void>> producers;
        for (int p = 0; p < kProducers; ++p)
            producers.push_back(std::async(std::launch::async, produce));
        for (auto& producer : producers)
            ASSERT_TRUE(FinishesInTime(producer));
        ASSERT_TRUE(probe->WaitForLog(kProducers * kItems)) << workers << " workers";
        pool = nullptr;
        EXPECT_EQ(probe->runs.load(), kProducers * kItems) << workers << " workers";
    }
}

} // namespace
