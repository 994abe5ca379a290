#pragma once
// The one-byte edit panels of the device view: MIDI channel ("Kestrane.MidiChannel", combo box
// "midiChannelComboBox", byte = selected index 0 to 15), octave ("Kestrane.Octave", numeric up-down
// "octaveNumericUpDown", -4 to 4, byte = value + 4) and transpose ("Kestrane.Transpose",
// "transposeNumericUpDown", -12 to 12, byte = value + 12).
//
// A value from the main control (SetParamValueLocal) sets the control; every change of the control
// packs its byte and offers it to the main control, which writes it into the engine unless it is the
// value being applied. A combo box without a selection never packs a byte: the panel offers the byte
// last applied to it (the model's default before any). User-interface thread only.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"
#include "ZVFramework/Controls/Panel.h"
#include "ZVFramework/Notification/NotificationHandler.h"

#include <cstdint>
#include <optional>

// What differs between the three panels.
struct SOneValueLayout
{
    const char16_t* ControlName;
    const char* NarrowControlName;
    const char* Function;   // of the raised errors
    const char* SourcePath; // of the raised errors
    int MissingLine;        // the registration's line follows it
    std::uint8_t DefaultByte;
    // A numeric up-down's value range and the byte of its minimum; unused for the combo box.
    double Minimum;
    double Maximum;
};

class LOneValueEditPanel : public ZV::LPanel
{
public:
    // The panel's initialisation, then the control wired; a missing control raises "Null Pointer".
    ZVRESULT Initialize() override;
    // Asks the panel's own handler first, then the panel's.
    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                            const ZV::RCPtr<ZV::LNotification>& notification) override;
    int UnregisterNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& distributor,
                               ZV::NotificationID id) override;
    // Packs the control's byte (or the last applied one) and offers it to the main control: 1.
    int OnControlChanged(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                         const ZV::RCPtr<ZV::LNotification>& notification);

protected:
    LOneValueEditPanel(const ZV::RCPtr<ZV::LControl>& parent, const ZV::String& name, const SOneValueLayout& layout)
        : LPanel(parent, name), mLayout(layout), mLastByte(layout.DefaultByte)
    {
    }

    // Sets the control from a block of exactly one byte: 0; E_FAIL for any other value.
    ZVRESULT SetOneByte(const ZV::Variant& value);
    // The byte of the control's state, or none when the control shows no value.
    virtual std::optional<std::uint8_t> ReadByte() const = 0;
    virtual void ShowByte(std::uint8_t byte) = 0;
    // The control's class check and its change notification.
    virtual bool WireControl(const ZV::RCPtr<ZV::LControl>& control) = 0;
    virtual LParameterizedModule& Module() = 0;

    using Handler = ZV::LNotificationHandler<LOneValueEditPanel>;
    ZV::RCPtr<Handler> mHandler;
    const SOneValueLayout& mLayout;

private:
    std::uint8_t mLastByte;
};

class LMidiChannelEditPanel final : public LOneValueEditPanel, public IMidiChannel
{
public:
    LMidiChannelEditPanel(const ZV::RCPtr<ZV::LControl>& parent, const ZV::String& name);
    ZVRESULT SetParamValueLocal(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value,
                                bool fromDevice) override;

private:
    std::optional<std::uint8_t> ReadByte() const override;
    void ShowByte(std::uint8_t byte) override;
    bool WireControl(const ZV::RCPtr<ZV::LControl>& control) override;
    LParameterizedModule& Module() override { return *this; }

    ZV::RCPtr<ZV::LControl> mComboBox; // an LComboBox
};

// The octave and transpose panels: a numeric up-down whose byte is its value less its minimum.
class LShiftEditPanel : public LOneValueEditPanel
{
protected:
    using LOneValueEditPanel::LOneValueEditPanel;

private:
    std::optional<std::uint8_t> ReadByte() const override;
    void ShowByte(std::uint8_t byte) override;
    bool WireControl(const ZV::RCPtr<ZV::LControl>& control) override;

    ZV::RCPtr<ZV::LControl> mUpDown;
};

class LOctaveEditPanel final : public LShiftEditPanel, public IOctave
{
public:
    LOctaveEditPanel(const ZV::RCPtr<ZV::LControl>& parent, const ZV::String& name);
    ZVRESULT SetParamValueLocal(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value,
                                bool fromDevice) override;

private:
    LParameterizedModule& Module() override { return *this; }
};

class LTransposeEditPanel final : public LShiftEditPanel, public ITranspose
{
public:
    LTransposeEditPanel(const ZV::RCPtr<ZV::LControl>& parent, const ZV::String& name);
    ZVRESULT SetParamValueLocal(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value,
                                bool fromDevice) override;

private:
    LParameterizedModule& Module() override { return *this; }
};
