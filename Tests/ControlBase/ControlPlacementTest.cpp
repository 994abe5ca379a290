#include "ControlBase/ControlTreeSupport.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

struct PlacementCase
{
    const char* Name;
    // Sub-controls placed before "c", then the attributes of "c".
    std::string Siblings;
    std::string Attributes;
    RectT<double> Expected;
};

class Placement : public ControlTree, public testing::WithParamInterface<PlacementCase>
{
};

// A size that refers to another control keeps the skin's default Abs unless
// the document gives one: the cases give 0.
// "top" fills the 200 x 100 client area with a look whose client is the whole control.
TEST_P(Placement, OfAChildInItsParentsClientArea)
{
    const PlacementCase& c = GetParam();
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain", c.Siblings + Sub("c", c.Attributes, "Plain"))));
    EXPECT_EQ(Find("c")->GetRect(), c.Expected);
}

const std::string kHigh = " YSizeAbs=\"10\"";

INSTANTIATE_TEST_SUITE_P(
    Rules, Placement,
    testing::Values(
        PlacementCase{"RightEdgeOnTheClientsRightEdge",
                      "",
                      "XPositionRel=\"1\" XPlacementAnchor=\"1\" XSizeAbs=\"18\"" + kHigh,
                      {182, 0, 18, 10}},
        PlacementCase{"FillsTheClientWidth",
                      "",
                      "XSizeToControl=\"Client\" XSizeRel=\"1\" XSizeAbs=\"0\"" + kHigh,
                      {0, 0, 200, 10}},
        PlacementCase{"CentredOnTheAnchorStillFills",
                      "",
                      "XPositionRel=\"0.5\" XPlacementAnchor=\"0.5\" XSizeToControl=\"Client\" "
                      "XSizeRel=\"1\" XSizeAbs=\"0\"" +
                          kHigh,
                      {0, 0, 200, 10}},
        PlacementCase{"SizedUpToASiblingOnTheFarSide",
                      Sub("inc", At(150, 0, 20, 10), "Plain"),
                      "XPositionAbs=\"10\" XSizeToControl=\"inc\" XSizeAbs=\"0\"" + kHigh,
                      {10, 0, 140, 10}},
        PlacementCase{"ASiblingBehindGivesNoWidth",
                      Sub("inc", At(5, 0, 20, 10), "Plain"),
                      "XPositionAbs=\"10\" XSizeToControl=\"inc\" XSizeAbs=\"0\"" + kHigh,
                      {10, 0, 0, 10}},
        PlacementCase{"PlacedAfterASibling",
                      Sub("inc", At(150, 0, 20, 10), "Plain"),
                      "XPositionToControl=\"inc\" XPositionRel=\"1\" XPositionAbs=\"2\" XSizeAbs=\"5\"" +
                          kHigh,
                      {172, 0, 5, 10}},
        PlacementCase{"AMissingSiblingCountsAsNothing",
                      "",
                      "XPositionToControl=\"nobody\" XPositionAbs=\"7\" XSizeAbs=\"5\"" + kHigh,
                      {7, 0, 5, 10}},
        PlacementCase{"AMaximumShrinksTowardsTheAnchor",
                      "",
                      "XPositionAbs=\"170\" XPlacementAnchor=\"1\" XSizeAbs=\"150\" XMaxSizeAbs=\"100\"" +
                          kHigh,
                      {70, 0, 100, 10}},
        PlacementCase{
            "AMaximumOfZeroNeverLimits", "", "XSizeAbs=\"150\" XMaxSizeAbs=\"0\"" + kHigh, {0, 0, 150, 10}},
        PlacementCase{"AMinimumGrowsAroundTheAnchor",
                      "",
                      "XPositionAbs=\"100\" XPlacementAnchor=\"0.5\" XSizeAbs=\"10\" XMinSizeAbs=\"30\"" +
                          kHigh,
                      {85, 0, 30, 10}},
        PlacementCase{"HalfPixelsRoundAwayFromZero",
                      "",
                      "XPositionToControl=\"Parent\" XPositionRel=\"0.0625\" YPositionToControl=\"Parent\" "
                      "YPositionRel=\"-0.125\" XSizeAbs=\"5\" YSizeAbs=\"5\"",
                      {13, -13, 5, 5}},
        PlacementCase{"EdgesAreRoundedNotTheSize",
                      "",
                      "XPositionAbs=\"10\" XPlacementAnchor=\"0.5\" XSizeAbs=\"15\"" + kHigh,
                      {3, 0, 15, 10}},
        PlacementCase{"TheYAxisFollowsTheSameRules",
                      "",
                      "YPositionRel=\"1\" YPlacementAnchor=\"1\" YSizeAbs=\"30\" XSizeAbs=\"5\"",
                      {0, 70, 5, 30}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.Name; });

TEST_F(ControlTree, TheParentFrameIncludesTheParentsBorder)
{
    Make(TreeSkin(
        Sub("top", At(10, 5, 100, 50), "Framed",
            Sub("c",
                "XPositionToControl=\"Parent\" XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" "
                "YPositionToControl=\"Parent\" YSizeToControl=\"Client\" YSizeRel=\"1\" YSizeAbs=\"0\"",
                "Plain"))));
    EXPECT_EQ(Find("c")->GetRect(), (RectT<double>{-2, -3, 100, 47}));
}

TEST_F(ControlTree, ADockedChildKeepsItsPlaceWhileTheParentScrolls)
{
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                      Sub("docked", At(0, 10, 20, 10) + " YIsDocked=\"True\"", "Plain") +
                          Sub("moving", At(0, 10, 20, 10), "Plain"))));
    mTop->SetScrollOffset({0, 30});
    Find("docked")->UpdatePlacement();
    Find("moving")->UpdatePlacement();
    EXPECT_EQ(Find("docked")->GetRect().y - mTop->GetScrollOffset().y, 10);
    EXPECT_EQ(Find("moving")->GetRect().y, 10);
}

