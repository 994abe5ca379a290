// Value scaling, geometry queries, text, scrolling and invalidation of LControl.

#include "ControlBase/ControlTestSupport.h"
#include "ControlBase/ControlTreeSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace ZVTest;

struct ScalingCase
{
    double Minimum;
    double Maximum;
    std::int32_t Kind;
    double Normalized;
    double Value;
};

class ValueScaling : public testing::TestWithParam<ScalingCase>
{
};

TEST_P(ValueScaling, MapsBothWays)
{
    const ScalingCase& c = GetParam();
    const auto control = MakeChild(nullptr, u"c");
    ASSERT_EQ(control->SetValueRange(c.Minimum, c.Maximum, c.Kind), S_OK);
    EXPECT_NEAR(control->NormalizedToValue(c.Normalized), c.Value, 1e-9);
    EXPECT_NEAR(control->ValueToNormalized(c.Value), c.Normalized, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, ValueScaling,
                         testing::Values(ScalingCase{1, 100, 1, 0.5, 10}, ScalingCase{1, 100, 0, 0.5, 50.5},
                                         ScalingCase{1, 100, 1, 0, 1}, ScalingCase{1, 100, 1, 1, 100},
                                         ScalingCase{100, 0, 0, 0.25, 75}, ScalingCase{2, 8, 1, 0.5, 4}));

TEST(ValueScalingLimits, ValuesOutsideTheRangeClampAndAnEmptyRangeGivesZero)
{
    const auto control = MakeChild(nullptr, u"c");
    control->SetValueRange(1, 100, 1);
    EXPECT_EQ(control->ValueToNormalized(0.5), 0.0);
    EXPECT_EQ(control->ValueToNormalized(1000), 1.0);
    control->SetValueRange(100, 0, 0);
    EXPECT_EQ(control->ValueToNormalized(-5), 1.0);
    control->SetValueRange(5, 5, 0);
    EXPECT_EQ(control->ValueToNormalized(5), 0.0);
    EXPECT_EQ(control->ValueToNormalized(7), 0.0);
}

// A top-level control of 200 x 100 in a test window of 200 x 100, with a
// clipped child "panel" at (50, 20) of 100 x 50.
class Invalidation : public testing::Test
{
protected:
    void SetUp() override
    {
        mTop->SetRectangle({0, 0, 200, 100});
        PlaceAt(*mPanel, {50, 20, 100, 50});
        ASSERT_EQ(mTop->SetRootWindow(mWindow), S_OK);
        TakeDirty();
    }
    // The top-level control holds its window: detach it, or the pair keeps itself alive.
    void TearDown() override { mTop->SetRootWindow(nullptr); }

    // The dirty region's rectangles, as "x,y,w,h" each.
    std::vector<std::string> TakeDirty()
    {
        RectRegion region;
        mWindow->TakeInvalidRegion(region);
        ArrayBuffer<RectT<std::int32_t>> rects;
        region.Enumerate(rects);
        std::vector<std::string> texts;
        for (std::uint32_t i = 0; i < rects.GetCount(); ++i)
        {
            const RectT<std::int32_t>& r = rects.GetDataConst()[i];
            texts.push_back(std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                            std::to_string(r.height));
        }
        return texts;
    }

    // The dirty region's bounds as "left,top,right,bottom".
    std::string DirtyBounds()
    {
        RectRegion region;
        mWindow->TakeInvalidRegion(region);
        EdgeRect bounds{};
        region.GetBounds(bounds);
        return std::to_string(bounds.left) + "," + std::to_string(bounds.top) + "," + std::to_string(bounds.right) +
               "," + std::to_string(bounds.bottom);
    }

    const RCPtr<TestRootWindow> mWindow = MakeRC<TestRootWindow>();
    const RCPtr<ProbeControl> mTop = MakeChild(nullptr, u"top");
    const RCPtr<ProbeControl> mPanel = MakeChild(mTop, u"panel");
    using Strings = std::vector<std::string>;
};

TEST_F(Invalidation, AClippedChildIsCutToItsParent)
{
    const auto child = MakeChild(mPanel, u"child");
    child->SetRectangle({80, 40, 40, 40});
    TakeDirty();
    EXPECT_EQ(child->Invalidate({0, 0, 40, 40}, true), S_OK);
    EXPECT_EQ(TakeDirty(), (Strings{"130,60,20,10"}));
    // Wholly outside the parent: nothing reaches the window.
    child->SetRectangle({120, 60, 10, 10});
    TakeDirty();
    EXPECT_EQ(child->Invalidate({0, 0, 10, 10}, true), S_FALSE);
    EXPECT_TRUE(TakeDirty().empty());
}

TEST_F(Invalidation, AnUnclippedChildReachesTheWindowOutsideItsParent)
{
    const auto floating = MakeChild(mPanel, u"floating", {.ClipToParent = false});
    floating->SetRectangle({80, 40, 40, 40});
    TakeDirty();
    EXPECT_EQ(floating->Invalidate({0, 0, 40, 40}, true), S_OK);
    EXPECT_EQ(TakeDirty(), (Strings{"130,60,40,40"}));
}

TEST_F(Invalidation, HiddenOrEmptyControlsInvalidateNothing)
{
    const auto child = MakeChild(mPanel, u"child");
    child->SetRectangle({0, 0, 10, 10});
    child->SetVisible(false);
    TakeDirty();
    EXPECT_EQ(child->Invalidate({0, 0, 10, 10}, true), S_FALSE);
    const auto empty = MakeChild(mPanel, u"empty");
    empty->SetRectangle({0, 0, 0, 10});
    EXPECT_EQ(empty->Invalidate({0, 0, 10, 10}, true), S_FALSE);
    EXPECT_TRUE(TakeDirty().empty());
}

TEST_F(Invalidation, TheParentsScrollOffsetMovesTheArea)
{
    const auto child = MakeChild(mPanel, u"child");
    child->SetRectangle({30, 10, 10, 10});
    mPanel->SetScrollOffset({20, 5});
    TakeDirty();
    child->Invalidate({0, 0, 10, 10}, true);
    EXPECT_EQ(TakeDirty(), (Strings{"60,25,10,10"}));
    EXPECT_EQ(child->GetPositionInParent(), (PointT<double>{10, 5}));
}

TEST_F(Invalidation, ScrollingRoundsNotifiesOnceAndRepaints)
{
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(mPanel, {u"NID_SCROLL_OFFSET_CHANGE"});
    EXPECT_EQ(mPanel->SetScrollOffset({10.5, -2.5}), (PointT<double>{11, -3}));
    EXPECT_EQ(TakeDirty(), (Strings{"50,20,100,50"}));
    EXPECT_EQ(mPanel->SetScrollOffset({11.4, -3.4}), (PointT<double>{11, -3}));
    EXPECT_TRUE(TakeDirty().empty());
    EXPECT_EQ(recorder->Names(), (Strings{"panel:NID_SCROLL_OFFSET_CHANGE"}));
}

TEST_F(Invalidation, ScrollingRepaintsOverlaysAtTheirOldPlaces)
{
    const auto floating = MakeChild(mPanel, u"floating", {.ClipToParent = false});
    floating->SetRectangle({90, 0, 30, 10});
    TakeDirty();
    mPanel->SetScrollOffset({0, 20});
    // The overlay stood at (140, 20) and reached out of the panel to x = 170.
    EXPECT_EQ(DirtyBounds(), "50,20,170,70");
}

TEST_F(Invalidation, DockedChildrenArePlacedAgainWhenTheParentScrolls)
{
    const auto docked = MakeChild(mPanel, u"docked", {.XIsDocked = true});
    const auto loose = MakeChild(mPanel, u"loose");
    PlaceAt(*docked, {1, 2, 3, 4});
    PlaceAt(*loose, {1, 2, 3, 4});
    mPanel->SetScrollOffset({7, 9});
    EXPECT_NE(docked->GetRect(), (RectT<double>{1, 2, 3, 4}));
    EXPECT_EQ(loose->GetRect(), (RectT<double>{1, 2, 3, 4}));
}

TEST_F(Invalidation, TheSameTextChangesNothingAndANewOneRepaints)
{
    EXPECT_EQ(mPanel->SetText(u"Hello"), S_OK);
    EXPECT_EQ(TakeDirty(), (Strings{"50,20,100,50"}));
    EXPECT_EQ(mPanel->SetText(u"Hello"), S_FALSE);
    EXPECT_TRUE(TakeDirty().empty());
    EXPECT_EQ(mPanel->GetText(), String(u"Hello"));
}

TEST(ControlGeometry, ClientAndVisibleContentRectanglesFollowTheScrollOffset)
{
    const auto control = MakeChild(nullptr, u"c");
    control->SetRectangle({5, 6, 70, 30});
    control->SetScrollOffset({3, 4});
    RectT<double> rect;
    EXPECT_EQ(control->GetClientRect(rect), (RectT<double>{0, 0, 70, 30}));
    EXPECT_EQ(control->GetVisibleContentRect(rect), (RectT<double>{3, 4, 70, 30}));
    EXPECT_EQ(control->GetPositionInParent(), (PointT<double>{5, 6}));
    EXPECT_FALSE(control->IsTextClipped());
}

TEST(ControlGeometry, HitTestTakesPointsRelativeToTheRoundedCorner)
{
    const auto control = MakeChild(nullptr, u"c");
    control->SetRectangle({10.5, 20, 30, 10});
    EXPECT_TRUE(control->HitTest({0, 0}));
    EXPECT_TRUE(control->HitTest({29, 9}));
    EXPECT_FALSE(control->HitTest({30, 0}));
    EXPECT_FALSE(control->HitTest({0, 10}));
    EXPECT_FALSE(control->HitTest({-1, 0}));
}

TEST(ControlNotifications, SendNotificationToHandsItOverAtOnce)
{
    const auto recorder = MakeRC<Recorder>();
    LControl::SendNotificationTo(recorder, u"NID_SOMETHING", nullptr);
    LControl::SendNotificationTo(nullptr, u"NID_SOMETHING", nullptr);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"(none):NID_SOMETHING"}));
}

} // namespace
