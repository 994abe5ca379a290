#pragma once
// What a message box of a type shows: its icon, its buttons in order with the
// result each answers, the default button, and what closing the box without a
// button answers (a box of Yes and No, or of Abort, Retry and Ignore, has no
// such answer: it cannot be closed that way). Back ends build their dialogs
// from this. A plain function of its argument; any thread.

#include "ZVFramework/Platform/Shell/ShellTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ZV::Platform
{

enum class MessageBoxIcon
{
    None,
    Error,
    Question,
    Warning,
    Information,
};

struct MessageBoxButton
{
    // With the mnemonic marked by "_".
    std::string_view Label;
    std::int32_t Result = MessageBoxFailed;
};

struct MessageBoxLayout
{
    MessageBoxIcon Icon = MessageBoxIcon::None;
    std::vector<MessageBoxButton> Buttons;
    // An index into Buttons.
    std::size_t DefaultButton = 0;
    // MessageBoxFailed when the box cannot be closed without a button.
    std::int32_t CloseResult = MessageBoxFailed;
};

// Nothing for a button set that does not exist: no box can be shown.
std::optional<MessageBoxLayout> DescribeMessageBox(std::uint32_t type);

} // namespace ZV::Platform
