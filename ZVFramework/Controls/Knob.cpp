#include "ZVFramework/Controls/Knob.h"

#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/ControlKeys.h"
#include "ZVFramework/Utilities/Storage/Holder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ZV
{

namespace
{

constexpr std::int32_t kCtrlVirtualKey = 0x11;
constexpr std::uint32_t kFirstArrow = 0x25;
constexpr std::uint32_t kLastArrow = 0x28;
constexpr double kDefaultFullRange = 128.0;

bool CtrlHeld()
{
    IApplicationServices* application = GetApplicationServices();
    bool down = false;
    bool toggled = false;
    if (application)
        application->GetKeyState(kCtrlVirtualKey, down, toggled);
    return down;
}

} // namespace

// Creation

ZVRESULT LKnob::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    if (Failed(result))
        return result;
    const RCPtr<LStringTable> params =
        GetControlDescriptor() ? GetControlDescriptor()->GetCreateParams() : RCPtr<LStringTable>();
    String text;
    if (params && params->GetString(String(u"LINEAR_GESTURE_FULL_RANGE"), text))
        mLinearFullRange = text.ToInt();
    if (params && params->GetString(String(u"RADIAL_GESTURE_START_ANGLE"), text))
        mStartAngle = text.ToDouble();
    if (params && params->GetString(String(u"RADIAL_GESTURE_END_ANGLE"), text))
        mEndAngle = text.ToDouble();
    if (params && params->GetString(String(u"FINE_ADJUST_MULTIPLIER"), text))
        mFineAdjustMultiplier = text.ToDouble();
    mRadial = mStartAngle != 0.0 || mEndAngle != 0.0;
    mStartAngle = WrapAngle(mStartAngle);
    mEndAngle = WrapAngle(mEndAngle);
    // A multiplier of 0 or less would turn the fine scale backwards or into nothing.
    if (!(mFineAdjustMultiplier > 0.0) || !std::isfinite(mFineAdjustMultiplier))
        mFineAdjustMultiplier = kDefaultFineAdjustMultiplier;
    LControl::SetValueRange(0.0, 127.0, 0);
    return result;
}

bool LKnob::HasLook(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < GetLookCount() && GetLook(index);
}

ZVRESULT LKnob::PostInitialize()
{
    mFrameCount = 0;
    while (HasLook(static_cast<std::int32_t>(mFrameCount)))
        ++mFrameCount;
    const std::int32_t frames = static_cast<std::int32_t>(mFrameCount);
    mFocusLook = HasLook(frames + 1) ? frames + 1 : -1;
    if (mFocusLook >= 0 && (ComputeConditions() & Condition::HasFocus))
        MarkFrames(mFocusLook, true);
    mDisabledLook = HasLook(frames + 2) ? frames + 2 : -1;
    if (mDisabledLook >= 0 && !IsEnabled(true))
        MarkFrames(mDisabledLook, true);
    if (!mRadial && mLinearFullRange == 0)
        // A whole number of pixels per frame; without frames, one pixel per range unit.
        mLinearFullRange = frames == 0
                               ? static_cast<std::int32_t>(kDefaultFullRange)
                               : static_cast<std::int32_t>(std::round(kDefaultFullRange / frames)) * frames;
    // Fewer than two pixels leave no step to divide the range into.
    mLinearFullRange = std::max(mLinearFullRange, kMinimumFullRange);
    ComputeCentre();
    // The frame of a value set before the frames were known.
    OnValueChanged();
    return S_OK;
}

void LKnob::ComputeCentre()
{
    // The knob's picture is its active look's client part.
    const RectT<std::int32_t> picture =
        GetActiveLookIndex() >= 0 ? GetLookClientRect(GetActiveLookIndex()).ToIntRect()
                                  : RectT<double>{0, 0, GetRect().width, GetRect().height}.ToIntRect();
    mCentre = {static_cast<std::int32_t>(std::trunc(picture.width * 0.5 + picture.x)),
               static_cast<std::int32_t>(std::trunc(picture.height * 0.5 + picture.y))};
}

void LKnob::MarkFrames(std::int32_t stateLook, bool on)
{
    ConstRCPtr<LBitmap> bitmap;
    if (on)
        if (const ConstRCPtr<LVisualPart>& part = GetLook(stateLook)->GetClientPart())
            bitmap = part->GetBitmap();
    for (std::uint32_t i = mFrameCount; i-- > 0;)
        SetLookBitmap(bitmap, 0, static_cast<std::int32_t>(i), false);
}

// Value

double LKnob::SetValue(double value)
{
    if (mLeftDrag)
    {
        mPendingValue = value;
        return GetValue();
    }
    return LControl::SetValue(value);
}

void LKnob::OnValueChanged()
{
    if (mFrameCount != 0)
        SelectLook(static_cast<std::int32_t>(std::round((mFrameCount - 1) * GetValue())));
}

void LKnob::StepRangeValue(double units)
{
    SetValue(ValueToNormalized(NormalizedToValue(GetValue()) + units));
}

// Conditions

