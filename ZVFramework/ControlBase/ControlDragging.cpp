// LControl: press tracking for drags, and the fling of the scroll offset.

#include "ZVFramework/ControlBase/Control.h"

#include "ZVFramework/Application/FrameworkApp.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

constexpr double kMaxPoint = 4503599627370496.0; // 2^52
constexpr double kFlingDeceleration = 1000.0;    // pixels per second per second
constexpr double kFlingStartSpeed = 1000.0;      // pixels per second
constexpr std::int32_t kQuickRelease = 100;      // ms between the last move and the release
constexpr std::int32_t kCoastTime = 1000;        // ms a released fling keeps its speed

std::uint32_t Milliseconds()
{
    LFrameworkApp* application = GetApplication();
    return application ? application->GetMilliseconds() : 0;
}

double ElapsedSeconds()
{
    LFrameworkApp* application = GetApplication();
    return application ? application->GetElapsedTime() : 0.0;
}

// The difference of two clock readings, which may have wrapped.
std::int32_t Since(std::uint32_t later, std::uint32_t earlier)
{
    return static_cast<std::int32_t>(later - earlier);
}

double& Axis(PointT<double>& point, std::int32_t axis)
{
    return axis == 0 ? point.x : point.y;
}

} // namespace

// Press tracking

std::int32_t LControl::OnDragBeginAt(std::int32_t button, std::int32_t x, std::int32_t y)
{
    if (!TakesPointerInput() || mCapture)
        return S_FALSE;
    const RCPtr<LRootWindow> root = GetRootWindow();
    const bool isButton = button == InputMask::LeftButton || button == InputMask::MiddleButton ||
                          button == InputMask::RightButton;
    if (!isButton || !root || !(root->GetMouseButtonState() & button))
        return S_FALSE;
    const RCPtr<LControl> self = KeepAlive();
    mPressPoint = {std::clamp<double>(x, -kMaxPoint, kMaxPoint) + mRect.x,
                   std::clamp<double>(y, -kMaxPoint, kMaxPoint) + mRect.y};
    mAppliedOffset = {};
    for (std::int32_t axis = 0; axis < 2; ++axis)
        if (mFling[axis].Released)
            StopFling(axis);
    mCapture = true;
    mPreviousMoveTime = Milliseconds();
    mDragVelocity = {};
    root->SetCaptureControl(self);
    bool& pressed = button == InputMask::LeftButton     ? mLeftPressed
                    : button == InputMask::MiddleButton ? mMiddlePressed
                                                        : mRightPressed;
    pressed = true;
    if (button == InputMask::LeftButton)
        mDragMode = 0;
    UpdateConditions();
    if (mDragThreshold != 0)
        return S_OK;
    pressed = false;
    bool& dragging = button == InputMask::LeftButton     ? mLeftDrag
                     : button == InputMask::MiddleButton ? mMiddleDrag
                                                         : mRightDrag;
    dragging = true;
    UpdateConditions();
    if (button == InputMask::LeftButton && mLeftDrag && mDragMode != 0)
        OnDrag(LPointWithModifiersParam::Create({x, y}, 0, 0));
    return S_OK;
}

// Drag steps

void LControl::OnDrag(const RCPtr<LPointWithModifiersParam>& param)
{
    if (!param)
        return;
    const RCPtr<LControl> self = KeepAlive();
    const PointT<double> pointer{std::clamp<double>(param->GetPoint().x, -kMaxPoint, kMaxPoint),
                                 std::clamp<double>(param->GetPoint().y, -kMaxPoint, kMaxPoint)};
    const PointT<double> offset{mRect.x + pointer.x - mPressPoint.x, mRect.y + pointer.y - mPressPoint.y};
    if (mDragMode == 6)
        DragContent(offset);
    OnDragStep(param);
}

