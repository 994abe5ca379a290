#include "ZVFramework/Controls/ToolTip.h"

#include "ZVFramework/Application/ApplicationServices.h"

#include <algorithm>

namespace ZV
{

namespace
{

// When the last visible tooltip disappeared; shared by all tooltips.
std::uint32_t gLastHideTime = 0;

std::uint32_t Now()
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetMilliseconds() : 0;
}

// The position on one axis that keeps an extent inside the window, never before its start.
std::int32_t KeepInside(std::int32_t position, std::int32_t extent, std::int32_t window)
{
    if (position + extent > window)
        position = window - extent;
    return std::max(position, 0);
}

} // namespace

bool LToolTip::IsTransparentAt(const PointT<std::int32_t>&)
{
    return false;
}

ZVRESULT LToolTip::ReadCreateParams()
{
    SetNotFocusable(true);
    return S_OK;
}

ZVRESULT LToolTip::PostInitialize()
{
    SetVisible(false);
    return S_OK;
}

ZVRESULT LToolTip::Show()
{
    if (const RCPtr<LRootWindow>& window = GetRootWindow())
    {
        LLayoutDescriptor::LimitSpec minimum;
        LLayoutDescriptor::LimitSpec maximum;
        if (const RCPtr<LLayoutDescriptor>& layout = GetLayoutDescriptor())
            layout->GetSizeLimits(0, minimum, maximum);
        maximum = {false, String(), 0.0f,
                   static_cast<double>(window->GetScreenBounds().width - kWidthMargin)};
        SetSizeLimits(0, minimum, maximum);
    }
    const std::uint32_t now = Now();
    mStateTime = now;
    if (now - gLastHideTime < kFollowTime)
        Appear(now);
    else
        mState = Waiting;
    StartIdle();
    return S_OK;
}

void LToolTip::OnIdle()
{
    const std::uint32_t now = Now();
    if (mState == Waiting && now - mStateTime > kShowDelay)
        Appear(now);
    else if (mState == Shown && now - mStateTime > kShowTime)
        Hide();
}

ZVRESULT LToolTip::Hide()
{
    const RCPtr<LControl> self = KeepAlive();
    if (mState != Hidden)
    {
        mState = Hidden;
        StopIdle();
    }
    if (IsVisible(false))
        gLastHideTime = Now();
    if (const RCPtr<LControl> parent = GetParent())
        parent->CloseChildDeferred(self);
    return S_OK;
}

void LToolTip::Appear(std::uint32_t now)
{
    mState = Shown;
    mStateTime = now;
    PlaceAtPointer();
    SetVisible(true);
}

void LToolTip::PlaceAtPointer()
{
    const RCPtr<LRootWindow>& window = GetRootWindow();
    const RCPtr<LControl>& parent = GetParent();
    if (!window || !parent)
        return;
    const PointT<std::int32_t> pointer = window->GetCursorPosition();
    const PointT<double> origin = parent->GetWindowOrigin();
    const PointT<double>& scroll = parent->GetScrollOffset();
    const RectT<std::int32_t> bounds = window->GetScreenBounds();
    const std::int32_t positions[2] = {
        KeepInside(pointer.x, RoundToInt32(GetRect().width), bounds.width),
        KeepInside(pointer.y + kPointerGap, RoundToInt32(GetRect().height), bounds.height)};
    const std::int32_t origins[2] = {RoundToInt32(origin.x - scroll.x), RoundToInt32(origin.y - scroll.y)};
    for (int axis = 0; axis < 2; ++axis)
    {
        LLayoutDescriptor::Placement position;
        LLayoutDescriptor::SizeSpec size;
        if (const RCPtr<LLayoutDescriptor>& layout = GetLayoutDescriptor())
            layout->GetPlacement(axis, position, size);
        // Measured from the parent's corner, whatever the skin named, so the offset is the pointer's.
        position.Position.ToControlKind = 0;
        position.Position.ToControlName = String();
        position.Position.PlacementAnchor = 0.0f;
        position.Position.Rel = 0.0f;
        position.Position.Abs = positions[axis] - origins[axis];
        SetPlacement(axis, position, size);
    }
}

} // namespace ZV
