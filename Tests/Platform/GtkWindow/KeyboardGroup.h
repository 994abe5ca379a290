#pragma once
// Switches the test display's keyboard to another group (layout) as a layout switch does, in a
// source of its own: Xlib's macros and its KeyCode type would clash with the framework's names.

namespace ZVTest
{

// Locks the group on GTK's display; keys that follow are typed in it.
void LockKeyboardGroup(unsigned int group);

} // namespace ZVTest
