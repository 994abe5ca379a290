#include "ZVFramework/Platform/Window/ClickCounter.h"

#include <cstdlib>

namespace ZV::Platform
{

ButtonAction CClickCounter::OnPress(std::int32_t button, const PointT<std::int32_t>& point, std::uint32_t time)
{
    const bool isDouble = button == mLastButton && time - mLastTime <= mTime &&
                          std::abs(point.x - mLastPoint.x) <= mDistance &&
                          std::abs(point.y - mLastPoint.y) <= mDistance;
    // The press after a double click is an ordinary press again.
    mLastButton = isDouble ? 0 : button;
    mLastPoint = point;
    mLastTime = time;
    return isDouble ? ButtonAction::DoubleClick : ButtonAction::Press;
}

} // namespace ZV::Platform
