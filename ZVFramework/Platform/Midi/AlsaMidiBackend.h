#pragma once
// The MIDI back end on the ALSA sequencer. It opens one client with one input and one output port,
// lists the other clients' ports (AlsaMidiCoding.h says which), subscribes its input port to each
// input device that is open, and sends output straight to the device's port. Input is read on the
// back end's own thread while a layer is attached. When the sequencer cannot be opened (no sound
// devices), it lists no devices. Any thread may use it; calls into the sequencer are serialised.

#include "ZVFramework/Platform/Midi/MidiBackend.h"

#include <memory>

namespace ZV::Platform
{

class CAlsaMidiBackend final : public IMidiBackend
{
public:
    CAlsaMidiBackend();
    ~CAlsaMidiBackend() override;
    CAlsaMidiBackend(const CAlsaMidiBackend&) = delete;
    CAlsaMidiBackend& operator=(const CAlsaMidiBackend&) = delete;

    // Whether the sequencer was opened.
    bool IsOpen() const;

    void Attach(IMidiBackendSink* sink) override;
    std::vector<SMidiDevice> ListDevices(MidiDirection direction) override;
    std::optional<std::u16string> FindDevice(MidiDirection direction, MidiDeviceKey key) override;
    MidiResult Connect(MidiDirection direction, MidiDeviceKey key) override;
    void Disconnect(MidiDirection direction, MidiDeviceKey key) override;
    MidiResult AcceptSend(MidiDeviceKey key) override;
    bool Transmit(MidiDeviceKey key, std::span<const std::uint8_t> bytes) override;

private:
    struct SState;
    std::unique_ptr<SState> mState;
};

} // namespace ZV::Platform
