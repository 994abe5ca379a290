#pragma once
// One open MIDI output device of a port object. Short messages go straight out; a long message
// (system exclusive above all) goes out with a completion report from the MIDI layer. The idle light
// is open while no long message is under way on the port: a long send closes it, the done report
// and the end of the send open it again, and every send first waits (at most 10000 ms) for it.
//
// Ownership: created and opened by its port object, whose table holds it as a back reference; users
// hold it through the opaque reference OpenRenderPort hands out. It holds a counted reference to its
// port object; its last outside release takes it out of the table and the destruction closes the
// device. Threads: opened, used and destroyed on the user-interface thread; the done report opens the
// idle light on the layer's callback thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/Midi/MidiTypes.h"
#include "ZVFramework/System/Event.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <atomic>
#include <cstdint>

namespace ZV
{

class LMidiComm;

class LMidiRenderPort final : public virtual LRefCountedObject
{
public:
    // The waits for the idle light before a send and for the done report after a long message.
    static constexpr std::uint32_t kIdleWaitMs = 10000;

    // Empty for an empty name or no owner. The port is closed and idle.
    static RCPtr<LMidiRenderPort> Create(const String& name, const RCPtr<LMidiComm>& owner);
    ~LMidiRenderPort() override;
    LMidiRenderPort(const LMidiRenderPort&) = delete;
    LMidiRenderPort& operator=(const LMidiRenderPort&) = delete;

    // Opens (or reopens) the device the name designates: 0, the layer's error, or 6 when no device
    // matches.
    ZVRESULT Open();
    // Sends one message; see LMidiComm::SendBytes.
    ZVRESULT Send(const std::uint8_t* bytes, std::int32_t count);
    // The done report of the layer, on its callback thread.
    void OnDone();

    // Takes the port out of its owner's table when only the table holds it.
    ZVRESULT ReleaseBackReferences() override;

    const String& GetRequestedName() const { return mRequestedName; }
    const String& GetDeviceName() const { return mDeviceName; }
    Platform::MidiOutHandle GetHandle() const { return mHandle.load(); }
    // For tests: the waits are bounded by this instead of kIdleWaitMs.
    void SetIdleWaitMs(std::uint32_t milliseconds) { mIdleWaitMs = milliseconds; }

private:
    LMidiRenderPort(const String& name, const RCPtr<LMidiComm>& owner);

    ZVRESULT SendShort(const std::uint8_t* bytes, std::int32_t count);
    ZVRESULT SendLong(const std::uint8_t* bytes, std::int32_t count);
    void CloseDevice();

    String mRequestedName;
    String mDeviceName;
    std::atomic<Platform::MidiOutHandle> mHandle{};
    RCPtr<LMidiComm> mOwner;
    TrafficLight mIdle;
    std::atomic<std::uint32_t> mIdleWaitMs{kIdleWaitMs};
};

} // namespace ZV
