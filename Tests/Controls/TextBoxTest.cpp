#include "Controls/ListBoxTestSupport.h"
#include "Controls/TextBoxTestSupport.h"
#include "ZVFramework/Controls/ComboBox.h"

#include <clocale>
#include <functional>

namespace
{

using namespace ZV;
using namespace ZVTest;

class TextBox : public TextBoxTree
{
protected:
    void SetUp() override
    {
        LoadApplicationStrings({{"Framework.Panel|box", "TOOLTIP", "Box"}});
        mBox = MakeBox();
        ASSERT_TRUE(mBox);
    }

    std::int32_t Press(std::uint32_t code) { return mBox->OnKeyHook(LKeyParam::Create(MakeKey(code), true)); }
    std::int32_t Type(char16_t character) { return Press(character); }
    std::string Text() const { return mBox->GetText().ToNarrow().GetString(); }
    void Clipboard(const char16_t* text) { mShell.Clipboard.CopyTextElsewhere(text); }
    std::string ClipboardText() const
    {
        const ConstRCPtr<LRefCountedObject> content = mApplication->GetClipboard()->GetText();
        const auto* text = dynamic_cast<const LClipboard::Text*>(content.Get());
        return text ? text->ToNarrow().GetString() : "(none)";
    }

    RCPtr<LTextBox> mBox;
};

struct EditKeyCase
{
    const char* Before;
    std::uint32_t Key;
    const char* After;
    std::int32_t Result; // 0 consumed, 1 passed on
};

class KeyTable : public TextBox, public testing::WithParamInterface<EditKeyCase>
{
};

TEST_P(KeyTable, MovesEditsAndAnswers)
{
    const EditKeyCase& c = GetParam();
    SetState(*mBox, c.Before);
    EXPECT_EQ(Press(c.Key), c.Result);
    EXPECT_EQ(State(*mBox), c.After);
}

constexpr std::uint32_t Left = 0x20250000;
constexpr std::uint32_t Right = 0x20270000;
constexpr std::uint32_t Ctrl = 0x01000000;
constexpr std::uint32_t Shift = 0x02000000;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    testing::Values(
        EditKeyCase{"ab|c", Left, "a|bc", 0}, EditKeyCase{"|abc", Left, "|abc", 0},
        EditKeyCase{"a^bc|", Left, "ab|c", 0}, EditKeyCase{"a|bc", Right, "ab|c", 0},
        EditKeyCase{"abc|", Right, "abc|", 0}, EditKeyCase{"|a^bc", Right, "a|bc", 0},
        // Shift+Left: select before the caret, shrink from the end, grow at the start.
        EditKeyCase{"ab|c", Shift | Left, "a|b^c", 0}, EditKeyCase{"a^bc|", Shift | Left, "a^b|c", 0},
        EditKeyCase{"a|bc^", Shift | Left, "|abc^", 0}, EditKeyCase{"|abc", Shift | Left, "|abc", 0},
        EditKeyCase{"a^b|c", Shift | Left, "a|bc", 0},
        // Shift+Right mirrors it.
        EditKeyCase{"a|bc", Shift | Right, "a^b|c", 0}, EditKeyCase{"a|bc^", Shift | Right, "ab|c^", 0},
        EditKeyCase{"a^b|c", Shift | Right, "a^bc|", 0}, EditKeyCase{"abc|", Shift | Right, "abc|", 0},
        // Word moves: from inside the spaces Ctrl+Right passes one whole word.
        EditKeyCase{"ab  cd|", Ctrl | Left, "ab  |cd", 0}, EditKeyCase{"ab  c|d", Ctrl | Left, "ab  |cd", 0},
        EditKeyCase{"|ab  cd  ef", Ctrl | Right, "ab  |cd  ef", 0},
        EditKeyCase{"ab|  cd  ef", Ctrl | Right, "ab  cd  |ef", 0},
        EditKeyCase{"a^b cd|", Ctrl | Right, "ab cd|", 0},
        EditKeyCase{"ab cd|", Ctrl | Shift | Left, "ab |cd^", 0},
        EditKeyCase{"|ab cd", Ctrl | Shift | Right, "^ab |cd", 0}, EditKeyCase{"ab|c", 0x20240000, "|abc", 0},
        EditKeyCase{"a|bc", 0x20230000, "abc|", 0}, EditKeyCase{"ab|c", Shift | 0x20240000, "|ab^c", 0},
        EditKeyCase{"|abc", Shift | 0x20240000, "|abc", 0},
        EditKeyCase{"a|bc", Shift | 0x20230000, "a^bc|", 0},
        EditKeyCase{"abc|", Shift | 0x20230000, "abc|", 0},
        // Deleting: the selection first, else the character before or at the caret.
        EditKeyCase{"ab|c", 0x20080000, "a|c", 0}, EditKeyCase{"a^bc|", 0x20080000, "a|", 0},
        EditKeyCase{"ab|c", Shift | 0x202e0000, "a|c", 0}, EditKeyCase{"a|bc", 0x202e0000, "a|c", 0},
        EditKeyCase{"abc|", 0x202e0000, "abc|", 0}, EditKeyCase{"|ab^c", 0x202e0000, "|c", 0},
        EditKeyCase{"a|bc", Ctrl | 0x202e0000, "a|", 0}, EditKeyCase{"a^b|c", Ctrl | 0x202e0000, "a|c", 0},
        EditKeyCase{"abc|", Ctrl | 0x202e0000, "abc|", 0},
        // An accepted Enter passes on; Up and Down always do, for an owner such as the up-down.
        EditKeyCase{"ab|c", 0x200d0000, "ab|c", 1}, EditKeyCase{"ab|c", 0x20260000, "ab|c", 1},
        EditKeyCase{"ab|c", 0x20280000, "ab|c", 1}, EditKeyCase{"ab|c", Shift | 0x20260000, "ab|c", 1},
        EditKeyCase{"ab|c", Shift | 0x20280000, "ab|c", 1}, EditKeyCase{"ab|c", Ctrl | 0x20260000, "ab|c", 1},
        EditKeyCase{"ab|c", Ctrl | 0x20280000, "ab|c", 1},
        EditKeyCase{"ab|c", Ctrl | Shift | 0x20260000, "ab|c", 1},
        EditKeyCase{"ab|c", Ctrl | Shift | 0x20280000, "ab|c", 1},
        // Typing keys are consumed (their characters come separately); with Ctrl,
        // Alt or Cmd they reach the hot keys (Ctrl+A/C/X/V); other keys pass on.
        EditKeyCase{"ab|c", 0x20410000, "ab|c", 0}, EditKeyCase{"ab|c", 0x20200000, "ab|c", 0},
        EditKeyCase{"ab|c", 0x20350000, "ab|c", 0}, EditKeyCase{"ab|c", Ctrl | 0x20410000, "ab|c", 1},
        EditKeyCase{"ab|c", Ctrl | 0x20430000, "ab|c", 1}, EditKeyCase{"ab|c", Ctrl | 0x20580000, "ab|c", 1},
        EditKeyCase{"ab|c", Ctrl | 0x20560000, "ab|c", 1},
        EditKeyCase{"ab|c", 0x04000000 | 0x20350000, "ab|c", 1},
        EditKeyCase{"ab|c", 0x08000000 | 0x20200000, "ab|c", 1}, EditKeyCase{"ab|c", 0x20700000, "ab|c", 1},
        EditKeyCase{"ab|c", 0x20090000, "ab|c", 1},
        // Releases and the empty code are consumed.
        EditKeyCase{"ab|c", 0x00250000, "ab|c", 0}, EditKeyCase{"ab|c", 0x80000000, "ab|c", 0},
        // Characters.
        EditKeyCase{"a|c", u'b', "ab|c", 0}, EditKeyCase{"a^bc|", u'x', "ax|", 0},
        EditKeyCase{"ab|c", u'\t', "ab|c", 1}, EditKeyCase{"ab|c", 0x01, "ab|c", 1},
        EditKeyCase{"ab|c", 0x7F, "ab|c", 1}, EditKeyCase{"ab|c", 0x85, "ab|c", 1}));

