#include "ZVFramework/Controls/Scrollbar.h"

#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ControlHelpers.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

constexpr std::uint32_t Press(std::uint32_t virtualKey)
{
    return KeyCode::KeyDown | (virtualKey << 16);
}

// What a key does to the value: a step (line or page, signed) or a jump to an end.
struct KeyAction
{
    std::uint32_t Code;
    std::uint32_t MaskBit;
    // 1 vertical only, 0 horizontal only, -1 both.
    std::int32_t Orientation;
    enum
    {
        LineBack,
        LineForward,
        PageBack,
        PageForward,
        ToStart,
        ToEnd
    } Action;
};

constexpr KeyAction kKeys[] = {
    {Press(0x26), LScrollbar::KeyUp, 1, KeyAction::LineBack},
    {Press(0x28), LScrollbar::KeyDown, 1, KeyAction::LineForward},
    {Press(0x25), LScrollbar::KeyLeft, 0, KeyAction::LineBack},
    {Press(0x27), LScrollbar::KeyRight, 0, KeyAction::LineForward},
    {Press(0x21), LScrollbar::KeyPageUp, 1, KeyAction::PageBack},
    {Press(0x22), LScrollbar::KeyPageDown, 1, KeyAction::PageForward},
    {Press(0x24), LScrollbar::KeyHome, -1, KeyAction::ToStart},
    {Press(0x23), LScrollbar::KeyEnd, -1, KeyAction::ToEnd},
};

} // namespace

LScrollbar::LScrollbar(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name)
{
    LControl::SetValueRange(0.0, 100.0, 0);
}

// Creation and notifications

ZVRESULT LScrollbar::Initialize()
{
    if (Failed(LControl::Initialize()))
        return E_FAIL;
    mHandler = MakeRC<LNotificationHandler<LScrollbar>>(this);
    mChannel = FindChild(u"channel");
    if (mChannel)
    {
        mHandler->RegisterHandler(&LScrollbar::OnChannelDragConditionChange, mChannel,
                                  u"NID_LEFT_DRAG_CONDITION_CHANGE", 0);
        mHandler->RegisterHandler(&LScrollbar::OnChannelHoverChange, mChannel, u"NID_HOVER_CONDITION_CHANGE", 0);
        mThumb = RCPtr<LButton>(dynamic_cast<LButton*>(mChannel->FindChild(u"thumb").Get()));
    }
    if (mThumb)
    {
        mHandler->RegisterHandler(&LScrollbar::OnThumbMouseMove, mThumb, u"NID_MOUSE_MOVE", 0);
        mHandler->RegisterHandler(&LScrollbar::OnThumbDragConditionChange, mThumb, u"NID_LEFT_DRAG_CONDITION_CHANGE",
                                  0);
        mThumb->SetKeepPressedLook(true);
    }
    const RCPtr<LButton> dec(dynamic_cast<LButton*>(FindChild(u"dec").Get()));
    const RCPtr<LButton> inc(dynamic_cast<LButton*>(FindChild(u"inc").Get()));
    for (const RCPtr<LButton>& step : {dec, inc})
        if (step)
        {
            mHandler->RegisterHandler(&LScrollbar::OnStepButtonAutoRepeat, step, u"NID_BUTTON_AUTOREPEAT", 0);
            step->SetAutoRepeat(true);
        }
    // By the distances, not their signs: a bar sized to a sibling made after it is still empty
    // here, and its far button then sits before the near one.
    if (dec && inc)
    {
        const double alongX = std::abs(inc->GetRect().x - dec->GetRect().x);
        mVertical = !(alongX > std::abs(inc->GetRect().y - dec->GetRect().y));
    }
    OnLookMetricsChanged();
    SetKeyMask(0xFF);
    return S_OK;
}

