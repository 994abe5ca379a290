#pragma once
// A composite control for a MIDI note number 0 to 127 ("Kestrane.MidiNoteSelector"): the numeric
// up-down "numericUpDown" holds the number, the labels "noteNameLabel" and "octaveNameLabel" name it
// with the entries (sorted by key) of their own string tables at n % 12 and n / 12; a table too short
// leaves its label's text. The selector's value and the number's share one normalised position; a
// change of either sends the selector's "NID_VALUE_CHANGE". A selector missing a child stays inert
// (Initialize answers E_FAIL). User-interface thread only.

#include "ZVFramework/Controls/Panel.h"
#include "ZVFramework/Notification/NotificationHandler.h"

namespace ZV
{
class LStringTable;
}

class LMidiNoteSelector final : public ZV::LPanel
{
public:
    LMidiNoteSelector(const ZV::RCPtr<ZV::LControl>& parent, const ZV::String& name) : LPanel(parent, name) {}

    // The panel's initialisation, the ranges (0 to 127), the labels and the number's wiring; E_FAIL
    // without raising when a child is missing.
    ZVRESULT Initialize() override;
    // Moves the number first, then takes its value (its limits apply); the value held afterwards.
    double SetValue(double value) override;
    // The label shows the text of the table's entry at index (sorted by key) when there is one.
    virtual ZVRESULT SetLabelFromTable(const ZV::RCPtr<ZV::LStringTable>& table, std::int32_t index,
                                       const ZV::RCPtr<ZV::LControl>& label);

    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                            const ZV::RCPtr<ZV::LNotification>& notification) override;
    int UnregisterNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& distributor,
                               ZV::NotificationID id) override;
    // The number's "NID_VALUE_CHANGE": the selector follows it and renames it; 1.
    int OnNumberChanged(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                        const ZV::RCPtr<ZV::LNotification>& notification);

private:
    void UpdateLabels();

    ZV::RCPtr<ZV::LNotificationHandler<LMidiNoteSelector>> mHandler;
    ZV::RCPtr<ZV::LControl> mNoteNameLabel;
    ZV::RCPtr<ZV::LControl> mOctaveNameLabel;
    ZV::RCPtr<ZV::LControl> mNumber;
};
