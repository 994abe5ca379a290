#pragma once
// Message boxes as GTK message dialogs built from DescribeMessageBox, with the
// icon theme's icon of the box's icon style, run modally in GTK's nested loop
// (the application's idle pass does not run there), owned by the owner window
// when it is one of ours (CGtkOwnedDialog). A box that cannot be closed without a button
// ignores the window's close button and Escape. User-interface thread.

#include "ZVFramework/Platform/Shell/MessageBoxService.h"

namespace ZV::Platform
{

class CGtkMessageBoxService final : public IMessageBoxService
{
public:
    std::int32_t Show(WindowHandle owner, std::string_view text, std::string_view caption,
                      std::uint32_t type) override;
};

} // namespace ZV::Platform
