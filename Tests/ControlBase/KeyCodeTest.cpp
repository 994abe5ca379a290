#include "ZVFramework/ControlBase/KeyCode.h"
#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace ZV;

using ZVTest::Narrow;

struct TextCase
{
    const char16_t* text;
    std::uint32_t code;
    const char* formatted;
    const char* displayed;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << Narrow(String(c.text));
}

class KeyText : public testing::TestWithParam<TextCase>
{
};

TEST_P(KeyText, ParsesFormatsAndDisplays)
{
    const TextCase& c = GetParam();
    const KeyCode key{String(c.text)};
    EXPECT_EQ(key.GetCode(), c.code);
    EXPECT_EQ(key.GetSideMask(), 0u);
    EXPECT_FALSE(key.IsRepeat());
    EXPECT_EQ(Narrow(key.ToString()), c.formatted);
    EXPECT_EQ(Narrow(key.ToDisplayString()), c.displayed);
}

constexpr std::uint32_t Down = KeyCode::KeyDown;

INSTANTIATE_TEST_SUITE_P(
    Table, KeyText,
    testing::Values(TextCase{u"Ctrl+VKEY_O", Down | KeyCode::Ctrl | 79 << 16, "Ctrl+VKEY_O", "Ctrl+O"},
                    TextCase{u"Alt+VKEY_F4", Down | KeyCode::Alt | 115 << 16, "Alt+VKEY_F4", "Alt+F4"},
                    TextCase{u"alt+vkey_f4", Down | KeyCode::Alt | 115 << 16, "Alt+VKEY_F4", "Alt+F4"},
                    TextCase{u"Ctrl+Shift+VKEY_Z", Down | KeyCode::Ctrl | KeyCode::Shift | 90 << 16,
                             "Ctrl+Shift+VKEY_Z", "Ctrl+Shift+Z"},
                    // Any spelling that contains the modifier's word counts; no separator is needed.
                    TextCase{u"CtrlAltVKEY_DELETE", Down | KeyCode::Ctrl | KeyCode::Alt | 46 << 16,
                             "Ctrl+Alt+VKEY_DELETE", "Ctrl+Alt+Del"},
                    TextCase{u"VKEY_LSHIFT", Down | KeyCode::Shift | 160 << 16, "Shift+VKEY_LSHIFT",
                             "Shift+Left Shift"},
                    // Cmd is written as "Cmd+" but read only as "COMMAND".
                    TextCase{u"COMMAND+VKEY_C", Down | KeyCode::Cmd | 67 << 16, "Cmd+VKEY_C", "Cmd+C"},
                    TextCase{u"Cmd+VKEY_C", Down | 67 << 16, "VKEY_C", "C"},
                    TextCase{u"VKEY_NUMPAD7", Down | 103 << 16, "VKEY_NUMPAD7", "Numpad 7"},
                    TextCase{u"VKEY_F24", Down | 135 << 16, "VKEY_F24", "F24"},
                    // Several names share a code: the first in code-unit order is written back.
                    TextCase{u"VKEY_KANA", Down | 21 << 16, "VKEY_HANGEUL", "Kana"},
                    TextCase{u"VKEY_KANJI", Down | 25 << 16, "VKEY_HANJA", "Hanja"},
                    TextCase{u"VKEY_OEM_NEC_EQUAL", Down | 146 << 16, "VKEY_OEM_FJ_JISHO", "NEC Equal"},
                    // Back and Tab have names but no display names.
                    TextCase{u"VKEY_BACK", Down | 8 << 16, "VKEY_BACK", ""},
                    TextCase{u"VKEY_NOSUCHKEY", Down, "[0]", ""},
                    // Characters keep only the Alt bit.
                    TextCase{u"Ctrl+[65]", 65, "[65]", "A"},
                    TextCase{u"Alt+[1]", KeyCode::Alt | 1, "Alt+[1]", "Alt+Ctrl+A"},
                    TextCase{u"Alt+x", KeyCode::Alt | u'x', "Alt+[120]", "Alt+x"},
                    TextCase{u"Shift+q", u'q', "[113]", "q"}, TextCase{u"[200]", 200, "[200]", ""},
                    TextCase{u"[70000]", 70000 & 0xFFFF, "[4464]", ""},
                    // _wtoi saturates, then the low 16 bits are kept.
                    TextCase{u"[99999999999]", 0xFFFF, "[65535]", ""},
                    TextCase{u"[-99999999999]", 0, "[0]", ""}, TextCase{u"[12", Down, "[0]", ""},
                    // An empty text is the empty key code, not the character before it.
                    TextCase{u"", KeyCode::NoKey, "", ""}));

