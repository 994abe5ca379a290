#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Controls/Button.h"

namespace ZVTest
{
namespace
{

// A button whose focus flag the test sets, apart from the focus road.
class FocusButton final : public LButton
{
public:
    using LButton::LButton;
    void Focus(bool focused)
    {
        mHasFocus = focused;
        UpdateConditions();
    }
    // The focus road (a press, the window's focus, Enter) leaves the flag to the test.
    std::int32_t SetFocus(bool) override { return S_FALSE; }
};

class ButtonTest : public ControlKit
{
protected:
    ButtonTest()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.Button"), &CreateControlInstance<FocusButton>);
    }

    // One button "b" at 10,10 (40 x 20) with those create parameters.
    RCPtr<FocusButton> MakeButton(const std::string& params = "", const std::string& lookList = "States14")
    {
        Make(KitSkin(Control("Test.Button", "b", At(10, 10, 40, 20), "", params, lookList)));
        return Get<FocusButton>("b");
    }

    static constexpr PointT<std::int32_t> kOn{20, 15};
    static constexpr PointT<std::int32_t> kOff{120, 80};
};

TEST_F(ButtonTest, FrameworkButtonTypeMakesAButton)
{
    Make(KitSkin(Control("Framework.Button", "b", At(10, 10, 40, 20), "", "", "States14")));
    EXPECT_TRUE(Get<LButton>("b"));
}

// The pointer states the look table is driven through.
enum class Pointer
{
    Away,
    Over,
    Pressed,          // left press on the button, no movement
    PressedOutside,   // pressed, then moved off the button
    KeptOutside,      // the same with keep pressed look
};

struct LookRow
{
    Pointer State;
    bool Focused;
    bool On;
    bool Disabled;
    std::int32_t Look;
};

class ButtonLookTable : public ButtonTest, public testing::WithParamInterface<LookRow>
{
};

TEST_P(ButtonLookTable, SelectsTheStateLook)
{
    const LookRow& row = GetParam();
    const auto button = MakeButton();
    button->SetChecked(row.On);
    button->Focus(row.Focused);
    button->SetKeepPressedLook(row.State == Pointer::KeptOutside);
    if (row.State != Pointer::Away)
        Move(kOn);
    if (row.State >= Pointer::Pressed)
        Press(kOn);
    if (row.State >= Pointer::PressedOutside)
        Move(kOff);
    if (row.Disabled)
        button->SetEnabled(false);
    EXPECT_EQ(button->GetActiveLookIndex(), row.Look);
}

std::vector<LookRow> LookRows()
{
    std::vector<LookRow> rows;
    const std::pair<Pointer, std::int32_t> states[] = {{Pointer::Away, 0},
                                                       {Pointer::Over, 1},
                                                       {Pointer::Pressed, 2},
                                                       {Pointer::PressedOutside, 1},
                                                       {Pointer::KeptOutside, 2}};
    for (const auto& [state, base] : states)
        for (const bool focused : {false, true})
            for (const bool on : {false, true})
                for (const bool disabled : {false, true})
                    rows.push_back({state, focused, on, disabled,
                                    disabled ? (on ? 13 : 6) : base + (focused ? 3 : 0) + (on ? 7 : 0)});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(StatesFocusOnDisabled, ButtonLookTable, testing::ValuesIn(LookRows()));

TEST_F(ButtonTest, APressShowsThePressedLookAtOnceAndTheReleaseTheHoverLook)
{
    const auto button = MakeButton();
    ASSERT_EQ(button->GetDragThreshold(), 1);
    Press(kOn);
    EXPECT_EQ(button->GetActiveLookIndex(), 2);
    Release(kOn);
    EXPECT_EQ(button->GetActiveLookIndex(), 1);
    Move(kOff);
    EXPECT_EQ(button->GetActiveLookIndex(), 0);
}

TEST_F(ButtonTest, AnIndexTheLookListLacksLeavesTheLook)
{
    const auto button = MakeButton("", "States7");
    Move(kOn);
    EXPECT_EQ(button->GetActiveLookIndex(), 1);
    button->SetChecked(true); // 8 is missing
    EXPECT_EQ(button->GetActiveLookIndex(), 1);
    button->SetEnabled(false); // 13 is missing
    EXPECT_EQ(button->GetActiveLookIndex(), 1);
    button->SetChecked(false);
    EXPECT_EQ(button->GetActiveLookIndex(), 6);
}

TEST_F(ButtonTest, InitialValueShowsTheOnHalf)
{
    const auto button = MakeButton(Param("INITIAL_VALUE", "1"));
    EXPECT_TRUE(button->IsOn());
    EXPECT_EQ(button->GetActiveLookIndex(), 7);
}

TEST_F(ButtonTest, AutoValueSetTogglesOnEachClickBeforeTheClickIsSent)
{
    const auto button = MakeButton(Param("AUTO_VALUE_SET", "True"));
    EXPECT_TRUE(button->GetAutoValueSet());
    Record(button, {u"NID_VALUE_CHANGE", u"NID_LEFT_CLICK"});
    Click(kOn);
    EXPECT_TRUE(button->IsOn());
    Click(kOn);
    EXPECT_FALSE(button->IsOn());
    EXPECT_EQ(Take(), Strings({"b:NID_VALUE_CHANGE", "b:NID_LEFT_CLICK", "b:NID_VALUE_CHANGE", "b:NID_LEFT_CLICK"}));
}

TEST_F(ButtonTest, WithoutAutoValueSetAClickLeavesTheValue)
{
    const auto button = MakeButton(Param("AUTO_VALUE_SET", "yes"));
    EXPECT_FALSE(button->GetAutoValueSet());
    Record(button, {u"NID_VALUE_CHANGE", u"NID_LEFT_CLICK"});
    Click(kOn);
    EXPECT_FALSE(button->IsOn());
    EXPECT_EQ(Take(), Strings({"b:NID_LEFT_CLICK"}));
    EXPECT_TRUE(button->SetChecked(true));
    EXPECT_EQ(button->GetActiveLookIndex(), 8);
}

TEST_F(ButtonTest, RadioButtonsOfOneParentFormAGroup)
{
    const std::string radio = Param("AUTO_VALUE_SET", "true") + Param("IS_RADIO", "TRUE");
    Make(KitSkin(Control("Framework.Button", "r1", At(0, 0, 20, 20), "", radio, "States14") +
                 Control("Framework.Button", "r2", At(30, 0, 20, 20), "", radio, "States14") +
                 Control("Framework.Button", "r3", At(60, 0, 20, 20), "", radio, "States14") +
                 Control("Framework.Button", "plain", At(90, 0, 20, 20), "", Param("INITIAL_VALUE", "1"),
                         "States14")));
    const auto r1 = Get<LButton>("r1");
    const auto r2 = Get<LButton>("r2");
    const auto r3 = Get<LButton>("r3");
    r1->SetChecked(true);
    for (const auto& control : {r1, r2, r3, Get<LButton>("plain")})
        Record(control, {u"NID_VALUE_CHANGE", u"NID_LEFT_CLICK"});

    Click({35, 5});
    EXPECT_EQ(Take(), Strings({"r1:NID_VALUE_CHANGE", "r2:NID_VALUE_CHANGE", "r2:NID_LEFT_CLICK"}));
    EXPECT_FALSE(r1->IsOn());
    EXPECT_TRUE(r2->IsOn());
    EXPECT_FALSE(r3->IsOn());
    EXPECT_TRUE(Get<LButton>("plain")->IsOn());
    EXPECT_EQ(r1->GetActiveLookIndex(), 0);

    // A click on the button that is on leaves it on and still clicks.
    Click({35, 5});
    EXPECT_EQ(Take(), Strings({"r2:NID_LEFT_CLICK"}));
    EXPECT_TRUE(r2->IsOn());
}

class ButtonRepeatTest : public ButtonTest
{
protected:
    RCPtr<FocusButton> MakeRepeating()
    {
        const auto button = MakeButton();
        button->SetAutoRepeat(true);
        Record(button, {u"NID_BUTTON_AUTOREPEAT"});
        return button;
    }
    std::size_t Repeats() { return Take().size(); }
};

TEST_F(ButtonRepeatTest, PressRepeatsAtOnceThenAfterTheDelayThenEveryInterval)
{
    const auto button = MakeRepeating();
    Press(kOn);
    EXPECT_EQ(Repeats(), 1u);
    EXPECT_TRUE(button->IsAutoRepeating());
    EXPECT_EQ(button->GetIdleRequests(), 1);
    Advance(250);
    EXPECT_EQ(Repeats(), 0u);
    Advance(100); // 350 ms: the first repeat came at 300
    EXPECT_EQ(Repeats(), 1u);
    Advance(100); // 450
    EXPECT_EQ(Repeats(), 1u);
    Advance(100); // 550
    EXPECT_EQ(Repeats(), 1u);
    Release(kOn);
    EXPECT_FALSE(button->IsAutoRepeating());
    EXPECT_EQ(button->GetIdleRequests(), 0);
    Advance(1000);
    EXPECT_EQ(Repeats(), 0u);
}

TEST_F(ButtonRepeatTest, AtMostOneRepeatPerIdleStep)
{
    MakeRepeating();
    Press(kOn);
    Take();
    AdvanceClock(1000);
    Idle();
    EXPECT_EQ(Repeats(), 1u);
}

TEST_F(ButtonRepeatTest, TimeOutsideTheButtonDoesNotCount)
{
    const auto button = MakeRepeating();
    Press(kOn);
    Advance(200);
    Move(kOff);
    Advance(1000);
    Take();
    Move(kOn);
    Advance(50); // 250 ms on the button
    EXPECT_EQ(Repeats(), 0u);
    Advance(100); // 350 ms on the button
    EXPECT_EQ(Repeats(), 1u);
    EXPECT_EQ(button->GetActiveLookIndex(), 2);
}

TEST_F(ButtonRepeatTest, ADisabledButtonDoesNotRepeat)
{
    const auto button = MakeRepeating();
    button->SetEnabled(false);
    Press(kOn);
    EXPECT_EQ(Repeats(), 0u);
    EXPECT_FALSE(button->IsAutoRepeating());
}

class ButtonSimulatedClickTest : public ButtonTest
{
protected:
    RCPtr<FocusButton> MakeToggle()
    {
        const auto button = MakeButton(Param("AUTO_VALUE_SET", "true"));
        Record(button, {u"NID_VALUE_CHANGE", u"NID_LEFT_CLICK", u"NID_BUTTON_AUTOREPEAT"});
        return button;
    }
    static std::int32_t Key(LButton& button, std::uint32_t virtualKey, std::int32_t modifiers = 0)
    {
        return button.OnKeyHook(LKeyParam::Create(KeyCode(virtualKey, true, false, modifiers), true));
    }
};

TEST_F(ButtonSimulatedClickTest, EnterShowsThePressedLookThenClicksAfterTheDuration)
{
    const auto button = MakeToggle();
    EXPECT_EQ(Key(*button, 0x0D), S_OK);
    EXPECT_TRUE(button->IsSimulatedPressPending());
    EXPECT_EQ(button->GetActiveLookIndex(), 2);
    Move(kOn); // the look stays frozen
    EXPECT_EQ(button->GetActiveLookIndex(), 2);
    Advance(140);
    EXPECT_TRUE(Take().empty());
    Advance(20);
    EXPECT_EQ(Take(), Strings({"b:NID_VALUE_CHANGE", "b:NID_LEFT_CLICK"}));
    EXPECT_FALSE(button->IsSimulatedPressPending());
    EXPECT_EQ(button->GetIdleRequests(), 0);
    EXPECT_EQ(button->GetActiveLookIndex(), 8);
}

TEST_F(ButtonSimulatedClickTest, OnlyEnterAloneIsTaken)
{
    const auto button = MakeToggle();
    EXPECT_EQ(Key(*button, 0x0D, KeyCode::ModCtrl), S_FALSE);
    EXPECT_EQ(Key(*button, 0x20), S_FALSE);
    EXPECT_EQ(button->OnKeyHook(LKeyParam::Create(KeyCode(0x0D, false, false, 0), true)), S_FALSE);
    EXPECT_FALSE(button->IsSimulatedPressPending());
}

TEST_F(ButtonSimulatedClickTest, ASecondSimulatedClickCompletesTheFirstAtOnce)
{
    const auto button = MakeToggle();
    button->SetAutoRepeat(true);
    button->SimulateClick();
    Advance(50);
    button->SimulateClick();
    EXPECT_EQ(Take(), Strings({"b:NID_BUTTON_AUTOREPEAT", "b:NID_VALUE_CHANGE", "b:NID_LEFT_CLICK"}));
    EXPECT_EQ(button->GetActiveLookIndex(), 9);
    Advance(150);
    EXPECT_EQ(Take(), Strings({"b:NID_BUTTON_AUTOREPEAT", "b:NID_VALUE_CHANGE", "b:NID_LEFT_CLICK"}));
    EXPECT_FALSE(button->IsOn());
}

TEST_F(ButtonSimulatedClickTest, TheNotificationClicksOnlyAnEnabledButton)
{
    const auto button = MakeToggle();
    LControl::SendNotificationTo(button, u"NID_SIMULATE_CLICK", nullptr);
    EXPECT_TRUE(button->IsSimulatedPressPending());
    Advance(200);
    EXPECT_EQ(Take(), Strings({"b:NID_VALUE_CHANGE", "b:NID_LEFT_CLICK"}));

    mWindow->GetRootControl()->SetEnabled(false);
    LControl::SendNotificationTo(button, u"NID_SIMULATE_CLICK", nullptr);
    EXPECT_FALSE(button->IsSimulatedPressPending());
}

TEST_F(ButtonTest, ADisplayOnlyButtonIsNotHitAndKeepsItsOwnersLook)
{
    const auto button = MakeButton();
    button->SetDisplayOnly(true);
    button->SelectLook(5);
    Move(kOn);
    EXPECT_NE(Hovered(), button);
    button->SetChecked(true);
    EXPECT_EQ(button->GetActiveLookIndex(), 5);
}

TEST_F(ButtonTest, AClippedTextIsItsOwnTooltip)
{
    Make(KitSkin(Control("Framework.Button", "b", At(10, 10, 40, 20), "", "", "Text")));
    const auto button = Get<LButton>("b");
    button->SetText(u"OK");
    EXPECT_TRUE(button->GetToolTipText().IsEmpty());
    button->SetText(u"A label far too wide");
    EXPECT_EQ(button->GetToolTipText(), String(u"A label far too wide"));
}

} // namespace
} // namespace ZVTest
