#pragma once
// Seconds accumulated over readings of the 32-bit millisecond clock. The
// difference of two readings is taken as a signed 32-bit value, so a wrap of
// the clock between two readings is harmless. One owner thread.

#include <cstdint>

namespace ZV
{

class CElapsedTime final
{
public:
    explicit CElapsedTime(std::uint32_t now) : mLastReading(now) {}

    // Adds the time since the last reading; the seconds since the first one.
    double Update(std::uint32_t now)
    {
        mElapsed += static_cast<std::int32_t>(now - mLastReading) / 1000.0;
        mLastReading = now;
        return mElapsed;
    }

private:
    std::uint32_t mLastReading;
    double mElapsed = 0.0;
};

} // namespace ZV
