#pragma once
// An in-process MIDI back end whose devices the tests (and the simulated keyboard) create. A virtual
// input device plays bytes into the host's MIDI input; a virtual output device records what the host
// sends it and may hand it to a receiver. Switches on each device refuse opens or sends, withhold the
// completion of output, or unplug the device. The back end owns its devices: references to them stay
// valid for its lifetime, also after they are unplugged. Any thread may use it.

#include "ZVFramework/Platform/Midi/MidiBackend.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ZV::Platform
{

class CVirtualMidiBackend;

// What the input and output devices share: name, key, open switch, plug state and connection counts.
class CVirtualMidiDevice
{
public:
    CVirtualMidiDevice(const CVirtualMidiDevice&) = delete;
    CVirtualMidiDevice& operator=(const CVirtualMidiDevice&) = delete;

    const std::u16string& GetName() const { return mName; }
    MidiDeviceKey GetKey() const { return mKey; }
    // The error that opening the device gives from now on (kMidiNoError: opens succeed).
    void SetOpenError(MidiResult error);
    // Takes the device away for good: it is no longer listed, its open handles lose it.
    void Unplug();
    // Connections open now, and opens ever made.
    int GetConnectionCount() const;
    int GetOpenCount() const;

protected:
    CVirtualMidiDevice(CVirtualMidiBackend& backend, MidiDeviceKey key, std::u16string name);
    ~CVirtualMidiDevice() = default;

    friend class CVirtualMidiBackend;

    CVirtualMidiBackend& mBackend;
    const MidiDeviceKey mKey;
    const std::u16string mName;
    // Guarded by the back end's lock.
    MidiResult mOpenError = kMidiNoError;
    bool mPlugged = true;
    int mConnections = 0;
    int mOpens = 0;
};

class CVirtualMidiInput final : public CVirtualMidiDevice
{
public:
    CVirtualMidiInput(CVirtualMidiBackend& backend, MidiDeviceKey key, std::u16string name);

    // Plays bytes into every started input handle of this device, on the calling thread; nothing once
    // the device is unplugged or no layer is attached.
    void Send(std::span<const std::uint8_t> bytes);
};

class CVirtualMidiOutput final : public CVirtualMidiDevice
{
public:
    using Receiver = std::function<void(std::span<const std::uint8_t> bytes)>;

    CVirtualMidiOutput(CVirtualMidiBackend& backend, MidiDeviceKey key, std::u16string name);

    // Called on the layer's thread with each message the host sends (a short message, or the bytes of a
    // long one). Replacing it waits until a call running on another thread has returned.
    void SetReceiver(Receiver receiver);
    // The error that sending to the device gives from now on.
    void SetSendError(MidiResult error);
    // While set, long messages are taken but their completion is never reported.
    void SetWithholdDone(bool withhold);
    // Every message received so far, in order.
    std::vector<std::vector<std::uint8_t>> GetReceived() const;
    // Waits until `count` messages were received in all; false after `timeout`.
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    friend class CVirtualMidiBackend;

    // Guarded by the back end's lock.
    Receiver mReceiver;
    MidiResult mSendError = kMidiNoError;
    bool mWithholdDone = false;
    std::vector<std::vector<std::uint8_t>> mReceived;
    std::optional<std::thread::id> mReceivingOn;
};

class CVirtualMidiBackend final : public IMidiBackend
{
public:
    CVirtualMidiBackend() = default;
    CVirtualMidiBackend(const CVirtualMidiBackend&) = delete;
    CVirtualMidiBackend& operator=(const CVirtualMidiBackend&) = delete;

    // New devices are listed after the present ones.
    CVirtualMidiInput& AddInput(std::u16string name);
    CVirtualMidiOutput& AddOutput(std::u16string name);

    void Attach(IMidiBackendSink* sink) override;
    std::vector<SMidiDevice> ListDevices(MidiDirection direction) override;
    std::optional<std::u16string> FindDevice(MidiDirection direction, MidiDeviceKey key) override;
    MidiResult Connect(MidiDirection direction, MidiDeviceKey key) override;
    void Disconnect(MidiDirection direction, MidiDeviceKey key) override;
    MidiResult AcceptSend(MidiDeviceKey key) override;
    bool Transmit(MidiDeviceKey key, std::span<const std::uint8_t> bytes) override;

private:
    friend class CVirtualMidiDevice;
    friend class CVirtualMidiInput;
    friend class CVirtualMidiOutput;

    // Under the lock: the plugged device of that direction and key, or nullptr.
    CVirtualMidiDevice* FindPlugged(MidiDirection direction, MidiDeviceKey key);
    CVirtualMidiOutput* FindPluggedOutput(MidiDeviceKey key);

    // Guards every device's state and the sink; held while input is handed to the sink.
    mutable std::mutex mLock;
    mutable std::condition_variable mChanged;
    IMidiBackendSink* mSink = nullptr;
    MidiDeviceKey mLastKey = 0;
    std::vector<std::unique_ptr<CVirtualMidiInput>> mInputs;
    std::vector<std::unique_ptr<CVirtualMidiOutput>> mOutputs;
};

} // namespace ZV::Platform
