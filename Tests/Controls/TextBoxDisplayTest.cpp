#include "Controls/TextBoxTestSupport.h"
#include "ZVFramework/Application/IdleWakeTimer.h"

#include <functional>

namespace
{

using namespace ZV;
using namespace ZVTest;

class RefusingClient final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        if (const RCPtr<LTextValidationParams> params{notification->GetPayload()})
            params->SetAccepted(!mRefuse);
        return 1;
    }

    bool mRefuse = true;
};

class TextBoxDisplay : public TextBoxTree
{
protected:
    void SetUp() override
    {
        LoadApplicationStrings({{"Framework.Panel|box", "LABEL", "Type here"}});
        mBox = MakeBox();
        ASSERT_TRUE(mBox);
        Focus(false);
    }

    // The box takes the focus, or "other" takes it from the box.
    void Focus(bool gained)
    {
        (gained ? RCPtr<LControl>(mBox) : Get("other"))->SetFocus(true);
        ASSERT_EQ(Focused().Get(), gained ? static_cast<LControl*>(mBox.Get()) : Get("other").Get());
    }
    // One idle pass at that application time.
    void IdleAt(std::uint32_t milliseconds)
    {
        SetClock(milliseconds);
        Idle();
    }
    std::vector<float> Weights() const
    {
        std::vector<float> weights;
        for (std::uint32_t i = 0; i < mBox->GetLookCount(); ++i)
            weights.push_back(mBox->GetLookWeight(i));
        return weights;
    }
    static std::vector<float> Only(std::initializer_list<std::uint32_t> looks)
    {
        std::vector<float> weights(12, 0.0f);
        for (std::uint32_t look : looks)
            weights[look] = 1.0f;
        return weights;
    }
    EdgeRect RegionBounds(std::int32_t look) const
    {
        EdgeRect bounds{};
        mBox->GetLook(look)->GetLookRegion().GetBounds(bounds);
        return bounds;
    }

    RCPtr<LTextBox> mBox;
};

TEST_F(TextBoxDisplay, CharactersLieSevenPixelsApartInTheTextArea)
{
    mBox->SetText(String(u"abcd"));
    EXPECT_EQ(mBox->GetTextArea(), (RectT<float>{2, 1, 96, 18}));
    EXPECT_EQ(mBox->GetCharacterRect(0), (RectT<float>{2, 1, 6, 15}));
    EXPECT_EQ(mBox->GetCharacterRect(2), (RectT<float>{16, 1, 6, 15}));
    EXPECT_EQ(mBox->GetCharacterRect(5), (RectT<float>{}));
    EXPECT_EQ(mBox->GetCharacterRect(-1), (RectT<float>{}));
    EXPECT_EQ(mBox->GetRangeRect(2, 1), (RectT<float>{9, 1, 13, 15}));
    EXPECT_EQ(mBox->GetRangeRect(1, 1), mBox->GetCharacterRect(1));
    EXPECT_EQ(mBox->GetRangeRect(1, 7), (RectT<float>{}));
    EXPECT_TRUE(mBox->GetLineText(0, 2) == String(u"ab"));
    mBox->SetCaret(2, false);
    EXPECT_EQ(mBox->GetCaretRect(), (RectT<float>{15, 1, 1, 15}));
}

struct HitCase
{
    double X;
    std::int32_t Index;
};

class HitTest : public TextBoxDisplay, public testing::WithParamInterface<HitCase>
{
};

// "abcd": character i covers x 2 + 7i to 8 + 7i, its middle at 5 + 7i.
TEST_P(HitTest, FindsTheNearestCaretPosition)
{
    mBox->SetText(String(u"abcd"));
    EXPECT_EQ(mBox->GetCharacterIndexAt({GetParam().X, 5}), GetParam().Index);
}

INSTANTIATE_TEST_SUITE_P(Points, HitTest,
                         testing::Values(HitCase{-40, 0}, HitCase{2, 0}, HitCase{4.9, 0}, HitCase{5, 1},
                                         HitCase{8.5, 1}, HitCase{16, 2}, HitCase{29, 4}, HitCase{31, 4},
                                         HitCase{400, 4}));

TEST_F(TextBoxDisplay, AnEmptyUnfocusedBoxShowsItsCueOverLookTwo)
{
    EXPECT_TRUE(mBox->GetCueText() == String(u"Type here"));
    EXPECT_TRUE(mBox->GetText().IsEmpty());
    EXPECT_EQ(Weights(), Only({2, 9}));
    EXPECT_EQ(RegionBounds(9), (EdgeRect{2, 1, 2 + 9 * 7, 19}));
    EXPECT_FALSE(mBox->GetLook(2)->GetLookRegion().Overlaps({3, 2, 4, 3}));
    EXPECT_TRUE(mBox->GetLook(9)->GetText()->GetText() == String(u"Type here"));

    mBox->SetText(String(u"5"));
    EXPECT_EQ(Weights(), Only({0}));
    EXPECT_TRUE(mBox->GetLook(9)->GetText()->GetText() == String(u"Type here"));
    mBox->SetText(String());
    EXPECT_EQ(Weights(), Only({2, 9}));
}

