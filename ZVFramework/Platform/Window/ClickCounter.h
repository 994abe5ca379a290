#pragma once
// Turns raw button presses into presses and double clicks: a press of the same
// button within the double-click time and distance of the previous press is a
// double click, and the press after a double click starts counting afresh.
// A value per window; user-interface thread.

#include "ZVFramework/Platform/Window/NativeWindow.h"

#include <cstdint>

namespace ZV::Platform
{

class CClickCounter final
{
public:
    CClickCounter(std::uint32_t doubleClickMilliseconds, std::int32_t doubleClickDistance)
        : mTime(doubleClickMilliseconds), mDistance(doubleClickDistance)
    {
    }

    // The press's kind; time is a millisecond clock that may wrap.
    ButtonAction OnPress(std::int32_t button, const PointT<std::int32_t>& point, std::uint32_t time);
    // Forgets the last press (focus lost, pointer left).
    void Reset() { mLastButton = 0; }

private:
    std::uint32_t mTime;
    std::int32_t mDistance;
    std::int32_t mLastButton = 0;
    PointT<std::int32_t> mLastPoint;
    std::uint32_t mLastTime = 0;
};

} // namespace ZV::Platform