TEST(KeyCode, AKeyDownCodeWithoutSidesSurvivesItsTextForm)
{
    const KeyCode key(37, true, false, KeyCode::ModCtrl | KeyCode::ModAlt | KeyCode::ModShift);
    EXPECT_EQ(KeyCode(key.ToString()), key);
    EXPECT_EQ(Narrow(key.ToString()), "Ctrl+Alt+Shift+VKEY_LEFT");
}

TEST(KeyCode, ConstructorsTakeModifiersAndSidesFromTheModifierWord)
{
    const KeyCode character(u'a', KeyCode::ModCtrl | KeyCode::ModLeftCtrl | KeyCode::ModRightShift |
                                      KeyCode::ModWin | KeyCode::ModRightWin | KeyCode::ModExtra);
    EXPECT_EQ(character.GetCode(), u'a' | KeyCode::Ctrl | KeyCode::Cmd | KeyCode::Extra);
    // A side bit counts only with its general bit: right Shift without Shift is dropped.
    EXPECT_EQ(character.GetSideMask(), KeyCode::SideLeftCtrl | KeyCode::SideRightWin);
    EXPECT_FALSE(character.IsRepeat());

    const KeyCode up(0x1F4, false, true, KeyCode::ModAlt | KeyCode::ModLeftAlt);
    EXPECT_EQ(up.GetCode(), KeyCode::Alt | 0xF4u << 16);
    EXPECT_EQ(up.GetSideMask(), static_cast<std::uint32_t>(KeyCode::SideLeftAlt));
    EXPECT_TRUE(up.IsRepeat());
}

TEST(KeyCode, TheEmptyKeyCodeFormatsAsNothingAndMatchesOnlyItself)
{
    const KeyCode empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetCode(), KeyCode::NoKey);
    EXPECT_EQ(Narrow(empty.ToString()), "");
    EXPECT_TRUE(empty.Matches(KeyCode(String())));
    EXPECT_FALSE(empty.Matches(KeyCode(u'\0', 0)));
    EXPECT_FALSE(KeyCode(u'\0', 0).Matches(empty));
}

TEST(KeyCode, MatchingTable)
{
    const KeyCode a(u'a', 0);
    const KeyCode ctrlShiftA(u'a', KeyCode::ModCtrl | KeyCode::ModShift | KeyCode::ModLeftShift);
    const KeyCode altA(u'a', KeyCode::ModAlt);
    const KeyCode cmdA(u'a', KeyCode::ModWin);
    const KeyCode ctrlODown(String(u"Ctrl+VKEY_O"));
    const KeyCode ctrlOUp(79, false, true, KeyCode::ModCtrl);
    const KeyCode oDown(79, true, false, 0);
    const KeyCode ctrlODownRepeated(79, true, true, KeyCode::ModCtrl | KeyCode::ModRightCtrl);

    EXPECT_TRUE(a.Matches(ctrlShiftA));
    EXPECT_TRUE(ctrlShiftA.Matches(a));
    EXPECT_FALSE(a.Matches(altA));
    EXPECT_FALSE(a.Matches(cmdA));
    EXPECT_FALSE(ctrlODown.Matches(ctrlOUp));
    EXPECT_FALSE(ctrlODown.Matches(oDown));
    // Sides and repeat play no part.
    EXPECT_TRUE(ctrlODown.Matches(ctrlODownRepeated));
}

TEST(KeyCode, NameLookupsAnswerNothingOutsideTheTables)
{
    EXPECT_EQ(KeyCode::LookupKeyName(String(u"VKEY_LAUNCH_APP2")), 183u);
    EXPECT_EQ(KeyCode::LookupKeyName(String(u"vkey_a")), 0u);
    EXPECT_EQ(Narrow(KeyCode::GetKeyName(21)), "VKEY_HANGEUL");
    EXPECT_EQ(Narrow(KeyCode::GetKeyName(22)), "");
    EXPECT_EQ(Narrow(KeyCode::GetDisplayName(21)), "Kana");
    EXPECT_EQ(Narrow(KeyCode::GetDisplayName(9)), "");
    EXPECT_EQ(Narrow(KeyCode::GetDisplayName(107)), "+");
}

TEST(KeyCode, DisplayFormShowsPrintableCharactersOnly)
{
    EXPECT_EQ(Narrow(KeyCode(u'!', 0).ToDisplayString()), "!");
    EXPECT_EQ(Narrow(KeyCode(u'~', 0).ToDisplayString()), "~");
    EXPECT_EQ(Narrow(KeyCode(u' ', 0).ToDisplayString()), "");
    EXPECT_EQ(Narrow(KeyCode(u'\x7F', 0).ToDisplayString()), "");
    EXPECT_EQ(Narrow(KeyCode(u'\x1A', 0).ToDisplayString()), "Ctrl+Z");
}

} // namespace