TEST_F(TextBoxDisplay, ADisabledBoxShowsLookSix)
{
    mBox->SetEnabled(false);
    EXPECT_EQ(Weights(), Only({6}));
    mBox->SetEnabled(true);
    EXPECT_EQ(Weights(), Only({2, 9}));
}

TEST_F(TextBoxDisplay, AFocusedBoxBlinksHalfASecondOnAndThreeTenthsOff)
{
    IdleAt(0);
    Focus(true);
    EXPECT_EQ(mBox->GetIdleRequests(), 1);
    std::vector<std::pair<std::uint32_t, bool>> seen;
    for (std::uint32_t t : {499u, 501u, 799u, 801u, 1299u, 1302u, 1603u})
    {
        IdleAt(t);
        seen.emplace_back(t, mBox->IsCaretShown());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint32_t, bool>>{{499, true},
                                                                 {501, false},
                                                                 {799, false},
                                                                 {801, true},
                                                                 {1299, true},
                                                                 {1302, false},
                                                                 {1603, true}}));
}

TEST_F(TextBoxDisplay, MovingTheCaretShowsItAndRestartsTheShownPhase)
{
    mBox->SetText(String(u"abc"));
    IdleAt(0);
    Focus(true);
    IdleAt(500);
    ASSERT_FALSE(mBox->IsCaretShown());
    mBox->SetCaret(2, false);
    EXPECT_TRUE(mBox->IsCaretShown());
    IdleAt(999);
    EXPECT_TRUE(mBox->IsCaretShown());
    IdleAt(1000);
    EXPECT_FALSE(mBox->IsCaretShown());
}

// A focused box once kept the idle timer waking the program 30 times a second for ever.
TEST_F(TextBoxDisplay, AfterTenSecondsWithoutInputTheCaretStaysShownAndTheIdleTimerRests)
{
    CIdleWakeTimer timer(33);
    mApplication->SetIdleWakeTimer(&timer);
    mBox->SetText(String(u"abc"));
    IdleAt(0);
    Focus(true);
    IdleAt(9000);
    KeyDown(0x27);
    IdleAt(18700);
    ASSERT_FALSE(mBox->IsCaretShown()) << "still blinking 9.7 s after the key";
    EXPECT_TRUE(timer.IsRunning());
    IdleAt(19000);
    EXPECT_TRUE(mBox->IsCaretShown());
    EXPECT_EQ(mBox->GetIdleRequests(), 0);
    EXPECT_FALSE(timer.IsRunning());
    IdleAt(19600);
    EXPECT_TRUE(mBox->IsCaretShown());

    // A key starts the blink again, and so does a click; each gives it another ten seconds.
    struct Wake
    {
        const char* Name;
        std::function<void()> Input;
    };
    const Wake wakes[] = {{"key", [&] { KeyDown(0x25); }}, {"click", [&] { Click({9, 5}); }}};
    std::uint32_t now = 19600;
    for (const Wake& wake : wakes)
    {
        now += 1000;
        SetClock(now);
        wake.Input();
        EXPECT_EQ(mBox->GetIdleRequests(), 1) << wake.Name;
        IdleAt(now + 499);
        EXPECT_TRUE(mBox->IsCaretShown()) << wake.Name;
        EXPECT_TRUE(timer.IsRunning()) << wake.Name;
        IdleAt(now + 501);
        EXPECT_FALSE(mBox->IsCaretShown()) << wake.Name;
        now += 10000;
        IdleAt(now);
        EXPECT_TRUE(mBox->IsCaretShown()) << wake.Name;
        EXPECT_EQ(mBox->GetIdleRequests(), 0) << wake.Name;
    }
    // The focus leaves and comes back: no idle request is dropped twice, and the blink starts afresh.
    Focus(false);
    EXPECT_EQ(mBox->GetIdleRequests(), 0);
    Focus(true);
    EXPECT_EQ(mBox->GetIdleRequests(), 1);
    mApplication->SetIdleWakeTimer(nullptr);
}

