#include "UI/KestraneCommon/ArpeggiatorEditPanel.h"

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

constexpr const char* kFunction = "LArpeggiatorEditPanel::Initialize";
constexpr const char* kSource = "UI\\ArpeggiatorEditPanel";
// Off, "Up", "1/4", "Internal", latch off, 2 taps, tempo 120, 1 octave.
constexpr LArpeggiatorEditPanel::Block kDefaultBlock = {0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00};
constexpr double kMinimumTempo = 30.0;
constexpr double kMaximumTempo = 240.0;
constexpr std::int32_t kTempoTextLength = 3;
constexpr std::int32_t kFewestTaps = 2;
constexpr std::int32_t kTempoHalf = 128;

enum ByteIndex : std::size_t
{
    kEnabled = 0,
    kMode = 1,
    kTimeDivision = 2,
    kClock = 3,
    kLatch = 4,
    kTaps = 5,
    kTempoHigh = 6,
    kTempoLow = 7,
    kOctaveRange = 8
};

} // namespace

LArpeggiatorEditPanel::LArpeggiatorEditPanel(const RCPtr<LControl>& parent, const String& name)
    : LPanel(parent, name), IArpeggiator(false), mLastApplied(kDefaultBlock)
{
}

ZVRESULT LArpeggiatorEditPanel::Initialize()
{
    const ZVRESULT result = LPanel::Initialize();
    if (Failed(result))
        return result;
    mHandler = MakeRC<Handler>(this);
    constexpr ChildKind kSelection = ChildKind::ComboBox;
    mTimeDivision = FindWired(u"noteRepeatTimeDivisionComboBox", "noteRepeatTimeDivisionComboBox", kSelection, 44);
    mClock = FindWired(u"noteRepeatClockComboBox", "noteRepeatClockComboBox", kSelection, 48);
    mTaps = FindWired(u"tapTempComoBox", "tapTempComoBox", kSelection, 56);
    mTaps->SetValueRange(kFewestTaps, kFewestTaps + 2, 0);
    mTempo = FindWired(u"tempoNumericUpDown", "tempoNumericUpDown", ChildKind::UpDown, 61);
    mTempo->SetValueRange(kMinimumTempo, kMaximumTempo, 0);
    if (const RCPtr<LTextBox>& textBox = static_cast<LNumericUpDown&>(*mTempo).GetTextBox(); textBox)
        textBox->SetMaxLength(kTempoTextLength);
    mEnableButton = FindWired(u"arpEnabledButton", "arpEnabledButton", ChildKind::Button, 67);
    CheckResult(mHandler->RegisterHandler(&LArpeggiatorEditPanel::OnEnableClicked, mEnableButton, u"NID_LEFT_CLICK", 0),
                {kFunction, kSource, 69});
    mLatch = FindWired(u"arpLatchComboBox", "arpLatchComboBox", kSelection, 72);
    mOctaveRange = FindWired(u"arpOctaveComboBox", "arpOctaveComboBox", kSelection, 76);
    mMode = FindWired(u"arpModeComboBox", "arpModeComboBox", kSelection, 80);
    return result;
}

RCPtr<LControl> LArpeggiatorEditPanel::FindWired(const char16_t* name, const char* narrowName, ChildKind kind,
                                                 int missingLine)
{
    const RCPtr<LControl>& control = FindChild(name);
    LControl* const raw = control.Get();
    const bool fits = kind == ChildKind::ComboBox ? dynamic_cast<LComboBox*>(raw) != nullptr
                      : kind == ChildKind::UpDown ? dynamic_cast<LNumericUpDown*>(raw) != nullptr
                                                  : dynamic_cast<LButton*>(raw) != nullptr;
    if (!fits)
        RaiseNullPointer(std::string("Can not find child ") + narrowName, {kFunction, kSource, missingLine});
    const char16_t* notification = kind == ChildKind::ComboBox ? u"NID_SELECTION_CHANGE" : u"NID_VALUE_CHANGE";
    CheckResult(mHandler->RegisterHandler(&LArpeggiatorEditPanel::OnControlChanged, control, notification, 0),
                {kFunction, kSource, missingLine + 1});
    return control;
}

