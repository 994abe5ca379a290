#include "ZVFramework/System/RetriggerableThreader.h"

#include "System/TestWorker.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace
{

using namespace ZV;
using namespace ZVTest;

RCPtr<LRefCountedObject> MakeParameter()
{
    return RCPtr<LRefCountedObject>(new LRefCountedObject);
}

TEST(RetriggerableThreader, RunsTheWorkerOncePerTriggerAndSignalsCompletion)
{
    RetriggerableThreader threader(u"engine");
    auto probe = std::make_shared<Probe>();
    RCPtr<LThreadWorker> worker = MakeWorker(probe);
    RCPtr<LEvent> completion = LEvent::Create();
    for (int run = 1; run <= 3; ++run)
    {
        ASSERT_EQ(threader.Trigger(worker, nullptr, completion, Thread::kPriorityNormal), S_OK);
        ASSERT_TRUE(Signalled(*completion));
        EXPECT_EQ(probe->runs.load(), run);
    }
    EXPECT_TRUE(threader.ToString() == String(u"engine"));
}

TEST(RetriggerableThreader, ATriggerDuringARunIsRefusedAndTheRunCompletes)
{
    RetriggerableThreader threader;
    auto probe = std::make_shared<Probe>();
    RCPtr<LThreadWorker> worker = MakeWorker(probe, "work", true);
    RCPtr<LEvent> completion = LEvent::Create();
    ASSERT_EQ(threader.Trigger(worker, nullptr, completion, Thread::kPriorityNormal), S_OK);
    ASSERT_TRUE(Signalled(probe->started));
    EXPECT_TRUE(threader.IsBusy());
    EXPECT_EQ(threader.Trigger(worker, nullptr, Thread::kPriorityNormal), E_FAIL);

    probe->gate.Set();
    ASSERT_TRUE(Signalled(*completion));
    EXPECT_EQ(probe->runs.load(), 1);
    EXPECT_FALSE(threader.IsBusy());
}

TEST(RetriggerableThreader, ATriggerRightAfterTheCompletionIsAccepted)
{
    RetriggerableThreader threader;
    auto probe = std::make_shared<Probe>();
    RCPtr<LThreadWorker> worker = MakeWorker(probe);
    RCPtr<LEvent> completion = LEvent::Create();
    for (int run = 0; run < 100; ++run)
    {
        ASSERT_EQ(threader.Trigger(worker, nullptr, completion, Thread::kPriorityNormal), S_OK);
        ASSERT_TRUE(Signalled(*completion));
    }
    EXPECT_EQ(probe->runs.load(), 100);
}

TEST(RetriggerableThreader, EachTriggerSetsTheThreadPriority)
{
    RetriggerableThreader threader;
    EXPECT_FALSE(threader.GetThread().GetPriorityBoost());
    RCPtr<LEvent> completion = LEvent::Create();
    ASSERT_EQ(threader.Trigger(MakeWorker(std::make_shared<Probe>()), nullptr, completion,
                               Thread::kPriorityHighest),
              S_OK);
    ASSERT_TRUE(Signalled(*completion));
    EXPECT_EQ(threader.GetThread().GetPriority(), Thread::kPriorityHighest);
}

TEST(RetriggerableThreader, KeepsNoObjectAliveBetweenRuns)
{
    RetriggerableThreader threader;
    RCPtr<LThreadWorker> worker = MakeWorker(std::make_shared<Probe>());
    RCPtr<LRefCountedObject> parameter = MakeParameter();
    RCPtr<LEvent> completion = LEvent::Create();
    ASSERT_EQ(threader.Trigger(worker, parameter, completion, Thread::kPriorityNormal), S_OK);
    ASSERT_TRUE(Signalled(*completion));
    EXPECT_EQ(worker->GetReferenceCount(), 1);
    EXPECT_EQ(parameter->GetReferenceCount(), 1);
}

TEST(RetriggerableThreader, ATriggerAfterTheStopRequestIsRefused)
{
    RetriggerableThreader threader;
    threader.RequestStop();
    auto probe = std::make_shared<Probe>();
    EXPECT_EQ(threader.Trigger(MakeWorker(probe), nullptr, Thread::kPriorityNormal), E_FAIL);
    EXPECT_TRUE(threader.WaitUntilEnded());
    EXPECT_EQ(probe->runs.load(), 0);
}

TEST(RetriggerableThreader, ATriggerMetAtOnceByTheStopStillReleasesItsObjectsAndCompletes)
{
    RCPtr<LThreadWorker> worker = MakeWorker(std::make_shared<Probe>());
    RCPtr<LEvent> completion = LEvent::Create();
    for (int round = 0; round < 100; ++round)
    {
        RetriggerableThreader threader;
        ASSERT_EQ(threader.Trigger(worker, nullptr, completion, Thread::kPriorityNormal), S_OK);
        threader.RequestStop();
        ASSERT_TRUE(threader.WaitUntilEnded());
        EXPECT_EQ(worker->GetReferenceCount(), 1);
        EXPECT_TRUE(completion->IsSignalled());
    }
}

TEST(RetriggerableThreader, DestroyingItWaitsForTheRunningWork)
{
    auto probe = std::make_shared<Probe>();
    auto threader = std::make_unique<RetriggerableThreader>();
    ASSERT_EQ(threader->Trigger(MakeWorker(probe, "work", true), nullptr, Thread::kPriorityNormal), S_OK);
    ASSERT_TRUE(Signalled(probe->started));

    auto destroyed = std::async(std::launch::async, [&] { threader.reset(); });
    EXPECT_EQ(destroyed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    probe->gate.Set();
    ASSERT_TRUE(FinishesInTime(destroyed));
    EXPECT_TRUE(probe->finished.IsSignalled());
    EXPECT_TRUE(probe->destroyed.IsSignalled());
}

TEST(RetriggerableThreader, AStopThatTimesOutLeavesTheRunItsObjects)
{
    auto probe = std::make_shared<Probe>();
    RCPtr<LEvent> completion = LEvent::Create();
    {
        RetriggerableThreader threader;
        threader.SetStopTimeout(10);
        ASSERT_EQ(threader.Trigger(MakeWorker(probe, "work", true), MakeParameter(), completion,
                                   Thread::kPriorityNormal),
                  S_OK);
        ASSERT_TRUE(Signalled(probe->started));
    }
    EXPECT_FALSE(probe->finished.IsSignalled());
    probe->gate.Set();
    EXPECT_TRUE(Signalled(*completion));
    EXPECT_TRUE(Signalled(probe->destroyed));
}

TEST(RetriggerableThreader, DestroyedByItsOwnRunItDoesNotWaitForItself)
{
    auto probe = std::make_shared<Probe>();
    auto threader = std::make_unique<RetriggerableThreader>();
    RCPtr<LEvent> completion = LEvent::Create();
    RCPtr<LThreadWorker> worker = MakeWorker(probe, "work", false, [&threader] { threader.reset(); });
    ASSERT_EQ(threader->Trigger(worker, nullptr, completion, Thread::kPriorityNormal), S_OK);
    worker = nullptr;
    EXPECT_TRUE(Signalled(*completion));
    EXPECT_TRUE(Signalled(probe->destroyed));
}

} // namespace
