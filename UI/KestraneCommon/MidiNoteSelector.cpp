#include "UI/KestraneCommon/MidiNoteSelector.h"

#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/Label.h"
#include "ZVFramework/Controls/NumericUpDown.h"
#include "ZVFramework/Controls/TextBox.h"
#include "ZVFramework/ControlBase/ControlParams.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/ObjectBase/Exception.h"

#include <cmath>

using namespace ZV;

namespace
{

constexpr double kHighestNote = 127.0;
constexpr std::int32_t kNotesPerOctave = 12;

template <class Control>
RCPtr<LControl> ChildAs(const LControl& parent, const char16_t* name)
{
    const RCPtr<LControl>& child = parent.FindChild(name);
    return dynamic_cast<Control*>(child.Get()) ? child : RCPtr<LControl>();
}

} // namespace

ZVRESULT LMidiNoteSelector::Initialize()
{
    const ZVRESULT result = LPanel::Initialize();
    if (Failed(result))
        return result;
    mHandler = MakeRC<LNotificationHandler<LMidiNoteSelector>>(this);
    mNoteNameLabel = ChildAs<LLabel>(*this, u"noteNameLabel");
    mOctaveNameLabel = ChildAs<LLabel>(*this, u"octaveNameLabel");
    mNumber = ChildAs<LNumericUpDown>(*this, u"numericUpDown");
    if (!mNoteNameLabel || !mOctaveNameLabel || !mNumber)
        return E_FAIL;
    mNumber->SetValueRange(0.0, kHighestNote, 0);
    LPanel::SetValueRange(0.0, kHighestNote, 0);
    UpdateLabels();
    CheckResult(mHandler->RegisterHandler(&LMidiNoteSelector::OnNumberChanged, mNumber, u"NID_VALUE_CHANGE", 0),
                {"LMidiNoteSelector::Initialize", "UI\\KestraneCommon\\MidiNoteSelector", 32});
    return 0;
}

double LMidiNoteSelector::SetValue(double value)
{
    if (!mNumber)
        return LPanel::SetValue(value);
    return LPanel::SetValue(mNumber->SetValue(value));
}

ZVRESULT LMidiNoteSelector::SetLabelFromTable(const RCPtr<LStringTable>& table, std::int32_t index,
                                              const RCPtr<LControl>& label)
{
    if (!table || !label || index < 0)
        return E_FAIL;
    StringPairArray pairs;
    const ZVRESULT result = table->GetAllStrings(pairs);
    if (Failed(result) || static_cast<std::uint32_t>(index) >= pairs.GetCount())
        return result;
    return label->SetText(pairs.GetAtConst(static_cast<std::uint32_t>(index))->second);
}

int LMidiNoteSelector::OnNumberChanged(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification)
{
    if (!dynamic_cast<const LValueParam*>(notification->GetPayload().Get()))
        return 1;
    LPanel::SetValue(ValueToNormalized(mNumber->NormalizedToValue(mNumber->GetValue())));
    UpdateLabels();
    return 1;
}

void LMidiNoteSelector::UpdateLabels()
{
    const auto note = static_cast<std::int32_t>(std::trunc(NormalizedToValue(GetValue())));
    RCPtr<LStringTable> table;
    SetLabelFromTable(mNoteNameLabel->GetStringTable(table), note % kNotesPerOctave, mNoteNameLabel);
    RCPtr<LStringTable> octaves;
    SetLabelFromTable(mOctaveNameLabel->GetStringTable(octaves), note / kNotesPerOctave, mOctaveNameLabel);
}

int LMidiNoteSelector::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                           const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LPanel::ReceiveNotification(sender, notification);
}

int LMidiNoteSelector::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LPanel::UnregisterNotification(distributor, id);
}