// Backspace at the start once wrote before the text; now it does nothing and is still consumed.
TEST_F(TextBox, BackspaceAtTheStartChangesNothingAndSendsNothing)
{
    SetState(*mBox, "|abc");
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(mBox, {u"NID_TEXTBOX_TEXT_CHANGE"});
    EXPECT_EQ(Press(0x20080000), 0);
    EXPECT_EQ(Press(Shift | 0x202e0000), 0);
    EXPECT_EQ(State(*mBox), "|abc");
    EXPECT_TRUE(recorder->mEntries.empty());
}

TEST_F(TextBox, AnIncludeListTakesOnlyItsCharacters)
{
    mBox->SetAcceptedCharacters(String(u"0123456789-"), true);
    for (char16_t c : std::u16string(u"a7x-.é,"))
        EXPECT_EQ(Type(c), 0);
    EXPECT_EQ(Text(), "7-");
}

TEST_F(TextBox, AnExcludeListRefusesItsCharacters)
{
    mBox->SetAcceptedCharacters(String(u"0123456789-"), false);
    for (char16_t c : std::u16string(u"a7x-"))
        EXPECT_EQ(Type(c), 0);
    EXPECT_EQ(Text(), "ax");
}

// Non-ASCII letters are printable whatever the process locale; control characters never are.
TEST_F(TextBox, ThePrintableTestIgnoresTheProcessLocale)
{
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name))
        {
            chosen = name;
            break;
        }
    const std::u16string typed = u"1,5é\u00DF\u20AC\u4E2D\u0085\u2028";
    std::vector<std::int32_t> results;
    for (char16_t c : typed)
        results.push_back(Type(c));
    mBox->SetAcceptedCharacters(String(u"0123456789."), true);
    SetState(*mBox, "|");
    for (char16_t c : std::u16string(u"1,5"))
        Type(c);
    const String numeric = mBox->GetText();
    std::setlocale(LC_ALL, "C");
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(results, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_TRUE(numeric == String(u"15"));
}

