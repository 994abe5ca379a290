#include "ZVFramework/Controls/Slider.h"

#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Utilities/Storage/Holder.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

constexpr double kFirstRepeatDelay = 0.3;
constexpr double kRepeatInterval = 0.1;
constexpr std::int32_t kNormalLook = 0;
constexpr std::int32_t kFocusedLook = 1;
constexpr std::int32_t kDisabledLook = 2;
constexpr std::uint32_t kLeft = 0x25;
constexpr std::uint32_t kUp = 0x26;
constexpr std::uint32_t kRight = 0x27;
constexpr std::uint32_t kDown = 0x28;

constexpr std::uint32_t Press(std::uint32_t virtualKey)
{
    return KeyCode::KeyDown | (virtualKey << 16);
}

double Distance(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

PointT<double> Corner(const LControl& control)
{
    return {control.GetRect().x, control.GetRect().y};
}

// The left button held with the capture: the track counts as pressed whether
// or not the drag threshold has made the press a drag yet.
bool HeldWithCapture(std::uint32_t conditions)
{
    return (conditions & Condition::Capture) && (conditions & (Condition::LeftPressed | Condition::LeftDrag));
}

} // namespace

// Creation and notifications

ZVRESULT LSlider::Initialize()
{
    if (Failed(LPanel::Initialize()))
        return E_FAIL;
    mHandler = MakeRC<LNotificationHandler<LSlider>>(this);
    mTrackEnd = FindChild(u"thumbEnd");
    mTrackStart = FindChild(u"thumbStart");
    if (mTrackStart)
        MakeThumb();
    OnLookMetricsChanged();
    LControl::SetValueRange(0.0, 127.0, 0);
    SetDragThreshold(0);
    return S_OK;
}

RCPtr<LControlDescriptor> LSlider::MakeThumbDescriptor() const
{
    RCPtr<LControlDescriptor> descriptor;
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    if (!factory || !mTrackStart)
        return descriptor;
    const ConstRCPtr<LControlDescriptor>& startDescriptor = mTrackStart->GetControlDescriptor();
    const RCPtr<LLayoutDescriptor>& startLayout = mTrackStart->GetLayoutDescriptor();
    if (!startDescriptor || !startLayout)
        return descriptor;
    const RCPtr<LLayoutDescriptor> layout = startLayout->Clone();
    layout->TabStop = 0;
    layout->XIsDocked = false;
    layout->YIsDocked = false;
    layout->XPosition.PlacementAnchor = 0.0f;
    layout->YPosition.PlacementAnchor = 0.0f;
    layout->XPosition.Rel = 0.0f;
    layout->YPosition.Rel = 0.0f;
    layout->IsVisible = true;
    return factory->CloneControlDescriptor(descriptor, startDescriptor, layout, String(u"thumb"));
}

void LSlider::MakeThumb()
{
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    const RCPtr<LControlDescriptor> descriptor = MakeThumbDescriptor();
    if (!factory || !descriptor)
        return;
    RCPtr<LControl> thumb;
    factory->CreateControl(thumb, descriptor, RCPtr<LControl>(this));
    mThumb = RCPtr<LButton>(dynamic_cast<LButton*>(thumb.Get()));
    if (!mThumb)
        return;
    mThumb->SetVisible(true);
    mHandler->RegisterHandler(&LSlider::OnThumbMouseMove, mThumb, u"NID_MOUSE_MOVE", 0);
    mHandler->RegisterHandler(&LSlider::OnThumbDragConditionChange, mThumb, u"NID_LEFT_DRAG_CONDITION_CHANGE", 0);
    mThumb->SetKeepPressedLook(true);
}

std::int32_t LSlider::AttachChild(const RCPtr<LControl>& child,
                                  const ConstRCPtr<LControlDescriptor>& descriptor)
{
    if (!child || descriptor)
        return LPanel::AttachChild(child, descriptor);
    // The thumb is the slider's own: it follows the track start's new descriptor.
    if (child->GetName() != String(u"thumb"))
        return E_FAIL;
    const std::int32_t result = LPanel::AttachChild(child, MakeThumbDescriptor());
    child->SetVisible(true);
    // The new descriptor put it back at the track start.
    PositionThumb();
    return result;
}

