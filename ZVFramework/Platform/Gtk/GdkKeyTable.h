#pragma once
// Our own translation of raw GDK key events: the key symbol to the system's
// virtual-key code (US layout for punctuation, as the keyboard's keys are
// named), the character a press types, and the modifier word of a key
// event. Pure functions over numbers: no display needed. Any thread.

#include <cstdint>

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
