// Press tracking, the drag modes (drop, move, resize, kinetic content),
// scrolling at the edges and the fling on the application's clock.

#include "ControlBase/PartTestSupport.h"
#include "ControlBase/PointerTestSupport.h"
#include "ZVFramework/Application/CursorNames.h"
#include "ZVFramework/ControlBase/VisualPartDescriptor.h"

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

// Drag modes 1 to 5

std::vector<std::string>& DropLog()
{
    static std::vector<std::string> log;
    return log;
}

std::string Text(const PointT<double>& point)
{
    return std::to_string(RoundToInt32(point.x)) + "," + std::to_string(RoundToInt32(point.y));
}

// A drop target that writes what it is told into DropLog.
class DropControl final : public PointerControl
{
public:
    using PointerControl::PointerControl;

    bool AcceptsDrop(const RCPtr<LControl>&) override { return mAccepts; }
    std::int32_t GetDropScrollFlags(const RCPtr<LControl>&) override { return mScrollEdges; }
    void OnDragEnter(const RCPtr<LControl>& dragged) override { Note("enter", dragged); }
    void OnDragOver(const RCPtr<LControl>& dragged, const PointT<double>& windowPoint) override
    {
        Note("over " + Text(windowPoint), dragged);
    }
    void OnDragLeave(const RCPtr<LControl>& dragged) override { Note("leave", dragged); }
    ZVRESULT OnDrop(const RCPtr<LControl>& dragged) override
    {
        Note("drop", dragged);
        return S_OK;
    }

    bool mAccepts = true;
    std::int32_t mScrollEdges = 0;

private:
    void Note(const std::string& what, const RCPtr<LControl>& dragged)
    {
        DropLog().push_back(NameOf(RCPtr<LControl>(this)) + " " + what + " " + NameOf(dragged));
    }
};

// A control that narrows its drag bounds as a splitter does and records its steps.
class BoundedControl final : public PointerControl
{
public:
    using PointerControl::PointerControl;

    void ConstrainDragBounds(RectT<double>& bounds) override
    {
        bounds.x += 40;
        bounds.width -= 80;
    }
    void OnDragStep(const RCPtr<LPointWithModifiersParam>& param) override
    {
        DropLog().push_back("step " + Text(param->GetPoint().ToDoublePoint()));
        if (mAdvances)
            AdvanceDragOrigin();
    }

    bool mAdvances = false;
};

// Hit testing reaches the children under an active look only: one whose client area is the whole control.
void GivePlainLook(LControl& control)
{
    const auto fill = LVisualPartDescriptor::CreateColorPart(String(u"fill"), 0, PartTest::Solid(0xFF808080),
                                                             1, 1, 1.0f, {});
    const auto look = MakeRC<LLookDescriptor>(String(u"plain"));
    look->SetClientPart(MakeRC<LDockedPart>(fill, LDockedPart::Offsets{}));
    control.AddLook(LLook::Create(look, false));
    control.SetLookWeight(0, 1.0f);
}

// Pointer events at window points (the top-level control sits at the window's corner).
class DragTree : public PointerTree
{
protected:
    void SetUp() override
    {
        PointerTree::SetUp();
        GivePlainLook(*mTop);
        DropLog().clear();
        mApplication->SetNamedCursor(UI_CURSOR_ARROW, Cursor(0));
        mApplication->SetNamedCursor(UI_CURSOR_DROP_MOVE, Cursor(1));
        mApplication->SetNamedCursor(UI_CURSOR_NO_DROP, Cursor(2));
    }