void LKnob::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    LControl::OnConditionsChanged(conditions);
    if (!conditions)
        return;
    const RCPtr<LControl> self = KeepAlive();
    if (ConditionTurnedOn(*conditions, Condition::LeftDrag))
    {
        // The drag is measured from the press, not from where the threshold was passed.
        mLastPoint = {RoundToInt32(GetPressPoint().x - GetRect().x),
                      RoundToInt32(GetPressPoint().y - GetRect().y)};
        mPreviousPoint = mLastPoint;
        if (mRadial)
            SetValueFromPoint(mLastPoint.x, mLastPoint.y);
        mPendingValue = -1.0;
        SendNotification(u"NID_VALUE_CHANGE_CAPTURE", LHolder<bool>::Create(true));
    }
    else if (ConditionTurnedOff(*conditions, Condition::LeftDrag))
    {
        const double pending = std::exchange(mPendingValue, -1.0);
        if (pending >= 0.0 && pending <= 1.0)
            LControl::SetValue(pending);
        SendNotification(u"NID_VALUE_CHANGE_CAPTURE", LHolder<bool>::Create(false));
    }
    else if (ConditionTurnedOff(*conditions, Condition::HasFocus) && std::exchange(mKeyRun, false))
        SendNotification(u"NID_VALUE_CHANGE_KEY_UP", nullptr);
    const std::uint32_t changed = conditions->GetOldConditions() ^ conditions->GetNewConditions();
    if ((changed & Condition::HasFocus) && mFocusLook >= 0)
        MarkFrames(mFocusLook, conditions->GetNewConditions() & Condition::HasFocus);
    if ((changed & Condition::Enabled) && mDisabledLook >= 0)
        MarkFrames(mDisabledLook, !(conditions->GetNewConditions() & Condition::Enabled));
}

// Dragging

void LKnob::OnPointerMove(const RCPtr<LPointWithModifiersParam>& param)
{
    if (!param || !mLeftDrag)
        return;
    const RCPtr<LControl> self = KeepAlive();
    if (mRadial)
        SetValueFromPoint(param->GetPoint().x, param->GetPoint().y);
    else
        TurnLinearly(param->GetPoint());
}

void LKnob::TurnLinearly(const PointT<std::int32_t>& point)
{
    const bool fine = CtrlHeld();
    std::int32_t dx = point.x - mLastPoint.x;
    std::int32_t dy = point.y - mLastPoint.y;
    const std::int32_t trend = (point.x - mPreviousPoint.x) - (point.y - mPreviousPoint.y);
    // A diagonal step whose parts pull against each other keeps only the part
    // that agrees with the movement before it.
    if (dx > 0 && dy > 0)
    {
        if (trend > 0 && dy > dx)
            dy = 0;
        else if (trend < 0 && dx > dy)
            dx = 0;
    }
    else if (dx < 0 && dy < 0)
    {
        if (trend > 0 && dy > dx)
            dx = 0;
        else if (trend < 0 && dx > dy)
            dy = 0;
    }
    const double range = mLinearFullRange;
    double steps = range - 1.0;
    double delta = (dx - dy) / steps;
    if (fine)
    {
        delta *= mFineAdjustMultiplier;
        // A multiplier above half the range would leave less than one step, a
        // tiny one more steps than a double holds.
        steps = std::clamp(range / mFineAdjustMultiplier - 1.0, 1.0, std::numeric_limits<double>::max());
    }
    const double value = std::clamp(GetValue() + delta, 0.0, 1.0);
    LControl::SetValue(std::round(steps * value) / steps);
    mPreviousPoint = mLastPoint;
    mLastPoint = point;
}

double LKnob::WrapAngle(double angle) const
{
    if (!std::isfinite(angle))
        return 0.0;
    double wrapped = std::fmod(angle, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    // A tiny negative angle rounds up to 360 itself.
    return wrapped < 360.0 ? wrapped : 0.0;
}

double LKnob::ToPolar(double dx, double dy) const
{
    return WrapAngle((std::atan2(dy, dx) + std::numbers::pi / 2) * (180.0 / std::numbers::pi));
}

void LKnob::SetValueFromPoint(std::int32_t x, std::int32_t y)
{
    const double dx = static_cast<double>(x) - mCentre.x;
    const double dy = static_cast<double>(y) - mCentre.y;
    if (dx == 0.0 && dy == 0.0)
        return;
    double angle = ToPolar(dx, dy);
    const double start = mStartAngle;
    double end = mEndAngle;
    if (end <= start)
        end += 360.0;
    if (angle <= start)
        angle += 360.0;
    if (angle >= start && angle <= end)
    {
        const double fraction = (angle - start) / (end - start);
        if (fraction >= 0.0 && fraction <= 1.0)
            LControl::SetValue(fraction);
        return;
    }
    // The dead zone between end and start: its nearer side.
    LControl::SetValue(angle <= end + (start + 360.0 - end) * 0.5 ? 1.0 : 0.0);
}

// Wheel and keys

std::int32_t LKnob::OnWheel(const RCPtr<LMouseWheelParam>& param)
{
    if (param)
        StepRangeValue(param->GetDirection() == WheelAwayFromUser ? 1.0 : -1.0);
    return S_OK;
}

std::int32_t LKnob::OnHorizontalWheel(const RCPtr<LMouseWheelParam>& param)
{
    if (param)
        StepRangeValue(param->GetDirection() == WheelRight ? 1.0 : -1.0);
    return S_OK;
}

std::int32_t LKnob::OnKeyHook(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return S_FALSE;
    const RCPtr<LControl> self = KeepAlive();
    const std::uint32_t code = param->GetKey().GetCode();
    const std::uint32_t virtualKey = param->GetKey().GetVirtualKey();
    if (virtualKey >= kFirstArrow && virtualKey <= kLastArrow &&
        !(code & (KeyCode::KeyDown | KeyCode::NoKey)))
    {
        mKeyRun = false;
        SendNotification(u"NID_VALUE_CHANGE_KEY_UP", param);
        return S_OK;
    }
    const bool raise = code == Key::Up || code == Key::Right;
    const bool lower = code == Key::Left || (code & ~(KeyCode::Ctrl | KeyCode::Shift)) == Key::Down;
    if (!raise && !lower)
        return S_FALSE;
    if (!std::exchange(mKeyRun, true))
        SendNotification(u"NID_VALUE_CHANGE_KEY_DOWN", param);
    StepRangeValue(raise ? 1.0 : -1.0);
    return S_OK;
}

} // namespace ZV
