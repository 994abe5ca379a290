#pragma once
// What a MIDI back end gives the layer: the devices of each direction by name, connections to them,
// output of bytes, and input bytes handed to the attached sink. The layer calls a back end only while
// it holds none of its own locks; a back end may hold its own lock while it hands input to the sink.

#include "ZVFramework/Platform/Midi/MidiTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZV::Platform
{

enum class MidiDirection
{
    Input,
    Output
};

// Identifies a device for as long as it exists.
using MidiDeviceKey = std::uint64_t;

struct SMidiDevice
{
    MidiDeviceKey mKey = 0;
    std::u16string mName;
};

class IMidiBackendSink
{
public:
    // Bytes that arrived, in order, from the input device `key`; called on a back-end thread.
    virtual void Receive(MidiDeviceKey key, std::span<const std::uint8_t> bytes) = 0;

protected:
    ~IMidiBackendSink() = default;
};

class IMidiBackend
{
public:
    virtual ~IMidiBackend() = default;

    // Sets the sink that receives input (nullptr: none). When it returns, no call reaches the old sink.
    virtual void Attach(IMidiBackendSink* sink) = 0;
    // The devices present now, in a stable order.
    virtual std::vector<SMidiDevice> ListDevices(MidiDirection direction) = 0;
    // The name of the device while it is present.
    virtual std::optional<std::u16string> FindDevice(MidiDirection direction, MidiDeviceKey key) = 0;
    // Opens a connection to a present device (input then flows to the sink); the layer's error code.
    virtual MidiResult Connect(MidiDirection direction, MidiDeviceKey key) = 0;
    virtual void Disconnect(MidiDirection direction, MidiDeviceKey key) = 0;
    // Whether the output device takes a message now; checked on the caller's thread before queueing.
    virtual MidiResult AcceptSend(MidiDeviceKey key) = 0;
    // Sends bytes on the layer's thread; false when the device withholds their completion.
    virtual bool Transmit(MidiDeviceKey key, std::span<const std::uint8_t> bytes) = 0;
};

} // namespace ZV::Platform
