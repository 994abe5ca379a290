#include "ZVFramework/System/LEventGatedThreader.h"

#include "System/TestWorker.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace ZV;
using namespace ZVTest;

TEST(LEventGatedThreader, RunsEachTimeItsGateIsSet)
{
    auto probe = std::make_shared<Probe>();
    RCPtr<LEvent> gate = LEvent::Create();
    RCPtr<LEventGatedThreader> threader =
        LEventGatedThreader::Create(gate, MakeWorker(probe), nullptr, Thread::kPriorityNormal);
    EXPECT_EQ(threader->GetThread().GetPriorityBoost(), false);
    for (std::size_t run = 1; run <= 3; ++run)
    {
        gate->Set();
        ASSERT_TRUE(probe->WaitForLog(run));
    }
}

TEST(LEventGatedThreader, GateSetThreeTimesDuringARunYieldsOneMoreRun)
{
    auto probe = std::make_shared<Probe>();
    RCPtr<LEvent> gate = LEvent::Create();
    RCPtr<LEventGatedThreader> threader =
        LEventGatedThreader::Create(gate, MakeWorker(probe, "work", true), nullptr, Thread::kPriorityNormal);
    gate->Set();
    ASSERT_TRUE(Signalled(probe->started));
    gate->Set();
    gate->Set();
    gate->Set();
    probe->gate.Set();
    ASSERT_TRUE(probe->WaitForLog(2));

    // The destructor ends the thread without a run, so the count is final.
    threader = nullptr;
    EXPECT_EQ(probe->runs.load(), 2);
    EXPECT_TRUE(probe->destroyed.IsSignalled());
}

TEST(LEventGatedThreader, ReleasedByItsOwnRunItDoesNotWaitForItself)
{
    struct Holder
    {
        RCPtr<LEventGatedThreader> threader;
    };
    auto holder = std::make_shared<Holder>();
    auto probe = std::make_shared<Probe>();
    RCPtr<LEvent> gate = LEvent::Create();
    holder->threader = LEventGatedThreader::Create(
        gate, MakeWorker(probe, "work", false, [holder] { holder->threader = nullptr; }), nullptr,
        Thread::kPriorityNormal);
    gate->Set();
    EXPECT_TRUE(Signalled(probe->finished));
    EXPECT_TRUE(Signalled(probe->destroyed));
}

TEST(LEventGatedThreader, AStopThatTimesOutLeavesTheRunItsObjects)
{
    auto probe = std::make_shared<Probe>();
    RCPtr<LEvent> gate = LEvent::Create();
    RCPtr<LEventGatedThreader> threader =
        LEventGatedThreader::Create(gate, MakeWorker(probe, "work", true), nullptr, Thread::kPriorityNormal);
    threader->SetStopTimeout(10);
    gate->Set();
    ASSERT_TRUE(Signalled(probe->started));
    threader = nullptr;
    gate = nullptr;

    EXPECT_FALSE(probe->finished.IsSignalled());
    probe->gate.Set();
    EXPECT_TRUE(Signalled(probe->destroyed));
    EXPECT_EQ(probe->runs.load(), 1);
}

TEST(LEventGatedThreader, WithoutAGateItStillStops)
{
    auto probe = std::make_shared<Probe>();
    RCPtr<LEventGatedThreader> threader =
        LEventGatedThreader::Create(nullptr, MakeWorker(probe), nullptr, Thread::kPriorityNormal);
    threader = nullptr;
    EXPECT_EQ(probe->runs.load(), 0);
    EXPECT_TRUE(probe->destroyed.IsSignalled());
}

} // namespace