    static Platform::CursorHandle Cursor(int index)
    {
        static char cursors[3];
        return reinterpret_cast<Platform::CursorHandle>(&cursors[index]);
    }
    static PointT<std::int32_t> Local(const LControl& control, PointT<std::int32_t> window)
    {
        const PointT<std::int32_t> origin = control.GetWindowOrigin().ToIntPoint();
        return {window.x - origin.x, window.y - origin.y};
    }
    void PressAt(LControl& control, PointT<std::int32_t> window)
    {
        mServices.Pointer = window;
        Press(control, InputMask::LeftButton, Local(control, window));
    }
    void MoveTo(LControl& control, PointT<std::int32_t> window)
    {
        mServices.Pointer = window;
        Move(control, Local(control, window));
    }
    void ReleaseAt(LControl& control, PointT<std::int32_t> window)
    {
        mServices.Pointer = window;
        Release(control, InputMask::LeftButton, Local(control, window));
    }
    static std::vector<std::string> TakeDrops() { return std::exchange(DropLog(), {}); }
    void Choose(std::int32_t mode, std::int32_t flags)
    {
        mButton->mModeOnDrag = mode;
        mButton->mFlagsOnDrag = flags;
    }
};

TEST_F(DragTree, AMoveKeepsThePressPointInsideTheParentsVisibleArea)
{
    Choose(2, 3);
    PressAt(*mButton, {15, 15});
    MoveTo(*mButton, {15, 15});
    EXPECT_EQ(mButton->GetDragMode(), 0) << "a move of 0 pixels starts no drag";
    EXPECT_FALSE(mButton->ComputeConditions() & Condition::LeftDrag);

    const struct
    {
        PointT<std::int32_t> Pointer;
        RectT<double> Rect;
        PointT<double> Applied;
    } steps[] = {
        {{16, 15}, {11, 10, 50, 20}, {1, 0}},
        {{35, 40}, {30, 35, 50, 20}, {20, 25}},
        // Far outside: the press point stops at the parent's edges (0..200, 0..100).
        {{500, -300}, {195, -5, 50, 20}, {185, -15}},
        {{-50, 400}, {-5, 95, 50, 20}, {-15, 85}},
        {{15, 15}, {10, 10, 50, 20}, {0, 0}},
    };
    for (const auto& step : steps)
    {
        MoveTo(*mButton, step.Pointer);
        EXPECT_EQ(mButton->GetDragMode(), 2);
        EXPECT_EQ(mButton->GetRect(), step.Rect) << step.Pointer.x << "," << step.Pointer.y;
        EXPECT_EQ(mButton->mAppliedOffset, step.Applied);
    }
    ReleaseAt(*mButton, {15, 15});
    EXPECT_EQ(mButton->GetDragMode(), 2) << "the mode stays until the next press";
    EXPECT_FALSE(mButton->ComputeConditions() & Condition::LeftDrag);

    // Flag 1 moves along x only.
    Choose(2, 1);
    PressAt(*mButton, {15, 15});
    MoveTo(*mButton, {35, 40});
    EXPECT_EQ(mButton->GetRect(), (RectT<double>{30, 10, 50, 20}));
    ReleaseAt(*mButton, {35, 40});
}

TEST_F(DragTree, AResizeMovesTheChosenEdgeAndKeepsOnePixel)
{
    const struct
    {
        std::int32_t Mode;
        std::int32_t Flags;
        PointT<std::int32_t> Press;
        PointT<std::int32_t> Pointer;
        RectT<double> Rect;
    } rows[] = {
        {4, 4, {55, 15}, {75, 15}, {10, 10, 70, 20}},        {4, 4, {55, 15}, {-100, 15}, {10, 10, 1, 20}},
        {4, 8, {15, 15}, {5, 15}, {0, 10, 60, 20}},          {4, 8, {15, 15}, {115, 15}, {59, 10, 1, 20}},
        {4, 0x10, {15, 15}, {15, 20}, {10, 15, 50, 15}},     {4, 0x10, {15, 15}, {15, 90}, {10, 29, 50, 1}},
        {4, 0x20, {15, 25}, {15, 35}, {10, 10, 50, 30}},     {4, 0x20, {15, 25}, {15, -50}, {10, 10, 50, 1}},
        {5, 4 | 0x20, {55, 25}, {65, 30}, {10, 10, 60, 25}}, {5, 8 | 0x10, {15, 15}, {5, 10}, {0, 5, 60, 25}},
    };
    for (const auto& row : rows)
    {
        PlaceAt(*mButton, {10, 10, 50, 20});
        Choose(row.Mode, row.Flags);
        PressAt(*mButton, row.Press);
        MoveTo(*mButton, row.Pointer);
        EXPECT_EQ(mButton->GetRect(), row.Rect) << "mode " << row.Mode << " flags " << row.Flags;
        ReleaseAt(*mButton, row.Pointer);
        EXPECT_FALSE(mTop->IsFlingRunning(0) || mTop->IsFlingRunning(1));
    }
}