// After a focus loss the caret once stayed hidden for half a second on the next focus.
TEST_F(TextBoxDisplay, TheCaretShowsAtOnceWhenTheFocusComesBack)
{
    mBox->SetText(String(u"abc"));
    mBox->SetCaret(2, false);
    IdleAt(0);
    mServices.Calls.clear();
    Focus(true);
    mBox->SetScrollOffset({10, 0});
    Focus(false);
    Strings caretCalls;
    for (const std::string& call : mServices.Calls)
        if (call.find("caret") != std::string::npos)
            caretCalls.push_back(call);
    // "other" gives the window caret to the box and takes it back.
    EXPECT_EQ(caretCalls,
              (Strings{"hide caret 1,51,1,15", "caret 15,1,1,15", "hide caret 5,1,1,15", "caret 1,51,1,15"}));
    EXPECT_FALSE(mBox->IsCaretShown());
    EXPECT_EQ(mBox->GetIdleRequests(), 0);
    EXPECT_EQ(mBox->GetScrollOffset(), (PointT<double>{0, 0}));
    EXPECT_EQ(mBox->GetCaret(), 2);
    IdleAt(100);
    Focus(true);
    EXPECT_TRUE(mBox->IsCaretShown());
    IdleAt(599);
    EXPECT_TRUE(mBox->IsCaretShown());
    IdleAt(600);
    EXPECT_FALSE(mBox->IsCaretShown());
}

TEST_F(TextBoxDisplay, AClickPutsTheCaretAndShiftClickSelectsFromThere)
{
    mBox->SetText(String(u"hello world"));
    mBox->OnLeftButtonDown(LMouseButtonParam::Create(InputMask::LeftButton, {17, 5}, 0, 0, 1, 0));
    EXPECT_EQ(State(*mBox), "he|llo world");
    mBox->OnLeftButtonDown(
        LMouseButtonParam::Create(InputMask::LeftButton, {2 + 7 * 8 + 1, 5}, InputMask::Shift, 0, 1, 0));
    EXPECT_EQ(State(*mBox), "he^llo wo|rld");
    mBox->OnLeftButtonDown(LMouseButtonParam::Create(InputMask::LeftButton, {3, 5}, 0, 0, 1, 0));
    EXPECT_EQ(State(*mBox), "|hello world");
}

struct WordCase
{
    std::int32_t X;
    std::int32_t DoubleClick;
    std::int32_t Modifiers;
    const char* After;
};

class WordSelection : public TextBoxDisplay, public testing::WithParamInterface<WordCase>
{
};

// "hello world": the word under the caret, without the space behind it.
TEST_P(WordSelection, SelectsTheWordUnderTheCaret)
{
    const WordCase& c = GetParam();
    mBox->SetText(String(u"hello world"));
    const auto press =
        LMouseButtonParam::Create(InputMask::LeftButton, {c.X, 5}, c.Modifiers, c.DoubleClick, 1, 0);
    mBox->OnLeftButtonDown(press);
    mBox->LeftClicked(press);
    EXPECT_EQ(State(*mBox), c.After);
}

INSTANTIATE_TEST_SUITE_P(Clicks, WordSelection,
                         testing::Values(WordCase{17, 1, 0, "^hello| world"},
                                         WordCase{17, 0, InputMask::Ctrl, "^hello| world"},
                                         WordCase{17, 0, 0, "he|llo world"},
                                         // At the first character of a word, that word.
                                         WordCase{2 + 7 * 6 + 1, 1, 0, "hello ^world|"},
                                         WordCase{2 + 7 * 5 + 1, 1, 0, "^hello| world"}));

TEST_F(TextBoxDisplay, AFocusedBoxShowsLookThreeOrFourAndNoCue)
{
    Focus(true);
    EXPECT_EQ(Weights(), Only({3}));
    Move({50, 10});
    EXPECT_EQ(Weights(), Only({4}));
    Move({150, 90});
    EXPECT_EQ(Weights(), Only({3}));
}

TEST_F(TextBoxDisplay, TheSelectionOverlaysItsRectangleOnTheFocusedLook)
{
    mBox->SetText(String(u"abcdef"));
    Focus(true);
    mBox->SetSelection(1, 2);
    EXPECT_EQ(Weights(), Only({3, 10}));
    // Characters 1 and 2: from x 9 to the right edge of character 2 at 22.
    EXPECT_EQ(RegionBounds(10), (EdgeRect{9, 1, 22, 16}));
    EXPECT_FALSE(mBox->GetLook(3)->GetLookRegion().Overlaps({10, 2, 11, 3}));
    EXPECT_TRUE(mBox->GetLook(3)->GetLookRegion().Overlaps({30, 2, 31, 3}));
    Move({50, 10});
    EXPECT_EQ(Weights(), Only({4, 11}));
    // Unfocused under the pointer: the hover look, and the selection is kept for later.
    Focus(false);
    EXPECT_EQ(Weights(), Only({1}));
    EXPECT_EQ(mBox->GetSelectionLength(), 2);
}

