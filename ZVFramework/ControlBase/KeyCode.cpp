#include "ZVFramework/ControlBase/KeyCode.h"

#include "ZVFramework/Utilities/Storage/NumberReader.h"

#include <map>
#include <string>

namespace ZV
{

namespace
{

struct NamedKey
{
    const char16_t* name;
    std::uint32_t code;
};

// The keys whose names are not part of a numbered range.
constexpr NamedKey kKeyNames[] = {
    {u"VKEY_BACK", 8},
    {u"VKEY_TAB", 9},
    {u"VKEY_CLEAR", 12},
    {u"VKEY_RETURN", 13},
    {u"VKEY_SHIFT", 16},
    {u"VKEY_CONTROL", 17},
    {u"VKEY_MENU", 18},
    {u"VKEY_PAUSE", 19},
    {u"VKEY_CAPITAL", 20},
    {u"VKEY_KANA", 21},
    {u"VKEY_HANGEUL", 21},
    {u"VKEY_HANGUL", 21},
    {u"VKEY_JUNJA", 23},
    {u"VKEY_FINAL", 24},
    {u"VKEY_HANJA", 25},
    {u"VKEY_KANJI", 25},
    {u"VKEY_ESCAPE", 27},
    {u"VKEY_CONVERT", 28},
    {u"VKEY_NONCONVERT", 29},
    {u"VKEY_ACCEPT", 30},
    {u"VKEY_MODECHANGE", 31},
    {u"VKEY_SPACE", 32},
    {u"VKEY_PAGEUP", 33},
    {u"VKEY_PAGEDN", 34},
    {u"VKEY_END", 35},
    {u"VKEY_HOME", 36},
    {u"VKEY_LEFT", 37},
    {u"VKEY_UP", 38},
    {u"VKEY_RIGHT", 39},
    {u"VKEY_DOWN", 40},
    {u"VKEY_SELECT", 41},
    {u"VKEY_PRINT", 42},
    {u"VKEY_EXECUTE", 43},
    {u"VKEY_SNAPSHOT", 44},
    {u"VKEY_INSERT", 45},
    {u"VKEY_DELETE", 46},
    {u"VKEY_HELP", 47},
    {u"VKEY_LWIN", 91},
    {u"VKEY_RWIN", 92},
    {u"VKEY_APPS", 93},
    {u"VKEY_SLEEP", 95},
    {u"VKEY_MULTIPLY", 106},
    {u"VKEY_ADD", 107},
    {u"VKEY_SEPARATOR", 108},
    {u"VKEY_SUBTRACT", 109},
    {u"VKEY_DECIMAL", 110},
    {u"VKEY_DIVIDE", 111},
    {u"VKEY_NUMLOCK", 144},
    {u"VKEY_SCROLL", 145},
    {u"VKEY_OEM_NEC_EQUAL", 146},
    {u"VKEY_OEM_FJ_JISHO", 146},
    {u"VKEY_OEM_FJ_MASSHOU", 147},
    {u"VKEY_OEM_FJ_TOUROKU", 148},
    {u"VKEY_OEM_FJ_LOYA", 149},
    {u"VKEY_OEM_FJ_ROYA", 150},
    {u"VKEY_LSHIFT", 160},
    {u"VKEY_RSHIFT", 161},
    {u"VKEY_LCONTROL", 162},
    {u"VKEY_RCONTROL", 163},
    {u"VKEY_LMENU", 164},
    {u"VKEY_RMENU", 165},
    {u"VKEY_BROWSER_BACK", 166},
    {u"VKEY_BROWSER_FORWARD", 167},
    {u"VKEY_BROWSER_REFRESH", 168},
    {u"VKEY_BROWSER_STOP", 169},
    {u"VKEY_BROWSER_SEARCH", 170},
    {u"VKEY_BROWSER_FAVORITES", 171},
    {u"VKEY_BROWSER_HOME", 172},
    {u"VKEY_VOLUME_MUTE", 173},
    {u"VKEY_VOLUME_DOWN", 174},
    {u"VKEY_VOLUME_UP", 175},
    {u"VKEY_MEDIA_NEXT_TRACK", 176},
    {u"VKEY_MEDIA_PREV_TRACK", 177},
    {u"VKEY_MEDIA_STOP", 178},
    {u"VKEY_MEDIA_PLAY_PAUSE", 179},
    {u"VKEY_LAUNCH_MAIL", 180},
    {u"VKEY_LAUNCH_MEDIA_SELECT", 181},
    {u"VKEY_LAUNCH_APP1", 182},
    {u"VKEY_LAUNCH_APP2", 183},
};

// The display names outside the numbered ranges, one per code (where a code
// has alternatives, the first text given for it is the one shown).
constexpr NamedKey kDisplayNames[] = {
    {u"Clear", 12},
    {u"Return", 13},
    {u"Shift", 16},
    {u"Control", 17},
    {u"Menu", 18},
    {u"Pause", 19},
    {u"Capital", 20},
    {u"Kana", 21},
    {u"Junja", 23},
    {u"Final", 24},
    {u"Hanja", 25},
    {u"Escape", 27},
    {u"Convert", 28},
    {u"Non-convert", 29},
    {u"Accept", 30},
    {u"Mode Change", 31},
    {u"Space", 32},
    {u"Page Up", 33},
    {u"Page Down", 34},
    {u"End", 35},
    {u"Home", 36},
    {u"Left Arrow", 37},
    {u"Up Arrow", 38},
    {u"Right Arrow", 39},
    {u"Down Arrow", 40},
    {u"Select", 41},
    {u"Print", 42},
    {u"Execute", 43},
    {u"Snapshot", 44},
    {u"Insert", 45},
    {u"Del", 46},
    {u"Help", 47},
    {u"Left Win", 91},
    {u"Right Win", 92},
    {u"Apps", 93},
    {u"Sleep", 95},
    {u"*", 106},
    {u"+", 107},
    {u"Separator", 108},
    {u"-", 109},
    {u".", 110},
    {u"/", 111},
    {u"Numlock", 144},
    {u"Scroll", 145},
    {u"NEC Equal", 146},
    {u"Masshou", 147},
    {u"Touroku", 148},
    {u"Loya", 149},
    {u"Roya", 150},
    {u"Left Shift", 160},
    {u"Right Shift", 161},
    {u"Left Control", 162},
    {u"Right Control", 163},
    {u"Left Menu", 164},
    {u"Right Menu", 165},
    {u"Browser Back", 166},
    {u"Browser Forward", 167},
    {u"Browser Refresh", 168},
    {u"Browser Stop", 169},
    {u"Browser Search", 170},
    {u"Browser Favorites", 171},
    {u"Browser Home", 172},
    {u"Volume Mute", 173},
    {u"Volume Down", 174},
    {u"Volume Up", 175},
    {u"Media Next Track", 176},
    {u"Media Prev Track", 177},
    {u"Media Stop", 178},
    {u"Media Play Pause", 179},
    {u"Launch Mail", 180},
    {u"Launch Media Select", 181},
    {u"Launch App 1", 182},
    {u"Launch App 2", 183},
};

struct NameTables
{
    // Ordered by UTF-16 code units, so the reverse table keeps the first name of each code.
    std::map<std::u16string, std::uint32_t> byName;
    std::map<std::uint32_t, std::u16string> nameByCode;
    std::map<std::uint32_t, std::u16string> displayByCode;