ZVRESULT LArpeggiatorEditPanel::SetParamValueLocal(const ParamDescriptor&, const Variant& value, bool)
{
    std::uint32_t size = 0;
    const auto* data = static_cast<const std::uint8_t*>(value.GetData(size));
    if (!data || size != kBlockSize)
        return E_FAIL;
    std::copy(data, data + kBlockSize, mLastApplied.begin());
    const auto signedByte = [data](std::size_t index) { return static_cast<std::int32_t>(static_cast<std::int8_t>(data[index])); };
    mEnableButton->SetValue(signedByte(kEnabled));
    SelectIndex(mMode, signedByte(kMode));
    SelectIndex(mTimeDivision, signedByte(kTimeDivision));
    SelectIndex(mClock, signedByte(kClock));
    SelectIndex(mLatch, signedByte(kLatch));
    SelectIndex(mTaps, signedByte(kTaps) - kFewestTaps);
    mTempo->SetValue(mTempo->ValueToNormalized(signedByte(kTempoHigh) * kTempoHalf + signedByte(kTempoLow)));
    SelectIndex(mOctaveRange, signedByte(kOctaveRange));
    return 0;
}

void LArpeggiatorEditPanel::SelectIndex(const RCPtr<LControl>& comboBox, std::int32_t index)
{
    // An index that is no item changes nothing.
    static_cast<LComboBox&>(*comboBox).SetSelectedIndex(index);
}

std::uint8_t LArpeggiatorEditPanel::IndexByte(const RCPtr<LControl>& comboBox, std::int32_t offset,
                                              std::uint8_t fallback)
{
    const std::int32_t index = static_cast<const LComboBox&>(*comboBox).GetSelectedIndex();
    return index < 0 ? fallback : static_cast<std::uint8_t>(index + offset);
}

LArpeggiatorEditPanel::Block LArpeggiatorEditPanel::PackBlock()
{
    Block block = mLastApplied;
    block[kEnabled] = static_cast<std::uint8_t>(std::trunc(mEnableButton->GetValue()));
    block[kMode] = IndexByte(mMode, 0, block[kMode]);
    block[kTimeDivision] = IndexByte(mTimeDivision, 0, block[kTimeDivision]);
    block[kClock] = IndexByte(mClock, 0, block[kClock]);
    block[kLatch] = IndexByte(mLatch, 0, block[kLatch]);
    block[kTaps] = IndexByte(mTaps, kFewestTaps, block[kTaps]);
    const auto tempo = static_cast<std::int16_t>(std::trunc(mTempo->NormalizedToValue(mTempo->GetValue())));
    block[kTempoHigh] = static_cast<std::uint8_t>(tempo / kTempoHalf);
    block[kTempoLow] = static_cast<std::uint8_t>(tempo % kTempoHalf);
    block[kOctaveRange] = IndexByte(mOctaveRange, 0, block[kOctaveRange]);
    return block;
}

int LArpeggiatorEditPanel::OnControlChanged(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    if (const RCPtr<LMainControl> main = LMainControl::Find(*this); main)
    {
        const Block block = PackBlock();
        Variant value;
        value.SetBytes(block.data(), static_cast<std::uint32_t>(block.size()));
        main->OnParamValueChanged(ParamDescriptor(GetFirstParamID()), value);
    }
    return 1;
}

int LArpeggiatorEditPanel::OnEnableClicked(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&)
{
    if (sender.Get() == static_cast<LNotificationDistributor*>(mEnableButton.Get()))
        mEnableButton->SetValue(mEnableButton->GetValue() == 0.0 ? 1.0 : 0.0);
    return 1;
}

int LArpeggiatorEditPanel::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                               const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LPanel::ReceiveNotification(sender, notification);
}

int LArpeggiatorEditPanel::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                                  NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LPanel::UnregisterNotification(distributor, id);
}
