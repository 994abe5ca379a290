#include "ZVFramework/Controls/ToolTip.h"
#include "Support/Controls/ControlTestKit.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

// A window of 200 x 100 with the labels "a" at 10,10 and "b" at 100,10 (60 x
// 20 each) and "plain" at 10,60, and the skin's tooltip, which grows to its
// text. The test renderer measures 7 pixels a character; a label's text area
// is 56 wide, so a label whose text is longer shows it as its tooltip.
class ToolTip : public ControlKit
{
protected:
    void SetUp() override
    {
        // Tooltips share the time the last one disappeared: every test starts far past the last.
        static std::uint32_t start = 0;
        start += 1000000;
        SetClock(start);
        const auto label = [](const char* name, int x, int y)
        { return Control("Framework.Label", name, At(x, y, 60, 20), "", "", "Text"); };
        Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                          label("a", 10, 10) + label("b", 100, 10) + label("plain", 10, 60)) +
                      Control("Framework.ToolTip", "toolTip",
                              At(0, 0, 0, 0) + " TextOverflowXType=\"Expand\" TextOverflowYType=\"Expand\" "
                                               "Z_Order=\"9999\" ClipToParent=\"False\" TabStop=\"-1\"",
                              "", "", "Text")));
        Find("a")->SetText(u"First tip text");
        Find("b")->SetText(u"Second tip text");
        Find("plain")->SetText(u"Fits");
    }

    RCPtr<LToolTip> Tip(const char* owner) const { return Get<LToolTip>(std::string(owner) + "/toolTip"); }
    // The tooltip's rectangle in the window.
    RectT<double> WindowRect(const LControl& tip) const
    {
        const PointT<std::int32_t> corner = WindowPoint(tip);
        return {static_cast<double>(corner.x), static_cast<double>(corner.y), tip.GetRect().width,
                tip.GetRect().height};
    }
    void SetClientSize(std::int32_t width, std::int32_t height) { mServices.Client = {0, 0, width, height}; }
    // Shows a's tooltip: the pointer rests on it past the delay.
    RCPtr<LToolTip> ShowFirst()
    {
        Move({20, 15});
        Advance(LToolTip::kShowDelay + 1);
        return Tip("a");
    }
};

TEST_F(ToolTip, AppearsOnlyAfterThePointerRestedMoreThanTheDelay)
{
    Move({20, 15});
    const RCPtr<LToolTip> tip = Tip("a");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Narrow(tip->GetText()), "First tip text");
    EXPECT_EQ(tip->GetState(), LToolTip::Waiting);
    Advance(LToolTip::kShowDelay);
    EXPECT_FALSE(tip->IsVisible(false));
    Advance(1);
    EXPECT_EQ(tip->GetState(), LToolTip::Shown);
    EXPECT_TRUE(tip->IsVisible(true));
    EXPECT_FALSE(tip->CanTakeFocus());
}

TEST_F(ToolTip, HidesByItselfAfterTheShowTimeAndItsOwnerClosesIt)
{
    const RCPtr<LToolTip> tip = ShowFirst();
    Advance(LToolTip::kShowTime);
    EXPECT_EQ(tip->GetState(), LToolTip::Shown);
    Advance(1);
    EXPECT_EQ(tip->GetState(), LToolTip::Hidden);
    EXPECT_FALSE(tip->IsVisible(false));
    Idle();
    EXPECT_EQ(Tip("a"), nullptr);
    EXPECT_EQ(tip->GetParent(), nullptr);
    EXPECT_EQ(tip->GetIdleRequests(), 0);
}

// The next tooltip skips the delay only within 50 ms of a visible one's disappearance.
TEST_F(ToolTip, FollowsAVisibleTooltipAtOnceOnlyWithinTheFollowTime)
{
    for (const std::uint32_t pause : {0u, LToolTip::kFollowTime - 1, LToolTip::kFollowTime})
    {
        ShowFirst();
        Move({190, 90});
        AdvanceClock(pause);
        Move({110, 15});
        const bool atOnce = pause < LToolTip::kFollowTime;
        EXPECT_EQ(Tip("b")->GetState(), atOnce ? LToolTip::Shown : LToolTip::Waiting) << pause;
        EXPECT_EQ(Tip("b")->IsVisible(false), atOnce) << pause;
        Move({190, 90});
        Advance(LToolTip::kShowTime * 2);
    }
}

