#pragma once
// A drop-down control whose part is the panel "dropDownPanel" holding a
// slider "slider": the control shows its value, mapped into its range (which
// its owner sets), as a whole number in its text, and the slider in the panel
// edits it. A left press opens the panel at the X offset the skin gives it,
// moved left just enough to stay inside the top-level control; the focus
// leaving closes it. The control and its slider keep one value: setting
// either sets the other, and only the control's own "NID_VALUE_CHANGE" goes
// out. State looks as the drop-down control's. Without "dropDownPanel" the
// control has no drop-down. User-interface thread only.

#include "ZVFramework/Controls/DropDownControl.h"

namespace ZV
{

class LComboSlider : public LDropDownControl
{
public:
    LComboSlider(const RCPtr<LControl>& parent, const String& name) : LDropDownControl(parent, name) {}
    ~LComboSlider() override;

    // Sets the slider too; the control's value afterwards.
    double SetValue(double value) override;
    // Moves the slider and shows the value as text.
    void OnValueChanged() override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // E_FAIL when the drop-down control fails; hides the panel and listens to its slider.
    ZVRESULT Initialize() override;
    // The panel is shown with a width and a height.
    bool IsDropDownOpen() override;
    // 0; E_FAIL without a panel.
    ZVRESULT SetDropDownOpen(bool open) override;
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    const RCPtr<LControl>& GetPanel() const { return mPanel; }
    // The panel's child "slider", looked up at each call; null without it.
    RCPtr<LControl> GetSlider() const;

private:
    int OnSliderValueChange(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification);
    // The panel's X offset: the skin's, moved left to end at the top-level control's right edge.
    double ChoosePanelX();

    RCPtr<LNotificationHandler<LComboSlider>> mHandler;
    RCPtr<LControl> mPanel;
};

} // namespace ZV
