#include "ZVFramework/Controls/NumericUpDown.h"
#include "Controls/TextBoxTestSupport.h"
#include "ZVFramework/Controls/Button.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

// An up-down at 10,10 (80 x 20): its text box on the left 60 pixels, the up
// button at 70,10 and the down button at 70,20 (20 x 10 each, in the window).
class NumericUpDown : public TextBoxTree
{
protected:
    void SetUp() override
    {
        Make(TextBoxSkin(
            Control("Framework.NumericUpDown", "updown", At(10, 10, 80, 20),
                    Control("Framework.TextBox", "textBox", At(0, 0, 60, 20), "", "", "Box") +
                        Control("Framework.Button", "buttonUp", At(60, 0, 20, 10), "", "", "States14") +
                        Control("Framework.Button", "buttonDown", At(60, 10, 20, 10), "", "", "States14"),
                    "", "Plain")));
        mUpDown = Get<LNumericUpDown>("updown");
        ASSERT_TRUE(mUpDown);
        mBox = mUpDown->GetTextBox();
        ASSERT_TRUE(mBox);
    }

    // Range and value in one step, then forgets what was recorded.
    void Start(double minimum, double maximum, double value)
    {
        ASSERT_EQ(mUpDown->SetValueRange(minimum, maximum, 0), S_OK);
        mUpDown->SetValue(mUpDown->ValueToNormalized(value));
        Record(mUpDown, {u"NID_VALUE_CHANGE", u"NID_TEXTBOX_VALIDATING", u"NID_TEXTBOX_VALIDATED"});
    }
    // What the user typed, then Enter.
    void Enter(const char16_t* text)
    {
        mBox->SetEditText(String(text), false);
        mBox->SetCaret(mBox->GetText().GetLength(), false);
        mBox->OnKeyHook(LKeyParam::Create(KeyCode(0x0d, true, false, 0), true));
    }
    double Value() const { return mUpDown->NormalizedToValue(mUpDown->GetValue()); }
    std::string Text() const { return mBox->GetText().ToNarrow().GetString(); }
    std::vector<double> ValueChanges() const
    {
        std::vector<double> values;
        for (const Recorder::Entry& entry : Entries())
            if (entry.Name == "NID_VALUE_CHANGE")
                values.push_back(entry.RangeValue);
        return values;
    }

    RCPtr<LNumericUpDown> mUpDown;
    RCPtr<LTextBox> mBox;
};

TEST_F(NumericUpDown, TheRangeDecidesTheAcceptedCharactersAndTheShownText)
{
    Start(-12, 12, 3);
    EXPECT_EQ(Text(), "3");
    EXPECT_TRUE(mBox->GetAcceptedCharacters() == String(u"0123456789-"));
    EXPECT_TRUE(mBox->IsIncludeList());
    EXPECT_FALSE(mBox->AcceptsCharacter(u'.'));
    // A new range keeps the normalised value: 3 of -12..12 is 0.625, which is 9.5 of 2..14.
    EXPECT_EQ(mUpDown->SetValueRange(2, 14, 0), S_OK);
    EXPECT_EQ(Text(), "10");
    EXPECT_TRUE(mBox->GetAcceptedCharacters() == String(u"0123456789"));
    EXPECT_TRUE(ValueChanges().empty());
}

TEST_F(NumericUpDown, ABadScaleChangesNothing)
{
    Start(-12, 12, 3);
    EXPECT_EQ(mUpDown->SetValueRange(0, 5, 1), E_INVALIDARG);
    EXPECT_EQ(mUpDown->GetMinimum(), -12);
    EXPECT_TRUE(mBox->GetAcceptedCharacters() == String(u"0123456789-"));
    EXPECT_EQ(Text(), "3");
}

struct TypedCase
{
    const char16_t* Typed;
    const char* Shown;
    double Value;
};

class Typing : public NumericUpDown, public testing::WithParamInterface<TypedCase>
{
};

// Range -12..12 at 3: texts that are no number return to the value's text,
// numbers outside the range are clamped.
TEST_P(Typing, RefusesOrClampsTheText)
{
    Start(-12, 12, 3);
    Enter(GetParam().Typed);
    EXPECT_EQ(Text(), GetParam().Shown);
    EXPECT_EQ(Value(), GetParam().Value);
    EXPECT_LE(mBox->GetCaret(), mBox->GetText().GetLength());
}

