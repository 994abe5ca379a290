#include "ZVFramework/Controls/Button.h"

#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Controls/ControlHelpers.h"

namespace ZV
{

namespace
{

constexpr std::uint32_t kEnterPress = KeyCode::KeyDown | (0x0D << 16);
constexpr std::int32_t kOnLooks = 7;
constexpr std::int32_t kFocusedLooks = 3;
constexpr std::int32_t kNormalLook = 0;
constexpr std::int32_t kHoverLook = 1;
constexpr std::int32_t kPressedLook = 2;
constexpr std::int32_t kDisabledLook = 6;

} // namespace

// Creation and notifications

ZVRESULT LButton::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    if (Failed(result))
        return result;
    mHandler = MakeRC<LNotificationHandler<LButton>>(this);
    CheckResult(mHandler->RegisterDirectHandler(&LButton::OnSimulateClickNotification, u"NID_SIMULATE_CLICK"),
                {"ZV::LButton::Initialize", "Controls\\Button", 50});
    const RCPtr<LStringTable> params =
        GetControlDescriptor() ? GetControlDescriptor()->GetCreateParams() : RCPtr<LStringTable>();
    if (params)
    {
        SetAutoValueSet(ReadBooleanParam(params, u"AUTO_VALUE_SET"));
        SetRadio(ReadBooleanParam(params, u"IS_RADIO"));
    }
    UpdateStateLook();
    return S_OK;
}

int LButton::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                 const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LControl::ReceiveNotification(sender, notification);
}

int LButton::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LControl::UnregisterNotification(distributor, id);
}

int LButton::OnSimulateClickNotification(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    if (IsEnabled(true))
        SimulateClick();
    return 1;
}

ZVRESULT LButton::SetAutoValueSet(bool autoValueSet)
{
    mAutoValueSet = autoValueSet;
    return S_OK;
}

ZVRESULT LButton::SetRadio(bool radio)
{
    mRadio = radio;
    return S_OK;
}

bool LButton::SetChecked(bool on)
{
    SetValue(on ? 1.0 : 0.0);
    return IsOn();
}

// Value, toggling and the radio group

void LButton::LeftClicked(const RCPtr<LMouseButtonParam>&)
{
    if (!mAutoValueSet)
        return;
    SetValue(mRadio || !IsOn() ? 1.0 : 0.0);
}

void LButton::OnValueChanged()
{
    if (mRadio && IsOn() && GetParent())
    {
        const RCPtr<LControl> parent = GetParent();
        const ChildControlList& siblings = parent->GetChildren();
        for (std::uint32_t i = siblings.GetCount(); i-- > 0;)
        {
            const RCPtr<LControl> sibling = siblings.GetAt(i, ChildControlList::StorageOrder);
            auto* button = dynamic_cast<LButton*>(sibling.Get());
            if (button && button != this && button->mRadio)
                button->SetValue(0.0);
        }
    }
    UpdateStateLook();
}

// Looks

std::int32_t LButton::ComputeStateLook() const
{
    if (mDisplayOnly || mSimulatedPressPending)
        return -1;
    if (!IsEnabled(true))
        return IsOn() ? kDisabledLook + kOnLooks : kDisabledLook;
    // A left press with the capture counts as pressed before the drag threshold
    // is passed, so that the press shows at once without movement.
    std::int32_t index = kNormalLook;
    if (mCapture && (mLeftDrag || mLeftPressed))
        index = mHover || mKeepPressedLook ? kPressedLook : kHoverLook;
    else if (mHover && !mCapture)
        index = kHoverLook;
    if (IsOn())
        index += kOnLooks;
    if (mHasFocus)
        index += kFocusedLooks;
    return index;
}

void LButton::SelectStateLook(std::int32_t index)
{
    // An index the look list lacks (or names no look at) leaves the look.
    if (index >= 0 && static_cast<std::uint32_t>(index) < GetLookCount() && GetLook(index))
        SelectLook(index);
}

ZVRESULT LButton::UpdateStateLook()
{
    SelectStateLook(ComputeStateLook());
    return S_OK;
}

void LButton::SetEnabled(bool enabled)
{
    LControl::SetEnabled(enabled);
    UpdateStateLook();
}

bool LButton::HitTest(const PointT<std::int32_t>& point)
{
    return !mDisplayOnly && LControl::HitTest(point);
}

String LButton::GetToolTipText()
{
    return IsTextClipped() ? GetText() : LControl::GetToolTipText();
}

// Auto-repeat

void LButton::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    if (!conditions)
        return;
    if (mAutoRepeat && ConditionTurnedOn(*conditions, Condition::HoverOrChildHover))
    {
        // Time spent outside the button does not count.
        mLastRepeatTime = ElapsedSeconds();
        UpdateStateLook();
        return;
    }
    if (ConditionTurnedOn(*conditions, Condition::LeftPressed) && mAutoRepeat && IsEnabled(true) && !mAutoRepeatRunning)
    {
        mAutoRepeatRunning = true;
        UpdateIdleRequest();
        mLastRepeatTime = ElapsedSeconds();
        mRepeatCountdown = mFirstRepeatDelay;
        SendAutoRepeat();
    }
    if (ConditionTurnedOff(*conditions, Condition::Capture) && mAutoRepeatRunning)
    {
        mAutoRepeatRunning = false;
        UpdateIdleRequest();
    }
    UpdateStateLook();
}

void LButton::SendAutoRepeat()
{
    SendNotification(u"NID_BUTTON_AUTOREPEAT", nullptr);
}

void LButton::UpdateIdleRequest()
{
    const bool wanted = mAutoRepeatRunning || mSimulatedPressPending;
    if (wanted == mHoldsIdle)
        return;
    mHoldsIdle = wanted;
    wanted ? StartIdle() : StopIdle();
}

// Simulated clicks

std::int32_t LButton::OnKeyHook(const RCPtr<LKeyParam>& param)
{
    if (!param || param->GetKey().GetCode() != kEnterPress)
        return S_FALSE;
    SimulateClick();
    return S_OK;
}

void LButton::CompleteSimulatedClick()
{
    if (mAutoRepeat)
        SendAutoRepeat();
    const RCPtr<LRootWindow> root = GetRootWindow();
    OnLeftClick(LMouseButtonParam::Create(InputMask::LeftButton, {0, 0}, 0, 0,
                                          root ? root->GetMouseButtonState() : 0, 0));
}

void LButton::SimulateClick()
{
    if (mSimulatedPressPending)
        CompleteSimulatedClick();
    mSimulatedPressPending = true;
    SetFocus(true);
    UpdateIdleRequest();
    mSimulatedPressStart = ElapsedSeconds();
    SelectStateLook(IsOn() ? kPressedLook + kOnLooks : kPressedLook);
    Invalidate({0, 0, GetRect().width, GetRect().height}, false);
}

void LButton::OnIdle()
{
    if (mAutoRepeatRunning && mHover && IsEnabled(true))
    {
        const double now = ElapsedSeconds();
        mRepeatCountdown -= now - mLastRepeatTime;
        mLastRepeatTime = now;
        if (mRepeatCountdown <= 0)
        {
            mRepeatCountdown = mRepeatInterval;
            SendAutoRepeat();
        }
    }
    if (mSimulatedPressPending && ElapsedSeconds() - mSimulatedPressStart >= mSimulatedPressDuration)
    {
        mSimulatedPressPending = false;
        UpdateIdleRequest();
        mSimulatedPressStart = 0.0;
        UpdateStateLook();
        CompleteSimulatedClick();
    }
}

} // namespace ZV
