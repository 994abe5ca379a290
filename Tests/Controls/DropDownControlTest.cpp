#include "ZVFramework/Controls/DropDownControl.h"
#include "Support/Controls/ControlTestKit.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

std::string Point(const PointT<std::int32_t>& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// The dropped part: a plain opaque control that records the left releases and
// clicks it receives, in its own coordinates.
class PartControl final : public LControl
{
public:
    using LControl::LControl;

    bool IsTransparentAt(const PointT<std::int32_t>&) override { return false; }
    void OnLeftButtonUp(const RCPtr<LMouseButtonParam>& param) override
    {
        mLog.push_back("up " + Point(param->GetPoint()));
    }
    void LeftClicked(const RCPtr<LMouseButtonParam>& param) override
    {
        mLog.push_back("click " + Point(param->GetPoint()));
    }

    std::vector<std::string> mLog;
};

// A drop-down whose part is its child "part": opening places the part by the
// room in the window, shows it and hands it a held press; closing hides it.
// Its key hook is the list keys. It logs every open and close request.
class TestDropDown final : public LDropDownControl
{
public:
    using LDropDownControl::LDropDownControl;

    bool IsDropDownOpen() override { return Part() && Part()->IsVisible(false); }
    ZVRESULT SetDropDownOpen(bool open) override
    {
        mLog.push_back(open ? "open" : "close");
        const RCPtr<LControl> part = Part();
        if (!part)
            return E_FAIL;
        if (open)
            mPlacement = PlaceDropDownPart(*part, mNeeded);
        part->SetVisible(open);
        if (open)
            HandPressTo(*part);
        return S_OK;
    }
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override { return HandleDropDownKey(param); }

    RCPtr<LControl> Part() const { return FindChild(String(u"part")); }
    // The lowest item of the shown text among the texts.
    std::int32_t FindShown(const std::vector<String>& texts) const
    {
        return FindShownItem(static_cast<std::int32_t>(texts.size()),
                             [&](std::int32_t i) { return texts[i]; });
    }

    double mNeeded = 40;
    DropDownPlacement mPlacement;
    std::vector<std::string> mLog;
};

// A window of 200 x 100 whose top holds the drop-down "dd" at 20,30 (80 x 20,
// its client inset by 2, 3 by the "Framed" look) and the plain "other" at
// 150,70. The part hangs below "dd" as wide as it, 80 high, hidden.
class DropDown : public ControlKit
{
protected:
    void SetUp() override
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.DropDown"),
                                                &CreateControlInstance<TestDropDown>);
        mFactory->RegisterControlCreateFunction(String(u"Test.Part"), &CreateControlInstance<PartControl>);
        const std::string part = Control("Test.Part", "part",
                                         "XPositionToControl=\"Parent\" XPositionAbs=\"0\" "
                                         "YPositionToControl=\"Parent\" YPositionRel=\"1\" "
                                         "XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" "
                                         "YSizeAbs=\"80\" ClipToParent=\"False\" IsVisible=\"False\"",
                                         "", "", "Plain");
        Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                          Control("Test.DropDown", "dd", At(20, 30, 80, 20), part,
                                  Param("NOT_FOCUSABLE", "false"), "Framed") +
                              Sub("other", At(150, 70, 40, 20), "Plain"))));
        mDropDown = Get<TestDropDown>("dd");
        ASSERT_NE(mDropDown, nullptr);
        mPart = Get<PartControl>("dd/part");
        ASSERT_NE(mPart, nullptr);
    }

    std::vector<std::string> TakeLog() { return std::exchange(mDropDown->mLog, {}); }
    // The part's rectangle in the window.
    RectT<double> PartRect() const
    {
        const PointT<std::int32_t> corner = WindowPoint(*mPart);
        return {static_cast<double>(corner.x), static_cast<double>(corner.y), mPart->GetRect().width,
                mPart->GetRect().height};
    }
    void SetClientSize(std::int32_t width, std::int32_t height) { mServices.Client = {0, 0, width, height}; }

    RCPtr<TestDropDown> mDropDown;
    RCPtr<PartControl> mPart;
};

TEST_F(DropDown, ALeftPressOpensThePart)
{
    EXPECT_FALSE(mDropDown->IsDropDownOpen());
    Press({30, 35});
    EXPECT_EQ(TakeLog(), Strings{"open"});
    EXPECT_TRUE(mDropDown->IsDropDownOpen());
}

