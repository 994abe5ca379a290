#pragma once
// The MIDI back end on the ALSA sequencer. It opens one client with one input and one output port,
// lists the other clients' ports (AlsaMidiCoding.h says which), subscribes its input port to each
// input device that is open, and sends output straight to the device's port. Input is read on the
// back end's own thread while a layer is attached. The sequencer is opened at the first operation
// that needs it; while it cannot be opened (no sound devices yet) the back end lists no devices and
// sends nothing, and the next operation tries again. Any thread may use it; calls into the sequencer
// are serialised.

#include "ZVFramework/Platform/Midi/MidiBackend.h"

#include <alsa/asoundlib.h>

#include <functional>
#include <memory>

namespace ZV::Platform
{

class CAlsaMidiBackend final : public IMidiBackend
{
public:
    // Opens a sequencer as snd_seq_open does: 0 or a negative error code.
    using SequencerOpener = std::function<int(snd_seq_t** sequencer)>;

    // Opens the system's default sequencer unless `open` is given.
    explicit CAlsaMidiBackend(SequencerOpener open = {});
    ~CAlsaMidiBackend() override;
    CAlsaMidiBackend(const CAlsaMidiBackend&) = delete;
    CAlsaMidiBackend& operator=(const CAlsaMidiBackend&) = delete;

    // Whether the sequencer is open; tries to open it when it is not.
    bool IsOpen();

    void Attach(IMidiBackendSink* sink) override;
    std::vector<SMidiDevice> ListDevices(MidiDirection direction) override;
    std::optional<std::u16string> FindDevice(MidiDirection direction, MidiDeviceKey key) override;
    MidiResult Connect(MidiDirection direction, MidiDeviceKey key) override;
    void Disconnect(MidiDirection direction, MidiDeviceKey key) override;
    MidiResult AcceptSend(MidiDeviceKey key) override;
    // True only when the sequencer accepted every byte.
    bool Transmit(MidiDeviceKey key, std::span<const std::uint8_t> bytes) override;

private:
    struct SState;
    std::unique_ptr<SState> mState;
};

} // namespace ZV::Platform