TEST_F(DragTree, TheBoundsHookNarrowsTheMoveAndEveryStepEndsInTheStepHook)
{
    const RCPtr<BoundedControl> splitter =
        MakePointerControl<BoundedControl>(mTop, u"splitter", {50, 10, 10, 80});
    splitter->mModeOnDrag = 3;
    splitter->mFlagsOnDrag = 1;
    PressAt(*splitter, {55, 15});
    const struct
    {
        PointT<std::int32_t> Pointer;
        double X;
    } steps[] = {{{65, 15}, 60}, {{0, 15}, 35}, {{300, 15}, 155}};
    for (const auto& step : steps)
    {
        MoveTo(*splitter, step.Pointer);
        EXPECT_EQ(splitter->GetRect().x, step.X) << step.Pointer.x;
    }
    // The step hook sees the pointer in the control's coordinates before the step moved it.
    EXPECT_EQ(TakeDrops(), (Strings{"step 15,5", "step -60,5", "step 265,5"}));
    EXPECT_FALSE(mTop->IsFlingRunning(0)) << "a step held at a bound scrolls nothing";
    ReleaseAt(*splitter, {300, 15});
}

TEST_F(DragTree, AdvancingTheOriginMakesTheLastStepTheNewStart)
{
    const RCPtr<BoundedControl> splitter =
        MakePointerControl<BoundedControl>(mTop, u"splitter", {50, 10, 10, 80});
    splitter->mModeOnDrag = 2;
    splitter->mFlagsOnDrag = 1;
    splitter->mAdvances = true;
    PressAt(*splitter, {55, 15});
    MoveTo(*splitter, {65, 15});
    EXPECT_EQ(splitter->GetRect().x, 60);
    EXPECT_EQ(splitter->GetPressPoint().x, 65);
    MoveTo(*splitter, {65, 15});
    EXPECT_EQ(splitter->GetRect().x, 60);
    EXPECT_EQ(splitter->mAppliedOffset, (PointT<double>{0, 0}));
    MoveTo(*splitter, {70, 15});
    EXPECT_EQ(splitter->GetRect().x, 65);
    ReleaseAt(*splitter, {70, 15});
}

// The parent (200 x 100, not scrolled) scrolls while the press point is within
// 30 pixels of its visible edges, at (overshoot + 1) * 15 pixels per second.
TEST_F(DragTree, AMoveNearTheParentsEdgesScrollsTheParent)
{
    const struct
    {
        std::int32_t Mode;
        std::int32_t Flags;
        PointT<std::int32_t> Pointer;
        double VelocityX; // 0: not running
        double VelocityY;
    } rows[] = {
        {3, 1, {160, 15}, 0, 0},   {3, 1, {180, 15}, 165, 0},    {3, 1, {195, 15}, 390, 0},
        {3, 1, {250, 15}, 0, 0},   {3, 1, {20, 15}, -165, 0},    {3, 1, {100, 95}, 0, 0},
        {3, 2, {100, 95}, 0, 390}, {3, 3, {20, 20}, -165, -165}, {2, 3, {180, 15}, 0, 0},
        {5, 4, {180, 15}, 165, 0}, {5, 0x10, {30, 20}, 0, -165},
    };
    for (const auto& row : rows)
    {
        PlaceAt(*mButton, {10, 10, 50, 20});
        Choose(row.Mode, row.Flags);
        PressAt(*mButton, {15, 15});
        MoveTo(*mButton, row.Pointer);
        const std::string where = std::to_string(row.Pointer.x) + "," + std::to_string(row.Pointer.y);
        EXPECT_EQ(mTop->IsFlingRunning(0) ? mTop->GetFlingVelocity(0) : 0, row.VelocityX) << where;
        EXPECT_EQ(mTop->IsFlingRunning(1) ? mTop->GetFlingVelocity(1) : 0, row.VelocityY) << where;
        ReleaseAt(*mButton, row.Pointer);
        EXPECT_FALSE(mTop->IsFlingRunning(0) || mTop->IsFlingRunning(1))
            << "the drag's end stops the scrolling";
        EXPECT_EQ(mTop->GetIdleRequests(), 0);
    }
}