ZVRESULT LSlider::PostInitialize()
{
    TakeTrackMarkers();
    OnLookMetricsChanged();
    return S_OK;
}

ZVRESULT LSlider::OnDescriptorReapplied()
{
    const ZVRESULT result = LPanel::OnDescriptorReapplied();
    // A new skin set may bring markers the old one lacked.
    mTrackEnd = FindChild(u"thumbEnd");
    mTrackStart = FindChild(u"thumbStart");
    TakeTrackMarkers();
    OnLookMetricsChanged();
    return result;
}

void LSlider::TakeTrackMarkers()
{
    for (const RCPtr<LControl>& marker : {mTrackEnd, mTrackStart})
        if (marker)
            marker->SetVisible(false);
    if (!mTrackStart)
        return;
    const RectT<double>& start = mTrackStart->GetRect();
    mReferencePoint = PointT<double>{start.width / 2, start.height / 2}.ToIntPoint();
    const LLayoutDescriptor* layout = mTrackStart->GetLayoutDescriptor().Get();
    if (layout && layout->XPosition.PlacementAnchor != 0.0f)
        mReferencePoint.x = RoundToInt32(layout->XPosition.PlacementAnchor * start.width);
    if (layout && layout->YPosition.PlacementAnchor != 0.0f)
        mReferencePoint.y = RoundToInt32(layout->YPosition.PlacementAnchor * start.height);
}

int LSlider::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                 const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LPanel::ReceiveNotification(sender, notification);
}

int LSlider::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LPanel::UnregisterNotification(distributor, id);
}

// Value and thumb placement

double LSlider::SetValue(double value)
{
    if (mDragging)
    {
        mPendingValue = value;
        return GetNormalizedValue();
    }
    return SetNormalizedValue(value);
}

double LSlider::SetNormalizedValue(double value)
{
    LControl::SetValue(value);
    PositionThumb();
    return GetNormalizedValue();
}

void LSlider::UpdateValueFromThumb()
{
    if (mThumb)
        SetNormalizedValue(GetTrackFraction(Corner(*mThumb)));
}

void LSlider::OnLookMetricsChanged()
{
    if (!mThumb)
        mThumb = RCPtr<LButton>(dynamic_cast<LButton*>(FindChild(u"thumb").Get()));
    if (mThumb)
        PositionThumb();
}

PointT<std::int32_t> LSlider::Start() const
{
    return mTrackStart ? Corner(*mTrackStart).ToIntPoint() : PointT<std::int32_t>{};
}

PointT<std::int32_t> LSlider::End() const
{
    return mTrackEnd ? Corner(*mTrackEnd).ToIntPoint() : Start();
}

PointT<std::int32_t> LSlider::ThumbCorner() const
{
    return Corner(*mThumb).ToIntPoint();
}

void LSlider::MoveThumbTo(const PointT<std::int32_t>& corner)
{
    SetAxisPosition(*mThumb, 0, corner.x);
    SetAxisPosition(*mThumb, 1, corner.y);
}

void LSlider::PositionThumb()
{
    if (!mThumb || mDragging)
        return;
    const double t = GetNormalizedValue();
    const PointT<std::int32_t> start = Start();
    const PointT<std::int32_t> end = End();
    const PointT<std::int32_t> corner{start.x + RoundToInt32((end.x - start.x) * t),
                                      start.y + RoundToInt32((end.y - start.y) * t)};
    if (corner != ThumbCorner())
        MoveThumbTo(corner);
}

double LSlider::GetTrackFraction(const PointT<double>& point) const
{
    if (!mTrackStart || !mTrackEnd)
        return 0.0;
    const PointT<double> start = Corner(*mTrackStart);
    const PointT<double> end = Corner(*mTrackEnd);
    const double length = Distance(end.x - start.x, end.y - start.y);
    // A track without length has no fraction to divide out.
    if (!(length > 0.0))
        return 0.0;
    return Distance(point.x - start.x, point.y - start.y) / length;
}

