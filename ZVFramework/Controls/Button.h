#pragma once
// The push, toggle and radio button. It shows one of 14 state looks (0 normal,
// 1 hover, 2 pressed, 3-5 the same with the focus, 6 disabled; 7 more when on,
// that is with a value of at least 0.5); an index its look list lacks leaves
// the look as it is. With "AUTO_VALUE_SET" a left click turns it on, or off
// again unless it is a radio button ("IS_RADIO"); turning a radio button on
// turns off the other radio buttons of its parent. Owners set plain flags:
// auto-repeat ("NID_BUTTON_AUTOREPEAT" at the press, after 0.3 s of hovering
// and every 0.1 s after), display-only (no hit, no look of its own) and keep
// pressed look (a dragged thumb stays pressed off the button). A simulated
// click (Enter, "NID_SIMULATE_CLICK") shows the pressed look for 0.15 s and
// then clicks. Timing is polled from the idle step on the application clock.
// User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LButton : public LControl
{
public:
    LButton(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    void OnValueChanged() override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    void SetEnabled(bool enabled) override;
    void LeftClicked(const RCPtr<LMouseButtonParam>& param) override;
    bool HitTest(const PointT<std::int32_t>& point) override;
    // Enter alone clicks (after the pressed look has shown); every other key goes on.
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override;
    void OnIdle() override;
    ZVRESULT Initialize() override;
    String GetToolTipText() override;
    // Asks the button's own handler table first, then the control's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id) override;

    virtual ZVRESULT SetAutoValueSet(bool autoValueSet);
    virtual ZVRESULT SetRadio(bool radio);
    // Value 1 or 0; whether the button is on afterwards.
    virtual bool SetChecked(bool on);
    // Selects the look for the conditions and the value; 0.
    virtual ZVRESULT UpdateStateLook();
    virtual void SimulateClick();

    bool IsOn() const { return GetValue() >= 0.5; }
    bool GetAutoValueSet() const { return mAutoValueSet; }
    bool IsRadio() const { return mRadio; }
    bool GetAutoRepeat() const { return mAutoRepeat; }
    void SetAutoRepeat(bool autoRepeat) { mAutoRepeat = autoRepeat; }
    bool IsAutoRepeating() const { return mAutoRepeatRunning; }
    bool IsDisplayOnly() const { return mDisplayOnly; }
    void SetDisplayOnly(bool displayOnly) { mDisplayOnly = displayOnly; }
    bool GetKeepPressedLook() const { return mKeepPressedLook; }
    void SetKeepPressedLook(bool keep) { mKeepPressedLook = keep; }
    bool IsSimulatedPressPending() const { return mSimulatedPressPending; }
    // The state look index for the present conditions and value (-1 while
    // display-only or during a simulated press).
    std::int32_t ComputeStateLook() const;

private:
    int OnSimulateClickNotification(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification);
    void SendAutoRepeat();
    // The left click of a simulated press: the repeat first when auto-repeat is on.
    void CompleteSimulatedClick();
    // Holds one idle request exactly while a sequence runs or a simulated press is pending.
    void UpdateIdleRequest();
    void SelectStateLook(std::int32_t index);

    RCPtr<LNotificationHandler<LButton>> mHandler;
    bool mAutoValueSet = false;
    bool mRadio = false;
    bool mAutoRepeat = false;
    bool mDisplayOnly = false;
    bool mAutoRepeatRunning = false;
    bool mKeepPressedLook = false;
    bool mHoldsIdle = false;
    double mRepeatInterval = 0.1;
    double mFirstRepeatDelay = 0.3;
    double mLastRepeatTime = 0.0;
    double mRepeatCountdown = 0.0;
    double mSimulatedPressDuration = 0.15;
    double mSimulatedPressStart = 0.0;
    bool mSimulatedPressPending = false;
};

} // namespace ZV