TEST_F(TextBox, NonAsciiTextIsTypedAsIs)
{
    for (char16_t c : std::u16string(u"Grüße \u4E2D"))
        Type(c);
    EXPECT_TRUE(mBox->GetText() == String(u"Grüße \u4E2D"));
    EXPECT_EQ(mBox->GetCaret(), 7);
}

TEST_F(TextBox, AFullBoxTakesNoCharacterButReplacesASelectedOne)
{
    mBox->SetMaxLength(3);
    SetState(*mBox, "123|");
    EXPECT_EQ(Type(u'4'), 0);
    EXPECT_EQ(State(*mBox), "123|");
    SetState(*mBox, "1^2|3");
    EXPECT_EQ(Type(u'9'), 0);
    EXPECT_EQ(State(*mBox), "19|3");
}

TEST_F(TextBox, ALowerMaximumCutsTheTextOnceAndMovesTheCaretToItsEnd)
{
    SetState(*mBox, "|abcde");
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(mBox, {u"NID_TEXTBOX_TEXT_CHANGE"});
    mBox->SetMaxLength(2);
    EXPECT_EQ(State(*mBox), "ab|");
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"box:NID_TEXTBOX_TEXT_CHANGE"});
}

TEST_F(TextBox, TheSameTextKeepsCaretAndSelectionAndSendsNothing)
{
    SetState(*mBox, "a^bc|");
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(mBox, {u"NID_TEXTBOX_TEXT_CHANGE"});
    EXPECT_EQ(mBox->SetText(String(u"abc")), S_FALSE);
    EXPECT_EQ(State(*mBox), "a^bc|");
    EXPECT_EQ(mBox->SetText(String(u"xyz")), S_OK);
    EXPECT_EQ(State(*mBox), "|xyz");
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"box:NID_TEXTBOX_TEXT_CHANGE"});
}

