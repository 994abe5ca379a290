#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Controls/Button.h"

#include <cmath>

namespace ZVTest
{
namespace
{

std::string Button(const std::string& name, const std::string& at)
{
    return ZVTest::Control("Framework.Button", name, at, "", "", "States14");
}

// A bar's children: step buttons 16 square at both ends and a channel
// between them holding a thumb 16 thick. Sizes follow the bar.
std::string VerticalParts(bool withInc = true)
{
    return Button("dec", At(0, 0, 16, 16)) +
           (withInc ? Button("inc", "YPositionRel=\"1\" YPlacementAnchor=\"1\" XSizeAbs=\"16\" YSizeAbs=\"16\"")
                    : std::string()) +
           ZVTest::Control("Framework.ScrollChannel", "channel",
                               "YPositionAbs=\"16\" XSizeAbs=\"16\" YSizeToControl=\"Parent\" YSizeRel=\"1\" "
                               "YSizeAbs=\"-16\"",
                               Button("thumb", At(0, 0, 16, 10)), "", "Track");
}

std::string HorizontalParts()
{
    return Button("dec", At(0, 0, 16, 16)) +
           Button("inc", "XPositionRel=\"1\" XPlacementAnchor=\"1\" XSizeAbs=\"16\" YSizeAbs=\"16\"") +
           ZVTest::Control("Framework.ScrollChannel", "channel",
                               "XPositionAbs=\"16\" YSizeAbs=\"16\" XSizeToControl=\"Parent\" XSizeRel=\"1\" "
                               "XSizeAbs=\"-16\"",
                               Button("thumb", At(0, 0, 10, 16)), "", "Track");
}

class ScrollbarTest : public ControlKit
{
protected:
    // "v": a vertical bar at 10,0 (16 x 100; channel 68 long at 16, thumb 16 long,
    // 52 pixels of travel); "h": a horizontal bar at 40,80 (100 x 16).
    void MakeBars()
    {
        Make(KitSkin(Control("Framework.ScrollBar", "v", At(10, 0, 16, 100), VerticalParts(), "", "Plain") +
                     Control("Framework.ScrollBar", "h", At(40, 80, 100, 16), HorizontalParts(), "", "Plain")));
        mV = Get<LScrollbar>("v");
        mH = Get<LScrollbar>("h");
        ASSERT_TRUE(mV && mH);
    }
    static double ThumbAt(const LScrollbar& bar)
    {
        return bar.IsVertical() ? bar.GetThumb()->GetRect().y : bar.GetThumb()->GetRect().x;
    }
    // A window point on v's channel, at c along its client area.
    static PointT<std::int32_t> OnVChannel(std::int32_t c) { return {18, 16 + c}; }

