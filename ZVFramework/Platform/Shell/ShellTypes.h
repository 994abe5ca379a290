#pragma once
// Values that the shell services hand across the platform layer: opaque cursor
// and icon handles, and the message-box type flags and button results, which keep
// the Windows values because callers pass and compare them unchanged.

#include <cstdint>

namespace ZV::Platform
{

// A cursor or icon the shell has made; owned by the shell for the process's life.
struct PlatformCursor;
using CursorHandle = PlatformCursor*;
struct PlatformIcon;
using IconHandle = PlatformIcon*;

// Message-box type: one button set, optionally or'ed with one icon.
enum MessageBoxType : std::uint32_t
{
    MessageBoxOk = 0x0,
    MessageBoxOkCancel = 0x1,
    MessageBoxYesNoCancel = 0x3,
    MessageBoxYesNo = 0x4,
    MessageBoxButtonMask = 0xF,
    MessageBoxIconError = 0x10,
    MessageBoxIconQuestion = 0x20,
    MessageBoxIconWarning = 0x30,
    MessageBoxIconInformation = 0x40,
    MessageBoxIconMask = 0xF0,
};

// The button that closed a message box; 0 when no box could be shown.
enum MessageBoxResult : std::int32_t
{
    MessageBoxFailed = 0,
    MessageBoxResultOk = 1,
    MessageBoxResultCancel = 2,
    MessageBoxResultYes = 6,
    MessageBoxResultNo = 7,
};

} // namespace ZV::Platform
