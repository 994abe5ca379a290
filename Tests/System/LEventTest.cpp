#include "ZVFramework/System/LEvent.h"

#include "System/Watchdog.h"

#include <gtest/gtest.h>

#include <future>

namespace
{

using ZV::kInfinite;
using ZV::kWaitSignalled;
using ZV::kWaitTimedOut;
using ZV::LEvent;
using ZV::RCPtr;

TEST(LEvent, CreateGivesTheOneReferenceToAnAutoResetEventNotSignalled)
{
    RCPtr<LEvent> event = LEvent::Create();
    EXPECT_EQ(event->GetReferenceCount(), 1);
    EXPECT_NE(event->GetHandle(), nullptr);
    EXPECT_FALSE(event->IsSignalled());
    EXPECT_TRUE(event->Set());
    EXPECT_EQ(event->Wait(0), kWaitSignalled);
    EXPECT_EQ(event->Wait(0), kWaitTimedOut);
}

TEST(LEvent, CopiesOfThePointerShareOneEvent)
{
    RCPtr<LEvent> event = LEvent::Create();
    RCPtr<LEvent> copy = event;
    EXPECT_EQ(copy.Get(), event.Get());
    EXPECT_EQ(event->GetReferenceCount(), 2);
    copy->Set();
    EXPECT_TRUE(event->IsSignalled());
}

TEST(LEvent, ResetWithdrawsTheSignal)
{
    RCPtr<LEvent> event = LEvent::Create();
    event->Set();
    EXPECT_TRUE(event->Reset());
    EXPECT_EQ(event->Wait(0), kWaitTimedOut);
}

TEST(LEvent, ASetFromAnotherThreadWakesTheWaiter)
{
    RCPtr<LEvent> event = LEvent::Create();
    auto waiter = std::async(std::launch::async, [event] { return event->Wait(kInfinite); });
    auto setter = std::async(std::launch::async, [event] { return event->Set(); });
    ASSERT_TRUE(ZVTest::FinishesInTime(setter));
    ASSERT_TRUE(ZVTest::FinishesInTime(waiter));
    EXPECT_TRUE(setter.get());
    EXPECT_EQ(waiter.get(), kWaitSignalled);
}

} // namespace