ZVRESULT LScrollbar::PostInitialize()
{
    for (const char16_t* name : {u"dec", u"inc", u"channel"})
        if (const RCPtr<LControl> child = FindChild(name))
            child->SetNotFocusable(true);
    if (mThumb)
    {
        mThumb->SetNotFocusable(true);
        mMinimumThumbLength = Across(mThumb->GetRect());
    }
    OnLookMetricsChanged();
    return S_OK;
}

int LScrollbar::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LControl::ReceiveNotification(sender, notification);
}

int LScrollbar::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LControl::UnregisterNotification(distributor, id);
}

// Value and range

double LScrollbar::SetValue(double value)
{
    if (mDragging)
    {
        mPendingValue = value;
        return GetValue();
    }
    return ApplyValue(value);
}

double LScrollbar::ApplyValue(double value)
{
    LControl::SetValue(std::clamp(value, 0.0, 1.0));
    PositionThumb();
    return GetValue();
}

ZVRESULT LScrollbar::SetValueRange(double minimum, double maximum, std::int32_t scaleType)
{
    const double rangeValue = NormalizedToValue(GetValue());
    const ZVRESULT result = LControl::SetValueRange(minimum, maximum, scaleType);
    SetValue(ValueToNormalized(rangeValue));
    PositionThumb();
    return result;
}

// Thumb geometry

void LScrollbar::OnLookMetricsChanged()
{
    if (!mThumb)
        return;
    // The thumb's thickness follows the bar's: a bar sized to a sibling made after it had another
    // width when it was created, and a thumb held to that length would fill the channel.
    if (const double thickness = Across(mThumb->GetRect()); IsCreated() && thickness > 0)
        mMinimumThumbLength = thickness;
    const RectT<double> client = mChannel->GetLookClientRect(-1);
    mChannelStart = 0.0;
    mChannelEnd = mVertical ? client.height : client.width;
    UpdateThumbLength();
    PositionThumb();
}

double LScrollbar::ThumbPosition() const
{
    return Along(mThumb->GetRect());
}

void LScrollbar::UpdateThumbLength()
{
    if (!mThumb)
        return;
    mThumbLength = std::max(mMinimumThumbLength, std::floor((mChannelEnd - mChannelStart) * mVisibleFraction + 0.5));
    SetAxisSize(*mThumb, Axis(), mThumbLength);
    PositionThumb();
}

void LScrollbar::PositionThumb()
{
    if (!mThumb || mDragging)
        return;
    const double travel = std::max(mChannelEnd - mChannelStart - mThumbLength, 0.0);
    const double position = RoundToInt32(mChannelStart + travel * GetValue());
    if (position != ThumbPosition())
        SetAxisPosition(*mThumb, Axis(), position);
}

void LScrollbar::OnThumbMoved()
{
    if (!mThumb)
        return;
    // A thumb as long as the channel (or longer) has no travel to divide by.
    const double travel = mChannelEnd - mChannelStart - mThumbLength;
    const double value = travel > 0 ? std::clamp((ThumbPosition() - mChannelStart) / travel, 0.0, 1.0) : 0.0;
    LControl::SetValue(value);
    PositionThumb();
}

// Thumb dragging

int LScrollbar::OnThumbDragConditionChange(const RCPtr<LNotificationDistributor>&,
                                           const RCPtr<LNotification>& notification)
{
    const RCPtr<LConditionsParam> conditions{notification->GetPayload()};
    if (!conditions || !mThumb)
        return 1;
    if (ConditionTurnedOn(*conditions, Condition::LeftDrag))
    {
        mDragging = true;
        const RectT<double>& thumb = mThumb->GetRect();
        mGrabOffset = {RoundToInt32(conditions->GetPoint().x - thumb.x),
                       RoundToInt32(conditions->GetPoint().y - thumb.y)};
        mPendingValue = -1.0;
    }
    else if (ConditionTurnedOff(*conditions, Condition::LeftDrag))
    {
        mDragging = false;
        const double pending = std::exchange(mPendingValue, -1.0);
        if (mApplyPendingAtDragEnd && pending >= 0.0 && pending <= 1.0)
            ApplyValue(pending);
    }
    return 1;
}

