#include "ZVFramework/Platform/Gtk/GdkKeyTable.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace ZV::Platform
{

namespace
{

constexpr std::uint32_t kShiftSides = HeldLeftShift | HeldRightShift;
constexpr std::uint32_t kCtrlSides = HeldLeftCtrl | HeldRightCtrl;
constexpr std::uint32_t kAltSides = HeldLeftAlt | HeldRightAlt;
constexpr std::uint32_t kWinSides = HeldLeftWin | HeldRightWin;

// Key symbols that are not letters, digits, function or keypad-digit keys.
// AltGr (ISO_Level3_Shift) is none of them: it picks a key's third symbol, as Shift picks its second,
// and is no Alt, neither for the characters it types nor for hot keys.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 67> kNamedKeys{{
    {GDK_KEY_BackSpace, 0x08},   {GDK_KEY_Tab, 0x09},          {GDK_KEY_ISO_Left_Tab, 0x09},
    {GDK_KEY_Clear, 0x0C},       {GDK_KEY_Return, 0x0D},       {GDK_KEY_KP_Enter, 0x0D},
    {GDK_KEY_Shift_L, 0x10},     {GDK_KEY_Shift_R, 0x10},      {GDK_KEY_Control_L, 0x11},
    {GDK_KEY_Control_R, 0x11},   {GDK_KEY_Alt_L, 0x12},        {GDK_KEY_Alt_R, 0x12},
    {GDK_KEY_Meta_L, 0x12},      {GDK_KEY_Meta_R, 0x12},       {GDK_KEY_Pause, 0x13},
    {GDK_KEY_Caps_Lock, 0x14},   {GDK_KEY_Escape, 0x1B},       {GDK_KEY_space, 0x20},
    {GDK_KEY_KP_Space, 0x20},    {GDK_KEY_Page_Up, 0x21},      {GDK_KEY_KP_Page_Up, 0x21},
    {GDK_KEY_Page_Down, 0x22},   {GDK_KEY_KP_Page_Down, 0x22}, {GDK_KEY_End, 0x23},
    {GDK_KEY_KP_End, 0x23},      {GDK_KEY_Home, 0x24},         {GDK_KEY_KP_Home, 0x24},
    {GDK_KEY_Left, 0x25},        {GDK_KEY_KP_Left, 0x25},      {GDK_KEY_Up, 0x26},
    {GDK_KEY_KP_Up, 0x26},       {GDK_KEY_Right, 0x27},        {GDK_KEY_KP_Right, 0x27},
    {GDK_KEY_Down, 0x28},        {GDK_KEY_KP_Down, 0x28},      {GDK_KEY_Select, 0x29},
    {GDK_KEY_Print, 0x2C},       {GDK_KEY_Insert, 0x2D},       {GDK_KEY_KP_Insert, 0x2D},
    {GDK_KEY_Delete, 0x2E},      {GDK_KEY_KP_Delete, 0x2E},    {GDK_KEY_Help, 0x2F},
    {GDK_KEY_Super_L, 0x5B},     {GDK_KEY_Super_R, 0x5C},      {GDK_KEY_Menu, 0x5D},
    {GDK_KEY_KP_Multiply, 0x6A}, {GDK_KEY_KP_Add, 0x6B},       {GDK_KEY_KP_Separator, 0x6C},
    {GDK_KEY_KP_Subtract, 0x6D}, {GDK_KEY_KP_Decimal, 0x6E},   {GDK_KEY_KP_Divide, 0x6F},
    {GDK_KEY_Num_Lock, 0x90},    {GDK_KEY_Scroll_Lock, 0x91},  {GDK_KEY_semicolon, 0xBA},
    {GDK_KEY_colon, 0xBA},       {GDK_KEY_equal, 0xBB},        {GDK_KEY_plus, 0xBB},
    {GDK_KEY_comma, 0xBC},       {GDK_KEY_less, 0xBC},         {GDK_KEY_minus, 0xBD},
    {GDK_KEY_underscore, 0xBD},  {GDK_KEY_period, 0xBE},       {GDK_KEY_greater, 0xBE},
    {GDK_KEY_slash, 0xBF},       {GDK_KEY_question, 0xBF},     {GDK_KEY_grave, 0xC0},
    {GDK_KEY_asciitilde, 0xC0},
}};

// Punctuation whose shifted symbols sit on the keys of the brackets, quotes and digits.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 19> kShiftedKeys{{
    {GDK_KEY_bracketleft, 0xDB}, {GDK_KEY_braceleft, 0xDB}, {GDK_KEY_backslash, 0xDC},
    {GDK_KEY_bar, 0xDC},         {GDK_KEY_bracketright, 0xDD}, {GDK_KEY_braceright, 0xDD},
    {GDK_KEY_apostrophe, 0xDE},  {GDK_KEY_quotedbl, 0xDE},  {GDK_KEY_exclam, '1'},
    {GDK_KEY_at, '2'},           {GDK_KEY_numbersign, '3'}, {GDK_KEY_dollar, '4'},
    {GDK_KEY_percent, '5'},      {GDK_KEY_asciicircum, '6'}, {GDK_KEY_ampersand, '7'},
    {GDK_KEY_asterisk, '8'},     {GDK_KEY_parenleft, '9'},  {GDK_KEY_parenright, '0'},
    {GDK_KEY_KP_Equal, 0xBB},
}};