// A shorter text once left the caret past its end, and the next character was lost.
TEST_F(TextBox, AShorterTextKeepsTheCaretInsideIt)
{
    SetState(*mBox, "1000|");
    mBox->SetEditText(String(u"127"), false);
    EXPECT_EQ(State(*mBox), "127|");
    EXPECT_EQ(mBox->GetCaretRect().x, 2 + 3 * 7 - 1);
    Type(u'5');
    EXPECT_EQ(State(*mBox), "1275|");
}

TEST_F(TextBox, CaretAndSelectionSetters)
{
    SetState(*mBox, "ab|c");
    EXPECT_EQ(mBox->SetCaret(4, false), E_INVALIDARG);
    EXPECT_EQ(mBox->SetCaret(-1, false), E_INVALIDARG);
    EXPECT_EQ(mBox->SetCaret(2, false), S_FALSE);
    EXPECT_EQ(mBox->SetCaret(1, false), S_OK);
    mBox->SetSelection(0, -1);
    EXPECT_EQ(mBox->GetSelectionLength(), 3);
    mBox->SetSelection(2, 1);
    EXPECT_EQ(mBox->GetSelectionStart(), 1);
    EXPECT_EQ(mBox->GetSelectionLength(), 2);
    mBox->SetSelection(1, 3); // past the last character: nothing changes
    EXPECT_EQ(mBox->GetSelectionLength(), 2);
    mBox->SetSelection(-2, 0);
    EXPECT_EQ(mBox->GetSelectionLength(), 2);
    mBox->SetSelection(-1, 0);
    EXPECT_EQ(mBox->GetSelectionLength(), 0);
}

// Edit commands

TEST_F(TextBox, CopyAndCutPutTheSelectionOnTheClipboard)
{
    SetState(*mBox, "a^bc|d");
    EXPECT_TRUE(mBox->CanPerformEdit(EditCopy));
    EXPECT_EQ(mBox->PerformEdit(EditCopy), S_OK);
    EXPECT_EQ(ClipboardText(), "bc");
    EXPECT_EQ(mShell.Clipboard.Utf16, u"bc");
    EXPECT_EQ(State(*mBox), "a^bc|d");
    EXPECT_EQ(mBox->PerformEdit(EditCut), S_OK);
    EXPECT_EQ(State(*mBox), "a|d");
    EXPECT_FALSE(mBox->CanPerformEdit(EditCut));
    EXPECT_EQ(mBox->PerformEdit(EditCut), E_FAIL);
    EXPECT_EQ(mBox->PerformEdit(EditCopy), E_FAIL);
    EXPECT_EQ(mBox->PerformEdit(EditDelete), E_FAIL);
    EXPECT_EQ(mBox->PerformEdit(7), E_FAIL);
    EXPECT_FALSE(mBox->CanPerformEdit(7));
}

TEST_F(TextBox, DeleteRemovesTheSelectionOnly)
{
    SetState(*mBox, "|ab^cd");
    Clipboard(u"kept");
    EXPECT_EQ(mBox->PerformEdit(EditDelete), S_OK);
    EXPECT_EQ(State(*mBox), "|cd");
    EXPECT_EQ(ClipboardText(), "kept");
}

TEST_F(TextBox, PasteInsertsAtTheCaretOrReplacesTheSelection)
{
    Clipboard(u"XY");
    SetState(*mBox, "a|b");
    EXPECT_TRUE(mBox->CanPerformEdit(EditPaste));
    EXPECT_EQ(mBox->PerformEdit(EditPaste), S_OK);
    EXPECT_EQ(State(*mBox), "aXY|b");
    SetState(*mBox, "a^bc|d");
    EXPECT_EQ(mBox->PerformEdit(EditPaste), S_OK);
    EXPECT_EQ(State(*mBox), "aXY|d");
}