TEST_F(DragTree, TheParentScrollsOnTheClockAndTheControlFollowsThePointer)
{
    Choose(3, 1);
    PressAt(*mButton, {15, 15});
    MoveTo(*mButton, {180, 15});
    ASSERT_EQ(mTop->GetFlingVelocity(0), 165);
    mApplication->AdvanceMilliseconds(1000);
    mWindow->Idle();
    EXPECT_EQ(mTop->GetScrollOffset().x, 165);
    EXPECT_EQ(mButton->GetRect().x, 340) << "moved with the content it is dragged over";
    EXPECT_EQ(mButton->GetWindowOrigin().x, 175) << "still under the pointer";
    EXPECT_TRUE(mTop->IsFlingRunning(0));

    MoveTo(*mButton, {100, 15});
    EXPECT_FALSE(mTop->IsFlingRunning(0)) << "out of the band";
    EXPECT_EQ(mTop->GetIdleRequests(), 0);
    ReleaseAt(*mButton, {100, 15});
}

// Mode 1 as the file dropper uses it: threshold 0, both axes.
class DropTree : public DragTree
{
protected:
    void SetUp() override
    {
        DragTree::SetUp();
        GivePlainLook(*mLeft);
        ASSERT_EQ(mButton->SetDragThreshold(0), S_OK);
        Choose(1, 3);
    }

    const RCPtr<DropControl> mLeft = MakePointerControl<DropControl>(mTop, u"left", {0, 40, 100, 60});
    const RCPtr<DropControl> mRight = MakePointerControl<DropControl>(mTop, u"right", {100, 40, 100, 60});
};

TEST_F(DropTree, TheDraggedControlVisitsTargetsInOrderAndDropsOnRelease)
{
    PressAt(*mButton, {15, 15});
    EXPECT_EQ(mButton->GetDragMode(), 1) << "the drag starts at the press";
    const RCPtr<LLayoutDescriptor>& layout = mButton->GetLayoutDescriptor();
    EXPECT_FALSE(layout->ClipToParent);
    EXPECT_TRUE(layout->XIsDocked && layout->YIsDocked);
    EXPECT_EQ(mServices.Cursor, Cursor(2));
    EXPECT_EQ(TakeDrops(), Strings{});

    const struct
    {
        PointT<std::int32_t> Pointer;
        Strings Drops;
        RectT<double> Rect;
    } steps[] = {
        {{50, 60}, {"left enter button", "left over 50,60 button"}, {45, 55, 50, 20}},
        {{60, 70}, {"left over 60,70 button"}, {55, 65, 50, 20}},
        {{150, 70},
         {"left leave button", "right enter button", "right over 150,70 button"},
         {145, 65, 50, 20}},
    };
    for (const auto& step : steps)
    {
        MoveTo(*mButton, step.Pointer);
        EXPECT_EQ(TakeDrops(), step.Drops);
        EXPECT_EQ(mServices.Cursor, Cursor(1));
        EXPECT_EQ(mButton->GetRect(), step.Rect);
    }
    EXPECT_EQ(mButton->GetDropTarget(), mRight);
    ReleaseAt(*mButton, {150, 70});
    EXPECT_EQ(TakeDrops(), (Strings{"right drop button", "right leave button"}));
    EXPECT_EQ(mServices.Cursor, Cursor(0));
    EXPECT_FALSE(mButton->GetDropTarget());
    EXPECT_TRUE(layout->ClipToParent);
    EXPECT_FALSE(layout->XIsDocked || layout->YIsDocked);
    EXPECT_EQ(mButton->GetRect(), (RectT<double>{145, 65, 50, 20})) << "left where it was dropped";
}

