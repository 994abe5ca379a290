#include "ZVFramework/Platform/Shell/MessageBoxLayout.h"

namespace ZV::Platform
{

namespace
{

constexpr MessageBoxButton kOk{"_OK", MessageBoxResultOk};
constexpr MessageBoxButton kCancel{"_Cancel", MessageBoxResultCancel};
constexpr MessageBoxButton kAbort{"_Abort", MessageBoxResultAbort};
constexpr MessageBoxButton kRetry{"_Retry", MessageBoxResultRetry};
constexpr MessageBoxButton kIgnore{"_Ignore", MessageBoxResultIgnore};
constexpr MessageBoxButton kYes{"_Yes", MessageBoxResultYes};
constexpr MessageBoxButton kNo{"_No", MessageBoxResultNo};
constexpr MessageBoxButton kTryAgain{"_Try Again", MessageBoxResultTryAgain};
constexpr MessageBoxButton kContinue{"C_ontinue", MessageBoxResultContinue};

MessageBoxIcon IconOf(std::uint32_t type)
{
    switch (type & MessageBoxIconMask)
    {
    case MessageBoxIconError:
        return MessageBoxIcon::Error;
    case MessageBoxIconQuestion:
        return MessageBoxIcon::Question;
    case MessageBoxIconWarning:
        return MessageBoxIcon::Warning;
    case MessageBoxIconInformation:
        return MessageBoxIcon::Information;
    default:
        return MessageBoxIcon::None;
    }
}

// The buttons and the close answer of a button set; false for an unknown set.
bool FillButtons(std::uint32_t buttons, MessageBoxLayout& layout)
{
    switch (buttons)
    {
    case MessageBoxOk:
        layout.Buttons = {kOk};
        layout.CloseResult = MessageBoxResultOk;
        return true;
    case MessageBoxOkCancel:
        layout.Buttons = {kOk, kCancel};
        layout.CloseResult = MessageBoxResultCancel;
        return true;
    case MessageBoxAbortRetryIgnore:
        layout.Buttons = {kAbort, kRetry, kIgnore};
        return true;
    case MessageBoxYesNoCancel:
        layout.Buttons = {kYes, kNo, kCancel};
        layout.CloseResult = MessageBoxResultCancel;
        return true;
    case MessageBoxYesNo:
        layout.Buttons = {kYes, kNo};
        return true;
    case MessageBoxRetryCancel:
        layout.Buttons = {kRetry, kCancel};
        layout.CloseResult = MessageBoxResultCancel;
        return true;
    case MessageBoxCancelTryContinue:
        layout.Buttons = {kCancel, kTryAgain, kContinue};
        layout.CloseResult = MessageBoxResultCancel;
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<MessageBoxLayout> DescribeMessageBox(std::uint32_t type)
{
    MessageBoxLayout layout;
    if (!FillButtons(type & MessageBoxButtonMask, layout))
        return std::nullopt;
    layout.Icon = IconOf(type);
    // A default beyond the last button leaves the first as the default.
    const std::size_t choice = (type & MessageBoxDefaultButtonMask) >> 8;
    layout.DefaultButton = choice < layout.Buttons.size() ? choice : 0;
    return layout;
}

} // namespace ZV::Platform