void LControl::DragContent(const PointT<double>& offset)
{
    RectT<double> range;
    if (mParent)
        mParent->GetScrollRange(range, RCPtr<LControl>(this));
    else
        GetScrollRange(range, RCPtr<LControl>(this));
    const double seconds = Since(mMoveTime, mPreviousMoveTime) / 1000.0;
    if (!(seconds > 0))
        return;
    const double lows[2] = {range.x, range.y};
    const double highs[2] = {range.x + range.width, range.y + range.height};
    PointT<double> applied = mAppliedOffset;
    PointT<double> target = offset;
    for (std::int32_t axis = 0; axis < 2; ++axis)
    {
        const double movement = Axis(applied, axis) - Axis(target, axis);
        double& velocity = Axis(mDragVelocity, axis);
        const double fresh = movement / seconds;
        velocity = velocity != 0 && seconds < 0.2 ? (fresh + velocity) / 2 : fresh;
        if ((mDragFlags & (axis + 1)) == 0 || movement == 0)
            continue;
        PointT<double> scroll = mScrollOffset;
        Axis(scroll, axis) = std::clamp(Axis(scroll, axis) + movement, lows[axis], highs[axis]);
        SetScrollOffset(scroll);
    }
    mAppliedOffset = offset;
}

// Fling

ZVRESULT LControl::StartFling(std::int32_t axis, double velocity, double maximum, double minimum,
                              const RCPtr<LControl>& reference)
{
    FlingAxis& fling = mFling[axis];
    fling.Velocity = velocity;
    fling.Maximum = maximum;
    fling.Minimum = minimum;
    fling.Reference = reference;
    if (!fling.Running)
    {
        fling.Running = true;
        fling.StepTime = ElapsedSeconds();
        StartIdle();
    }
    return S_OK;
}

ZVRESULT LControl::StopFling(std::int32_t axis)
{
    FlingAxis& fling = mFling[axis];
    fling.Reference = nullptr;
    if (!fling.Running)
        return S_FALSE;
    fling.Running = false;
    fling.Released = false;
    StopIdle();
    return S_OK;
}

void LControl::ForgetFlings()
{
    for (FlingAxis& fling : mFling)
    {
        fling.Running = false;
        fling.Released = false;
        fling.Reference = nullptr;
    }
}

// A quick release of a kinetic drag lets the content coast on.
void LControl::StartFlingOnRelease()
{
    mReleaseTime = Milliseconds();
    if (Since(mReleaseTime, mPreviousMoveTime) >= kQuickRelease)
        return;
    RectT<double> range;
    GetScrollRange(range, RCPtr<LControl>(this));
    const double extents[2] = {range.width, range.height};
    for (std::int32_t axis = 0; axis < 2; ++axis)
    {
        const double velocity = Axis(mDragVelocity, axis);
        if ((mDragFlags & (axis + 1)) == 0 || std::abs(velocity) < kFlingStartSpeed)
            continue;
        StartFling(axis, velocity, extents[axis], 0.0, nullptr);
        mFling[axis].Released = true;
    }
}

void LControl::StepFling(std::int32_t axis)
{
    FlingAxis& fling = mFling[axis];
    if (!fling.Running)
        return;
    const double now = ElapsedSeconds();
    const double elapsed = now - fling.StepTime;
    const double step = std::round(fling.Velocity * elapsed);
    fling.StepTime = now;
    if (step != 0)
    {
        PointT<double> offset = mScrollOffset;
        Axis(offset, axis) = std::clamp(Axis(offset, axis) + step, fling.Minimum, fling.Maximum);
        SetScrollOffset(offset);
        const RCPtr<LRootWindow> root = GetRootWindow();
        if (const RCPtr<LControl> reference = fling.Reference; reference && root)
        {
            const PointT<std::int32_t> cursor = root->GetCursorPosition();
            const PointT<double> origin = reference->GetWindowOrigin();
            const PointT<std::int32_t> local{RoundToInt32(cursor.x - origin.x), RoundToInt32(cursor.y - origin.y)};
            reference->OnDrag(LPointWithModifiersParam::Create(local, root->GetModifierFlags(), 0));
        }
    }
    if (!fling.Released || Since(Milliseconds(), mReleaseTime) <= kCoastTime)
        return;
    const double slowdown = std::round(kFlingDeceleration * elapsed);
    if (fling.Velocity > slowdown)
        fling.Velocity -= slowdown;
    else if (fling.Velocity < -slowdown)
        fling.Velocity += slowdown;
    else
        StopFling(axis);
}

} // namespace ZV
