#include "ZVFramework/Platform/Window/WheelNotches.h"

#include "ZVFramework/Platform/Window/NativeWindow.h"

#include <algorithm>
#include <cmath>

namespace ZV::Platform
{

std::int32_t CWheelNotches::DeltaFromSmooth(double units)
{
    if (std::isnan(units))
        return 0;
    // Bounded before the conversion, so that the rounded value always fits.
    const double notches = std::clamp(units, -kMaxSmoothNotches, kMaxSmoothNotches);
    return static_cast<std::int32_t>(std::lround(notches * kWheelDelta));
}

std::int32_t CWheelNotches::Add(std::int32_t delta)
{
    // Wider than both parts, so that two deltas at the ends of the range add up.
    const std::int64_t sum = std::int64_t{mRemainder} + delta;
    mRemainder = static_cast<std::int32_t>(sum % kWheelDelta);
    return static_cast<std::int32_t>(sum / kWheelDelta);
}

} // namespace ZV::Platform
