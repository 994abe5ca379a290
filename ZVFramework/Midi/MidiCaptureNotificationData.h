#pragma once
// The payload of "NID_MIDI_DATA_CAPTURED": one complete captured MIDI message (a system-exclusive
// message whole, F0 to F7, or a short message of 1 to 3 bytes), the name its capture port was opened
// with and, for short messages, the layer's time stamp. Made by a capture port on the MIDI layer's
// callback thread and read afterwards on the port object's pool worker; it is not changed once queued.
// Its storage comes from a process-wide locked recycling allocator.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/System/ReuseAllocator.h"
#include "ZVFramework/Utilities/Storage/ArrayBuffer.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class LMidiCaptureNotificationData final : public virtual LRefCountedObject,
                                           public ReusePooled<LMidiCaptureNotificationData, 4, true>
{
public:
    using Bytes = ArrayBufferM<signed char, 4, 1, 0, 1, 8, &GetSystemAllocator>;

    static RCPtr<LMidiCaptureNotificationData> Create(std::uintptr_t portId, const String& portName);

    // Grows the message by count bytes copied to its end; E_FAIL when it cannot grow.
    ZVRESULT Append(const std::uint8_t* bytes, std::uint32_t count);

    // The capturing port's identity (its address); holds no reference.
    std::uintptr_t mPortId;
    Bytes mData;
    String mPortName;
    // Milliseconds since input started, for short messages; 0 for system exclusive.
    std::uint32_t mTimeStamp = 0;

private:
    LMidiCaptureNotificationData(std::uintptr_t portId, const String& portName)
        : mPortId(portId), mPortName(portName)
    {
    }
};

} // namespace ZV
