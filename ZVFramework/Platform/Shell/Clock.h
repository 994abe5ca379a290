#pragma once
// The application clock: a 32-bit millisecond counter that wraps, and the
// current time in UTC. Any thread.

#include <array>
#include <cstdint>

namespace ZV::Platform
{

// Year, month, day of week (0 Sunday), day, hour, minute, second, millisecond.
using SystemTimeFields = std::array<std::int32_t, 8>;

class IClock
{
public:
    virtual std::uint32_t GetMilliseconds() = 0;
    virtual SystemTimeFields GetSystemTime() = 0;

protected:
    ~IClock() = default;
};

// The steady clock since the process started, and the system clock.
class CSystemClock final : public IClock
{
public:
    std::uint32_t GetMilliseconds() override;
    SystemTimeFields GetSystemTime() override;
};

} // namespace ZV::Platform