TEST_F(ToolTip, ATooltipHiddenWhileWaitingDoesNotShortenTheNextOnesDelay)
{
    Move({20, 15});
    Advance(100);
    Move({110, 15});
    EXPECT_EQ(Tip("b")->GetState(), LToolTip::Waiting);
}

TEST_F(ToolTip, AnOwnerWithoutTooltipTextGetsNone)
{
    Move({20, 65});
    Advance(LToolTip::kShowDelay + 1);
    EXPECT_EQ(Find("plain")->GetChildren().GetCount(), 0u);
}

TEST_F(ToolTip, AKeyHidesTheTooltip)
{
    const RCPtr<LToolTip> tip = ShowFirst();
    mWindow->RouteKey(LKeyParam::Create(KeyCode(0x41u, true, false, 0), true));
    EXPECT_EQ(tip->GetState(), LToolTip::Hidden);
    EXPECT_FALSE(tip->IsVisible(false));
}

// The tooltip sits 20 pixels below the pointer, at the pointer horizontally,
// moved left or up to stay inside the window, never above its top. The pointer
// rests on "a" at 20,15; the window's client size varies.
TEST_F(ToolTip, IsPlacedBelowThePointerInsideTheWindow)
{
    const PointT<std::int32_t> pointer{20, 15};
    for (const auto& [width, height] : {std::pair{200, 100}, {60, 100}, {200, 40}, {60, 40}, {200, 10}})
    {
        SetClientSize(width, height);
        Move(pointer);
        Advance(LToolTip::kShowDelay + 1);
        const RCPtr<LToolTip> tip = Tip("a");
        ASSERT_NE(tip, nullptr);
        const RectT<double> rect = WindowRect(*tip);
        ASSERT_GT(rect.width, 0);
        ASSERT_GT(rect.height, 0);
        const double right = pointer.x + rect.width;
        const double bottom = pointer.y + LToolTip::kPointerGap + rect.height;
        EXPECT_EQ(rect.x, right > width ? width - rect.width : pointer.x) << width;
        EXPECT_EQ(rect.y, bottom > height ? std::max(height - rect.height, 0.0) : bottom - rect.height)
            << height;
        Move({190, 90});
        Advance(LToolTip::kShowTime * 2);
    }
}

TEST_F(ToolTip, IsNeverWiderThanTheWindowLessTheMargin)
{
    SetClientSize(120, 100);
    Find("a")->SetText(u"A tooltip text much longer than the narrow window");
    Move({20, 15});
    Advance(LToolTip::kShowDelay + 1);
    const RectT<double> rect = WindowRect(*Tip("a"));
    EXPECT_EQ(rect.width, 120 - LToolTip::kWidthMargin);
    EXPECT_EQ(rect.x, LToolTip::kWidthMargin) << "moved left to stay inside";
}

// A child hidden again before its deferred close ran is queued, and closed, once.
class CloseCounter final : public LControl
{
public:
    using LControl::LControl;
    ZVRESULT Close() override
    {
        ++mCloses;
        return LControl::Close();
    }
    int mCloses = 0;
};

TEST_F(ToolTip, AChildHiddenTwiceBeforeItsCloseIsClosedOnce)
{
    const RCPtr<LControl> owner = Find("a");
    const auto child = MakeRC<CloseCounter>(owner, String(u"child"));
    EXPECT_EQ(owner->CloseChildDeferred(child), S_OK);
    EXPECT_EQ(owner->CloseChildDeferred(child), S_OK);
    owner->ClosePendingChildren();
    EXPECT_EQ(child->mCloses, 1);
    EXPECT_EQ(owner->GetIdleRequests(), 0);
}

TEST_F(ToolTip, AShownTooltipHiddenTwiceIsGoneAfterOneIdlePass)
{
    const RCPtr<LToolTip> tip = ShowFirst();
    tip->Hide();
    tip->Hide();
    Idle();
    EXPECT_EQ(Tip("a"), nullptr);
    EXPECT_EQ(Find("a")->GetIdleRequests(), 0);
}

} // namespace
