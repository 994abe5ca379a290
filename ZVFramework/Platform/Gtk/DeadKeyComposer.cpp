#include "ZVFramework/Platform/Gtk/DeadKeyComposer.h"

#include <gdk/gdkkeysyms.h>
#include <glib.h>

#include <algorithm>
#include <array>
#include <memory>

namespace ZV::Platform
{

namespace
{

struct DeadKey
{
    std::uint32_t Keyval;
    char16_t Mark;
    // The accent typed alone (dead key and space).
    char16_t Spacing;
};

constexpr std::array<DeadKey, 17> kDeadKeys{{
    {GDK_KEY_dead_grave, u'\u0300', u'`'},
    {GDK_KEY_dead_acute, u'\u0301', u'\u00B4'},
    {GDK_KEY_dead_circumflex, u'\u0302', u'^'},
    {GDK_KEY_dead_tilde, u'\u0303', u'~'},
    {GDK_KEY_dead_macron, u'\u0304', u'\u00AF'},
    {GDK_KEY_dead_breve, u'\u0306', u'\u02D8'},
    {GDK_KEY_dead_abovedot, u'\u0307', u'\u02D9'},
    {GDK_KEY_dead_diaeresis, u'\u0308', u'\u00A8'},
    {GDK_KEY_dead_abovering, u'\u030A', u'\u02DA'},
    {GDK_KEY_dead_doubleacute, u'\u030B', u'\u02DD'},
    {GDK_KEY_dead_caron, u'\u030C', u'\u02C7'},
    {GDK_KEY_dead_cedilla, u'\u0327', u'\u00B8'},
    {GDK_KEY_dead_ogonek, u'\u0328', u'\u02DB'},
    {GDK_KEY_dead_iota, u'\u0345', u'\u037A'},
    {GDK_KEY_dead_voiced_sound, u'\u3099', u'\u309B'},
    {GDK_KEY_dead_semivoiced_sound, u'\u309A', u'\u309C'},
    {GDK_KEY_dead_belowdot, u'\u0323', u'.'},
}};

// More dead keys in a row than any accented letter carries.
constexpr std::size_t kMaxMarks = 4;

// The combining mark of a dead key symbol; 0 for any other symbol.
char16_t CombiningMarkOf(std::uint32_t keyval)
{
    const auto found = std::find_if(kDeadKeys.begin(), kDeadKeys.end(),
                                    [keyval](const DeadKey& d) { return d.Keyval == keyval; });
    return found == kDeadKeys.end() ? 0 : found->Mark;
}

struct GFreeDeleter
{
    void operator()(void* p) const { g_free(p); }
};

// The one character that the base with the marks composes to; 0 when Unicode has none.
char16_t Composed(char16_t base, const std::u16string& marks)
{
    std::u16string sequence(1, base);
    sequence += marks;
    const std::unique_ptr<gchar, GFreeDeleter> utf8(
        g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(sequence.data()),
                        static_cast<glong>(sequence.size()), nullptr, nullptr, nullptr));
    if (!utf8)
        return 0;
    const std::unique_ptr<gchar, GFreeDeleter> normal(g_utf8_normalize(utf8.get(), -1, G_NORMALIZE_NFC));
    if (!normal || g_utf8_strlen(normal.get(), -1) != 1)
        return 0;
    const gunichar composed = g_utf8_get_char(normal.get());
    return composed <= 0xFFFF ? static_cast<char16_t>(composed) : 0;
}

} // namespace

std::u16string CDeadKeyComposer::SpacingAccents() const
{
    std::u16string accents;
    for (const char16_t mark : mMarks)
    {
        const auto found = std::find_if(kDeadKeys.begin(), kDeadKeys.end(),
                                        [mark](const DeadKey& d) { return d.Mark == mark; });
        accents += found->Spacing;
    }
    return accents;
}

std::u16string CDeadKeyComposer::OnPress(std::uint32_t keyval, char16_t typed, bool isModifier)
{
    if (const char16_t mark = CombiningMarkOf(keyval))
    {
        // The same dead key twice types its accent.
        if (!mMarks.empty() && mMarks.back() == mark)
        {
            std::u16string accents = SpacingAccents();
            mMarks.clear();
            return accents;
        }
        if (mMarks.size() < kMaxMarks)
            mMarks += mark;
        return {};
    }
    if (mMarks.empty() || isModifier)
        return typed != 0 ? std::u16string(1, typed) : std::u16string();
    if (typed < 0x20 || typed == 0x7F)
    {
        mMarks.clear();
        return typed != 0 ? std::u16string(1, typed) : std::u16string();
    }
    std::u16string result;
    if (typed == u' ')
        result = SpacingAccents();
    else if (const char16_t composed = Composed(typed, mMarks))
        result = std::u16string(1, composed);
    else
        result = SpacingAccents() + typed;
    mMarks.clear();
    return result;
}

} // namespace ZV::Platform
