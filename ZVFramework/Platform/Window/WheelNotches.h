#pragma once
// Turns wheel deltas (kWheelDelta a notch) into whole notches and keeps what
// is left of a notch for the next delta, as one wheel's remainder. Any delta
// adds up without overflowing. A value per wheel; user-interface thread.

#include <cstdint>

namespace ZV::Platform
{

class CWheelNotches final
{
public:
    // The most notches one smooth-scroll report may turn: devices report a
    // few at most, so anything past this is a faulty or hostile report.
    static constexpr double kMaxSmoothNotches = 1000.0;

    // A smooth-scroll report (one unit a notch) as a wheel delta, rounded and
    // held to kMaxSmoothNotches either way; a report that is not a number is 0.
    static std::int32_t DeltaFromSmooth(double units);

    // Adds a delta; the whole notches it completes, negative towards the user
    // (down or left), 0 when the remainder stays within one notch.
    std::int32_t Add(std::int32_t delta);
    // What is left of a notch, with the sign of the deltas that left it.
    std::int32_t GetRemainder() const { return mRemainder; }

private:
    std::int32_t mRemainder = 0;
};

} // namespace ZV::Platform