int LScrollbar::OnThumbMouseMove(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification)
{
    const RCPtr<LPointWithModifiersParam> move{notification->GetPayload()};
    if (!move || !mDragging || !mThumb)
        return 0;
    const PointT<std::int32_t>& point = move->GetPoint();
    const double pointer = ThumbPosition() + (mVertical ? point.y - mGrabOffset.y : point.x - mGrabOffset.x);
    const double last = std::max(mChannelEnd - mThumbLength, mChannelStart);
    const double position = std::clamp(pointer, mChannelStart, last);
    if (position != std::trunc(ThumbPosition()))
    {
        SetAxisPosition(*mThumb, Axis(), position);
        OnThumbMoved();
    }
    return 0;
}

// Paging

std::int32_t LScrollbar::GetChannelPart(const PointT<double>& point) const
{
    if (!mThumb)
        return NoPart;
    const double c = Along(point);
    const double leading = ThumbPosition();
    const double trailing = leading + mThumbLength;
    if (mChannelStart <= c && c <= leading)
        return TowardStart;
    if (trailing <= c && c <= mChannelEnd)
        return TowardEnd;
    return NoPart;
}

PointT<double> LScrollbar::PointerInChannel() const
{
    const RCPtr<LRootWindow>& root = GetRootWindow();
    const PointT<std::int32_t> pointer = root ? root->GetCursorPosition() : PointT<std::int32_t>{};
    const PointT<double> origin = mChannel->GetWindowOrigin();
    const RectT<double> client = mChannel->GetLookClientRect(-1);
    return {pointer.x - origin.x - client.x, pointer.y - origin.y - client.y};
}

bool LScrollbar::IsPointerOnPagedPart() const
{
    return mChannel && (mChannel->ComputeConditions() & Condition::Hover) &&
           GetChannelPart(PointerInChannel()) == mPagedPart;
}

void LScrollbar::Page()
{
    SetValue(GetValue() + (mPagedPart == TowardStart ? -mPageStep : mPageStep));
}

void LScrollbar::UpdateChannelPressLook()
{
    if (!mChannel)
        return;
    if (mPagedPart == NoPart || !IsPointerOnPagedPart() || mChannel->GetLookCount() < 2 || !mChannel->GetLook(1))
    {
        ResetChannelLook();
        return;
    }
    mChannel->SetLookWeight(1, 1.0f, false);
    mChannel->InvalidateLookRegion(1);
    // The paged stretch along the axis, across the channel's full thickness.
    const RectT<double>& channel = mChannel->GetRect();
    const double leading = Along(mChannel->GetLookClientRect(-1)) + ThumbPosition();
    const double from = mPagedPart == TowardStart ? 0.0 : leading + mThumbLength;
    const double to = mPagedPart == TowardStart ? leading : (mVertical ? channel.height : channel.width);
    const std::int32_t across = RoundToInt32(Across(channel));
    RectRegion region;
    if (mVertical)
        region.AddRect(0, RoundToInt32(from), across, RoundToInt32(to));
    else
        region.AddRect(RoundToInt32(from), 0, RoundToInt32(to), across);
    region.Normalize();
    mChannel->SetLookRegion(1, region);
    mChannel->SetLookRegionExcluding(0, 1);
}

void LScrollbar::ResetChannelLook()
{
    if (!mChannel)
        return;
    mChannel->InvalidateLookRegions();
    mChannel->SelectLook(0);
}

