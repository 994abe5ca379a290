#include "UI/KestraneCommon/OneValueEditPanel.h"

#include "UI/DriverCommon/MainControl.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ComboBox.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Controls/NumericUpDown.h"
#include "ZVFramework/Controls/TextBox.h"
#include "ZVFramework/ObjectBase/Exception.h"

#include <cmath>

using namespace ZV;

namespace
{

constexpr SOneValueLayout kMidiChannel = {u"midiChannelComboBox", "midiChannelComboBox",
                                          "LMidiChannelEditPanel::Initialize", "UI\\MidiChannelEditPanel",
                                          33, 0, 0.0, 15.0};
constexpr SOneValueLayout kOctave = {u"octaveNumericUpDown", "octaveNumericUpDown",
                                     "LOctaveEditPanel::Initialize", "UI\\OctaveEditPanel", 34, 4, -4.0, 4.0};
constexpr SOneValueLayout kTranspose = {u"transposeNumericUpDown", "transposeNumericUpDown",
                                        "LTransposeEditPanel::Initialize", "UI\\TransposeEditPanel", 34, 12,
                                        -12.0, 12.0};
// Digits and a sign.
constexpr std::int32_t kShiftTextLength = 3;

} // namespace

ZVRESULT LOneValueEditPanel::Initialize()
{
    const ZVRESULT result = LPanel::Initialize();
    if (Failed(result))
        return result;
    mHandler = MakeRC<Handler>(this);
    const RCPtr<LControl>& control = FindChild(mLayout.ControlName);
    if (!control || !WireControl(control))
        RaiseNullPointer(std::string("Can not find child ") + mLayout.NarrowControlName,
                         {mLayout.Function, mLayout.SourcePath, mLayout.MissingLine});
    return result;
}

int LOneValueEditPanel::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                            const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LPanel::ReceiveNotification(sender, notification);
}

int LOneValueEditPanel::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                               NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LPanel::UnregisterNotification(distributor, id);
}

ZVRESULT LOneValueEditPanel::SetOneByte(const Variant& value)
{
    std::uint32_t size = 0;
    const auto* data = static_cast<const std::uint8_t*>(value.GetData(size));
    if (!data || size != 1)
        return E_FAIL;
    mLastByte = data[0];
    ShowByte(data[0]);
    return 0;
}

int LOneValueEditPanel::OnControlChanged(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    mLastByte = ReadByte().value_or(mLastByte);
    if (const RCPtr<LMainControl> main = LMainControl::Find(*this); main)
    {
        Variant block;
        block.SetBytes(&mLastByte, 1);
        main->OnParamValueChanged(ParamDescriptor(Module().GetFirstParamID()), block);
    }
    return 1;
}

LMidiChannelEditPanel::LMidiChannelEditPanel(const RCPtr<LControl>& parent, const String& name)
    : LOneValueEditPanel(parent, name, kMidiChannel), IMidiChannel(false)
{
}

ZVRESULT LMidiChannelEditPanel::SetParamValueLocal(const ParamDescriptor&, const Variant& value, bool)
{
    return SetOneByte(value);
}

std::optional<std::uint8_t> LMidiChannelEditPanel::ReadByte() const
{
    const std::int32_t index = static_cast<const LComboBox&>(*mComboBox).GetSelectedIndex();
    if (index < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(index);
}

void LMidiChannelEditPanel::ShowByte(std::uint8_t byte)
{
    // An index that is no item changes nothing.
    static_cast<LComboBox&>(*mComboBox).SetSelectedIndex(byte);
}

bool LMidiChannelEditPanel::WireControl(const RCPtr<LControl>& control)
{
    if (!dynamic_cast<LComboBox*>(control.Get()))
        return false;
    mComboBox = control;
    CheckResult(mHandler->RegisterHandler(&LOneValueEditPanel::OnControlChanged, control, u"NID_SELECTION_CHANGE", 0),
                {mLayout.Function, mLayout.SourcePath, mLayout.MissingLine + 1});
    return true;
}

std::optional<std::uint8_t> LShiftEditPanel::ReadByte() const
{
    const double value = mUpDown->NormalizedToValue(mUpDown->GetValue());
    return static_cast<std::uint8_t>(std::trunc(value - mLayout.Minimum));
}

void LShiftEditPanel::ShowByte(std::uint8_t byte)
{
    const double value = static_cast<std::int8_t>(byte) + mLayout.Minimum;
    mUpDown->SetValue(mUpDown->ValueToNormalized(value));
}

bool LShiftEditPanel::WireControl(const RCPtr<LControl>& control)
{
    const auto* upDown = dynamic_cast<LNumericUpDown*>(control.Get());
    if (!upDown)
        return false;
    mUpDown = control;
    CheckResult(mHandler->RegisterHandler(&LOneValueEditPanel::OnControlChanged, control, u"NID_VALUE_CHANGE", 0),
                {mLayout.Function, mLayout.SourcePath, mLayout.MissingLine + 1});
    mUpDown->SetValueRange(mLayout.Minimum, mLayout.Maximum, 0);
    if (const RCPtr<LTextBox>& textBox = upDown->GetTextBox(); textBox)
        textBox->SetMaxLength(kShiftTextLength);
    return true;
}

LOctaveEditPanel::LOctaveEditPanel(const RCPtr<LControl>& parent, const String& name)
    : LShiftEditPanel(parent, name, kOctave), IOctave(false)
{
}

ZVRESULT LOctaveEditPanel::SetParamValueLocal(const ParamDescriptor&, const Variant& value, bool)
{
    return SetOneByte(value);
}

LTransposeEditPanel::LTransposeEditPanel(const RCPtr<LControl>& parent, const String& name)
    : LShiftEditPanel(parent, name, kTranspose), ITranspose(false)
{
}

ZVRESULT LTransposeEditPanel::SetParamValueLocal(const ParamDescriptor&, const Variant& value, bool)
{
    return SetOneByte(value);
}