TEST_F(ControlTree, ATopLevelControlCentresOnTheWorkAreaFromTheScreensEdge)
{
    mRootWindow->mClientOrigin = {100, 50};
    Make(TreeSkin(Sub("top",
                      "XPositionToControl=\"Parent\" XPositionRel=\"0.5\" XPlacementAnchor=\"0.5\" "
                      "XSizeAbs=\"100\" YSizeToControl=\"Client\" YSizeRel=\"1\" YSizeAbs=\"0\"",
                      "Plain")));
    EXPECT_EQ(mTop->GetRect(), (RectT<double>{(1920 / 2 - 50) - 100, 0, 100, 100}));
}

TEST_F(ControlTree, PlacementNeedsALayoutAndATopLevelControlItsRootWindow)
{
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain")));
    mTop->SetRootWindow(nullptr);
    EXPECT_EQ(mTop->UpdatePlacement(), E_FAIL);
    const RCPtr<LControl> bare = MakeRC<TraceControl>(nullptr, String(u"bare"));
    EXPECT_EQ(bare->UpdatePlacement(), E_FAIL);
    RectT<double> rect;
    EXPECT_EQ(ComputeControlRect(nullptr, mTop, {}, {}, {}, rect), E_INVALIDARG);
    EXPECT_EQ(ComputeControlRect(nullptr, nullptr, {0, 0, 10, 10}, {}, {}, rect), E_INVALIDARG);
    EXPECT_EQ(ComputeControlRect(nullptr, nullptr, {}, {}, {}, rect), S_OK);
}

TEST_F(ControlTree, AnExpandingLabelGrowsByTheMissingTextWidthUpToItsMaximumWhereItWraps)
{
    Make(TreeSkin(
        Sub("top", At(0, 0, 200, 100), "Plain",
            Sub("grow", "TextOverflowXType=\"Expand\"" + kHigh + " XSizeAbs=\"40\"", "Text") +
                Sub("capped", "TextOverflowXType=\"Expand\"" + kHigh + " XSizeAbs=\"40\" XMaxSizeAbs=\"60\"",
                    "Text"))));
    const String text(u"abcdefghij");
    Find("grow")->SetText(text);
    Find("capped")->SetText(text);
    // 10 characters of 7 pixels in a text box 4 pixels narrower than the control.
    EXPECT_EQ(Find("grow")->GetRect().width, 74);
    EXPECT_FALSE(Find("grow")->GetLook(0)->GetText()->GetWordWrap());
    EXPECT_EQ(Find("capped")->GetRect().width, 60);
    EXPECT_TRUE(Find("capped")->GetLook(0)->GetText()->GetWordWrap());
}

TEST_F(ControlTree, AGrowingHeightMeasuresTheTextAtTheTextBoxWidthWhereTheLookWraps)
{
    Make(TreeSkin(Sub(
        "top", At(0, 0, 200, 100), "Plain",
        Sub("tall", "TextOverflowXType=\"Wrap\" TextOverflowYType=\"Expand\"" + kHigh + " XSizeAbs=\"50\"",
            "Text"))));
    // 49 pixels fit the control's 50 but not the text box's 46: two lines of 15, and the 2-pixel border.
    Find("tall")->SetText(String(u"aaaa bb"));
    EXPECT_EQ(Find("tall")->GetRect().height, 32);
    EXPECT_EQ(Find("tall")->GetLook(0)->GetText()->GetLineCount(), 2u);
}

TEST_F(ControlTree, LimitsNamingTheChildrenFitTheControlToTheirExtent)
{
    const std::string children = Sub("k1", At(0, 0, 30, 10), "Plain") + Sub("k2", At(40, 0, 20, 10), "Plain");
    Make(TreeSkin(
        Sub("top", At(0, 0, 200, 100), "Plain",
            Sub("grows", At(10, 10, 5, 5) + " XMinSizeToControl=\"Children\" XMinSizeRel=\"1\"", "Plain",
                children) +
                Sub("shrinks", At(10, 30, 100, 5) + " XMaxSizeToControl=\"Children\" XMaxSizeRel=\"1\"",
                    "Plain", children) +
                Sub("named", At(10, 50, 5, 5) + " XMinSizeToControl=\"k2\" XMinSizeRel=\"1\"", "Plain",
                    children))));
    EXPECT_EQ(Find("grows")->GetRect(), (RectT<double>{10, 10, 60, 5}));
    EXPECT_EQ(Find("shrinks")->GetRect(), (RectT<double>{10, 30, 60, 5}));
    EXPECT_EQ(Find("named")->GetRect(), (RectT<double>{10, 50, 60, 5}));
}

TEST_F(ControlTree, TheMinimumSizeIsWhatTheLimitsGiveAControlAskingForNothing)
{
    Make(TreeSkin(Sub(
        "top", At(0, 0, 200, 100), "Plain",
        Sub("c", At(0, 0, 80, 10) + " XMinSizeAbs=\"30\" YMinSizeAbs=\"4\" XMaxSizeAbs=\"120\"", "Plain"))));
    SizeT<double> size;
    EXPECT_EQ(Find("c")->GetMinimumSize(size), (SizeT<double>{30, 4}));
    EXPECT_EQ(Find("c")->GetRect(), (RectT<double>{0, 0, 80, 10}));
    EXPECT_EQ(Find("c")->GetMaximumSize(size), (SizeT<double>{120, 0}));
}

} // namespace
