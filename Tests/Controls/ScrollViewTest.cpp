#include "Controls/ControlsTestSupport.h"
#include "ControlBase/ControlTestSupport.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

// Bars 16 pixels thick, docked to the right and bottom edges, without a corner.
const std::string kBars =
    Control("Framework.ScrollBar", "vBar",
            "XPositionRel=\"1\" XPlacementAnchor=\"1\" XIsDocked=\"True\" YIsDocked=\"True\" XSizeAbs=\"16\" "
            "YSizeToControl=\"Parent\" YSizeRel=\"1\" YSizeAbs=\"0\"") +
    Control("Framework.ScrollBar", "hBar",
            "YPositionRel=\"1\" YPlacementAnchor=\"1\" XIsDocked=\"True\" YIsDocked=\"True\" YSizeAbs=\"16\" "
            "XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\"");

const std::string kAutoExtent = Param("AUTO_CLIENT_EXTENT_X", " TRUE ") + Param("AUTO_CLIENT_EXTENT_Y", "true");

class ScrollView : public ControlsTree
{
protected:
    // A 200 x 100 view whose only content is a block of that size.
    RCPtr<LScrollView> MakeView(int contentWidth, int contentHeight)
    {
        Make(TreeSkin(Control("Test.View", "top", At(0, 0, 200, 100),
                              kBars + Sub("content", At(0, 0, contentWidth, contentHeight)), kAutoExtent)));
        return Get<LScrollView>("");
    }
    RectT<double> Client(LScrollView& view)
    {
        RectT<double> rect;
        return view.GetClientRect(rect);
    }
    static bool Shown(const RCPtr<LScrollbar>& bar) { return bar->IsVisible(false); }
};

TEST_F(ScrollView, ShowsOnlyTheVerticalBarForTallContent)
{
    const RCPtr<LScrollView> view = MakeView(150, 300);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetClientExtent().width, 150);
    EXPECT_EQ(view->GetClientExtent().height, 300);
    EXPECT_TRUE(Shown(view->GetVerticalBar()));
    EXPECT_FALSE(Shown(view->GetHorizontalBar()));
    EXPECT_EQ(Client(*view).width, 184);
    EXPECT_EQ(Client(*view).height, 100);
    EXPECT_EQ(view->GetVerticalBar()->GetMinimum(), 0);
    EXPECT_EQ(view->GetVerticalBar()->GetMaximum(), 200);
    EXPECT_FLOAT_EQ(view->GetVerticalBar()->GetVisibleFraction(), 100.0f / 300.0f);
}

TEST_F(ScrollView, ContentWiderThanTheRoomLeftByTheVerticalBarShowsBoth)
{
    const RCPtr<LScrollView> view = MakeView(190, 300);
    EXPECT_TRUE(Shown(view->GetVerticalBar()));
    EXPECT_TRUE(Shown(view->GetHorizontalBar()));
    EXPECT_EQ(Client(*view), (RectT<double>{0, 0, 184, 84}));
}

TEST_F(ScrollView, ContentThatFitsHidesBothBarsAndKeepsTheOffsetAtZero)
{
    const RCPtr<LScrollView> view = MakeView(120, 60);
    EXPECT_FALSE(Shown(view->GetVerticalBar()));
    EXPECT_FALSE(Shown(view->GetHorizontalBar()));
    EXPECT_EQ(view->GetHorizontalBar()->GetMaximum(), 120 - 200);
    EXPECT_EQ(view->GetVerticalBar()->GetMaximum(), 60 - 100);
    EXPECT_EQ(view->GetScrollOffset(), (PointT<double>{0, 0}));
    EXPECT_EQ(view->OnWheel(LMouseWheelParam::Create({5, 5}, 0, WheelTowardsUser)), S_FALSE);
}

TEST_F(ScrollView, TheSameExtentAgainChangesNothingAndSendsNothing)
{
    const RCPtr<LScrollView> view = MakeView(150, 300);
    view->SetScrollParameters(0, 0, 0); // the extent no longer follows the children
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(view, {u"NID_CLIENT_EXTENT_CHANGE"});
    EXPECT_EQ(view->SetClientExtent(150 + 2e-15, 300), S_FALSE);
    EXPECT_TRUE(recorder->Names().empty());
    EXPECT_EQ(view->SetClientExtent(150, 400), S_OK);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"top:NID_CLIENT_EXTENT_CHANGE"});
    EXPECT_EQ(view->GetVerticalBar()->GetMaximum(), 300);
}