template <std::size_t N>
std::uint32_t Lookup(const std::array<std::pair<std::uint32_t, std::uint32_t>, N>& table, std::uint32_t keyval)
{
    const auto found = std::find_if(table.begin(), table.end(), [keyval](const auto& e) { return e.first == keyval; });
    return found == table.end() ? 0 : found->second;
}

} // namespace

std::uint32_t VirtualKeyFromKeyval(std::uint32_t keyval)
{
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return keyval - GDK_KEY_a + 'A';
    if ((keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) || (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9))
        return keyval;
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24)
        return keyval - GDK_KEY_F1 + 0x70;
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return keyval - GDK_KEY_KP_0 + 0x60;
    if (const std::uint32_t named = Lookup(kNamedKeys, keyval))
        return named;
    return Lookup(kShiftedKeys, keyval);
}

std::uint32_t VirtualKeyFromEntries(std::span<const KeyEntry> entries, std::uint32_t activeGroup)
{
    const auto unshifted = [entries](std::uint32_t group)
    {
        const auto found =
            std::find_if(entries.begin(), entries.end(),
                         [group](const KeyEntry& e) { return e.Group == group && e.Level == 0; });
        return found == entries.end() ? 0 : VirtualKeyFromKeyval(found->Keyval);
    };
    std::uint32_t groups = 0;
    for (const KeyEntry& entry : entries)
        groups = std::max(groups, entry.Group + 1);
    if (groups == 0)
        return 0;
    if (const std::uint32_t active = unshifted(activeGroup % groups))
        return active;
    for (std::uint32_t group = 0; group < groups; ++group)
        if (const std::uint32_t key = unshifted(group))
            return key;
    return 0;
}

std::uint32_t VirtualKeyOfHardwareKey(std::uint32_t hardwareKeycode, std::uint32_t activeGroup,
                                      std::uint32_t eventKeyval)
{
    GdkKeymapKey* keys = nullptr;
    guint* keyvals = nullptr;
    gint count = 0;
    if (!gdk_keymap_get_entries_for_keycode(gdk_keymap_get_for_display(gdk_display_get_default()),
                                            hardwareKeycode, &keys, &keyvals, &count))
        return VirtualKeyFromKeyval(eventKeyval);
    const std::unique_ptr<GdkKeymapKey, decltype(&g_free)> ownKeys(keys, g_free);
    const std::unique_ptr<guint, decltype(&g_free)> ownKeyvals(keyvals, g_free);
    std::vector<KeyEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (gint i = 0; i < count; ++i)
        entries.push_back({static_cast<std::uint32_t>(keys[i].group),
                           static_cast<std::uint32_t>(keys[i].level), keyvals[i]});
    return VirtualKeyFromEntries(entries, activeGroup);
}

std::uint32_t ModifierSideOf(std::uint32_t keyval)
{
    switch (keyval)
    {
    case GDK_KEY_Shift_L:
        return HeldLeftShift;
    case GDK_KEY_Shift_R:
        return HeldRightShift;
    case GDK_KEY_Control_L:
        return HeldLeftCtrl;
    case GDK_KEY_Control_R:
        return HeldRightCtrl;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Meta_L:
        return HeldLeftAlt;
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_R:
        return HeldRightAlt;
    case GDK_KEY_Super_L:
        return HeldLeftWin;
    case GDK_KEY_Super_R:
        return HeldRightWin;
    default:
        return 0;
    }
}

std::uint32_t ModifiersFromSides(std::uint32_t held)
{
    // Each side bit moves to its place in the modifier word; a held side sets its family bit too.
    std::uint32_t modifiers = 0;
    const std::array<std::array<std::uint32_t, 5>, 4> families{{
        {kCtrlSides, HeldLeftCtrl, HeldRightCtrl, 0x1, 0x2},
        {kShiftSides, HeldLeftShift, HeldRightShift, 0x8, 0x10},
        {kAltSides, HeldLeftAlt, HeldRightAlt, 0x40, 0x80},
        {kWinSides, HeldLeftWin, HeldRightWin, 0x200, 0x400},
    }};
    for (const auto& [sides, left, right, family, leftBit] : families)
    {
        if ((held & sides) == 0)
            continue;
        modifiers |= family;
        if ((held & left) != 0)
            modifiers |= leftBit;
        if ((held & right) != 0)
            modifiers |= leftBit << 1;
    }
    return modifiers;
}

char16_t CharacterFromKeyval(std::uint32_t keyval, std::uint32_t held)
{
    const bool ctrl = (held & kCtrlSides) != 0;
    const bool alt = (held & kAltSides) != 0;
    if (alt && !ctrl)
        return 0;
    switch (keyval)
    {
    case GDK_KEY_BackSpace:
        return 0x08;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
        return 0x09;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        return 0x0D;
    case GDK_KEY_Escape:
        return 0x1B;
    default:
        break;
    }
    if (ctrl && !alt)
    {
        // Ctrl with a letter types its control character; with anything else nothing.
        const std::uint32_t key = VirtualKeyFromKeyval(keyval);
        return key >= 'A' && key <= 'Z' ? static_cast<char16_t>(key - 'A' + 1) : 0;
    }
    const gunichar character = gdk_keyval_to_unicode(keyval);
    if (character < 0x20 || character == 0x7F || character > 0xFFFF)
        return 0;
    return static_cast<char16_t>(character);
}

bool IsSystemKey(std::uint32_t keyval, std::uint32_t held)
{
    return (held & kAltSides) != 0 || keyval == GDK_KEY_F10;
}

} // namespace ZV::Platform
