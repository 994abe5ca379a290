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

// Message-box type: one button set, optionally or'ed with one icon and one
// default-button choice.
enum MessageBoxType : std::uint32_t
{
    MessageBoxOk = 0x0,
    MessageBoxOkCancel = 0x1,
    MessageBoxAbortRetryIgnore = 0x2,
    MessageBoxYesNoCancel = 0x3,
    MessageBoxYesNo = 0x4,
    MessageBoxRetryCancel = 0x5,
    MessageBoxCancelTryContinue = 0x6,
    MessageBoxButtonMask = 0xF,
    MessageBoxIconError = 0x10,
    MessageBoxIconQuestion = 0x20,
    MessageBoxIconWarning = 0x30,
    MessageBoxIconInformation = 0x40,
    MessageBoxIconMask = 0xF0,
    // The second, third or fourth button is the default instead of the first.
    MessageBoxDefaultButton2 = 0x100,
    MessageBoxDefaultButton3 = 0x200,
    MessageBoxDefaultButton4 = 0x300,
    MessageBoxDefaultButtonMask = 0xF00,
};

// The button that closed a message box; 0 when no box could be shown.
enum MessageBoxResult : std::int32_t
{
    MessageBoxFailed = 0,
    MessageBoxResultOk = 1,
    MessageBoxResultCancel = 2,
    MessageBoxResultAbort = 3,
    MessageBoxResultRetry = 4,
    MessageBoxResultIgnore = 5,
    MessageBoxResultYes = 6,
    MessageBoxResultNo = 7,
    MessageBoxResultTryAgain = 10,
    MessageBoxResultContinue = 11,
};

} // namespace ZV::Platform