TEST_F(ScrollView, TheAutomaticWidthLeavesOutChildrenDockedOnX)
{
    Make(TreeSkin(Control("Test.View", "top", At(0, 0, 200, 100),
                          Sub("content", At(0, 0, 50, 40)) + Sub("docked", At(0, 0, 500, 20) + " XIsDocked=\"True\""),
                          Param("AUTO_CLIENT_EXTENT_X", "  True\t"))));
    const RCPtr<LScrollView> view = Get<LScrollView>("");
    EXPECT_EQ(view->GetClientExtent().width, 50);
    EXPECT_EQ(view->GetClientExtent().height, 0);
}

TEST_F(ScrollView, MovingABarScrollsTheContent)
{
    const RCPtr<LScrollView> view = MakeView(150, 300);
    view->GetVerticalBar()->SetValue(0.5);
    EXPECT_EQ(view->GetScrollOffset(), (PointT<double>{0, 100}));
}

TEST_F(ScrollView, StepScrollingMovesByWholeSteps)
{
    const RCPtr<LScrollView> view = MakeView(150, 300);
    view->SetStepScrolling(false, 0, true, 20);
    view->UpdateScrollBars();
    const RCPtr<LScrollbar> bar = view->GetVerticalBar();
    EXPECT_EQ(bar->GetMaximum(), 10); // 15 steps, 5 of them visible
    EXPECT_FLOAT_EQ(bar->GetLineStep(), 0.1f);
    bar->SetValue(3.7 / 10);
    EXPECT_EQ(view->GetScrollOffset().y, 60);
}

// A step of 0 would divide by zero: that axis scrolls by pixels instead.
TEST_F(ScrollView, AStepOfZeroScrollsByPixels)
{
    const RCPtr<LScrollView> view = MakeView(150, 300);
    view->SetStepScrolling(false, 0, true, 0);
    view->UpdateScrollBars();
    EXPECT_EQ(view->GetVerticalBar()->GetMaximum(), 200);
    view->GetVerticalBar()->SetValue(0.25);
    EXPECT_EQ(view->GetScrollOffset().y, 50);
}

struct WheelCase
{
    const char* Name;
    int ContentWidth;
    int ContentHeight;
    bool Horizontal; // the horizontal wheel
    std::int32_t Direction;
    std::int32_t Modifiers;
    PointT<double> Offset;
};

class Wheel : public ScrollView, public testing::WithParamInterface<WheelCase>
{
};

// One step from the middle of the range: a line is a tenth of the page share.
TEST_P(Wheel, StepsTheBarFromTheMiddle)
{
    const WheelCase& c = GetParam();
    const RCPtr<LScrollView> view = MakeView(c.ContentWidth, c.ContentHeight);
    for (const RCPtr<LScrollbar>& bar : {view->GetHorizontalBar(), view->GetVerticalBar()})
        if (Shown(bar))
            bar->SetValue(0.5);
    const PointT<double> middle = view->GetScrollOffset();
    const auto param = LMouseWheelParam::Create({5, 5}, c.Modifiers, c.Direction);
    EXPECT_EQ(c.Horizontal ? view->OnHorizontalWheel(param) : view->OnWheel(param), S_OK);
    EXPECT_EQ(view->GetScrollOffset().x - middle.x, c.Offset.x);
    EXPECT_EQ(view->GetScrollOffset().y - middle.y, c.Offset.y);
}

// Content 190 x 300 shows both bars (ranges 6 and 216); 300 x 50 only the
// horizontal one (range 100).
INSTANTIATE_TEST_SUITE_P(
    Directions, Wheel,
    testing::Values(WheelCase{"TowardsTheUserScrollsDown", 190, 300, false, WheelTowardsUser, 0, {0, 8}},
                    WheelCase{"AwayFromTheUserScrollsUp", 190, 300, false, WheelAwayFromUser, 0, {0, -8}},
                    WheelCase{"ShiftScrollsAPage", 190, 300, false, WheelTowardsUser, InputMask::Shift, {0, 84}},
                    WheelCase{"AltScrollsTheHorizontalBar", 190, 300, false, WheelTowardsUser, InputMask::Alt,
                              {1, 0}},
                    WheelCase{"TheOnlyBarTakesTheVerticalWheel", 300, 50, false, WheelTowardsUser, 0, {10, 0}},
                    WheelCase{"TiltedRightScrollsRight", 300, 50, true, WheelRight, 0, {10, 0}},
                    WheelCase{"TiltedLeftScrollsLeft", 300, 50, true, WheelLeft, 0, {-10, 0}},
                    WheelCase{"TiltedWithBothBarsMovesTheHorizontalOne", 190, 300, true, WheelRight, 0, {1, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