    RCPtr<LScrollbar> mV;
    RCPtr<LScrollbar> mH;
};

TEST_F(ScrollbarTest, OrientationComesFromTheStepButtons)
{
    Make(KitSkin(Control("Framework.ScrollBar", "v", At(10, 0, 16, 100), VerticalParts(), "", "Plain") +
                 Control("Framework.ScrollBar", "h", At(40, 80, 100, 16), HorizontalParts(), "", "Plain") +
                 Control("Framework.ScrollBar", "lone", At(0, 80, 100, 16), VerticalParts(false), "", "Plain")));
    EXPECT_TRUE(Get<LScrollbar>("v")->IsVertical());
    EXPECT_FALSE(Get<LScrollbar>("h")->IsVertical());
    EXPECT_TRUE(Get<LScrollbar>("lone")->IsVertical());
}

// A bar sized to a sibling made after it ("end") is still empty when it is
// initialised: its increment button then sits above the decrement button.
// It is vertical all the same, and its thumb follows the size it gets later.
TEST_F(ScrollbarTest, ABarSizedToALaterSiblingIsVerticalAndFollowsItsSize)
{
    const std::string bar = Control("Framework.ScrollBar", "v",
                                    "XPositionRel=\"1\" XPlacementAnchor=\"1\" XSizeAbs=\"16\" "
                                    "YSizeToControl=\"end\" YSizeRel=\"0\" YSizeAbs=\"0\"",
                                    VerticalParts(), "", "Plain");
    const std::string end = Control("Framework.Panel", "end", At(0, 90, 10, 10), "", "", "Plain");
    Make(KitSkin(Control("Framework.Panel", "view", At(0, 0, 100, 100), bar + end, "", "Plain")));
    const RCPtr<LScrollbar> v = Get<LScrollbar>("view/v");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->IsVertical());
    // Placed again once the sibling is there, as a scroll view does when its corner moves.
    v->UpdatePlacement();
    EXPECT_EQ(v->GetRect().height, 90);
    EXPECT_EQ(v->GetChannelEnd(), 58); // 90 less the two step buttons
    v->SetVisibleFraction(0.5);
    v->UpdateThumbLength();
    v->SetValue(1.0);
    EXPECT_EQ(v->GetThumb()->GetRect().height, 29);
    EXPECT_EQ(ThumbAt(*v), 29);
}

TEST_F(ScrollbarTest, CreationWiresTheChildren)
{
    MakeBars();
    EXPECT_EQ(mV->GetMinimum(), 0);
    EXPECT_EQ(mV->GetMaximum(), 100);
    EXPECT_TRUE(mV->GetThumb()->GetKeepPressedLook());
    EXPECT_TRUE(Get<LButton>("v/inc")->GetAutoRepeat());
    for (const char* path : {"v/dec", "v/inc", "v/channel", "v/channel/thumb"})
        EXPECT_TRUE(Get(path)->IsNotFocusable()) << path;
    EXPECT_EQ(mV->GetChannelEnd(), 68);
    EXPECT_EQ(mV->GetThumbLength(), 16); // the thumb's thickness beats 68 x 0.1
    EXPECT_EQ(mH->GetThumbLength(), 16);
}

TEST_F(ScrollbarTest, TheValuePlacesTheThumbAlongTheTravel)
{
    MakeBars();
    for (const auto& [value, position] : {std::pair{0.0, 0.0}, {0.5, 26.0}, {1.0, 52.0}, {0.25, 13.0}})
    {
        mV->SetValue(value);
        mH->SetValue(value);
        EXPECT_EQ(ThumbAt(*mV), position) << value;
        EXPECT_EQ(ThumbAt(*mH), position) << value;
    }
    mV->SetVisibleFraction(0.5);
    mV->UpdateThumbLength();
    EXPECT_EQ(mV->GetThumbLength(), 34);
    EXPECT_EQ(mV->GetThumb()->GetRect().height, 34);
    EXPECT_EQ(ThumbAt(*mV), 9); // 0.25 x 34, rounded
}

TEST_F(ScrollbarTest, ARangeChangeKeepsTheValueInRangeUnits)
{
    MakeBars();
    mV->SetValue(0.5);
    EXPECT_EQ(mV->SetValueRange(0, 200, 0), S_OK);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.25);
    EXPECT_EQ(ThumbAt(*mV), 13);
    EXPECT_EQ(mV->SetValueRange(0, 10, 1), E_INVALIDARG);
    EXPECT_EQ(mV->GetMaximum(), 200);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.25);
}

struct KeyRow
{
    bool Vertical;
    std::uint32_t VirtualKey;
    double Value; // after the key, from 0.5; -1 when the key is not taken
};

class ScrollbarKeys : public ScrollbarTest, public testing::WithParamInterface<KeyRow>
{
};

TEST_P(ScrollbarKeys, MoveTheValueAlongTheBarsAxis)
{
    const KeyRow& row = GetParam();
    MakeBars();
    const RCPtr<LScrollbar>& bar = row.Vertical ? mV : mH;
    const RCPtr<LScrollbar>& other = row.Vertical ? mH : mV;
    other->SetKeyMask(0);
    bar->SetValue(0.5);
    const std::int32_t result = SiblingKey(mWindow->GetRootControl(), row.VirtualKey);
    EXPECT_EQ(result, row.Value < 0 ? -1 : 0);
    EXPECT_DOUBLE_EQ(bar->GetValue(), row.Value < 0 ? 0.5 : row.Value);
}

