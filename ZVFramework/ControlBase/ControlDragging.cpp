// LControl: press tracking, the drag modes (drop, move, resize, kinetic
// content), scrolling at the edges and the fling of the scroll offset.

#include "ZVFramework/ControlBase/Control.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/Application/CursorNames.h"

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
constexpr double kEdgeBand = 30.0;               // pixels from an edge where scrolling starts
constexpr double kEdgeSpeed = 15.0;              // pixels per second per pixel into the band

// The drag flags of each axis.
struct AxisFlags
{
    std::int32_t Move;
    std::int32_t Near; // left or top edge
    std::int32_t Far;  // right or bottom edge
};
constexpr AxisFlags kAxisFlags[2] = {{1, 8, 4}, {2, 0x10, 0x20}};

std::uint32_t Milliseconds()
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetMilliseconds() : 0;
}

double ElapsedSeconds()
{
    IApplicationServices* application = GetApplicationServices();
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

double Axis(const PointT<double>& point, std::int32_t axis)
{
    return axis == 0 ? point.x : point.y;
}

double Start(const RectT<double>& rect, std::int32_t axis)
{
    return axis == 0 ? rect.x : rect.y;
}

double Extent(const RectT<double>& rect, std::int32_t axis)
{
    return axis == 0 ? rect.width : rect.height;
}

double ClampPoint(double value)
{
    return std::clamp(value, -kMaxPoint, kMaxPoint);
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
    mPressPoint = {ClampPoint(x) + mRect.x, ClampPoint(y) + mRect.y};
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
    const PointT<double> pointer{ClampPoint(param->GetPoint().x), ClampPoint(param->GetPoint().y)};
    const PointT<double> origin = GetWindowOrigin();
    const PointT<double> windowPoint{pointer.x + origin.x, pointer.y + origin.y};
    PointT<double> offset{mRect.x + pointer.x - mPressPoint.x, mRect.y + pointer.y - mPressPoint.y};
    if (mDragMode == 1)
    {
        PlaceDragged(offset);
        ScrollAtEdges(mDropTarget, TrackDropTarget(windowPoint));
    }
    else if (mDragMode >= 2 && mDragMode <= 5 && mParent)
    {
        const RCPtr<LControl> parent = mParent;
        const EdgeScroll scroll = LimitDragOffset(pointer, offset);
        mAppliedOffset = offset;
        PlaceDragged(offset);
        ScrollAtEdges(parent, scroll);
    }
    else if (mDragMode == 6)
    {
        DragContent(offset);
    }
    OnDragStep(param);
}

// Drag origin

void LControl::CaptureDragOrigin()
{
    if (mLeftDrag)
        CaptureDragStart(mDragMode == 1);
}

void LControl::AdvanceDragOrigin()
{
    mPressPoint.x += mAppliedOffset.x;
    mPressPoint.y += mAppliedOffset.y;
    CaptureDragStart(false);
}

void LControl::CaptureDragStart(bool forDrop)
{
    mDragStartSize = {mRect.width, mRect.height};
    mDragStartParentScroll = mParent ? mParent->mScrollOffset : PointT<double>{};
    if (forDrop)
        BeginDrop();
    const LLayoutDescriptor& layout = GetLayout();
    mDragStartPlacement = {layout.XPosition.Abs, layout.YPosition.Abs, layout.XSize.Abs, layout.YSize.Abs};
}

// The dragged control leaves its parent's clipping and docks, so that it
// stays under the pointer while the parent scrolls.
void LControl::BeginDrop()
{
    mDropTarget = nullptr;
    mWasUnclipped = !GetLayout().ClipToParent;
    SetClipToParent(false);
    const PointT<double> corner{mRect.x, mRect.y};
    for (std::int32_t axis = 0; axis < 2; ++axis)
    {
        mWasDocked[axis] = axis == 0 ? GetLayout().XIsDocked : GetLayout().YIsDocked;
        if (!mWasDocked[axis])
            SetDragPosition(axis, Axis(corner, axis) - Axis(mDragStartParentScroll, axis), true);
    }
}

void LControl::SetDragPosition(int axis, double position, bool docked)
{
    LLayoutDescriptor::Placement placement;
    LLayoutDescriptor::SizeSpec size;
    GetLayout().GetPlacement(axis, placement, size);
    placement.Position.Abs = position;
    placement.IsDocked = docked;
    SetPlacement(axis, placement, size);
}

void LControl::OnDragEnd()
{
    const RCPtr<LControl> self = KeepAlive();
    if (mDragMode != 1)
    {
        if (const RCPtr<LControl> parent = mParent)
        {
            parent->StopFling(0);
            parent->StopFling(1);
        }
        return;
    }
    if (const RCPtr<LRootWindow> root = GetRootWindow())
        root->SetCursor(GetNamedCursor(UI_CURSOR_ARROW));
    if (!mWasUnclipped)
        SetClipToParent(true);
    const PointT<double> scroll = mParent ? mParent->mScrollOffset : PointT<double>{};
    for (std::int32_t axis = 0; axis < 2; ++axis)
    {
        const double position = axis == 0 ? GetLayout().XPosition.Abs : GetLayout().YPosition.Abs;
        if (!mWasDocked[axis])
            SetDragPosition(axis, position + Axis(scroll, axis), false);
    }
    EndDrop();
}

void LControl::EndDrop()
{
    const RCPtr<LControl> target = mDropTarget;
    if (!target)
        return;
    const RCPtr<LControl> self = KeepAlive();
    target->StopFling(0);
    target->StopFling(1);
    target->OnDrop(self);
    target->OnDragLeave(self);
    mDropTarget = nullptr;
}

// Drag steps

LControl::EdgeScroll LControl::LimitDragOffset(const PointT<double>& pointer, PointT<double>& offset)
{
    RectT<double> visible;
    mParent->GetClientRect(visible);
    visible.x += mParent->mScrollOffset.x;
    visible.y += mParent->mScrollOffset.y;
    RectT<double> bounds = visible;
    ConstrainDragBounds(bounds);
    double lows[2] = {bounds.x - mPressPoint.x, bounds.y - mPressPoint.y};
    double highs[2] = {bounds.x + bounds.width - mPressPoint.x, bounds.y + bounds.height - mPressPoint.y};
    const bool resizing = mDragMode == 4 || mDragMode == 5;
    for (std::int32_t axis = 0; axis < 2 && resizing; ++axis)
    {
        // The size never shrinks below 1 pixel.
        const double size = axis == 0 ? mDragStartSize.width : mDragStartSize.height;
        if (mDragFlags & kAxisFlags[axis].Far)
        {
            if (lows[axis] <= -size)
                lows[axis] = 1 - size;
        }
        else if ((mDragFlags & kAxisFlags[axis].Near) && highs[axis] >= size)
        {
            highs[axis] = size - 1;
        }
    }
    EdgeScroll scroll;
    PointT<double> inParent = pointer;
    mParent->MapPointFromControl(*this, inParent);
    for (std::int32_t axis = 0; axis < 2 && (mDragMode == 3 || mDragMode == 5); ++axis)
    {
        const AxisFlags& flags = kAxisFlags[axis];
        const bool scrolls = (mDragFlags & (flags.Move | flags.Near | flags.Far)) != 0;
        const double low = Start(visible, axis);
        const double high = low + Extent(visible, axis);
        const double press = Axis(mPressPoint, axis);
        const double d = Axis(offset, axis);
        if (Axis(mParent->mScrollOffset, axis) + Axis(inParent, axis) > low + 0.5 * Extent(visible, axis))
        {
            const double margin = std::clamp(
                kEdgeBand + (std::trunc(high) - std::trunc(Start(bounds, axis) + Extent(bounds, axis))), 0.0,
                kEdgeBand);
            const double edge = (high - press) - margin;
            if (d >= edge && scrolls)
            {
                scroll.Edges |= flags.Far;
                Axis(scroll.Overshoot, axis) = d - edge;
            }
        }
        else
        {
            const double margin =
                std::clamp(kEdgeBand - std::trunc(std::trunc(low) - Start(bounds, axis)), 0.0, kEdgeBand);
            const double edge = (low - press) + margin;
            if (edge >= d && scrolls)
            {
                scroll.Edges |= flags.Near;
                Axis(scroll.Overshoot, axis) = edge - d;
            }
        }
    }
    for (std::int32_t axis = 0; axis < 2; ++axis)
    {
        double& d = Axis(offset, axis);
        if (d >= lows[axis] && d <= highs[axis])
            continue;
        d = d < lows[axis] ? lows[axis] : highs[axis];
        scroll.Edges &= ~(kAxisFlags[axis].Near | kAxisFlags[axis].Far);
    }
    return scroll;
}

void LControl::PlaceDragged(const PointT<double>& offset)
{
    const bool resizing = mDragMode == 4 || mDragMode == 5;
    const PointT<double> scroll = mParent ? mParent->mScrollOffset : PointT<double>{};
    const PointT<double> startPosition{mDragStartPlacement.x, mDragStartPlacement.y};
    const PointT<double> startSize{mDragStartPlacement.width, mDragStartPlacement.height};
    for (std::int32_t axis = 0; axis < 2; ++axis)
    {
        const AxisFlags& flags = kAxisFlags[axis];
        const bool moves = !resizing && (mDragFlags & flags.Move);
        const bool growsFar = resizing && (mDragFlags & flags.Far);
        const bool growsNear = resizing && !growsFar && (mDragFlags & flags.Near);
        if (!moves && !growsFar && !growsNear)
            continue;
        LLayoutDescriptor::Placement placement;
        LLayoutDescriptor::SizeSpec size;
        GetLayout().GetPlacement(axis, placement, size);
        const double d = Axis(offset, axis);
        // A docked control does not move with the parent's content: take back what the parent scrolled.
        const double scrolled =
            placement.IsDocked ? Axis(scroll, axis) - Axis(mDragStartParentScroll, axis) : 0.0;
        if (moves || growsNear)
            placement.Position.Abs = Axis(startPosition, axis) + d - scrolled;
        if (growsFar)
            size.Abs = Axis(startSize, axis) + d;
        else if (growsNear)
            size.Abs = Axis(startSize, axis) - d;
        SetPlacement(axis, placement, size);
    }
}

LControl::EdgeScroll LControl::TrackDropTarget(const PointT<double>& windowPoint)
{
    const RCPtr<LControl> self = KeepAlive();
    const RCPtr<LRootWindow> root = GetRootWindow();
    RCPtr<LControl> hit;
    if (root)
    {
        mHitTestExcluded = true;
        root->FindControlAt(hit, windowPoint.ToIntPoint(), false);
        mHitTestExcluded = false;
    }
    RCPtr<LControl> target;
    if (hit)
        hit->FindDropTarget(target, self, windowPoint);
    if (target != mDropTarget)
        ChangeDropTarget(target);
    EdgeScroll scroll;
    target = mDropTarget;
    if (!target)
    {
        if (root)
            root->SetCursor(GetNamedCursor(UI_CURSOR_NO_DROP));
        return scroll;
    }
    target->OnDragOver(self, windowPoint);
    const std::int32_t edges = target->GetDropScrollFlags(self);
    if (edges == 0)
        return scroll;
    // The pointer in the target's content coordinates, in whole pixels.
    const PointT<double> origin = target->GetWindowOrigin();
    const PointT<double>& targetScroll = target->GetScrollOffset();
    const RectT<double> lookClient = target->GetLookClientRect(-1);
    const PointT<double> content{
        std::round(windowPoint.x) - std::round(origin.x) + targetScroll.x - lookClient.x,
        std::round(windowPoint.y) - std::round(origin.y) + targetScroll.y - lookClient.y};
    RectT<double> client;
    target->GetClientRect(client);
    for (std::int32_t axis = 0; axis < 2; ++axis)
    {
        const AxisFlags& flags = kAxisFlags[axis];
        const double position = Axis(content, axis);
        const double farEdge = Axis(targetScroll, axis) + Extent(client, axis) - kEdgeBand;
        const double nearEdge = Axis(targetScroll, axis) + kEdgeBand;
        if (position >= farEdge)
        {
            if (edges & flags.Far)
                scroll.Edges |= flags.Far;
            Axis(scroll.Overshoot, axis) = position - farEdge;
        }
        else if (nearEdge >= position)
        {
            if (edges & flags.Near)
                scroll.Edges |= flags.Near;
            Axis(scroll.Overshoot, axis) = nearEdge - position;
        }
    }
    return scroll;
}

void LControl::ChangeDropTarget(const RCPtr<LControl>& target)
{
    const RCPtr<LControl> self = KeepAlive();
    if (const RCPtr<LControl> former = mDropTarget)
    {
        former->StopFling(0);
        former->StopFling(1);
        former->OnDragLeave(self);
    }
    mDropTarget = target;
    if (!target)
        return;
    if (const RCPtr<LRootWindow> root = GetRootWindow())
        root->SetCursor(GetNamedCursor(UI_CURSOR_DROP_MOVE));
    target->OnDragEnter(self);
}

void LControl::ScrollAtEdges(const RCPtr<LControl>& subject, const EdgeScroll& scroll)
{
    if (!subject)
        return;
    if (scroll.Edges == 0)
    {
        subject->StopFling(0);
        subject->StopFling(1);
        return;
    }
    const RCPtr<LControl> self = KeepAlive();
    RectT<double> range;
    subject->GetScrollRange(range, self);
    for (std::int32_t axis = 0; axis < 2; ++axis)
    {
        const AxisFlags& flags = kAxisFlags[axis];
        if ((scroll.Edges & (flags.Near | flags.Far)) == 0)
        {
            subject->StopFling(axis);
            continue;
        }
        const double speed = (Axis(scroll.Overshoot, axis) + 1) * kEdgeSpeed;
        const double low = Start(range, axis);
        subject->StartFling(axis, (scroll.Edges & flags.Far) ? speed : -speed, low + Extent(range, axis), low,
                            self);
    }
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
            const PointT<std::int32_t> local{RoundToInt32(cursor.x - origin.x),
                                             RoundToInt32(cursor.y - origin.y)};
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
