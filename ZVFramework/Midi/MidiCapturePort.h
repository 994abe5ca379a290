#pragma once
// One open MIDI input device of a port object. It keeps three 256-byte system-exclusive buffers
// circulating in the MIDI layer, assembles a system-exclusive message that spans several buffers up to
// its end byte, and queues every complete message (system exclusive or short) on its port object's
// pool as an LMidiCaptureNotificationData. Nothing incomplete is ever queued as a message: a buffer
// that begins with F0 starts a new message, a message that passes kMaximumPendingBytes is dropped up
// to its end, and what a stop or reset hands back while the port closes is dropped.
//
// Ownership: created and opened by its port object, whose table holds it as a back reference; users
// hold it through the opaque reference OpenCapturePort hands out. It holds a counted reference to its
// port object. Its last outside release takes it out of the table and the destruction closes the
// device. Threads: opened, closed and destroyed on the user-interface thread; OnShortData, OnLongData
// and ReAddBuffer run on the layer's callback thread (or on the closing thread for the buffers a stop,
// reset or close hands back), always under the port object's port-table lock.

#include "ZVFramework/Midi/MidiCaptureNotificationData.h"
#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/Midi/MidiTypes.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace ZV
{

class LMidiComm;

class LMidiCapturePort final : public virtual LRefCountedObject
{
public:
    static constexpr std::uint32_t kBufferSize = 256;
    static constexpr std::uint32_t kBufferCount = 3;
    // A system-exclusive message that grows beyond this without its end byte is dropped.
    static constexpr std::uint32_t kMaximumPendingBytes = 64 * 1024;

    // Empty for an empty name or no owner. The port is closed.
    static RCPtr<LMidiCapturePort> Create(const String& name, const RCPtr<LMidiComm>& owner);
    ~LMidiCapturePort() override;
    LMidiCapturePort(const LMidiCapturePort&) = delete;
    LMidiCapturePort& operator=(const LMidiCapturePort&) = delete;

    // Opens (or reopens) the device the name designates and hands it the three buffers: 0, the
    // layer's error, or 6 when no device matches.
    ZVRESULT Open();
    // Starts input; the layer's result.
    ZVRESULT Start();
    // Stops and closes the device when it is open.
    void Close();
    // 0 when all three buffers were prepared and added, else the first error; 1 with no device open.
    ZVRESULT PrepareAndAddBuffers();
    void UnprepareBuffers();
    // Puts a returned buffer back: 12 while closing or closed, 1 for a header not of this port.
    ZVRESULT ReAddBuffer(Platform::SMidiHeader* header);
    void OnShortData(std::uint32_t message, std::uint32_t timeStamp);
    void OnLongData(const std::uint8_t* bytes, std::int32_t count, bool complete);

    // Takes the port out of its owner's table when only the table holds it.
    ZVRESULT ReleaseBackReferences() override;

    const String& GetRequestedName() const { return mRequestedName; }
    const String& GetDeviceName() const { return mDeviceName; }
    Platform::MidiInHandle GetHandle() const { return mHandle.load(); }

private:
    struct SInputBuffer
    {
        Platform::SMidiHeader mHeader;
        std::array<std::uint8_t, kBufferSize> mData;
        Platform::MidiInHandle mPreparedWith;
    };

    LMidiCapturePort(const String& name, const RCPtr<LMidiComm>& owner);

    // Sets the closing flag, stops, resets, unprepares and closes the device.
    void Shut();
    // Hands a complete message to the owner's pool.
    void Queue(const RCPtr<LMidiCaptureNotificationData>& payload);
    RCPtr<LMidiCaptureNotificationData> NewPayload();

    String mRequestedName;
    String mDeviceName;
    // Read by the callback to find its port, written by open and close.
    std::atomic<Platform::MidiInHandle> mHandle{};
    RCPtr<LMidiComm> mOwner;
    std::array<SInputBuffer, kBufferCount> mBuffers;
    std::atomic<bool> mClosing{false};
    RCPtr<LMidiCaptureNotificationData> mPending;
    // Set when a pending message grew past kMaximumPendingBytes: its remaining buffers are dropped.
    bool mDiscarding = false;
};

} // namespace ZV
