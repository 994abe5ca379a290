#pragma once
// The pure parts of the ALSA sequencer back end, apart from the sequencer so that they can be tested
// on machines without one: which ports are listed, port names as UTF-16, device keys, and the
// conversion between sequencer events and MIDI bytes.

#include "ZVFramework/Platform/Midi/MidiBackend.h"

#include <alsa/asoundlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZV::Platform
{

// Inputs are readable, subscribable ports, outputs writable, subscribable ones; the system client,
// our own client and ports that are not exported are never listed.
bool IsListedAlsaPort(int client, unsigned int capability, int ownClient, MidiDirection direction);

// A port name as UTF-16; an ill-formed UTF-8 sequence ends the name, keeping what came before it.
std::u16string AlsaNameToUtf16(std::string_view utf8);

constexpr MidiDeviceKey AlsaPortKey(int client, int port)
{
    return (static_cast<MidiDeviceKey>(client) << 16) | static_cast<MidiDeviceKey>(port & 0xFFFF);
}
constexpr int AlsaKeyClient(MidiDeviceKey key)
{
    return static_cast<int>(key >> 16);
}
constexpr int AlsaKeyPort(MidiDeviceKey key)
{
    return static_cast<int>(key & 0xFFFF);
}

// Converts between sequencer events and MIDI bytes. One coder serves one direction; not thread-safe.
class CAlsaEventCoder final
{
public:
    // System-exclusive output is cut into events of at most this many bytes.
    static constexpr std::size_t kSysExChunk = 256;

    // Without the system's libasound the coder decodes nothing and encodes nothing.
    CAlsaEventCoder();

    // The MIDI bytes an incoming event carries: the raw data of a system-exclusive event (a whole
    // message or a piece of one), else the complete short message with its status byte. Empty for
    // events that carry no MIDI bytes.
    std::vector<std::uint8_t> Decode(const snd_seq_event_t& event);
    // Turns bytes into events, handing each complete one to `emit` (only valid during the call), which
    // answers whether the event was accepted. Stops at the first refused event. True when every byte
    // went out in accepted events; false after a refusal or when the bytes end inside a message.
    bool Encode(std::span<const std::uint8_t> bytes, const std::function<bool(snd_seq_event_t&)>& emit);

private:
    struct SCoderRelease
    {
        void operator()(snd_midi_event_t* coder) const;
    };
    std::unique_ptr<snd_midi_event_t, SCoderRelease> mCoder;
};

} // namespace ZV::Platform
