#pragma once
// Message boxes as GTK message dialogs, run modally in GTK's nested loop (the
// application's idle pass does not run there). Unowned until windows exist.
// User-interface thread.

#include "ZVFramework/Platform/Shell/MessageBoxService.h"

namespace ZV::Platform
{

class CGtkMessageBoxService final : public IMessageBoxService
{
public:
    std::int32_t Show(std::string_view text, std::string_view caption, std::uint32_t type) override;
};

} // namespace ZV::Platform