TEST_F(TextBox, PasteRespectsTheMaximumLength)
{
    Clipboard(u"XY");
    mBox->SetMaxLength(4);
    SetState(*mBox, "ab^c|");
    EXPECT_TRUE(mBox->CanPerformEdit(EditPaste)); // 3 - 1 + 2 = 4 fits exactly
    EXPECT_EQ(mBox->PerformEdit(EditPaste), S_OK);
    EXPECT_EQ(State(*mBox), "abXY|");
    SetState(*mBox, "abc|");
    EXPECT_FALSE(mBox->CanPerformEdit(EditPaste));
    EXPECT_EQ(mBox->PerformEdit(EditPaste), E_FAIL);
    EXPECT_EQ(State(*mBox), "abc|");
}

TEST_F(TextBox, PasteWithoutTextFails)
{
    mShell.Clipboard.ClearElsewhere();
    SetState(*mBox, "ab|");
    EXPECT_FALSE(mBox->CanPerformEdit(EditPaste));
    EXPECT_EQ(mBox->PerformEdit(EditPaste), E_FAIL);
}

// Pasting once bypassed the accepted characters and the printable test.
TEST_F(TextBox, PastedTextObeysTheTypingRules)
{
    mBox->SetAcceptedCharacters(String(u"0123456789-"), true);
    SetState(*mBox, "1|");
    Clipboard(u"2a\t3\u00854x");
    EXPECT_EQ(mBox->PerformEdit(EditPaste), S_OK);
    EXPECT_EQ(State(*mBox), "1234|");
    Clipboard(u"abc");
    EXPECT_FALSE(mBox->CanPerformEdit(EditPaste));
    EXPECT_EQ(mBox->PerformEdit(EditPaste), E_FAIL);
    mBox->SetAcceptedCharacters(String(), true);
    Clipboard(u"a\nb\u0001c");
    EXPECT_EQ(mBox->PerformEdit(EditPaste), S_OK);
    EXPECT_EQ(State(*mBox), "1234abc|");
}

// A long paste once cost time in the square of its accepted characters (each one appended by itself);
// a megabyte of text now goes through at once, and a box with a maximum length still refuses it whole.
TEST_F(TextBox, AMegabytePasteIsFilteredInOnePass)
{
    std::u16string text;
    for (int i = 0; i < 1 << 19; ++i)
        text += u"7x";
    Clipboard(text.c_str());
    mBox->SetAcceptedCharacters(String(u"0123456789"), true);
    SetState(*mBox, "1|");
    ASSERT_EQ(mBox->PerformEdit(EditPaste), S_OK);
    EXPECT_EQ(mBox->GetText().GetLength(), 1 + (1 << 19));
    EXPECT_EQ(Text().find_first_not_of('7', 1), std::string::npos);

    mBox->SetMaxLength(3);
    SetState(*mBox, "1|");
    EXPECT_FALSE(mBox->CanPerformEdit(EditPaste));
    EXPECT_EQ(mBox->PerformEdit(EditPaste), E_FAIL);
    Clipboard(u"x7x7xxxxxxxxxxxx");
    EXPECT_TRUE(mBox->CanPerformEdit(EditPaste));
    EXPECT_EQ(mBox->PerformEdit(EditPaste), S_OK);
    EXPECT_EQ(State(*mBox), "177|");
}

// The clipboard service reaches the box as the focused control's edit target.
TEST_F(TextBox, TheClipboardServiceEditsTheFocusedBox)
{
    mWindow->SetFocusedControl(mBox);
    SetState(*mBox, "a^bc|");
    EXPECT_TRUE(mBox->GetEditTarget() == RCPtr<LControl>(mBox));
    EXPECT_TRUE(mApplication->GetClipboard()->CanPerformEdit(EditCut));
    ASSERT_EQ(mApplication->GetClipboard()->Initialize(), S_OK);
    PostNotification(GetApplicationNotificationCenter(), u"NID_EDIT_CUT_REQ", nullptr);
    mApplication->ProcessIdle(false);
    EXPECT_EQ(State(*mBox), "a|");
    EXPECT_EQ(ClipboardText(), "bc");
    mWindow->ClearFocusedControl();
}

