#include "ZVFramework/Platform/Shell/Clock.h"

#include <chrono>

namespace ZV::Platform
{

std::uint32_t CSystemClock::GetMilliseconds()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

SystemTimeFields CSystemClock::GetSystemTime()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto days = floor<std::chrono::days>(now);
    const year_month_day date(days);
    const hh_mm_ss time(floor<milliseconds>(now - days));
    return {static_cast<std::int32_t>(date.year()),
            static_cast<std::int32_t>(static_cast<unsigned>(date.month())),
            static_cast<std::int32_t>(weekday(days).c_encoding()),
            static_cast<std::int32_t>(static_cast<unsigned>(date.day())),
            static_cast<std::int32_t>(time.hours().count()),
            static_cast<std::int32_t>(time.minutes().count()),
            static_cast<std::int32_t>(time.seconds().count()),
            static_cast<std::int32_t>(time.subseconds().count())};
}

} // namespace ZV::Platform
