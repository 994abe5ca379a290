#pragma once
// Our own translation of raw GDK key events: the key symbol to the system's
// virtual-key code (US layout for punctuation, as the keyboard's keys are
// named), the character a press types, and the modifier word of a key
// event. Pure functions over numbers, no display needed, any thread; only
// VirtualKeyOfHardwareKey reads the display's keymap (user-interface thread).

#include <cstdint>
#include <span>

namespace ZV::Platform
{

// The held modifier keys by side, kept by the window from presses and releases.
enum ModifierSide : std::uint32_t
{
    HeldLeftShift = 0x1,
    HeldRightShift = 0x2,
    HeldLeftCtrl = 0x4,
    HeldRightCtrl = 0x8,
    HeldLeftAlt = 0x10,
    HeldRightAlt = 0x20,
    HeldLeftWin = 0x40,
    HeldRightWin = 0x80,
};

// The virtual-key code of a key symbol; 0 for a symbol without one.
std::uint32_t VirtualKeyFromKeyval(std::uint32_t keyval);

// One symbol of a hardware key, as the keymap lists it: its group (layout), its level (0 unshifted)
// and its key symbol (0 where the key has none there).
struct KeyEntry
{
    std::uint32_t Group;
    std::uint32_t Level;
    std::uint32_t Keyval;
};

// The virtual-key code of a hardware key from all its symbols: that of the active group's unshifted
// symbol (a key lacking that group wraps to one it has, as XKB does) or, where that symbol has none
// (a Cyrillic or Greek letter), that of the first group whose unshifted symbol has one, so that the
// S key is 'S' on every layout, as GTK matches its accelerators. 0 when no group gives one.
std::uint32_t VirtualKeyFromEntries(std::span<const KeyEntry> entries, std::uint32_t activeGroup);
// The same for a key event from the display's keymap: its hardware key code and group; the event's
// own symbol names a key that the keymap lists no symbols for.
std::uint32_t VirtualKeyOfHardwareKey(std::uint32_t hardwareKeycode, std::uint32_t activeGroup,
                                      std::uint32_t eventKeyval);
// The side bit of a modifier key symbol; 0 for any other symbol.
std::uint32_t ModifierSideOf(std::uint32_t keyval);
// The modifier word (Ctrl 0x1, Shift 0x8, Alt 0x40, Win 0x200 and their
// left and right bits) from the sides held, after the event's own key.
std::uint32_t ModifiersFromSides(std::uint32_t heldSides);
// The character a press of the key symbol types with the sides held; 0 for
// none (modifier and function keys, Alt combinations, which are menu keys).
char16_t CharacterFromKeyval(std::uint32_t keyval, std::uint32_t heldSides);
// A press of the key symbol is a system key: Alt held, or F10.
bool IsSystemKey(std::uint32_t keyval, std::uint32_t heldSides);

} // namespace ZV::Platform