// The press on the open control moves the focus onto it, which closes the
// part; the same press does not reopen it, the next one does.
TEST_F(DropDown, ThePressThatClosesThePartDoesNotReopenIt)
{
    Click({30, 35});
    ASSERT_TRUE(mDropDown->IsDropDownOpen());
    TakeLog();
    Click({30, 35});
    EXPECT_EQ(TakeLog(), Strings{"close"});
    EXPECT_FALSE(mDropDown->IsDropDownOpen());
    Click({30, 35});
    EXPECT_EQ(TakeLog(), Strings{"open"});
}

TEST_F(DropDown, RightAndMiddlePressesNeverOpenButAreConsumedAfterAFocusClose)
{
    for (const std::int32_t button : {2, 4})
    {
        Press({30, 35}, button);
        Release({30, 35}, button);
        EXPECT_EQ(TakeLog(), Strings{}) << button;
    }
    Click({30, 35});
    TakeLog();
    // The right press closes the part by the focus and marks the press consumed,
    // so the next left press opens nothing and clears the mark.
    Press({30, 35}, 4);
    Release({30, 35}, 4);
    EXPECT_EQ(TakeLog(), Strings{"close"});
    Click({30, 35});
    EXPECT_EQ(TakeLog(), Strings{});
    Click({30, 35});
    EXPECT_EQ(TakeLog(), Strings{"open"});
}

TEST_F(DropDown, SetFocusWhileClosedLeavesItClosed)
{
    mDropDown->SetFocus(true);
    EXPECT_EQ(TakeLog(), Strings{});
    Click({30, 35});
    EXPECT_EQ(TakeLog(), Strings{"open"});
}

TEST_F(DropDown, LosingTheFocusClosesThePart)
{
    Click({30, 35});
    TakeLog();
    static_cast<UITarget&>(*mDropDown).KillFocus();
    EXPECT_EQ(TakeLog(), Strings{"close"});
    EXPECT_FALSE(mDropDown->IsDropDownOpen());
    Click({30, 35});
    EXPECT_EQ(TakeLog(), Strings{"open"}) << "a focus loss leaves no press consumed";
}

TEST_F(DropDown, HoldingAndMovingOpensOnce)
{
    Press({30, 35});
    Move({35, 38});
    Move({40, 60});
    EXPECT_EQ(TakeLog(), Strings{"open"});
}

// Press on the control, drag onto the part, release there: the part gets the
// release and the click at the item's point, in its own coordinates.
TEST_F(DropDown, PressDragReleaseChoosesOnThePartInOneGesture)
{
    Press({30, 35});
    EXPECT_EQ(mWindow->GetCaptureControl(), RCPtr<LControl>(mPart));
    // The press point, handed over in the part's coordinates: the part's
    // corner is at 20,50 in the window (in the control's client, inset by 2,3,
    // it sits at -2,17).
    EXPECT_EQ(PartRect(), (RectT<double>{20, 50, 80, 40}));
    EXPECT_EQ(mPart->GetPressPoint().x - mPart->GetRect().x, 30 - 20);
    EXPECT_EQ(mPart->GetPressPoint().y - mPart->GetRect().y, 35 - 50);
    Move({30, 60});
    Move({35, 70});
    Release({35, 70});
    const std::string item = Point({35 - 20, 70 - 50});
    EXPECT_EQ(mPart->mLog, (Strings{"up " + item, "click " + item}));
    EXPECT_EQ(mWindow->GetCaptureControl(), nullptr);
}

TEST_F(DropDown, OpenedByAKeyThePartTakesNoPress)
{
    EXPECT_EQ(mDropDown->OnKeyHook(LKeyParam::Create(KeyCode(0x28u, true, false, 0), true)), 0);
    EXPECT_TRUE(mDropDown->IsDropDownOpen());
    EXPECT_EQ(mWindow->GetCaptureControl(), nullptr);
}

// Down and Enter open a closed part, Escape closes an open one; every other
// key, and these keys in the other state or with a modifier, pass on.
TEST_F(DropDown, DownAndEnterOpenEscapeCloses)
{
    struct Case
    {
        std::uint32_t Key;
        std::int32_t Modifiers;
        bool OpenBefore;
        std::int32_t Result;
        bool OpenAfter;
    };
    const std::int32_t ctrl = KeyCode::ModCtrl;
    const Case cases[] = {
        {0x28, 0, false, 0, true},  {0x0d, 0, false, 0, true},     {0x1b, 0, true, 0, false},
        {0x1b, 0, false, 1, false}, {0x28, 0, true, 1, true},      {0x0d, 0, true, 1, true},
        {0x26, 0, false, 1, false}, {0x28, ctrl, false, 1, false}, {0x1b, ctrl, true, 1, true},
    };
    for (const Case& c : cases)
    {
        if (c.OpenBefore != mDropDown->IsDropDownOpen())
            mDropDown->SetDropDownOpen(c.OpenBefore);
        const auto key = LKeyParam::Create(KeyCode(c.Key, true, false, c.Modifiers), true);
        EXPECT_EQ(mDropDown->OnKeyHook(key), c.Result) << c.Key << " " << c.Modifiers;
        EXPECT_EQ(mDropDown->IsDropDownOpen(), c.OpenAfter) << c.Key << " " << c.Modifiers;
    }
}