PointT<std::int32_t> LSlider::ProjectOntoTrack(const PointT<double>& point) const
{
    const PointT<std::int32_t> start = Start();
    const PointT<std::int32_t> end = End();
    const PointT<double> wanted{point.x - mGrabOffset.x, point.y - mGrabOffset.y};
    const PointT<double> thumb = mThumb ? Corner(*mThumb) : PointT<double>{};
    PointT<std::int32_t> result;
    // The straight cases are told apart on the integer points the slope is
    // computed from, so the slope never divides by zero.
    if (start.x == end.x)
        result = {static_cast<std::int32_t>(std::trunc(thumb.x)), RoundToInt32(wanted.y)};
    else if (start.y == end.y)
        result = {RoundToInt32(wanted.x), static_cast<std::int32_t>(std::trunc(thumb.y))};
    else
    {
        const float slope = static_cast<float>(end.y - start.y) / static_cast<float>(end.x - start.x);
        const float intercept = static_cast<float>(start.y) - static_cast<float>(start.x) * slope;
        const float normal = -1.0f / slope;
        const float px = static_cast<float>(wanted.x);
        const float py = static_cast<float>(wanted.y);
        result.x = RoundToInt32((py - px * normal - intercept) / (slope - normal));
        result.y = RoundToInt32(static_cast<float>(result.x) * slope + intercept);
    }
    result.x = std::clamp(result.x, std::min(start.x, end.x), std::max(start.x, end.x));
    result.y = std::clamp(result.y, std::min(start.y, end.y), std::max(start.y, end.y));
    return result;
}

// Thumb dragging

int LSlider::OnThumbDragConditionChange(const RCPtr<LNotificationDistributor>&,
                                        const RCPtr<LNotification>& notification)
{
    const RCPtr<LConditionsParam> conditions{notification->GetPayload()};
    if (!conditions || !mThumb)
        return 1;
    if (ConditionTurnedOn(*conditions, Condition::LeftDrag))
    {
        mDragging = true;
        const PointT<double> thumb = Corner(*mThumb);
        mGrabOffset = {static_cast<std::int32_t>(conditions->GetPoint().x - thumb.x),
                       static_cast<std::int32_t>(conditions->GetPoint().y - thumb.y)};
        mPendingValue = -1.0;
        SendNotification(u"NID_VALUE_CHANGE_CAPTURE", LHolder<bool>::Create(true));
    }
    else if (ConditionTurnedOff(*conditions, Condition::LeftDrag))
    {
        mDragging = false;
        const double pending = std::exchange(mPendingValue, -1.0);
        if (pending >= 0.0 && pending <= 1.0)
            SetNormalizedValue(pending);
        SendNotification(u"NID_VALUE_CHANGE_CAPTURE", LHolder<bool>::Create(false));
    }
    return 1;
}

int LSlider::OnThumbMouseMove(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification)
{
    const RCPtr<LPointWithModifiersParam> move{notification->GetPayload()};
    if (!move || !mDragging || !mThumb)
        return 0;
    const PointT<double> thumb = Corner(*mThumb);
    const PointT<std::int32_t> corner =
        ProjectOntoTrack({thumb.x + move->GetPoint().x, thumb.y + move->GetPoint().y});
    if (corner != ThumbCorner())
    {
        MoveThumbTo(corner);
        UpdateValueFromThumb();
    }
    return 0;
}

// Track presses

PointT<double> LSlider::ToContent(const PointT<double>& point) const
{
    const RectT<double> client = GetLookClientRect(-1);
    return {point.x - client.x + GetScrollOffset().x, point.y - client.y + GetScrollOffset().y};
}

void LSlider::PageTowards(const PointT<double>& point)
{
    if (!mThumb)
        return;
    const PointT<double> wanted{point.x - mReferencePoint.x, point.y - mReferencePoint.y};
    const double fraction = GetTrackFraction(wanted);
    const PointT<std::int32_t> start = Start();
    const PointT<std::int32_t> thumb = ThumbCorner();
    const PointT<std::int32_t> rounded = wanted.ToIntPoint();
    const double toPoint = Distance(rounded.x - start.x, rounded.y - start.y);
    const double toThumb = Distance(thumb.x - start.x, thumb.y - start.y);
    const double value = GetNormalizedValue();
    SetNormalizedValue(toThumb <= toPoint ? std::min(value + mPageSize, fraction)
                                          : std::max(value - mPageSize, fraction));
}

