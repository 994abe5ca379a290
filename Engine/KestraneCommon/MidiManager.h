#pragma once
// The keyboard's protocol service: fetches a program from one of the keyboard's four slots into the
// engine (Get Program) and sends the engine's program into a slot (Send Program). Every operation
// opens the keyboard's ports ("Veltra") through a fresh MIDI port object, which replaces the previous
// one; a program reply arrives as "NID_MIDI_DATA_CAPTURED" on that port object's pool worker, is
// written into the engine there and opens the reply light on which the caller waits.
//
// Ownership: the application creates one manager and holds it until shutdown; the manager holds the
// current port object and its handler table. Threads: every operation runs on the user-interface
// thread, one at a time, and blocks it (no message pumping). OnMidiDataCaptured runs on the port
// object's pool worker inside the port object's filter-table lock. The handler table and the port
// object's client registrations are changed only under that filter-table lock, so a delivery never
// meets a half-made registration. Lock order on the reply road: filter-table lock, root-module lock,
// then the notification name and queue locks, each taken and released in turn.

#include "ZVFramework/Midi/MidiCommInterface.h"
#include "ZVFramework/Notification/NotificationHandler.h"
#include "ZVFramework/System/Event.h"
#include "ZVFramework/Utilities/Storage/Iterable.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <atomic>
#include <cstdint>
#include <span>

namespace ZV
{

class LMidiManager final : public LNotificationClient, public LNotificationDistributor
{
public:
    // The name that both of the keyboard's ports contain.
    static constexpr const char16_t* kDevicePortName = u"Veltra";
    // How long Get Program and the identity request wait for the answer.
    static constexpr std::uint32_t kReplyTimeoutMs = 1000;
    // Failures of Get Program (and -1 of the other operations): the ports are missing or ambiguous, the
    // send failed or the engine did not store the reply; no accepted reply within kReplyTimeoutMs.
    static constexpr int kResultFailed = -1;
    static constexpr int kResultNoReply = -3;

    // A manager with a first port object; no port is opened and no handler registered.
    static RCPtr<LMidiManager> Create();
    ~LMidiManager() override;
    LMidiManager(const LMidiManager&) = delete;
    LMidiManager& operator=(const LMidiManager&) = delete;

    // Sends the engine's program as program data for the slot: 21 (bytes sent), E_FAIL for a program
    // number outside 0..127, -1 when the ports do not open, the render port's E_INVALIDARG or E_FAIL,
    // E_NOTIMPL when a value is a list, E_FAIL when a value is not a byte block, is not a valid program
    // block (sizes 1, 1, 1, 9, bytes below 80) or the send fails. Nothing is sent on failure.
    virtual int SendPresetToMidiDevice(int program);
    // Asks for the slot's program, waits at most kReplyTimeoutMs for the reply and writes it into the
    // engine: 0; -1 for a program number outside 0..127 (nothing sent), when the ports do not open,
    // the send fails or the engine did not store the values; -3 without an accepted reply. Raises
    // "Failed Result" when the handler cannot be (un)registered.
    virtual int GetPresetFromMidiDevice(int program);
    // Opens the ports and looks up the render port; sends nothing. -1, or OpenRenderPort's result.
    virtual int OpenDeviceRenderPort(String name, int first, int second);
    // Opens the ports and registers and unregisters the handler; sends nothing, waits for nothing.
    // E_FAIL when the ports do not open, else OpenCapturePort's result.
    virtual int RequestNonPresetParameterFromDevice(String name, int parameter);
    // Sends the message unchanged on the keyboard's render port: -1 when the ports do not open, the
    // negative result of OpenRenderPort, else Send's result.
    virtual int SendMidiMessage(IArray<signed char>& message);
    virtual bool OpenDevicePorts();
    // Sends the identity request and waits at most kReplyTimeoutMs for the identity reply light, which
    // nothing opens: false after the wait.
    virtual bool IsDeviceFirmwareVersionUseable();
    // E_FAIL without a port, else SendSysEx of the identity request.
    virtual int SendIdentityRequest(const RCPtr<LRefCountedObject>& renderPort);
    // Replaces the port object, moves the handler registration to the new one and opens both ports by
    // name; true when both opened. Both are closed again when it returns.
    virtual bool OpenMidiPorts(const String& captureName, const String& renderName);

    // Frames the message in place and sends it: Send's result, -1 without port or port object, E_FAIL
    // for a lone F0 or F7.
    int SendSysEx(IArray<signed char>& message, const RCPtr<LRefCountedObject>& renderPort);

    // "NID_MIDI_DATA_CAPTURED" from the current port object, on its pool worker: accepts a program
    // reply while the reply light is closed, writes it into the engine and opens the light. Always 1.
    int OnMidiDataCaptured(const RCPtr<LNotificationDistributor>& sender,
                           const RCPtr<LNotification>& notification);

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

private:
    LMidiManager();

    // Each under the current port object's filter-table lock. Unregistering gives the client's result
    // when the handler table had the binding, else E_FAIL.
    ZVRESULT RegisterCaptureHandler();
    ZVRESULT UnregisterCaptureHandler();
    bool OpenKeyboardPorts() { return OpenMidiPorts(kDevicePortName, kDevicePortName); }
    // Opens the keyboard's ports, then looks up its render port: -1 when the ports do not open, else
    // OpenRenderPort's result (render stays null on failure).
    ZVRESULT OpenKeyboardRenderPort(RCPtr<LRefCountedObject>& render);
    // Writes the reply's four values into the engine; true when the engine stored all of them.
    bool StoreProgramReply(std::span<const std::uint8_t> reply);
    // The program message for the slot from the engine's four values, unframed.
    ZVRESULT BuildProgramFromEngine(int program, IArray<signed char>& message);

    RCPtr<LNotificationHandler<LMidiManager>> mHandler;
    RCPtr<LMidiCommInterface> mMidiComm;
    TrafficLight mPresetReplyLight;
    TrafficLight mParameterReplyLight;
    TrafficLight mIdentityReplyLight;
    // The current port object as the distributor that delivers; read by the pool worker.
    std::atomic<const LNotificationDistributor*> mCurrentMidiComm{nullptr};
    // Whether the engine stored the reply that opened mPresetReplyLight; written before the light opens.
    std::atomic<bool> mReplyStored{false};
};

} // namespace ZV
