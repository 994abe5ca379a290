#pragma once
// Modal message boxes. The box runs its own nested loop, in which the
// application's idle pass does not run. Texts are UTF-8. User-interface thread.

#include "ZVFramework/Platform/PlatformWindow.h"

#include <cstdint>
#include <string_view>

namespace ZV::Platform
{

class IMessageBoxService
{
public:
    // type: MessageBoxType flags (DescribeMessageBox says what the box shows);
    // the MessageBoxResult of the button chosen, or MessageBoxFailed when no box
    // can be shown. The box stays above its owner window; null for none.
    virtual std::int32_t Show(WindowHandle owner, std::string_view text, std::string_view caption,
                              std::uint32_t type) = 0;

protected:
    ~IMessageBoxService() = default;
};

} // namespace ZV::Platform
