#include "ZVFramework/Controls/DropDownControl.h"

#include "ZVFramework/Controls/ControlKeys.h"

#include <algorithm>

namespace ZV
{

namespace
{

// The maximum height a layout gives; 0 without a layout.
double MaximumHeight(const RCPtr<LLayoutDescriptor>& layout)
{
    return layout ? layout->YMaxSize.Abs : 0.0;
}

} // namespace

DropDownPlacement ChooseDropDownPlacement(const DropDownRoom& room)
{
    const double below = room.WindowHeight - (room.Top + room.Height) - LDropDownControl::kWindowMargin;
    const double above = room.Top - LDropDownControl::kWindowMargin;
    const double maximum = room.SkinMaximum;
    DropDownPlacement placement;
    if (room.CurrentMaximum != 0.0 && maximum > 0.0 && below >= maximum)
        placement.Below = true;
    else if (room.CurrentMaximum != 0.0 && maximum > 0.0 && above >= maximum)
        placement.Below = false;
    else
        placement.Below = below >= room.Needed || below >= above;
    // A window too small for either side leaves no room rather than a negative one.
    placement.Available = std::max(placement.Below ? below : above, 0.0);
    if (maximum > 0.0)
        placement.MaximumHeight = std::min(placement.Available, maximum);
    else
        placement.MaximumHeight = room.Needed <= placement.Available ? 0.0 : placement.Available;
    placement.Height = std::min(room.Needed, placement.Available);
    return placement;
}

LDropDownControl::~LDropDownControl() = default;

ZVRESULT LDropDownControl::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    mHandler = MakeRC<LNotificationHandler<LDropDownControl>>(this);
    // Without the subscription the control only lacks the press-consumed rule.
    mHandler->RegisterHandler(&LDropDownControl::OnOwnMouseDown, RCPtr<LNotificationDistributor>(this),
                              u"NID_MOUSE_DOWN", 0);
    return result;
}

int LDropDownControl::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                          const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LControl::ReceiveNotification(sender, notification);
}

int LDropDownControl::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                             NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LControl::UnregisterNotification(distributor, id);
}

int LDropDownControl::OnOwnMouseDown(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    if (mClosedByFocus)
        mPressConsumed = true;
    return 0;
}

std::int32_t LDropDownControl::SetFocus(bool forward)
{
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t result = LControl::SetFocus(forward);
    // Closing first: a part that loses the focus as it hides hands it back to
    // this control, whose nested SetFocus must not leave the flag behind.
    const bool open = IsDropDownOpen();
    if (open)
        SetDropDownOpen(false);
    mClosedByFocus = open;
    return result;
}

void LDropDownControl::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    LControl::OnConditionsChanged(conditions);
    if (!conditions)
        return;
    const std::uint32_t started = conditions->GetNewConditions() & ~conditions->GetOldConditions();
    if (!(started & Condition::LeftPressed))
        return;
    if (mPressConsumed)
    {
        mPressConsumed = false;
        return;
    }
    const RCPtr<LControl> self = KeepAlive();
    SetDropDownOpen(true);
}

std::int32_t LDropDownControl::KillFocus()
{
    const RCPtr<LControl> self = KeepAlive();
    SetDropDownOpen(false);
    return LControl::KillFocus();
}

DropDownPlacement LDropDownControl::PlaceDropDownPart(LControl& part, double needed)
{
    DropDownRoom room;
    room.Top = GetWindowOrigin().y;
    room.Height = GetRect().height;
    if (const RCPtr<LRootWindow>& window = GetRootWindow())
        room.WindowHeight = window->GetScreenBounds().height;
    room.Needed = needed;
    if (const ConstRCPtr<LControlDescriptor>& descriptor = part.GetControlDescriptor())
        room.SkinMaximum = MaximumHeight(descriptor->GetLayoutDescriptor());
    room.CurrentMaximum = MaximumHeight(part.GetLayoutDescriptor());
    const DropDownPlacement placement = ChooseDropDownPlacement(room);

    LLayoutDescriptor::LimitSpec minimum;
    LLayoutDescriptor::LimitSpec maximum;
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    if (const RCPtr<LLayoutDescriptor>& layout = part.GetLayoutDescriptor())
    {
        layout->GetSizeLimits(1, minimum, maximum);
        layout->GetPlacement(1, position, size);
    }
    maximum.Abs = placement.MaximumHeight;
    part.SetSizeLimits(1, minimum, maximum);
    // Below: the part's top at the control's bottom; above: its bottom at the control's top.
    position.Position = {placement.Below ? 0.0f : 1.0f, 0, String(), placement.Below ? 1.0f : 0.0f, 0.0};
    position.IsDocked = false;
    size.Abs = placement.Height;
    part.SetPlacement(1, position, size);
    return placement;
}

void LDropDownControl::HandPressTo(LControl& part)
{
    if (!mLeftPressed)
        return;
    // The press point is kept in the parent's coordinates; the part wants its own.
    PointT<double> point{GetPressPoint().x - GetRect().x, GetPressPoint().y - GetRect().y};
    part.MapPointFromControl(*this, point);
    static_cast<UITarget&>(part).OnDragBeginAt(1, RoundToInt32(point.x), RoundToInt32(point.y));
}

std::int32_t LDropDownControl::HandleDropDownKey(const RCPtr<LKeyParam>& param)
{
    const std::uint32_t code = param ? param->GetKey().GetCode() : 0;
    const RCPtr<LControl> self = KeepAlive();
    if (!IsDropDownOpen() && (code == Key::Down || code == Key::Enter))
    {
        SetDropDownOpen(true);
        return 0;
    }
    if (IsDropDownOpen() && code == Key::Escape)
    {
        SetDropDownOpen(false);
        return 0;
    }
    return 1;
}

std::int32_t LDropDownControl::ChooseStateLook()
{
    if (!IsEnabled(true))
        return LookDisabled;
    if (IsDropDownOpen())
        return mHover ? LookOpenHover : LookOpen;
    return (mHover ? LookClosedHover : LookClosed) + (mHasFocus || mContainsFocus ? 1 : 0);
}

} // namespace ZV
