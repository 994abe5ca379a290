#pragma once
// The MIDI port object: the context of one MIDI conversation. It owns the tables of the open capture
// and render ports (each table entry is a back reference, so a port stays open exactly while a user
// holds it), a thread pool with one worker that delivers captured messages in arrival order, and the
// distributor and filter table of LMidiCommInterface.
//
// Threads: the user-interface thread creates it, opens ports, sends and releases it; the MIDI layer's
// callback thread enters OnMidiInput and OnMidiOutput; the pool's worker runs Run. The port-table
// lock (recursive) guards both port tables and is held by the open operations, the port removal and
// every callback; the order is port-table lock, then the pool's lock. A callback never blocks on the
// port-table lock: a thread that holds it may be closing the callback's own device and waiting for
// the callback, so the callback gives up once its handle is closing.
//
// Its last release may happen on its own pool worker (after the last delivery); the pool then lets
// that thread end on its own instead of waiting for it.

#include "ZVFramework/Midi/MidiCommInterface.h"
#include "ZVFramework/Platform/Midi/MidiTypes.h"
#include "ZVFramework/System/LThreadPool.h"
#include "ZVFramework/System/LThreadWorker.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <cstdint>

namespace ZV
{

class LMidiCapturePort;
class LMidiRenderPort;

class LMidiComm final : public LMidiCommInterface, public LThreadWorker
{
public:
    // A new port object with its pool (one worker, queue threader of priority 2).
    static RCPtr<LMidiCommInterface> Create();
    ~LMidiComm() override;
    LMidiComm(const LMidiComm&) = delete;
    LMidiComm& operator=(const LMidiComm&) = delete;

    ZVRESULT OpenCapturePort(const String& name, RCPtr<LRefCountedObject>& port) override;
    ZVRESULT OpenRenderPort(const String& name, RCPtr<LRefCountedObject>& port) override;
    ZVRESULT SendBuffer(const RCPtr<LRefCountedObject>& port, const RCPtr<LIBuffer>& buffer) override;
    ZVRESULT Send(const RCPtr<LRefCountedObject>& port, const IArray<signed char>& message) override;

    // On the pool worker: distributes one captured message (the parameter).
    std::int32_t Run(const RCPtr<LRefCountedObject>& parameter) override;

    // Sends count bytes on a render port: a short message when the first byte is a channel or system
    // status byte other than F0 and F7, else a long message. The number of bytes sent, E_INVALIDARG or
    // E_FAIL. Takes no lock of the port object; the port's idle light orders its long messages.
    ZVRESULT SendBytes(const RCPtr<LRefCountedObject>& port, const std::uint8_t* bytes, std::int32_t count);

    // Used by the ports.
    ZVRESULT RemoveCapturePort(const LMidiCapturePort* port);
    ZVRESULT RemoveRenderPort(const LMidiRenderPort* port);
    // Queues a complete captured message for delivery on the pool worker.
    void QueueCaptured(const RCPtr<LMidiCaptureNotificationData>& payload);
    // The MIDI layer's callbacks, on its callback thread.
    void OnMidiInput(Platform::MidiInHandle handle, std::uint32_t message, std::uintptr_t param1,
                     std::uintptr_t param2);
    void OnMidiOutput(Platform::MidiOutHandle handle, std::uint32_t message, std::uintptr_t param1,
                      std::uintptr_t param2);

    // For tests: the number of ports in each table.
    std::uint32_t GetCapturePortCount();
    std::uint32_t GetRenderPortCount();

private:
    LMidiComm();

    // Under the port-table lock: the port whose handle it is, scanning from the last entry, or null.
    LMidiCapturePort* FindCapturePort(Platform::MidiInHandle handle);
    LMidiRenderPort* FindRenderPort(Platform::MidiOutHandle handle);
    ZVRESULT OpenNewCapturePort(const String& name, RCPtr<LRefCountedObject>& port);
    ZVRESULT OpenNewRenderPort(const String& name, RCPtr<LRefCountedObject>& port);

    RCPtrArray<LMidiCapturePort, 1, 0> mCapturePorts;
    RCPtrArray<LMidiRenderPort, 1, 0> mRenderPorts;
    RCPtr<LThreadPool> mPool;
    Mutex mPortLock;
};

} // namespace ZV