INSTANTIATE_TEST_SUITE_P(VerticalAndHorizontal, ScrollbarKeys,
                         testing::Values(KeyRow{true, 0x26, 0.48}, KeyRow{true, 0x28, 0.52},
                                         KeyRow{true, 0x25, -1}, KeyRow{true, 0x27, -1},
                                         KeyRow{true, 0x21, 0.3}, KeyRow{true, 0x22, 0.7},
                                         KeyRow{true, 0x24, 0.0}, KeyRow{true, 0x23, 1.0},
                                         KeyRow{false, 0x26, -1}, KeyRow{false, 0x28, -1},
                                         KeyRow{false, 0x25, 0.48}, KeyRow{false, 0x27, 0.52},
                                         KeyRow{false, 0x21, -1}, KeyRow{false, 0x22, -1},
                                         KeyRow{false, 0x24, 0.0}, KeyRow{false, 0x23, 1.0},
                                         KeyRow{true, 0x0D, -1}));

TEST_F(ScrollbarTest, TheKeyMaskChoosesTheKeysAndAHiddenBarTakesNone)
{
    MakeBars();
    mH->SetKeyMask(0);
    mV->SetValue(0.5);
    EXPECT_EQ(mV->SetKeyMask(0x100), E_INVALIDARG);
    EXPECT_EQ(mV->SetKeyMask(LScrollbar::KeyUp), S_OK);
    EXPECT_EQ(SiblingKey(mWindow->GetRootControl(), 0x28), -1);
    EXPECT_EQ(SiblingKey(mWindow->GetRootControl(), 0x28, KeyCode::ModShift), -1);
    EXPECT_EQ(SiblingKey(mWindow->GetRootControl(), 0x26), 0);
    mV->SetVisible(false);
    EXPECT_EQ(SiblingKey(mWindow->GetRootControl(), 0x26), -1);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.48);
}

TEST_F(ScrollbarTest, HoldingAStepButtonStepsAtOnceThenWithTheButtonsRepeat)
{
    MakeBars();
    Record(mV, {u"NID_VALUE_CHANGE"});
    Press({18, 90}); // "inc"
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.02);
    Advance(250);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.02);
    Advance(100); // 350 ms
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.04);
    Advance(100); // 450 ms
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.06);
    Release({18, 90});
    Advance(500);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.06);
    Click({18, 5}); // "dec"
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.04);
    EXPECT_EQ(Take().size(), 4u);
}

TEST_F(ScrollbarTest, HoldingTheChannelBesideTheThumbPagesUntilTheThumbReachesThePointer)
{
    MakeBars();
    const auto channel = Get("v/channel");
    Press(OnVChannel(40));
    EXPECT_EQ(mV->GetPagedPart(), LScrollbar::TowardEnd);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.2);
    EXPECT_EQ(ThumbAt(*mV), 10);
    // Only the stretch below the thumb shows the pressed look.
    EXPECT_EQ(channel->GetLookWeight(1), 1.0f);
    EXPECT_EQ(channel->GetLookWeight(0), 1.0f);
    EdgeRect pressed;
    ASSERT_TRUE(channel->GetLook(1)->GetLookRegion().GetBounds(pressed));
    EXPECT_EQ(pressed, (EdgeRect{0, 26, 16, 68}));
    Advance(390);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.2);
    Advance(60); // 450 ms
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.4);
    Advance(200); // 650 ms: the thumb (31 .. 47) now lies under the pointer
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.6);
    Advance(1000);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.6);
    EXPECT_EQ(channel->GetLookWeight(1), 0.0f);
    Release(OnVChannel(40));
    EXPECT_EQ(mV->GetPagedPart(), LScrollbar::NoPart);
    EXPECT_EQ(mV->GetIdleRequests(), 0);
    EXPECT_EQ(channel->GetActiveLookIndex(), 0);
}

TEST_F(ScrollbarTest, PagingPausesWhileThePointerIsOffTheChannel)
{
    MakeBars();
    mV->SetValue(1.0);
    Press(OnVChannel(10));
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.8);
    Move({150, 50});
    Advance(1000);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.8);
    Move(OnVChannel(10));
    Advance(350);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.8);
    Advance(100);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.6);
    Release(OnVChannel(10));
}

