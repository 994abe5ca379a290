// Press tracking, the kinetic drag of the content and the fling on the application's clock.

#include "ControlBase/PointerTestSupport.h"

namespace
{

using namespace ZVTest;

using Fling = PointerTree;

TEST_F(Fling, AStartedFlingScrollsAtItsSpeedUntilStopped)
{
    EXPECT_EQ(mButton->StartFling(1, 500, 1000, 0, nullptr), S_OK);
    EXPECT_EQ(mButton->GetIdleRequests(), 1);
    mApplication->AdvanceMilliseconds(100);
    mWindow->Idle();
    EXPECT_EQ(mButton->GetScrollOffset(), (PointT<double>{0, 50}));
    mApplication->AdvanceMilliseconds(4000);
    mWindow->Idle();
    EXPECT_EQ(mButton->GetScrollOffset(), (PointT<double>{0, 1000})) << "clamped to the maximum";
    EXPECT_EQ(mButton->StopFling(1), S_OK);
    EXPECT_EQ(mButton->StopFling(1), S_FALSE);
    EXPECT_EQ(mButton->GetIdleRequests(), 0);
}

// Closing drops the idle requests; the axes must not stay marked as running.
TEST_F(Fling, ClosingStopsBothAxes)
{
    mButton->StartFling(0, -300, 0, -100, nullptr);
    mButton->StartFling(1, 300, 100, 0, nullptr);
    mButton->Close();
    EXPECT_FALSE(mButton->IsFlingRunning(0));
    EXPECT_FALSE(mButton->IsFlingRunning(1));
    EXPECT_EQ(mButton->GetIdleRequests(), 0);
    EXPECT_EQ(mButton->StopIdle(), S_FALSE) << "no request left to drop";
    EXPECT_EQ(mButton->GetIdleRequests(), 0);
}

// A kinetic drag (mode 6, y only) moves the content with the pointer; a quick
// release lets it coast for a second, then slow down by 1000 px/s per second.
TEST_F(Fling, AQuickReleaseOfAKineticDragCoastsAndSlowsDown)
{
    mButton->mModeOnDrag = 6;
    mButton->mFlagsOnDrag = 2;
    mButton->OnMouseEnter();
    Press(*mButton, InputMask::LeftButton, {5, 5});
    mApplication->AdvanceMilliseconds(10);
    Move(*mButton, {5, 0});
    EXPECT_EQ(mButton->GetDragMode(), 6);
    mApplication->AdvanceMilliseconds(10);
    Move(*mButton, {5, -10});
    mApplication->AdvanceMilliseconds(10);
    Move(*mButton, {5, -20});
    // Offsets from the press: 15 then 10 more pixels in 10 ms each; the speed is the mean of the two steps.
    EXPECT_EQ(mButton->GetScrollOffset(), (PointT<double>{0, 25}));
    Release(*mButton, InputMask::LeftButton, {5, -20});
    EXPECT_EQ(Take().back(), "button:NID_MOUSE_UP") << "a drag with a mode is no click";
    ASSERT_TRUE(mButton->IsFlingRunning(1));
    EXPECT_FALSE(mButton->IsFlingRunning(0));
    EXPECT_EQ(mButton->GetFlingVelocity(1), 1250);

    const struct
    {
        std::uint32_t Advance;
        double Scroll;
        double Velocity;
    } steps[] = {{500, 650, 1250}, {600, 1400, 650}, {500, 1725, 150}, {500, 1800, 150}};
    for (const auto& step : steps)
    {
        mApplication->AdvanceMilliseconds(step.Advance);
        mWindow->Idle();
        EXPECT_EQ(mButton->GetScrollOffset().y, step.Scroll);
        EXPECT_EQ(mButton->GetFlingVelocity(1), step.Velocity);
    }
    EXPECT_FALSE(mButton->IsFlingRunning(1));
    EXPECT_EQ(mButton->GetIdleRequests(), 0);
}

TEST_F(Fling, ASlowReleaseStartsNoFlingAndTheNextPressStopsARunningOne)
{
    mButton->mModeOnDrag = 6;
    mButton->mFlagsOnDrag = 3;
    Press(*mButton, InputMask::LeftButton, {5, 5});
    mApplication->AdvanceMilliseconds(10);
    Move(*mButton, {5, 0});
    mApplication->AdvanceMilliseconds(10);
    Move(*mButton, {-15, -15});
    mApplication->AdvanceMilliseconds(100);
    Release(*mButton, InputMask::LeftButton, {-15, -15});
    EXPECT_FALSE(mButton->IsFlingRunning(0));
    EXPECT_FALSE(mButton->IsFlingRunning(1));

    Press(*mButton, InputMask::LeftButton, {5, 5});
    mApplication->AdvanceMilliseconds(10);
    Move(*mButton, {5, 0});
    mApplication->AdvanceMilliseconds(10);
    Move(*mButton, {-15, -15});
    Release(*mButton, InputMask::LeftButton, {-15, -15});
    EXPECT_TRUE(mButton->IsFlingRunning(0));
    EXPECT_TRUE(mButton->IsFlingRunning(1));
    Press(*mButton, InputMask::LeftButton, {5, 5});
    EXPECT_FALSE(mButton->IsFlingRunning(0));
    EXPECT_FALSE(mButton->IsFlingRunning(1));
    Release(*mButton, InputMask::LeftButton, {5, 5});
}

TEST_F(Fling, AThresholdOfZeroStartsTheDragAtThePress)
{
    ASSERT_EQ(mButton->SetDragThreshold(0), S_OK);
    EXPECT_EQ(mButton->SetDragThreshold(-1), E_INVALIDARG);
    mButton->mModeOnDrag = 6;
    Press(*mButton, InputMask::LeftButton, {5, 5});
    EXPECT_TRUE(mButton->ComputeConditions() & Condition::LeftDrag);
    EXPECT_EQ(mButton->GetDragMode(), 6);
    Release(*mButton, InputMask::LeftButton, {5, 5});
    EXPECT_FALSE(mButton->ComputeConditions() & Condition::LeftDrag);
}

} // namespace