// Validation

class Validator final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        const RCPtr<LTextValidationParams> params(
            dynamic_cast<LTextValidationParams*>(notification->GetPayload().Get()));
        const std::string name = GetNotificationName(notification->GetID()).ToNarrow().GetString();
        mLog.push_back(name + " " + params->GetStartingText().ToNarrow().GetString() + ">" +
                       params->GetProposedText().ToNarrow().GetString());
        if (name == "NID_TEXTBOX_VALIDATING")
        {
            if (!mReplacement.IsEmpty())
                params->SetProposedText(mReplacement);
            params->SetAccepted(mAccept);
        }
        return 1;
    }

    bool mAccept = true;
    String mReplacement;
    std::vector<std::string> mLog;
};

class TextBoxValidation : public TextBox
{
protected:
    void SetUp() override
    {
        TextBox::SetUp();
        mValidator->RegisterHandler(mBox, u"NID_TEXTBOX_VALIDATING", 0);
        mValidator->RegisterHandler(mBox, u"NID_TEXTBOX_VALIDATED", 0);
        SetState(*mBox, "1000|");
    }

    RCPtr<Validator> mValidator = MakeRC<Validator>();
};

TEST_F(TextBoxValidation, AnAcceptedTextPassesBothSteps)
{
    const RCPtr<LTextValidationParams> params = mBox->Validate();
    EXPECT_TRUE(params->IsAccepted());
    EXPECT_EQ(mValidator->mLog, (std::vector<std::string>{"NID_TEXTBOX_VALIDATING 1000>1000",
                                                          "NID_TEXTBOX_VALIDATED 1000>1000"}));
    EXPECT_TRUE(mBox->CanReleaseFocus());
}

TEST_F(TextBoxValidation, ACorrectedTextIsTakenWithTheCaretInsideIt)
{
    mValidator->mReplacement = String(u"127");
    EXPECT_EQ(Press(0x200d0000), 1);
    EXPECT_EQ(State(*mBox), "127|");
    EXPECT_EQ(mValidator->mLog.back(), "NID_TEXTBOX_VALIDATED 1000>127");
}

TEST_F(TextBoxValidation, ARefusedTextStaysAndEnterIsConsumed)
{
    mValidator->mAccept = false;
    EXPECT_EQ(Press(0x200d0000), 0);
    EXPECT_EQ(State(*mBox), "1000|");
    EXPECT_EQ(mValidator->mLog, std::vector<std::string>{"NID_TEXTBOX_VALIDATING 1000>1000"});
    EXPECT_FALSE(mBox->CanReleaseFocus());
}

// Context menu

