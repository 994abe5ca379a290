#include "ZVFramework/Midi/MidiCaptureNotificationData.h"

#include <cstring>

namespace ZV
{

RCPtr<LMidiCaptureNotificationData> LMidiCaptureNotificationData::Create(std::uintptr_t portId,
                                                                         const String& portName)
{
    return RCPtr<LMidiCaptureNotificationData>(new LMidiCaptureNotificationData(portId, portName));
}

ZVRESULT LMidiCaptureNotificationData::Append(const std::uint8_t* bytes, std::uint32_t count)
{
    const std::uint32_t start = mData.GetCount();
    if (mData.SetCount(start + count) != static_cast<ZVRESULT>(start + count))
        return E_FAIL;
    std::memcpy(mData.GetData() + start, bytes, count);
    return S_OK;
}

} // namespace ZV
