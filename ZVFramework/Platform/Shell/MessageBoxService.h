#pragma once
// Modal message boxes. The box runs its own nested loop, in which the
// application's idle pass does not run. Texts are UTF-8. User-interface thread.

#include <cstdint>
#include <string_view>

namespace ZV::Platform
{

class IMessageBoxService
{
public:
    // type: MessageBoxType flags; the MessageBoxResult of the button chosen, or
    // MessageBoxFailed when no box can be shown.
    virtual std::int32_t Show(std::string_view text, std::string_view caption, std::uint32_t type) = 0;

protected:
    ~IMessageBoxService() = default;
};

} // namespace ZV::Platform