TEST_F(DropTree, TheTargetIsTheHitControlOrTheNearestAncestorThatAccepts)
{
    const RCPtr<DropControl> inner = MakePointerControl<DropControl>(mLeft, u"inner", {10, 10, 30, 30});
    const RCPtr<DropControl> lone = MakePointerControl<DropControl>(mTop, u"lone", {150, 0, 50, 30});
    inner->mAccepts = false;
    lone->mAccepts = false;
    PressAt(*mButton, {15, 15});
    const struct
    {
        PointT<std::int32_t> Pointer;
        const char* Target;
        Platform::CursorHandle Cursor;
    } rows[] = {
        {{20, 60}, "left", Cursor(1)}, {{60, 60}, "left", Cursor(1)},   {{170, 10}, "(none)", Cursor(2)},
        {{5, 5}, "(none)", Cursor(2)}, {{150, 50}, "right", Cursor(1)},
    };
    for (const auto& row : rows)
    {
        MoveTo(*mButton, row.Pointer);
        EXPECT_EQ(NameOf(mButton->GetDropTarget()), row.Target) << row.Pointer.x << "," << row.Pointer.y;
        EXPECT_EQ(mServices.Cursor, row.Cursor);
    }
    MoveTo(*mButton, {5, 5});
    TakeDrops();
    ReleaseAt(*mButton, {5, 5});
    EXPECT_EQ(TakeDrops(), Strings{}) << "nothing to drop on";
    EXPECT_EQ(mServices.Cursor, Cursor(0));
}

TEST_F(DropTree, ATargetScrollsNearItsEdgesUntilTheDrop)
{
    mLeft->mScrollEdges = 4 | 8 | 0x10 | 0x20;
    PressAt(*mButton, {15, 15});
    // In the left target's content: x 95 is 25 into the right band, y 20 is 10 into the top band.
    MoveTo(*mButton, {95, 60});
    EXPECT_EQ(mLeft->GetFlingVelocity(0), 390);
    EXPECT_EQ(mLeft->GetFlingVelocity(1), -165);
    MoveTo(*mButton, {50, 75});
    EXPECT_FALSE(mLeft->IsFlingRunning(0));
    ASSERT_TRUE(mLeft->IsFlingRunning(1));
    EXPECT_EQ(mLeft->GetFlingVelocity(1), 90);
    mApplication->AdvanceMilliseconds(1000);
    mWindow->Idle();
    EXPECT_EQ(mLeft->GetScrollOffset(), (PointT<double>{0, 90}));
    EXPECT_EQ(mLeft->GetFlingVelocity(1), 90) << "the pointer is still in the band";

    // Only the edges the target names scroll it.
    mLeft->mScrollEdges = 0x10;
    MoveTo(*mButton, {50, 75});
    EXPECT_FALSE(mLeft->IsFlingRunning(1));
    MoveTo(*mButton, {95, 50});
    EXPECT_FALSE(mLeft->IsFlingRunning(0));
    EXPECT_EQ(mLeft->GetFlingVelocity(1), -315) << "content y 100 is 20 into the top band (90 + 30)";

    TakeDrops();
    ReleaseAt(*mButton, {95, 50});
    EXPECT_EQ(TakeDrops(), (Strings{"left drop button", "left leave button"}));
    EXPECT_FALSE(mLeft->IsFlingRunning(0) || mLeft->IsFlingRunning(1));
    EXPECT_EQ(mLeft->GetIdleRequests(), 0);
}

TEST_F(DropTree, ADockedDragFollowsThePointerWhileTheParentScrolls)
{
    PressAt(*mButton, {15, 15});
    MoveTo(*mButton, {50, 20});
    mTop->SetScrollOffset({30, 0});
    MoveTo(*mButton, {50, 20});
    EXPECT_EQ(mButton->GetWindowOrigin(), (PointT<double>{45, 15}));
    const RectT<double> rect = mButton->GetRect();
    ReleaseAt(*mButton, {50, 20});
    EXPECT_EQ(mButton->GetRect(), rect) << "undocking keeps the place";
    EXPECT_EQ(mButton->GetLayoutDescriptor()->XPosition.Abs, rect.x);
}

} // namespace