TEST_F(TextBox, TheContextMenuHasTheFourEditCommandsAndAsksTheClipboard)
{
    const RCPtr<LMenuDescriptor> menu = mBox->GetContextMenuDescriptor();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->GetItems().GetCount(), 4u);
    std::vector<std::string> commands;
    for (std::uint32_t i = 0; i < 4; ++i)
        commands.push_back((*menu->GetItems().GetAtConst(i))->GetCommand().ToNarrow().GetString());
    EXPECT_EQ(commands, (std::vector<std::string>{"NID_EDIT_CUT_REQ", "NID_EDIT_COPY_REQ",
                                                  "NID_EDIT_PASTE_REQ", "NID_EDIT_DELETE_REQ"}));

    mWindow->SetFocusedControl(mBox);
    SetState(*mBox, "a|b");
    Clipboard(u"x");
    const auto enabled = [&](const char16_t* command)
    {
        auto item = LMenuItemDescriptor::Create(String(u"label"), String(command), 1, 0);
        EXPECT_EQ(mBox->QueryMenuItemState(menu, 0, String(command), *item), S_OK);
        return item->IsEnabled() != 0;
    };
    EXPECT_FALSE(enabled(u"NID_EDIT_COPY_REQ"));
    EXPECT_TRUE(enabled(u"NID_EDIT_PASTE_REQ"));
    mBox->SetSelection(0, 0);
    EXPECT_TRUE(enabled(u"NID_EDIT_CUT_REQ"));
    EXPECT_TRUE(enabled(u"NID_EDIT_DELETE_REQ"));
    auto other = LMenuItemDescriptor::Create(String(u"label"), String(u"NID_OTHER"), 0, 0);
    EXPECT_EQ(mBox->QueryMenuItemState(menu, 0, String(u"NID_OTHER"), *other), S_FALSE);
    EXPECT_EQ(other->IsEnabled(), 0);
    mWindow->ClearFocusedControl();
}

// Where the keys go through the desktop's input method: only while a text box has the focus, alone or
// as the text of a number box; a button, a combo box and its open list take keys, not text, and with no
// control focused (the window's own focus gone) nothing does. Each row's answer differs from the one
// before it, so each row shows a report of its own.
TEST_F(TextBoxTree, OnlyATextBoxHavingTheFocusTakesTypedText)
{
    Make(TextBoxSkin(
        Control("Framework.TextBox", "box", At(0, 0, 60, 20), "", "", "Box") +
        Control("Framework.NumericUpDown", "updown", At(70, 0, 80, 20),
                Control("Framework.TextBox", "textBox", At(0, 0, 60, 20), "", "", "Box") +
                    Control("Framework.Button", "buttonUp", At(60, 0, 20, 10), "", "", "States14") +
                    Control("Framework.Button", "buttonDown", At(60, 10, 20, 10), "", "", "States14"),
                "", "Plain") +
        Control("Framework.Button", "button", At(0, 30, 40, 20), "", "", "States14") +
        Control(
            "Framework.ComboBox", "combo", At(50, 30, 80, 20),
            Control(
                "Framework.ListBox", "listBox",
                "YPositionToControl=\"Parent\" YPositionRel=\"1\" XSizeToControl=\"Parent\" XSizeRel=\"1\" "
                "XSizeAbs=\"0\" YSizeAbs=\"40\" ClipToParent=\"False\" IsVisible=\"False\"",
                VerticalBar() + TemplateRow(), "", "Plain"),
            "", "States7")));
    const RCPtr<LComboBox> combo = Get<LComboBox>("combo");
    ASSERT_TRUE(combo);
    ASSERT_GE(combo->AddItem(String(u"one")), 0);
    const struct
    {
        const char* Name;
        std::function<void()> Act;
        RCPtr<LControl> Focused;
        bool TakesText;
    } rows[] = {
        {"text box", [&] { Get("box")->SetFocus(true); }, Get("box"), true},
        {"button", [&] { Get("button")->SetFocus(true); }, Get("button"), false},
        {"number box", [&] { Get("updown")->SetFocus(true); }, Get("updown/textBox"), true},
        {"combo box", [&] { combo->SetFocus(true); }, combo, false},
        {"text box again", [&] { Get("box")->SetFocus(true); }, Get("box"), true},
        {"none", [&] { mWindow->OnWindowFocusLost(); }, nullptr, false},
        {"window focus back", [&] { mWindow->RestoreFocus(); }, Get("box"), true},
        {"open combo list", [&] { combo->SetDropDownOpen(true); }, combo->GetListBox(), false},
    };
    for (const auto& row : rows)
    {
        row.Act();
        EXPECT_EQ(Focused(), row.Focused) << row.Name;
        EXPECT_EQ(mServices.TextInput, row.TakesText) << row.Name;
    }
}

} // namespace
