#include "ZVFramework/Platform/Gtk/GdkKeyTable.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

using namespace ZV::Platform;

struct KeyCase
{
    std::uint32_t Keyval;
    std::uint32_t VirtualKey;
};

TEST(GdkKeyTable, KeySymbolsBecomeVirtualKeys)
{
    const KeyCase rows[] = {
        {GDK_KEY_a, 0x41},          {GDK_KEY_Z, 0x5A},         {GDK_KEY_7, 0x37},        {GDK_KEY_ampersand, 0x37},
        {GDK_KEY_F1, 0x70},         {GDK_KEY_F12, 0x7B},       {GDK_KEY_KP_3, 0x63},     {GDK_KEY_KP_Add, 0x6B},
        {GDK_KEY_Return, 0x0D},     {GDK_KEY_KP_Enter, 0x0D},  {GDK_KEY_Tab, 0x09},      {GDK_KEY_ISO_Left_Tab, 0x09},
        {GDK_KEY_Escape, 0x1B},     {GDK_KEY_space, 0x20},     {GDK_KEY_Left, 0x25},     {GDK_KEY_KP_Down, 0x28},
        {GDK_KEY_Delete, 0x2E},     {GDK_KEY_Shift_R, 0x10},   {GDK_KEY_Control_L, 0x11}, {GDK_KEY_Alt_L, 0x12},
        {GDK_KEY_Super_L, 0x5B},    {GDK_KEY_semicolon, 0xBA}, {GDK_KEY_plus, 0xBB},     {GDK_KEY_minus, 0xBD},
        {GDK_KEY_bracketleft, 0xDB}, {GDK_KEY_quotedbl, 0xDE}, {GDK_KEY_question, 0xBF}, {GDK_KEY_dead_acute, 0},
    };
    for (const KeyCase& row : rows)
        EXPECT_EQ(VirtualKeyFromKeyval(row.Keyval), row.VirtualKey) << std::hex << row.Keyval;
}

// A hardware key's symbols, group by group, as the keymap lists them, and its code with the first and
// with the second group active.
struct HardwareKeyCase
{
    const char* Key;
    std::vector<KeyEntry> Entries;
    std::array<std::uint32_t, 2> VirtualKeyByActiveGroup;
};

// On a Cyrillic or Greek layout a letter key is named by the Latin letter of another group, so that
// Ctrl+S and Ctrl+O act on every layout and the press and the release of a key give one code whichever
// group is active between them.
TEST(GdkKeyTable, AHardwareKeyIsNamedByTheActiveGroupOrElseByTheFirstGroupThatNamesIt)
{
    const HardwareKeyCase rows[] = {
        {"S on ru,us",
         {{0, 0, GDK_KEY_Cyrillic_yeru}, {0, 1, GDK_KEY_Cyrillic_YERU}, {1, 0, GDK_KEY_s}, {1, 1, GDK_KEY_S}},
         {'S', 'S'}},
        {"O on us,ru",
         {{0, 0, GDK_KEY_o},
          {0, 1, GDK_KEY_O},
          {1, 0, GDK_KEY_Cyrillic_shcha},
          {1, 1, GDK_KEY_Cyrillic_SHCHA}},
         {'O', 'O'}},
        {"S on gr,us",
         {{0, 0, GDK_KEY_Greek_sigma}, {0, 1, GDK_KEY_Greek_SIGMA}, {1, 0, GDK_KEY_s}, {1, 1, GDK_KEY_S}},
         {'S', 'S'}},
        {"O on gr,us",
         {{0, 0, GDK_KEY_Greek_omicron}, {0, 1, GDK_KEY_Greek_OMICRON}, {1, 0, GDK_KEY_o}, {1, 1, GDK_KEY_O}},
         {'O', 'O'}},
        // A key defined in one group only is that group's in every group, as XKB wraps it.
        {"S on us", {{0, 0, GDK_KEY_s}, {0, 1, GDK_KEY_S}}, {'S', 'S'}},
        {"semicolon on us", {{0, 0, GDK_KEY_semicolon}, {0, 1, GDK_KEY_colon}}, {0xBA, 0xBA}},
        {"Escape on ru,us", {{0, 0, GDK_KEY_Escape}}, {0x1B, 0x1B}},
        {"keypad 7 without Num Lock", {{0, 0, GDK_KEY_KP_Home}, {0, 1, GDK_KEY_KP_7}}, {0x24, 0x24}},
        // The active symbol names the key where it has a code: period on Russian, slash on US.
        {"slash key on ru,us",
         {{0, 0, GDK_KEY_period}, {0, 1, GDK_KEY_comma}, {1, 0, GDK_KEY_slash}, {1, 1, GDK_KEY_question}},
         {0xBE, 0xBF}},
        // Only the unshifted symbols count.
        {"a shifted Latin symbol", {{0, 0, GDK_KEY_Cyrillic_io}, {0, 1, GDK_KEY_asciitilde}}, {0, 0}},
        {"S on ru alone", {{0, 0, GDK_KEY_Cyrillic_yeru}, {0, 1, GDK_KEY_Cyrillic_YERU}}, {0, 0}},
        {"no symbol in the first group",
         {{0, 0, 0}, {0, 1, 0}, {1, 0, GDK_KEY_x}, {1, 1, GDK_KEY_X}},
         {'X', 'X'}},
        {"a key without symbols", {}, {0, 0}},
    };
    for (const HardwareKeyCase& row : rows)
        for (const std::uint32_t group : {0u, 1u})
            EXPECT_EQ(VirtualKeyFromEntries(row.Entries, group), row.VirtualKeyByActiveGroup[group])
                << row.Key << ", group " << group + 1 << " active";
}

