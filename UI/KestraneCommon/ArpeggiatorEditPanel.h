#pragma once
// The arpeggiator panel ("Kestrane.Arpeggiator", child "arpeggiator" of the device view): shows and
// edits the 9-byte arpeggiator block (on/off, mode, time division, clock, latch, taps, tempo in two
// 7-bit halves, octave range) with the button "arpEnabledButton", six combo boxes and the numeric
// up-down "tempoNumericUpDown" (30 to 240).
//
// A value from the main control (SetParamValueLocal) sets the controls; every change of a control
// packs the whole block and offers it to the main control. A combo box without a selection never
// packs a byte: its byte stays the one last applied (the model's default before any). Clicking the
// enable button toggles it. User-interface thread only.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"
#include "ZVFramework/Controls/Panel.h"
#include "ZVFramework/Notification/NotificationHandler.h"

#include <array>
#include <cstdint>

class LArpeggiatorEditPanel final : public ZV::LPanel, public IArpeggiator
{
public:
    static constexpr std::size_t kBlockSize = 9;
    using Block = std::array<std::uint8_t, kBlockSize>;

    LArpeggiatorEditPanel(const ZV::RCPtr<ZV::LControl>& parent, const ZV::String& name);

    // The panel's initialisation, then the controls found and wired in order; a missing one raises
    // "Null Pointer" at its line.
    ZVRESULT Initialize() override;
    // Sets the controls from a 9-byte block: 0; E_FAIL (nothing changed) for another value.
    ZVRESULT SetParamValueLocal(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value,
                                bool fromDevice) override;
    // Asks the panel's own handler first, then the panel's.
    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                            const ZV::RCPtr<ZV::LNotification>& notification) override;
    int UnregisterNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& distributor,
                               ZV::NotificationID id) override;

    // Packs the block from the controls and offers it to the main control: 1.
    int OnControlChanged(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                         const ZV::RCPtr<ZV::LNotification>& notification);
    // Toggles the enable button: 1.
    int OnEnableClicked(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                        const ZV::RCPtr<ZV::LNotification>& notification);

    // The block the controls show.
    Block PackBlock();

private:
    enum class ChildKind
    {
        ComboBox, // its "NID_SELECTION_CHANGE" is wired
        UpDown,   // its "NID_VALUE_CHANGE" is wired
        Button    // its "NID_VALUE_CHANGE" is wired
    };
    // The child as its kind, wired to OnControlChanged; raises at missingLine (+1 for the registration).
    ZV::RCPtr<ZV::LControl> FindWired(const char16_t* name, const char* narrowName, ChildKind kind, int missingLine);
    // The selected index of a combo box as its byte, or the fallback without a selection.
    static std::uint8_t IndexByte(const ZV::RCPtr<ZV::LControl>& comboBox, std::int32_t offset,
                                  std::uint8_t fallback);
    static void SelectIndex(const ZV::RCPtr<ZV::LControl>& comboBox, std::int32_t index);

    using Handler = ZV::LNotificationHandler<LArpeggiatorEditPanel>;
    ZV::RCPtr<Handler> mHandler;
    ZV::RCPtr<ZV::LControl> mEnableButton;
    ZV::RCPtr<ZV::LControl> mLatch;
    ZV::RCPtr<ZV::LControl> mOctaveRange;
    ZV::RCPtr<ZV::LControl> mMode;
    ZV::RCPtr<ZV::LControl> mTimeDivision;
    ZV::RCPtr<ZV::LControl> mClock;
    ZV::RCPtr<ZV::LControl> mTempo;
    ZV::RCPtr<ZV::LControl> mTaps;
    Block mLastApplied;
};