void LSlider::LeftClicked(const RCPtr<LMouseButtonParam>& param)
{
    if (param)
        PageTowards(ToContent({static_cast<double>(param->GetPoint().x), static_cast<double>(param->GetPoint().y)}));
}

void LSlider::OnIdle()
{
    if (!mTrackPressed || !(ComputeConditions() & Condition::HoverOrChildHover) ||
        !IsEnabled(true))
        return;
    const double now = ElapsedSeconds();
    mRepeatCountdown -= now - mLastRepeatTime;
    mLastRepeatTime = now;
    if (mRepeatCountdown > 0)
        return;
    mRepeatCountdown = kRepeatInterval;
    const RCPtr<LRootWindow>& root = GetRootWindow();
    if (!root)
        return;
    const PointT<std::int32_t> pointer = root->GetCursorPosition();
    const PointT<double> origin = GetWindowOrigin();
    PageTowards(ToContent({pointer.x - origin.x, pointer.y - origin.y}));
}

void LSlider::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    if (!conditions)
        return;
    const std::uint32_t before = conditions->GetOldConditions();
    const std::uint32_t after = conditions->GetNewConditions();
    if (!HeldWithCapture(before) && HeldWithCapture(after) && IsEnabled(true))
    {
        mTrackPressed = true;
        StartIdle();
        mLastRepeatTime = ElapsedSeconds();
        mRepeatCountdown = kFirstRepeatDelay;
        return;
    }
    if (HeldWithCapture(before) && !HeldWithCapture(after))
    {
        if (std::exchange(mTrackPressed, false))
            StopIdle();
        return;
    }
    // Losing the focus ends a run of arrow presses whose release this slider will not see.
    if (ConditionTurnedOff(*conditions, Condition::HasFocus | Condition::ContainsFocus) &&
        std::exchange(mKeyHeld, false))
        SendNotification(u"NID_VALUE_CHANGE_KEY_UP", nullptr);
    if ((before ^ after) & (Condition::HasFocus | Condition::ContainsFocus | Condition::Enabled))
        SelectStateLook();
}

void LSlider::SelectStateLook()
{
    const std::uint32_t conditions = ComputeConditions();
    std::int32_t look = kNormalLook;
    if (!IsEnabled(true))
        look = kDisabledLook;
    else if (conditions & (Condition::HasFocus | Condition::ContainsFocus))
        look = kFocusedLook;
    if (static_cast<std::uint32_t>(look) < GetLookCount() && GetLook(look))
        SelectLook(look);
}

// Keys and wheel

void LSlider::StepRangeValue(double units)
{
    SetValue(ValueToNormalized(NormalizedToValue(GetNormalizedValue()) + units));
}

std::int32_t LSlider::OnWheel(const RCPtr<LMouseWheelParam>& param)
{
    if (!param)
        return S_FALSE;
    StepRangeValue(param->GetDirection() == WheelAwayFromUser ? 1.0 : -1.0);
    return S_OK;
}

std::int32_t LSlider::OnHorizontalWheel(const RCPtr<LMouseWheelParam>& param)
{
    if (!param)
        return S_FALSE;
    StepRangeValue(param->GetDirection() == WheelRight ? 1.0 : -1.0);
    return S_OK;
}

std::int32_t LSlider::ProcessKey(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    const KeyCode& key = param->GetKey();
    const std::uint32_t code = key.GetCode();
    const std::uint32_t virtualKey = key.GetVirtualKey();
    const bool arrow = virtualKey >= kLeft && virtualKey <= kDown;
    if (arrow && !(code & (KeyCode::KeyDown | KeyCode::NoKey)))
    {
        mKeyHeld = false;
        SendNotification(u"NID_VALUE_CHANGE_KEY_UP", param);
        return S_OK;
    }
    const bool raise = code == Press(kUp) || code == Press(kRight);
    const bool lower = code == Press(kLeft) || code == Press(kDown);
    if (!raise && !lower)
        return LPanel::ProcessKey(param);
    if (!std::exchange(mKeyHeld, true))
        SendNotification(u"NID_VALUE_CHANGE_KEY_DOWN", param);
    StepRangeValue(raise ? 1.0 : -1.0);
    return S_OK;
}

} // namespace ZV
