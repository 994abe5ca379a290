#pragma once
// A number field: the child text box "textBox" shows the control's value and
// takes typed input, the buttons "buttonUp" and "buttonDown" step it with
// auto-repeat, and the Up and Down keys step it once. The value is the
// control's own (normalised, mapped into its range); typed text that cannot be
// a number of the field is refused back to the value's text, and values
// outside the range are clamped. The text box's validation notifications are
// passed on to the control's own subscribers. User-interface thread only.

#include "ZVFramework/Controls/Panel.h"

namespace ZV
{

class LButton;
class LTextBox;

class LNumericUpDown final : public LPanel
{
public:
    LNumericUpDown(const RCPtr<LControl>& parent, const String& name) : LPanel(parent, name) {}
    ~LNumericUpDown() override;

    // The leading number of the text (0 when there is none), clamped into the range; 0.
    std::int32_t SetText(const String& text) override;
    // Shows the new value in the text box and validates it there.
    void OnValueChanged() override;
    // Also rebuilds the accepted characters and shows the value in the new
    // range; the normalised value stays and nothing is sent.
    ZVRESULT SetValueRange(double minimum, double maximum, std::int32_t scaleType) override;
    // Up and Down alone click the step buttons and go no further.
    std::int32_t ProcessKey(const RCPtr<LKeyParam>& param) override;
    // E_FAIL when "textBox", "buttonUp" or "buttonDown" is missing.
    ZVRESULT Initialize() override;
    // The control takes the focus, its buttons never do.
    ZVRESULT PostInitialize() override;
    // Asks the up-down's own handler table first, then the panel's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    // The value as shown: whole numbers at precision 0, else that many decimals.
    String FormatValue() const;
    // Digits, "." with decimals, "-" for a range below 0.
    void UpdateAcceptedCharacters();

    double GetStep() const { return mStep; }
    void SetStep(double step) { mStep = step; }
    std::int32_t GetPrecision() const { return mPrecision; }
    // The decimals shown; the accepted characters follow.
    void SetPrecision(std::int32_t precision);
    const RCPtr<LTextBox>& GetTextBox() const { return mTextBox; }

private:
    int OnTextValidating(const RCPtr<LNotificationDistributor>& sender,
                         const RCPtr<LNotification>& notification);
    int OnTextValidated(const RCPtr<LNotificationDistributor>& sender,
                        const RCPtr<LNotification>& notification);
    int OnButtonAutoRepeat(const RCPtr<LNotificationDistributor>& sender,
                           const RCPtr<LNotification>& notification);
    void ShowValue();

    RCPtr<LNotificationHandler<LNumericUpDown>> mHandler;
    RCPtr<LTextBox> mTextBox;
    RCPtr<LButton> mUpButton;
    RCPtr<LButton> mDownButton;
    double mStep = 1.0;
    std::int32_t mPrecision = 0;
};

} // namespace ZV