INSTANTIATE_TEST_SUITE_P(Texts, Typing,
                         testing::Values(TypedCase{u"5-", "3", 3}, TypedCase{u"-", "3", 3},
                                         TypedCase{u"", "3", 3}, TypedCase{u"1.2.", "3", 3},
                                         TypedCase{u".", "3", 3}, TypedCase{u"-7", "-7", -7},
                                         TypedCase{u"300", "12", 12}, TypedCase{u"-300", "-12", -12},
                                         TypedCase{u"03", "03", 3}, TypedCase{u"-0", "0", 0}));

TEST_F(NumericUpDown, AClampedValueShowsItsBoundAndChangesOnce)
{
    Start(0, 127, 7);
    EXPECT_FALSE(mBox->AcceptsCharacter(u'-'));
    Enter(u"1000");
    EXPECT_EQ(Text(), "127");
    EXPECT_EQ(ValueChanges(), std::vector<double>{127});
    // The caret stays inside the shorter text, so the next digit is not lost.
    mBox->SetCaret(mBox->GetText().GetLength(), false);
    mBox->OnKeyHook(LKeyParam::Create(KeyCode(u'5', 0), true));
    EXPECT_EQ(Text(), "1275");
}

TEST_F(NumericUpDown, TheSameValueInAnotherFormStaysAsTyped)
{
    Start(0, 127, 7);
    Enter(u"007");
    EXPECT_EQ(Text(), "007");
    EXPECT_TRUE(ValueChanges().empty());
}

TEST_F(NumericUpDown, TheMinimumInAnotherFormShowsInItsOwnForm)
{
    Start(-5, 127, -5);
    Enter(u"-05");
    EXPECT_EQ(Text(), "-5");
    EXPECT_TRUE(ValueChanges().empty());
}

TEST_F(NumericUpDown, TheValidationStepsReachTheUpDownsSubscribers)
{
    Start(0, 127, 7);
    Take();
    Enter(u"8");
    EXPECT_EQ(Take(), (Strings{"updown:NID_TEXTBOX_VALIDATING", "updown:NID_TEXTBOX_VALIDATING",
                               "updown:NID_TEXTBOX_VALIDATED", "updown:NID_VALUE_CHANGE",
                               "updown:NID_TEXTBOX_VALIDATED"}));
}

// The text 12.7 on a whole-number field: shown as 13, which validation reads back.
TEST_F(NumericUpDown, AFractionOnAWholeNumberFieldEndsAsTheRoundedValue)
{
    Start(0, 127, 0);
    EXPECT_EQ(mUpDown->SetText(String(u"12.7")), S_OK);
    EXPECT_EQ(Value(), 13);
    EXPECT_EQ(Text(), "13");
    EXPECT_EQ(ValueChanges(), (std::vector<double>{13, 13}));
}

TEST_F(NumericUpDown, DecimalsAcceptThePoint)
{
    mUpDown->SetPrecision(2);
    Start(-1, 1, 0.25);
    EXPECT_EQ(Text(), "0.25");
    EXPECT_TRUE(mBox->GetAcceptedCharacters() == String(u"0123456789.-"));
    Enter(u"0.5");
    EXPECT_EQ(Value(), 0.5);
    EXPECT_EQ(Text(), "0.50");
}

TEST_F(NumericUpDown, UpAndDownKeysStepOnceEach)
{
    Start(0, 10, 5);
    const auto key = [&](std::int32_t modifiers, std::uint32_t virtualKey)
    { return mUpDown->ProcessKey(LKeyParam::Create(KeyCode(virtualKey, true, false, modifiers), true)); };
    EXPECT_EQ(key(0, 0x26), S_OK);
    Advance(200);
    EXPECT_EQ(Value(), 6);
    key(KeyCode::ModCtrl, 0x26);
    key(KeyCode::ModShift, 0x28);
    Advance(200);
    EXPECT_EQ(Value(), 6);
    EXPECT_EQ(key(0, 0x28), S_OK);
    Advance(200);
    EXPECT_EQ(Value(), 5);
}

TEST_F(NumericUpDown, AStepBeyondTheRangeSendsNothing)
{
    Start(0, 10, 10);
    Click({75, 15});
    Advance(200);
    EXPECT_EQ(Value(), 10);
    EXPECT_TRUE(ValueChanges().empty());
}

TEST_F(NumericUpDown, AHeldButtonRepeatsItsStep)
{
    Start(0, 100, 50);
    Press({75, 25});
    EXPECT_EQ(Value(), 49);
    // Then after 0.3 s and every 0.1 s: at 0.3, 0.4, 0.5 and 0.6 s.
    Advance(650);
    EXPECT_EQ(Value(), 45);
    Release({75, 25});
    Advance(500);
    EXPECT_EQ(Value(), 45);
}

} // namespace
