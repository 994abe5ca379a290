#pragma once
// Dead keys, composed as a text field of the desktop composes them: a dead key
// types nothing and waits; the next character takes its accent where Unicode
// has the accented character (dead ^ then e types "ê"; dead keys may stack).
// A space, or the same dead key again, types the accent alone; any other
// character types the accents and then itself. A control character (Return,
// Backspace, Escape, Tab) or a key that types nothing ends the wait and types
// no accent; modifier keys leave it waiting. Pure: no display needed. The
// window that owns it, on the user-interface thread.

#include <cstdint>
#include <string>

namespace ZV::Platform
{

class CDeadKeyComposer final
{
public:
    // The characters that a key press types, given its key symbol and the
    // character it types alone (0 for none).
    std::u16string OnPress(std::uint32_t keyval, char16_t typed, bool isModifier);
    bool IsWaiting() const { return !mMarks.empty(); }
    // Forgets a dead key that waits (the window lost the focus).
    void Reset() { mMarks.clear(); }

private:
    // The accents of the waiting dead keys as characters of their own.
    std::u16string SpacingAccents() const;

    // The combining marks of the waiting dead keys, in the order typed.
    std::u16string mMarks;
};

} // namespace ZV::Platform