TEST(GdkKeyTable, HeldSidesBecomeTheModifierWord)
{
    EXPECT_EQ(ModifiersFromSides(0), 0u);
    EXPECT_EQ(ModifiersFromSides(HeldLeftShift), 0x8u | 0x10u);
    EXPECT_EQ(ModifiersFromSides(HeldRightShift | HeldLeftCtrl), 0x8u | 0x20u | 0x1u | 0x2u);
    EXPECT_EQ(ModifiersFromSides(HeldRightAlt), 0x40u | 0x100u);
    EXPECT_EQ(ModifiersFromSides(HeldLeftWin | HeldRightWin), 0x200u | 0x400u | 0x800u);
    EXPECT_EQ(ModifierSideOf(GDK_KEY_Control_R), HeldRightCtrl);
    EXPECT_EQ(ModifierSideOf(GDK_KEY_a), 0u);
}

struct CharacterCase
{
    std::uint32_t Keyval;
    std::uint32_t Held;
    char16_t Character;
};

TEST(GdkKeyTable, PressesTypeTheirCharacters)
{
    const CharacterCase rows[] = {
        {GDK_KEY_a, 0, u'a'},
        {GDK_KEY_A, HeldLeftShift, u'A'},
        {GDK_KEY_adiaeresis, 0, u'\u00E4'},
        {GDK_KEY_EuroSign, 0, u'\u20AC'},
        {GDK_KEY_c, HeldLeftCtrl, 0x03},
        {GDK_KEY_1, HeldLeftCtrl, 0},
        {GDK_KEY_f, HeldLeftAlt, 0},
        {GDK_KEY_Return, 0, 0x0D},
        {GDK_KEY_BackSpace, 0, 0x08},
        {GDK_KEY_Escape, 0, 0x1B},
        {GDK_KEY_Left, 0, 0},
        {GDK_KEY_Shift_L, HeldLeftShift, 0},
        {GDK_KEY_F5, 0, 0},
    };
    for (const CharacterCase& row : rows)
        EXPECT_EQ(CharacterFromKeyval(row.Keyval, row.Held), row.Character) << std::hex << row.Keyval;
}

TEST(GdkKeyTable, SystemKeysAreAltCombinationsAndF10)
{
    EXPECT_TRUE(IsSystemKey(GDK_KEY_F10, 0));
    EXPECT_TRUE(IsSystemKey(GDK_KEY_x, HeldRightAlt));
    EXPECT_FALSE(IsSystemKey(GDK_KEY_x, HeldLeftCtrl));
}

// On a German or French layout the right Alt key is AltGr: it picks the key's third symbol ("@" on
// Q, "€" on E) and is no Alt, so what it types reaches a text box and AltGr+F4 is no Alt+F4.
TEST(GdkKeyTable, AltGrIsNoAltButPicksTheSymbolThatIsTyped)
{
    EXPECT_EQ(ModifierSideOf(GDK_KEY_ISO_Level3_Shift), 0u);
    EXPECT_EQ(VirtualKeyFromKeyval(GDK_KEY_ISO_Level3_Shift), 0u);
    EXPECT_EQ(ModifierSideOf(GDK_KEY_Alt_R), HeldRightAlt);
    const CharacterCase rows[] = {
        {GDK_KEY_at, 0, u'@'},
        {GDK_KEY_EuroSign, 0, u'\u20AC'},
        {GDK_KEY_braceleft, HeldLeftShift, u'{'},
        {GDK_KEY_at, HeldRightAlt, 0},
    };
    for (const CharacterCase& row : rows)
        EXPECT_EQ(CharacterFromKeyval(row.Keyval, row.Held), row.Character) << std::hex << row.Keyval;
    EXPECT_FALSE(IsSystemKey(GDK_KEY_F4, ModifierSideOf(GDK_KEY_ISO_Level3_Shift)));
}

} // namespace