int LScrollbar::OnChannelDragConditionChange(const RCPtr<LNotificationDistributor>&,
                                             const RCPtr<LNotification>& notification)
{
    const RCPtr<LConditionsParam> conditions{notification->GetPayload()};
    if (!conditions || !mChannel)
        return 1;
    const bool pressed = ConditionTurnedOn(*conditions, Condition::LeftPressed);
    const bool released = ConditionTurnedOff(*conditions, Condition::Capture);
    if (pressed)
    {
        const RectT<double> client = mChannel->GetLookClientRect(-1);
        const RectT<double>& channel = mChannel->GetRect();
        const PointT<double> point{conditions->GetPoint().x - channel.x - client.x,
                                   conditions->GetPoint().y - channel.y - client.y};
        mPagedPart = GetChannelPart(point);
        if (mPagedPart != NoPart)
        {
            Page();
            UpdateChannelPressLook();
            mLastPageTime = ElapsedSeconds();
            mPageCountdown = mFirstPageRepeatDelay;
            StartIdle();
        }
    }
    if (released && mPagedPart != NoPart)
    {
        mPagedPart = NoPart;
        ResetChannelLook();
        StopIdle();
    }
    if (mPagedPart != NoPart)
        UpdateChannelPressLook();
    return 1;
}

int LScrollbar::OnChannelHoverChange(const RCPtr<LNotificationDistributor>&,
                                     const RCPtr<LNotification>& notification)
{
    const RCPtr<LConditionsParam> conditions{notification->GetPayload()};
    if (conditions && ConditionTurnedOn(*conditions, Condition::HoverOrChildHover))
        mLastPageTime = ElapsedSeconds();
    if (mPagedPart != NoPart)
        UpdateChannelPressLook();
    return 1;
}

void LScrollbar::OnIdle()
{
    if (mPagedPart == NoPart || !IsPointerOnPagedPart())
        return;
    const double now = ElapsedSeconds();
    mPageCountdown -= now - mLastPageTime;
    mLastPageTime = now;
    if (mPageCountdown > 0)
        return;
    mPageCountdown = mPageRepeatInterval;
    Page();
    UpdateChannelPressLook();
}

// Step buttons and keys

int LScrollbar::OnStepButtonAutoRepeat(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&)
{
    const auto* button = dynamic_cast<const LControl*>(sender.Get());
    if (button && button->GetName() == String(u"dec"))
        SetValue(GetValue() - mLineStep);
    else if (button && button->GetName() == String(u"inc"))
        SetValue(GetValue() + mLineStep);
    return 1;
}

ZVRESULT LScrollbar::SetKeyMask(std::uint32_t mask)
{
    if (mask > 0xFF)
        return E_INVALIDARG;
    if (mask != 0 && mKeyMask == 0 && mHandler)
    {
        if (const RCPtr<LControl> parent = GetParent())
            mHandler->RegisterHandler(&LScrollbar::OnSiblingKey, parent, u"NID_SIBLING_KEY", 0);
        mHandler->RegisterDirectHandler(&LScrollbar::OnSiblingKey, u"NID_SIBLING_KEY");
    }
    mKeyMask = mask;
    return S_OK;
}

int LScrollbar::OnSiblingKey(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification)
{
    const RCPtr<LSiblingKeyParam> key{notification->GetPayload()};
    if (!key || !IsVisible(true))
        return 0;
    const std::uint32_t code = key->GetKey().GetCode();
    const auto action = std::find_if(std::begin(kKeys), std::end(kKeys), [code](const KeyAction& entry)
                                     { return entry.Code == code; });
    if (action == std::end(kKeys) || !(mKeyMask & action->MaskBit) ||
        (action->Orientation >= 0 && action->Orientation != (mVertical ? 1 : 0)))
        return 0;
    switch (action->Action)
    {
    case KeyAction::LineBack:
        SetValue(GetValue() - mLineStep);
        break;
    case KeyAction::LineForward:
        SetValue(GetValue() + mLineStep);
        break;
    case KeyAction::PageBack:
        SetValue(GetValue() - mPageStep);
        break;
    case KeyAction::PageForward:
        SetValue(GetValue() + mPageStep);
        break;
    case KeyAction::ToStart:
        SetValue(0.0);
        break;
    case KeyAction::ToEnd:
        SetValue(1.0);
        break;
    }
    key->SetResult(0);
    return 0;
}

} // namespace ZV
