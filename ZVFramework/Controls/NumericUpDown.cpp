#include "ZVFramework/Controls/NumericUpDown.h"

#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/ControlKeys.h"
#include "ZVFramework/Controls/TextBox.h"
#include "ZVFramework/Utilities/Storage/NumberReader.h"

namespace ZV
{

namespace
{

// Texts that cannot be a number of the field: a minus sign after the start,
// a lone sign or point, two points, nothing at all.
bool IsMalformedNumber(const String& text)
{
    return text.ReverseFind('-') >= 1 || text == String(u"-") || text.Find(u'.') != text.ReverseFind('.') ||
           text == String(u".") || text.IsEmpty();
}

} // namespace

LNumericUpDown::~LNumericUpDown()
{
    mHandler = nullptr;
    mTextBox = nullptr;
    mUpButton = nullptr;
    mDownButton = nullptr;
}

std::int32_t LNumericUpDown::SetText(const String& text)
{
    SetValue(ValueToNormalized(ReadDouble(text.GetString())));
    return S_OK;
}

void LNumericUpDown::OnValueChanged()
{
    if (!mTextBox)
        return;
    const RCPtr<LControl> self(this);
    ShowValue();
    mTextBox->Validate();
}

ZVRESULT LNumericUpDown::SetValueRange(double minimum, double maximum, std::int32_t scaleType)
{
    if (!(scaleType == 0 || (scaleType == 1 && minimum > 0 && maximum > 0)))
        return E_INVALIDARG;
    LPanel::SetValueRange(minimum, maximum, scaleType);
    UpdateAcceptedCharacters();
    ShowValue();
    return S_OK;
}

std::int32_t LNumericUpDown::ProcessKey(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    const std::uint32_t code = param->GetKey().GetCode();
    if (code == Key::Up || code == Key::Down)
    {
        // One simulated click is one step: the button sends its repeat when the click completes.
        SendNotificationTo(code == Key::Up ? mUpButton : mDownButton, u"NID_SIMULATE_CLICK", nullptr);
        return S_OK;
    }
    return LPanel::ProcessKey(param);
}

ZVRESULT LNumericUpDown::Initialize()
{
    const ZVRESULT result = LPanel::Initialize();
    mTextBox = FindChildAs<LTextBox>(*this, u"textBox");
    mUpButton = FindChildAs<LButton>(*this, u"buttonUp");
    mDownButton = FindChildAs<LButton>(*this, u"buttonDown");
    if (!mTextBox || !mUpButton || !mDownButton)
        return E_FAIL;
    mUpButton->SetAutoRepeat(true);
    mDownButton->SetAutoRepeat(true);
    UpdateAcceptedCharacters();
    mHandler = MakeRC<LNotificationHandler<LNumericUpDown>>(this);
    mHandler->RegisterHandler(&LNumericUpDown::OnTextValidating, mTextBox, u"NID_TEXTBOX_VALIDATING", 0);
    mHandler->RegisterHandler(&LNumericUpDown::OnTextValidated, mTextBox, u"NID_TEXTBOX_VALIDATED", 0);
    mHandler->RegisterHandler(&LNumericUpDown::OnButtonAutoRepeat, mUpButton, u"NID_BUTTON_AUTOREPEAT", 0);
    mHandler->RegisterHandler(&LNumericUpDown::OnButtonAutoRepeat, mDownButton, u"NID_BUTTON_AUTOREPEAT", 0);
    return result;
}

ZVRESULT LNumericUpDown::PostInitialize()
{
    SetNotFocusable(false);
    if (mUpButton)
        mUpButton->SetNotFocusable(true);
    if (mDownButton)
        mDownButton->SetNotFocusable(true);
    return S_OK;
}

int LNumericUpDown::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                        const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LPanel::ReceiveNotification(sender, notification);
}

int LNumericUpDown::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                           NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LPanel::UnregisterNotification(distributor, id);
}

String LNumericUpDown::FormatValue() const
{
    const double value = NormalizedToValue(GetValue());
    if (mPrecision == 0)
        return String::Format(u"%0.0f", value);
    return String::Format(String::Format(u"%%0.%df", mPrecision).GetString(), value);
}

void LNumericUpDown::UpdateAcceptedCharacters()
{
    if (!mTextBox)
        return;
    String characters(u"0123456789");
    if (mPrecision > 0)
        characters += String(u".");
    if (GetMinimum() < 0)
        characters += String(u"-");
    mTextBox->SetAcceptedCharacters(characters, true);
}

void LNumericUpDown::SetPrecision(std::int32_t precision)
{
    mPrecision = precision;
    UpdateAcceptedCharacters();
}

void LNumericUpDown::ShowValue()
{
    if (mTextBox)
        mTextBox->SetText(FormatValue());
}

int LNumericUpDown::OnTextValidating(const RCPtr<LNotificationDistributor>&,
                                     const RCPtr<LNotification>& notification)
{
    const RCPtr<LTextValidationParams> params(
        dynamic_cast<LTextValidationParams*>(notification->GetPayload().Get()));
    if (!params)
        return 1;
    const RCPtr<LControl> self(this);
    SendNotification(u"NID_TEXTBOX_VALIDATING", params);
    if (!params->IsAccepted())
        return 1;
    const double current = NormalizedToValue(GetValue());
    double candidate = current;
    if (IsMalformedNumber(params->GetProposedText()))
    {
        params->SetProposedText(FormatValue());
        params->SetAccepted(true);
    }
    else
        candidate = ReadDouble(params->GetProposedText().GetString());
    candidate = candidate < GetMinimum() ? GetMinimum() : candidate > GetMaximum() ? GetMaximum() : candidate;
    if (candidate != current)
    {
        SetValue(ValueToNormalized(candidate));
        params->SetProposedText(FormatValue());
        params->SetAccepted(true);
    }
    else if (current == GetMinimum() || current == GetMaximum() || candidate == 0.0)
    {
        // A bound or zero typed in another form ("-0", "007" at the minimum) shows in its own form.
        params->SetProposedText(FormatValue());
        params->SetAccepted(true);
    }
    return 1;
}

int LNumericUpDown::OnTextValidated(const RCPtr<LNotificationDistributor>&,
                                    const RCPtr<LNotification>& notification)
{
    const RCPtr<LControl> self(this);
    SendNotification(u"NID_TEXTBOX_VALIDATED", notification->GetPayload());
    return 1;
}

int LNumericUpDown::OnButtonAutoRepeat(const RCPtr<LNotificationDistributor>& sender,
                                       const RCPtr<LNotification>&)
{
    const LNotificationDistributor* from = sender.Get();
    double step = 0.0;
    if (mUpButton && from == static_cast<LNotificationDistributor*>(mUpButton.Get()))
        step = mStep;
    else if (mDownButton && from == static_cast<LNotificationDistributor*>(mDownButton.Get()))
        step = -mStep;
    else
        return 1;
    SetValue(ValueToNormalized(NormalizedToValue(GetValue()) + step));
    return 1;
}

} // namespace ZV
