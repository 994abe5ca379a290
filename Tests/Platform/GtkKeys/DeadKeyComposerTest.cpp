#include "ZVFramework/Platform/Gtk/DeadKeyComposer.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ZV::Platform;

// One press: its key symbol and the character it types alone (0 for none).
struct Press
{
    std::uint32_t Keyval;
    char16_t Typed;
    bool Modifier = false;
};

struct ComposeCase
{
    const char* Name;
    std::vector<Press> Presses;
    std::u16string Typed;
};

std::u16string TypedBy(const std::vector<Press>& presses)
{
    CDeadKeyComposer composer;
    std::u16string typed;
    for (const Press& press : presses)
        typed += composer.OnPress(press.Keyval, press.Typed, press.Modifier);
    return typed;
}

constexpr Press kCircumflex{GDK_KEY_dead_circumflex, 0};
constexpr Press kAcute{GDK_KEY_dead_acute, 0};
constexpr Press kDiaeresis{GDK_KEY_dead_diaeresis, 0};

TEST(DeadKeyComposer, ADeadKeyGivesItsAccentToTheNextCharacter)
{
    const ComposeCase rows[] = {
        {"^ e", {kCircumflex, {GDK_KEY_e, u'e'}}, u"\u00EA"},
        {"^ E with Shift", {kCircumflex, {GDK_KEY_Shift_L, 0, true}, {GDK_KEY_E, u'E'}}, u"\u00CA"},
        {"´ a", {kAcute, {GDK_KEY_a, u'a'}}, u"\u00E1"},
        {"¨ u", {kDiaeresis, {GDK_KEY_u, u'u'}}, u"\u00FC"},
        {"^ ´ e stacked", {kCircumflex, kAcute, {GDK_KEY_e, u'e'}}, u"\u1EBF"},
        {"^ space", {kCircumflex, {GDK_KEY_space, u' '}}, u"^"},
        {"^ ^", {kCircumflex, kCircumflex}, u"^"},
        {"^ x has no accented form", {kCircumflex, {GDK_KEY_x, u'x'}}, u"^x"},
        {"^ Return ends the wait", {kCircumflex, {GDK_KEY_Return, u'\r'}, {GDK_KEY_e, u'e'}}, u"\re"},
        {"^ Left ends the wait", {kCircumflex, {GDK_KEY_Left, 0}, {GDK_KEY_e, u'e'}}, u"e"},
        {"no dead key", {{GDK_KEY_e, u'e'}, {GDK_KEY_at, u'@'}}, u"e@"},
    };
    for (const ComposeCase& row : rows)
        EXPECT_EQ(TypedBy(row.Presses), row.Typed) << row.Name;
}

TEST(DeadKeyComposer, AResetForgetsAWaitingDeadKey)
{
    CDeadKeyComposer composer;
    EXPECT_EQ(composer.OnPress(GDK_KEY_dead_grave, 0, false), u"");
    EXPECT_TRUE(composer.IsWaiting());
    composer.Reset();
    EXPECT_EQ(composer.OnPress(GDK_KEY_a, u'a', false), u"a");
}

} // namespace