    NameTables()
    {
        AddRange(u"VKEY_", u'0', 10, 48);
        AddRange(u"VKEY_", u'A', 26, 65);
        AddNumbered(u"VKEY_NUMPAD", u"Numpad ", 0, 10, 96);
        AddNumbered(u"VKEY_F", u"F", 1, 24, 112);
        for (const NamedKey& key : kKeyNames)
            byName.emplace(key.name, key.code);
        for (const NamedKey& key : kDisplayNames)
            displayByCode.emplace(key.code, key.name);
        for (const auto& [name, code] : byName)
            nameByCode.try_emplace(code, name);
    }

    // Keys named by one character each: the digits and the letters, shown as that character.
    void AddRange(const std::u16string& prefix, char16_t first, std::uint32_t count, std::uint32_t code)
    {
        for (std::uint32_t i = 0; i != count; ++i)
        {
            const char16_t c = static_cast<char16_t>(first + i);
            byName.emplace(prefix + c, code + i);
            displayByCode.emplace(code + i, std::u16string(1, c));
        }
    }

    // Keys named by a number: the numeric pad and the function keys.
    void AddNumbered(const std::u16string& prefix, const std::u16string& display, std::uint32_t first,
                     std::uint32_t count, std::uint32_t code)
    {
        for (std::uint32_t i = 0; i != count; ++i)
        {
            std::u16string number;
            for (char c : std::to_string(first + i))
                number.push_back(static_cast<char16_t>(c));
            byName.emplace(prefix + number, code + i);
            displayByCode.emplace(code + i, display + number);
        }
    }
};

const NameTables& Tables()
{
    static const NameTables tables;
    return tables;
}

String Text(const std::u16string& text)
{
    return String(text.c_str());
}

std::uint32_t ModifierBits(std::int32_t modifiers)
{
    std::uint32_t bits = 0;
    if (modifiers & KeyCode::ModCtrl)
        bits |= KeyCode::Ctrl;
    if (modifiers & KeyCode::ModShift)
        bits |= KeyCode::Shift;
    if (modifiers & KeyCode::ModAlt)
        bits |= KeyCode::Alt;
    if (modifiers & KeyCode::ModWin)
        bits |= KeyCode::Cmd;
    if (modifiers & KeyCode::ModExtra)
        bits |= KeyCode::Extra;
    return bits;
}

// A side counts only together with its general modifier bit.
std::uint32_t SideBits(std::int32_t modifiers)
{
    struct Rule
    {
        std::int32_t general;
        std::int32_t side;
        std::uint32_t bit;
    };
    static constexpr Rule rules[] = {
        {KeyCode::ModShift, KeyCode::ModLeftShift, KeyCode::SideLeftShift},
        {KeyCode::ModShift, KeyCode::ModRightShift, KeyCode::SideRightShift},
        {KeyCode::ModCtrl, KeyCode::ModLeftCtrl, KeyCode::SideLeftCtrl},
        {KeyCode::ModCtrl, KeyCode::ModRightCtrl, KeyCode::SideRightCtrl},
        {KeyCode::ModAlt, KeyCode::ModLeftAlt, KeyCode::SideLeftAlt},
        {KeyCode::ModAlt, KeyCode::ModRightAlt, KeyCode::SideRightAlt},
        {KeyCode::ModWin, KeyCode::ModLeftWin, KeyCode::SideLeftWin},
        {KeyCode::ModWin, KeyCode::ModRightWin, KeyCode::SideRightWin},
    };
    std::uint32_t mask = 0;
    for (const Rule& rule : rules)
        if ((modifiers & rule.general) && (modifiers & rule.side))
            mask |= rule.bit;
    return mask;
}

String Prefixes(std::uint32_t code)
{
    String text;
    if (code & KeyCode::Ctrl)
        text += String(u"Ctrl+");
    if (code & KeyCode::Alt)
        text += String(u"Alt+");
    if (code & KeyCode::Shift)
        text += String(u"Shift+");
    if (code & KeyCode::Cmd)
        text += String(u"Cmd+");
    return text;
}

bool Contains(const String& text, const char16_t* word)
{
    return text.Find(String(word)) >= 0;
}

// The number of a "[n]" text: read as _wtoi does, saturated, then cut to 16 bits.
std::uint32_t BracketedNumber(const String& text, int open, int close)
{
    const String digits = close > open ? text.Mid(open + 1, close - open - 1) : String();
    return static_cast<std::uint32_t>(ReadInt(digits.GetString())) & KeyCode::CharacterMask;
}

} // namespace

KeyCode::KeyCode(char16_t character, std::int32_t modifiers)
    : mCode(character | ModifierBits(modifiers)), mSideMask(SideBits(modifiers))
{
}

KeyCode::KeyCode(std::uint32_t virtualKey, bool keyDown, bool repeat, std::int32_t modifiers)
    : mCode((virtualKey & 0xFF) << 16 | (keyDown ? KeyDown : 0) | ModifierBits(modifiers)),
      mSideMask(SideBits(modifiers)), mRepeat(repeat)
{
}

KeyCode::KeyCode(const String& text)
{
    if (text.IsEmpty())
        return;
    const String upper = text.ToUpper();
    std::uint32_t modifiers = 0;
    if (Contains(upper, u"CTRL"))
        modifiers |= Ctrl;
    if (Contains(upper, u"ALT"))
        modifiers |= Alt;
    if (Contains(upper, u"SHIFT"))
        modifiers |= Shift;
    if (Contains(upper, u"COMMAND"))
        modifiers |= Cmd;

    mCode = KeyDown;
    if (const int name = upper.Find(String(u"VKEY_")); name >= 0)
    {
        mCode = KeyDown | (LookupKeyName(upper.Mid(name)) & 0xFF) << 16 | modifiers;
        return;
    }
    const std::uint32_t alt = modifiers & Alt;
    if (const int open = upper.Find(u'['); open >= 0)
    {
        if (const int close = upper.Find(u']'); close >= 0)
            mCode = BracketedNumber(upper, open, close) | alt;
        return;
    }
    mCode = text[text.GetLength() - 1] | alt;
}

String KeyCode::ToString() const
{
    String text = Prefixes(mCode);
    if (IsEmpty())
        return text;
    if (const std::uint32_t key = GetVirtualKey(); key != 0)
        return text + GetKeyName(key);
    return text + String::Format(u"[%d]", static_cast<int>(GetCharacter()));
}

String KeyCode::ToDisplayString() const
{
    String text = Prefixes(mCode);
    if (IsEmpty())
        return text;
    if (const std::uint32_t key = GetVirtualKey(); key != 0)
        return text + GetDisplayName(key);
    const char16_t c = GetCharacter();
    if (c >= 1 && c <= 26)
        return text + String(u"Ctrl+") + String(static_cast<char16_t>(c + 64));
    if (c >= 33 && c <= 126)
        return text + String(c);
    return text;
}

bool KeyCode::Matches(const KeyCode& other) const
{
    constexpr std::uint32_t keyBits = VirtualKeyMask | NoKey;
    if ((mCode & keyBits) == 0 && (other.mCode & keyBits) == 0)
        return ((mCode ^ other.mCode) & ~(Ctrl | Shift)) == 0;
    return mCode == other.mCode;
}

std::uint32_t KeyCode::LookupKeyName(const String& name)
{
    const auto& byName = Tables().byName;
    const auto entry = byName.find(name.GetString());
    return entry == byName.end() ? 0 : entry->second;
}

String KeyCode::GetKeyName(std::uint32_t virtualKey)
{
    const auto& names = Tables().nameByCode;
    const auto entry = names.find(virtualKey);
    return entry == names.end() ? String() : Text(entry->second);
}

String KeyCode::GetDisplayName(std::uint32_t virtualKey)
{
    const auto& names = Tables().displayByCode;
    const auto entry = names.find(virtualKey);
    return entry == names.end() ? String() : Text(entry->second);
}

} // namespace ZV
