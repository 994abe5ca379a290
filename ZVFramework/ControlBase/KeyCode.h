#pragma once
// A keyboard event or key combination: one code word (a character or a
// virtual key, the Ctrl, Shift, Alt and Cmd bits, the key-down marker, or the
// "no key" bit), a left/right side mask and a repeat flag. Written in string
// tables as text such as "Ctrl+VKEY_C"; menus show the display form "Ctrl+C".
// A plain value, copied freely. The name tables behind the text forms are
// built once, on first use, and only read afterwards: any thread.

#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class KeyCode final
{
public:
    // The code word's bits.
    static constexpr std::uint32_t CharacterMask = 0x0000FFFF;
    static constexpr std::uint32_t VirtualKeyMask = 0x00FF0000;
    static constexpr std::uint32_t Ctrl = 0x01000000;
    static constexpr std::uint32_t Shift = 0x02000000;
    static constexpr std::uint32_t Alt = 0x04000000;
    static constexpr std::uint32_t Cmd = 0x08000000;
    // Copied from the modifier word's 0x1000; nothing in the system sets it.
    static constexpr std::uint32_t Extra = 0x10000000;
    static constexpr std::uint32_t KeyDown = 0x20000000;
    static constexpr std::uint32_t NoKey = 0x80000000;

    // The modifier word of the constructors, the one the pointer parameters carry.
    enum Modifier : std::int32_t
    {
        ModCtrl = 0x1,
        ModLeftCtrl = 0x2,
        ModRightCtrl = 0x4,
        ModShift = 0x8,
        ModLeftShift = 0x10,
        ModRightShift = 0x20,
        ModAlt = 0x40,
        ModLeftAlt = 0x80,
        ModRightAlt = 0x100,
        ModWin = 0x200,
        ModLeftWin = 0x400,
        ModRightWin = 0x800,
        ModExtra = 0x1000
    };

    // The side mask's bits.
    enum Side : std::uint32_t
    {
        SideLeftShift = 0x1,
        SideRightShift = 0x2,
        SideLeftCtrl = 0x4,
        SideRightCtrl = 0x8,
        SideLeftAlt = 0x10,
        SideRightAlt = 0x20,
        SideLeftWin = 0x40,
        SideRightWin = 0x80
    };

    // The empty key code: no key, no sides, no repeat.
    KeyCode() = default;
    // A character event: the key-down marker stays clear.
    KeyCode(char16_t character, std::int32_t modifiers);
    // A key event of virtual key 1-255 (only the low 8 bits are kept).
    KeyCode(std::uint32_t virtualKey, bool keyDown, bool repeat, std::int32_t modifiers);
    // Parses the text form; an empty text gives the empty key code.
    explicit KeyCode(const String& text);

    std::uint32_t GetCode() const { return mCode; }
    std::uint32_t GetSideMask() const { return mSideMask; }
    bool IsRepeat() const { return mRepeat; }
    std::uint32_t GetVirtualKey() const { return (mCode & VirtualKeyMask) >> 16; }
    char16_t GetCharacter() const { return static_cast<char16_t>(mCode & CharacterMask); }
    bool IsEmpty() const { return (mCode & NoKey) != 0; }

    // "Ctrl+", "Alt+", "Shift+", "Cmd+", then the key name or "[n]" for a character.
    String ToString() const;
    // The same prefixes, then the key's display name or the character itself.
    String ToDisplayString() const;
    // Two characters match apart from Ctrl and Shift; anything else only when the code words are equal.
    bool Matches(const KeyCode& other) const;

    friend bool operator==(const KeyCode&, const KeyCode&) = default;

    // The name tables: 0 or an empty text when there is no entry.
    static std::uint32_t LookupKeyName(const String& name);
    // Where several names share a code, the first in code-unit order.
    static String GetKeyName(std::uint32_t virtualKey);
    static String GetDisplayName(std::uint32_t virtualKey);

private:
    std::uint32_t mCode = NoKey;
    std::uint32_t mSideMask = 0;
    bool mRepeat = false;
};

} // namespace ZV