// The part below the control when there is room, else above with its bottom on
// the control's top; the window's client height varies. The control spans
// 30..50; 5 pixels stay free at the window's edges.
TEST_F(DropDown, OpensBelowOrAboveByTheRoomInTheWindow)
{
    struct Case
    {
        std::int32_t WindowHeight;
        double Needed;
        RectT<double> Part;
        double Maximum;
    };
    const Case cases[] = {
        {100, 40, {20, 50, 80, 40}, 0},  // 45 free below
        {100, 60, {20, 50, 80, 45}, 45}, // clamped below: 45 below, 25 above
        {70, 40, {20, 5, 80, 25}, 25},   // 15 below, 25 above: above, clamped
        {70, 20, {20, 10, 80, 20}, 0},   // 15 below, 25 above: above, where the rows fit
        {80, 20, {20, 50, 80, 20}, 0},   // 25 below: the rows fit
    };
    for (const Case& c : cases)
    {
        SetClientSize(200, c.WindowHeight);
        mDropDown->mNeeded = c.Needed;
        mDropDown->SetDropDownOpen(true);
        EXPECT_EQ(PartRect(), c.Part) << c.WindowHeight << " " << c.Needed;
        EXPECT_EQ(mPart->GetLayoutDescriptor()->YMaxSize.Abs, c.Maximum) << c.WindowHeight << " " << c.Needed;
        mDropDown->SetDropDownOpen(false);
    }
}

TEST(DropDownPlacement, ChoosesTheSideTheRowsAndTheSkinsMaximumAllow)
{
    struct Case
    {
        DropDownRoom Room;
        DropDownPlacement Expected;
    };
    // Room: top, height, window height, needed, skin maximum, current maximum.
    const Case cases[] = {
        // 16 rows of 18 pixels, 200 free below and 100 above: below (more room), clamped.
        {{105, 25, 335, 288, 0, 0}, {true, 200, 200, 200}},
        // Near the bottom: less room below than the rows need and than above.
        {{300, 25, 340, 100, 0, 0}, {false, 295, 0, 100}},
        // The rows fit below even though there is more room above.
        {{300, 25, 450, 100, 0, 0}, {true, 120, 0, 100}},
        // The skin's maximum fits only above: above, limited by it.
        {{300, 25, 450, 300, 150, 150}, {false, 295, 150, 295}},
        // The skin's maximum fits below.
        {{10, 25, 450, 300, 150, 150}, {true, 410, 150, 300}},
        // A skin maximum without a current one: the general rule.
        {{300, 25, 450, 100, 150, 0}, {true, 120, 120, 100}},
        // A skin maximum that fits on neither side: the general rule.
        {{100, 25, 250, 300, 200, 200}, {true, 120, 120, 120}},
        // A window too small for either side: no negative room.
        {{0, 25, 20, 40, 0, 0}, {false, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const DropDownPlacement placement = ChooseDropDownPlacement(c.Room);
        const std::string label = std::to_string(c.Room.Top) + " " + std::to_string(c.Room.WindowHeight);
        EXPECT_EQ(placement.Below, c.Expected.Below) << label;
        EXPECT_EQ(placement.Available, c.Expected.Available) << label;
        EXPECT_EQ(placement.MaximumHeight, c.Expected.MaximumHeight) << label;
        EXPECT_EQ(placement.Height, c.Expected.Height) << label;
    }
}

TEST_F(DropDown, TheShownItemIsTheLowestExactMatch)
{
    mDropDown->SetText(u"Two");
    EXPECT_EQ(mDropDown->FindShown({u"One", u"Two", u"Three", u"Two"}), 1);
    EXPECT_EQ(mDropDown->FindShown({u"One", u"two"}), -1) << "case matters";
    EXPECT_EQ(mDropDown->FindShown({}), -1);
}

} // namespace