// Looks 3 and 4 are grey at 129 and 128: the caret is black over the first, white over the second.
TEST_F(TextBoxDisplay, TheCaretIsDrawnBlackOverLightLooksAndWhiteOverDarkOnes)
{
    mBox->SetText(String(u"ab"));
    mBox->SetCaret(1, false);
    Focus(true);
    const auto caretLines = [this]
    {
        RCPtr<LRenderContextInfo> context;
        mRenderer->InitRenderContextInfo({0, 0, 200, 100}, nullptr, false, context);
        RectRegion region;
        region.AddRect(0, 0, 200, 100);
        mRenderer->RenderStart(context);
        mRenderer->ClearCalls();
        mWindow->OnPaint(region);
        mRenderer->RenderFinish(context);
        Strings lines;
        for (const std::string& call : mRenderer->GetCallTexts())
            if (call.rfind("DrawLine", 0) == 0)
                lines.push_back(call);
        return lines;
    };
    EXPECT_EQ(caretLines(), Strings{"DrawLine(8,1 8,16 #FF000000 1)"});
    Move({50, 10});
    EXPECT_EQ(caretLines(), Strings{"DrawLine(8,1 8,16 #FFFFFFFF 1)"});
    SetClock(600);
    Idle();
    EXPECT_TRUE(caretLines().empty());
}

TEST_F(TextBoxDisplay, DraggingSelectsUpToTheEdgeOfTheTextArea)
{
    mBox->SetText(String(u"abcdefghijklmnopqrstuvwxyz"));
    Drag({3, 10}, {150, 10});
    EXPECT_EQ(Focused().Get(), mBox.Get());
    // x is held at 98, past the middle of character 13 (93 to 99).
    EXPECT_EQ(mBox->GetCaret(), 14);
    EXPECT_EQ(mBox->GetAnchor(), 0);
    EXPECT_EQ(mBox->GetSelectionLength(), 14);
}

TEST_F(TextBoxDisplay, ADoubleClickSelectsAWord)
{
    mBox->SetText(String(u"hello world"));
    DoubleClick({17, 10});
    EXPECT_EQ(State(*mBox), "^hello| world");
}

TEST_F(TextBoxDisplay, TypedKeysReachTheFocusedBox)
{
    Focus(true);
    Type(u"ab");
    KeyDown(0x25);
    Type(u"x");
    EXPECT_EQ(State(*mBox), "ax|b");
}

TEST_F(TextBoxDisplay, ARefusedTextKeepsTheFocus)
{
    Focus(true);
    Type(u"12");
    const auto refuse = MakeRC<RefusingClient>();
    refuse->RegisterHandler(mBox, u"NID_TEXTBOX_VALIDATING", 0);
    Click({10, 60});
    EXPECT_EQ(Focused().Get(), mBox.Get());
    EXPECT_TRUE(mBox->IsCaretShown());
    refuse->mRefuse = false;
    Click({10, 60});
    EXPECT_EQ(Focused().Get(), Get("other").Get());
    refuse->UnregisterAll();
}

// While the pointer drags, content scrolling under it moves the selection's end.
TEST_F(TextBoxDisplay, ScrollingDuringADragExtendsTheSelectionToThePointer)
{
    mBox->SetText(String(u"abcdefghijklmnopqrstuvwxyz"));
    Press({3, 10});
    Move({50, 10});
    ASSERT_EQ(mBox->GetCaret(), 7);
    // x 50 + 14 is at the right edge of character 8 (58 to 64).
    mBox->SetScrollOffset({14, 0});
    EXPECT_EQ(mBox->GetCaret(), 9);
    EXPECT_EQ(mBox->GetSelectionLength(), 9);
    Release({50, 10});
    mBox->SetScrollOffset({0, 0});
    EXPECT_EQ(mBox->GetCaret(), 9);
}

TEST_F(TextBoxDisplay, AClippedTextIsItsOwnTooltip)
{
    LoadApplicationStrings({{"Framework.Panel|box", "TOOLTIP", "Box tip"}});
    mBox = MakeBox();
    mBox->SetText(String(u"short"));
    EXPECT_TRUE(mBox->GetToolTipText() == String(u"Box tip"));
    mBox->SetText(String(u"a text much wider than the box"));
    EXPECT_TRUE(mBox->GetToolTipText() == String(u"a text much wider than the box"));
}

TEST_F(TextBoxDisplay, TheClientExtentIsTheTextSize)
{
    mBox->SetText(String(u"abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(mBox->GetClientExtent().width, 26 * 7);
    EXPECT_EQ(mBox->GetClientExtent().height, 15);
}

} // namespace
