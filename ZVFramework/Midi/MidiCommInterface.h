#pragma once
// What users see of a MIDI port object (LMidiComm): ports opened by name and handed out as opaque
// references, sending on a render port, and the distributor through which every captured message
// reaches the clients registered for "NID_MIDI_DATA_CAPTURED", each optionally behind its own filter.
//
// Threads: ports are opened, messages sent and filters set on the user-interface thread; captured
// messages are distributed on the port object's pool worker. The filter-table lock guards the filter
// table and is held through a whole distribution, so a client's handler runs inside it (order:
// filter-table lock, then whatever the handler takes; the notification registration lock is innermost).

#include "ZVFramework/Midi/MidiCaptureNotificationData.h"
#include "ZVFramework/Midi/MidiFilterByIncludePrefixList.h"
#include "ZVFramework/Notification/NotificationDistributor.h"
#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/Buffer.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

// The identifier under which captured MIDI messages are delivered.
inline constexpr const char16_t* kMidiDataCapturedNotification = u"NID_MIDI_DATA_CAPTURED";

class LMidiCommInterface : public LNotificationDistributor
{
public:
    struct MidiFilterEntry
    {
        RCPtr<LNotificationClient> client;
        RCPtr<LIMidiFilterByIncludePrefixList> filter;
    };

    // The port of that name, opened when needed; the out reference is emptied first. 0 with the port,
    // E_INVALIDARG when several listed ports match the name and none equals it, E_FAIL when no port
    // was obtained. A port stays open while a reference to it is held outside the port object.
    virtual ZVRESULT OpenCapturePort(const String& name, RCPtr<LRefCountedObject>& port) = 0;
    virtual ZVRESULT OpenRenderPort(const String& name, RCPtr<LRefCountedObject>& port) = 0;
    // Send the bytes on a render port, blocking until a long message is done (at most 10000 ms before
    // and 10000 ms after handing it over): the number of bytes sent, E_INVALIDARG or E_FAIL.
    virtual ZVRESULT SendBuffer(const RCPtr<LRefCountedObject>& port, const RCPtr<LIBuffer>& buffer) = 0;
    virtual ZVRESULT Send(const RCPtr<LRefCountedObject>& port, const IArray<signed char>& message) = 0;

    // The raw object pointer the reference holds.
    virtual std::uintptr_t GetPortId(const RCPtr<LRefCountedObject>& port);
    // The client's filter, empty when it has none.
    virtual RCPtr<LIMidiFilterByIncludePrefixList> GetClientFilter(const RCPtr<LNotificationClient>& client);
    // Adds, replaces or (with an empty filter) removes the client's filter; always 0.
    virtual ZVRESULT SetClientFilter(const RCPtr<LNotificationClient>& client,
                                     const RCPtr<LIMidiFilterByIncludePrefixList>& filter);
    // Sends "NID_MIDI_DATA_CAPTURED" with the payload to every registered client whose filter accepts
    // it, the last registered first: 1 when no client is registered, else 0.
    virtual ZVRESULT DistributeCaptured(const RCPtr<LMidiCaptureNotificationData>& payload);

    // For clients that change their registration while deliveries may run: a delivery holds this lock
    // throughout, so a registration changed under it is never seen half-made by a delivery.
    Mutex& GetFilterLock() { return mFilterLock; }

protected:
    LMidiCommInterface() = default;
    ~LMidiCommInterface() override = default;

private:
    // Under the filter-table lock: the index of the client's entry, or -1.
    std::int32_t FindFilterEntry(const LNotificationClient* client) const;
    // Whether the client's filter lets the payload through.
    bool Accepts(const LNotificationClient* client, const RCPtr<LMidiCaptureNotificationData>& payload);

    Array<MidiFilterEntry> mFilters;
    Mutex mFilterLock;
};

} // namespace ZV