TEST_F(ScrollbarTest, DraggingTheThumbSetsTheValueAndPinsItAtTheEnds)
{
    MakeBars();
    Record(mV, {u"NID_VALUE_CHANGE"});
    const PointT<std::int32_t> grab = OnVChannel(5);
    Press(grab);
    EXPECT_EQ(mV->GetThumb()->GetActiveLookIndex(), 2);
    Move({grab.x, grab.y + 26});
    EXPECT_TRUE(mV->IsDragging());
    EXPECT_EQ(ThumbAt(*mV), 26);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.5);
    Move({150, grab.y + 200});
    EXPECT_EQ(ThumbAt(*mV), 52);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 1.0);
    EXPECT_EQ(mV->GetThumb()->GetActiveLookIndex(), 2); // kept off the thumb
    Move({grab.x, grab.y - 80});
    EXPECT_EQ(ThumbAt(*mV), 0);
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.0);
    Release({grab.x, grab.y - 80});
    EXPECT_FALSE(mV->IsDragging());
    EXPECT_EQ(Take(), Strings({"v:NID_VALUE_CHANGE", "v:NID_VALUE_CHANGE", "v:NID_VALUE_CHANGE"}));
}

TEST_F(ScrollbarTest, AValueSetDuringADragWaitsForItsEnd)
{
    MakeBars();
    const PointT<std::int32_t> grab = OnVChannel(5);
    Press(grab);
    Move({grab.x, grab.y + 13});
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.25);
    EXPECT_DOUBLE_EQ(mV->SetValue(0.75), 0.25);
    EXPECT_EQ(ThumbAt(*mV), 13);
    Release({grab.x, grab.y + 13});
    EXPECT_DOUBLE_EQ(mV->GetValue(), 0.75);
    EXPECT_EQ(ThumbAt(*mV), 39);
}

TEST_F(ScrollbarTest, AThumbWithoutTravelGivesTheValueZero)
{
    MakeBars();
    for (const double fraction : {1.0, 3.0})
    {
        mV->SetValue(0.7);
        mV->SetVisibleFraction(fraction);
        mV->UpdateThumbLength();
        mV->OnThumbMoved();
        EXPECT_EQ(mV->GetValue(), 0.0) << fraction;
        EXPECT_EQ(ThumbAt(*mV), 0) << fraction;
    }
}

TEST_F(ScrollbarTest, AThumbThatLosesItsTravelDuringADragGivesTheValueZero)
{
    MakeBars();
    mV->SetValue(0.5);
    const PointT<std::int32_t> grab = OnVChannel(30);
    Press(grab);
    Move({grab.x, grab.y + 1});
    ASSERT_EQ(ThumbAt(*mV), 27);
    // The owner makes the thumb as long as the channel while it is held away from the start.
    mV->SetVisibleFraction(1.0);
    mV->UpdateThumbLength();
    ASSERT_EQ(ThumbAt(*mV), 27);
    mV->OnThumbMoved();
    EXPECT_EQ(mV->GetValue(), 0.0);
    Move({grab.x, grab.y + 20});
    EXPECT_EQ(mV->GetValue(), 0.0);
    EXPECT_EQ(ThumbAt(*mV), 0);
    Release({grab.x, grab.y + 20});
}

// The bars inside a scroll view: the view ranges them and fits the thumbs.
TEST_F(ScrollbarTest, TheScrollViewDrivesTheBarAndTheBarTheView)
{
    const std::string vBar = Control("Framework.ScrollBar", "vBar",
                                     "XPositionRel=\"1\" XPlacementAnchor=\"1\" XIsDocked=\"True\" YIsDocked=\"True\" "
                                     "XSizeAbs=\"16\" YSizeToControl=\"Parent\" YSizeRel=\"1\" YSizeAbs=\"0\"",
                                     VerticalParts(), "", "Plain");
    Make(KitSkin(Control("Test.View", "view", At(0, 0, 200, 100), vBar + Sub("content", At(0, 0, 150, 300)),
                         Param("AUTO_CLIENT_EXTENT_Y", "true"), "Plain")));
    const auto view = Get<LScrollView>("view");
    const auto bar = Get<LScrollbar>("view/vBar");
    ASSERT_TRUE(view && bar);
    EXPECT_EQ(bar->GetMaximum(), 200);
    EXPECT_EQ(bar->GetThumbLength(), 23); // 68 / 3, rounded
    view->SetScrollOffset({0, 100});
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.5);
    EXPECT_EQ(ThumbAt(*bar), 23); // 45 x 0.5, rounded away from zero
    const PointT<std::int32_t> grab = WindowPoint(*bar->GetThumb(), {8, 5});
    Drag(grab, {grab.x, grab.y + 100});
    EXPECT_DOUBLE_EQ(bar->GetValue(), 1.0);
    EXPECT_EQ(view->GetScrollOffset().y, 200);
}

} // namespace
} // namespace ZVTest
