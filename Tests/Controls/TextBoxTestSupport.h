#pragma once
// Text boxes made through the factory from the controls' test kit: its panel
// "top" holds a text box "box" at 0,0, 100 x 20, whose look list "Box" has the
// text box's slots 0-4, 6 and 9-11, and a text box "other" at 0,50 (40 x 20) to take the focus.
// Every look lays its text out 2 pixels in from the left and 1 from the top, so
// with the recording renderer's metrics character i starts at x = 2 + 7 i.
// Looks 3 and 4 are grey at 129 and 128, for the caret's colour. The state
// notation of the helpers: "ab|c" is the text "abc" with the caret at 2; a "^"
// marks the anchor where it differs from the caret ("a^bc|": anchor 1, caret 3).

#include "Support/Controls/ControlTestKit.h"
#include "Support/HeadlessShell.h"
#include "ZVFramework/ControlBase/Clipboard.h"
#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Controls/TextBox.h"

#include <array>
#include <string>

namespace ZVTest
{

// The kit's skin document with the text box's looks added to its material.
inline std::string TextBoxSkin(const std::string& subControls)
{
    std::string document = KitSkin(subControls);
    const auto insertBefore = [&document](const std::string& marker, const std::string& text)
    { document.insert(document.find(marker), text); };
    insertBefore("</Colorizers>", "<Colorizer Name=\"Light\" ColorType=\"SolidFill\" Color=\"0xFF818181\"/>"
                                  "<Colorizer Name=\"Dark\" ColorType=\"SolidFill\" Color=\"0xFF808080\"/>");
    insertBefore("</Parts>", "<Part Name=\"Light\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" "
                             "ColorizerName=\"Light\"/><Part Name=\"Dark\" Width=\"1\" Height=\"1\" "
                             "ResizeType=\"Stretch\" ColorizerName=\"Dark\"/>");
    const std::string text = "<TextProperties TextLeftRel=\"0\" TextLeftAbs=\"2\" TextRightRel=\"1\" "
                             "TextRightAbs=\"-2\" TextHAlign=\"0\" TextTopRel=\"0\" TextTopAbs=\"1\" "
                             "TextBottomRel=\"1\" TextBottomAbs=\"-1\" TextVAlign=\"0\" "
                             "TextForegroundPart=\"Red\"/>";
    const auto client = [](const std::string& part)
    {
        return "<ClientPart Name=\"" + part +
               "\" OffsetLeft=\"0\" OffsetTop=\"0\" OffsetRight=\"0\" OffsetBottom=\"0\"/>";
    };
    insertBefore("</Looks>", "<Look Name=\"Light\">" + client("Light") + text +
                                 "</Look><Look Name=\"Dark\">" + client("Dark") + text + "</Look>");
    std::string list = "<LookList Name=\"Box\" NumLooks=\"12\">";
    for (int i = 0; i < 12; ++i)
        if (i != 5 && i != 7 && i != 8)
            list += "<Look Name=\"" +
                    std::string(i == 3   ? "Light"
                                : i == 4 ? "Dark"
                                         : "Text") +
                    "\" Index=\"" + std::to_string(i) + "\"/>";
    insertBefore("</LookLists>", list + "</LookList>");
    return document;
}

// The key of a code word as the key tables write it (0x20250000 is Left pressed).
inline KeyCode MakeKey(std::uint32_t code)
{
    if (code & KeyCode::NoKey)
        return KeyCode();
    std::int32_t modifiers = 0;
    for (const auto& [bit, modifier] :
         {std::pair{KeyCode::Ctrl, KeyCode::ModCtrl}, std::pair{KeyCode::Shift, KeyCode::ModShift},
          std::pair{KeyCode::Alt, KeyCode::ModAlt}, std::pair{KeyCode::Cmd, KeyCode::ModWin}})
        if (code & bit)
            modifiers |= modifier;
    if (code & KeyCode::VirtualKeyMask)
        return KeyCode((code & KeyCode::VirtualKeyMask) >> 16, (code & KeyCode::KeyDown) != 0, false,
                       modifiers);
    return KeyCode(static_cast<char16_t>(code & KeyCode::CharacterMask), modifiers);
}

class TextBoxTree : public ControlKit
{
protected:
    RCPtr<LTextBox> MakeBox()
    {
        Make(TextBoxSkin(Control("Framework.TextBox", "box", At(0, 0, 100, 20), "", "", "Box") +
                         Control("Framework.TextBox", "other", At(0, 50, 40, 20), "", "", "Text")));
        return Get<LTextBox>("box");
    }

    // Loads (table, key, text) rows with the framework's fixture texts, and
    // makes an application that holds them from the start, as the program's does.
    void LoadApplicationStrings(std::initializer_list<std::array<const char*, 3>> rows)
    {
        const String application = mFolder.WriteUtf16("StringTables.xml", StringTableDocument(std::span<const std::array<const char*, 3>>(rows.begin(), rows.size())));
        const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
        ASSERT_EQ(mFactory->LoadStringTables(application, framework, 0x0409), S_OK);
        mApplication->RemoveRootWindow(mWindow);
        mApplication = MakeRC<LTestApplication>(mFactory);
        mApplication->SetRenderer(mRenderer);
        mApplication->AddRootWindow(mWindow);
    }

    // Sets text, caret and anchor from the notation.
    static void SetState(LTextBox& box, const std::string& state)
    {
        std::u16string text;
        int caret = -1;
        int anchor = -1;
        for (char c : state)
        {
            if (c == '|')
                caret = static_cast<int>(text.size());
            else if (c == '^')
                anchor = static_cast<int>(text.size());
            else
                text += static_cast<char16_t>(c);
        }
        box.SetEditText(String(text.c_str()), true);
        box.SetCaret(anchor >= 0 ? anchor : caret, false);
        if (anchor >= 0)
            box.ExtendSelectionTo(caret);
    }

    // The box's state in the notation; "!" is appended when the selection does
    // not lie between anchor and caret.
    static std::string State(const LTextBox& box)
    {
        const std::string text = box.GetText().ToNarrow().GetString();
        const int caret = box.GetCaret();
        const int anchor = box.GetAnchor();
        std::string out;
        for (int i = 0; i <= static_cast<int>(text.size()); ++i)
        {
            if (i == caret)
                out += '|';
            if (i == anchor && anchor != caret)
                out += '^';
            if (i < static_cast<int>(text.size()))
                out += text[i];
        }
        const int start = std::min(anchor, caret);
        const int length = std::abs(anchor - caret);
        if (box.GetSelectionLength() != length || (length > 0 && box.GetSelectionStart() != start))
            out += '!';
        return out;
    }

    Testing::CHeadlessShell mShell;
};

} // namespace ZVTest
