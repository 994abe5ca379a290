#include "ZVFramework/Midi/MidiCapturePort.h"

#include "ZVFramework/Midi/MidiComm.h"
#include "ZVFramework/Midi/MidiPortDirectory.h"
#include "ZVFramework/Platform/Midi/MidiBytes.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"

namespace ZV
{

namespace
{

// Returned by ReAddBuffer while the port is closing or closed.
constexpr ZVRESULT kClosingResult = 12;

void InputCallback(Platform::MidiInHandle handle, std::uint32_t message, std::uintptr_t instance,
                   std::uintptr_t param1, std::uintptr_t param2)
{
    if (instance)
        reinterpret_cast<LMidiComm*>(instance)->OnMidiInput(handle, message, param1, param2);
}

std::optional<String> InputDeviceName(std::uint32_t device)
{
    Platform::SMidiInCaps caps;
    if (Platform::MidiInGetCaps(device, caps) != Platform::kMidiNoError)
        return std::nullopt;
    return String(caps.GetName().data());
}

// The bytes of a captured short message, by its status byte (the lowest byte); a data byte or a
// system byte that begins no message counts as one byte.
std::uint32_t CapturedShortLength(std::uint8_t status)
{
    const std::size_t length = Platform::MidiShortMessageLength(status);
    return length == 0 ? 1 : static_cast<std::uint32_t>(length);
}

} // namespace

RCPtr<LMidiCapturePort> LMidiCapturePort::Create(const String& name, const RCPtr<LMidiComm>& owner)
{
    if (name.IsEmpty() || !owner)
        return nullptr;
    return RCPtr<LMidiCapturePort>(new LMidiCapturePort(name, owner));
}

LMidiCapturePort::LMidiCapturePort(const String& name, const RCPtr<LMidiComm>& owner)
    : mRequestedName(name), mOwner(owner)
{
    for (SInputBuffer& buffer : mBuffers)
    {
        buffer.mHeader = {};
        buffer.mHeader.mData = buffer.mData.data();
        buffer.mHeader.mBufferLength = kBufferSize;
        buffer.mPreparedWith = {};
    }
}

LMidiCapturePort::~LMidiCapturePort()
{
    Close();
    mPending = nullptr;
    UnprepareBuffers();
}

ZVRESULT LMidiCapturePort::Open()
{
    Close();
    const std::optional<std::uint32_t> device =
        ResolveMidiPortName(mRequestedName, Platform::MidiInGetDeviceCount(), &InputDeviceName, mDeviceName);
    if (!device)
        return static_cast<ZVRESULT>(Platform::kMidiNoDriver);

    Platform::MidiInHandle handle{};
    auto result = static_cast<ZVRESULT>(
        Platform::MidiInOpen(handle, *device, &InputCallback, reinterpret_cast<std::uintptr_t>(mOwner.Get()),
                             Platform::kMidiCallbackFunction | Platform::kMidiIoStatus));
    if (result == S_OK)
    {
        mHandle.store(handle);
        mClosing.store(false);
        result = PrepareAndAddBuffers();
    }
    if (result != S_OK)
        Close();
    return result;
}

ZVRESULT LMidiCapturePort::Start()
{
    return static_cast<ZVRESULT>(Platform::MidiInStart(mHandle.load()));
}

void LMidiCapturePort::Close()
{
    if (mHandle.load() != Platform::MidiInHandle{})
        Shut();
}

void LMidiCapturePort::Shut()
{
    const Platform::MidiInHandle handle = mHandle.load();
    // Set first, so that the buffers the stop and the reset hand back are not added again.
    mClosing.store(true);
    Platform::MidiInStop(handle);
    Platform::MidiInReset(handle);
    UnprepareBuffers();
    Platform::MidiInClose(handle);
    mHandle.store({});
}

ZVRESULT LMidiCapturePort::PrepareAndAddBuffers()
{
    const Platform::MidiInHandle handle = mHandle.load();
    if (handle == Platform::MidiInHandle{})
        return S_FALSE;
    ZVRESULT result = S_OK;
    for (SInputBuffer& buffer : mBuffers)
    {
        buffer.mPreparedWith = handle;
        buffer.mHeader.mFlags &= ~Platform::kMidiHeaderDone;
        buffer.mHeader.mBytesRecorded = 0;
        result = static_cast<ZVRESULT>(Platform::MidiInPrepareHeader(handle, buffer.mHeader));
        if (result == S_OK)
            result = static_cast<ZVRESULT>(Platform::MidiInAddBuffer(handle, buffer.mHeader));
        if (result != S_OK)
            break;
    }
    if (result != S_OK)
        UnprepareBuffers();
    return result;
}

void LMidiCapturePort::UnprepareBuffers()
{
    for (SInputBuffer& buffer : mBuffers)
    {
        if (buffer.mPreparedWith == Platform::MidiInHandle{})
            continue;
        Platform::MidiInUnprepareHeader(buffer.mPreparedWith, buffer.mHeader);
        buffer.mPreparedWith = {};
    }
}

ZVRESULT LMidiCapturePort::ReAddBuffer(Platform::SMidiHeader* header)
{
    const Platform::MidiInHandle handle = mHandle.load();
    if (mClosing.load() || handle == Platform::MidiInHandle{})
        return kClosingResult;
    for (SInputBuffer& buffer : mBuffers)
    {
        if (&buffer.mHeader != header)
            continue;
        if (buffer.mPreparedWith == Platform::MidiInHandle{})
            return S_FALSE;
        header->mFlags &= ~Platform::kMidiHeaderDone;
        header->mBytesRecorded = 0;
        auto result = static_cast<ZVRESULT>(Platform::MidiInPrepareHeader(handle, *header));
        if (result == S_OK)
            result = static_cast<ZVRESULT>(Platform::MidiInAddBuffer(handle, *header));
        return result;
    }
    return S_FALSE;
}

void LMidiCapturePort::OnShortData(std::uint32_t message, std::uint32_t timeStamp)
{
    RCPtr<LMidiCaptureNotificationData> payload = NewPayload();
    payload->mTimeStamp = timeStamp;
    std::uint8_t bytes[4];
    for (std::uint32_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(message >> (8 * i));
    payload->Append(bytes, CapturedShortLength(bytes[0]));
    Queue(payload);
}

void LMidiCapturePort::OnLongData(const std::uint8_t* bytes, std::int32_t count, bool complete)
{
    if (count <= 0)
        return;
    // What a stop or a reset hands back while closing is the unfinished part of a message.
    if (mClosing.load())
    {
        mPending = nullptr;
        mDiscarding = false;
        return;
    }
    // A buffer that begins with F0 begins a new message: whatever was pending lost its end.
    if (bytes[0] == Platform::kMidiSysExStart)
    {
        mPending = nullptr;
        mDiscarding = false;
    }
    if (mDiscarding)
    {
        mDiscarding = !complete;
        return;
    }
    const auto size = static_cast<std::uint32_t>(count);
    if (complete)
    {
        RCPtr<LMidiCaptureNotificationData> message = std::move(mPending);
        if (!message && bytes[0] != Platform::kMidiSysExStart)
            return;
        if (!message)
            message = NewPayload();
        if (message->Append(bytes, size) == S_OK)
            Queue(message);
        return;
    }
    if (!mPending)
        mPending = NewPayload();
    if (mPending->mData.GetCount() + size > kMaximumPendingBytes || mPending->Append(bytes, size) != S_OK)
    {
        // The rest of this message is dropped up to its end.
        mPending = nullptr;
        mDiscarding = true;
    }
}

RCPtr<LMidiCaptureNotificationData> LMidiCapturePort::NewPayload()
{
    // The address GetPortId gives for this port, taken without touching the reference count on the
    // callback thread.
    return LMidiCaptureNotificationData::Create(
        reinterpret_cast<std::uintptr_t>(static_cast<const LRefCountedObject*>(this)), mRequestedName);
}

void LMidiCapturePort::Queue(const RCPtr<LMidiCaptureNotificationData>& payload)
{
    mOwner->QueueCaptured(payload);
}

ZVRESULT LMidiCapturePort::ReleaseBackReferences()
{
    if (GetBackReferenceCount() > 0 && mOwner && mOwner->RemoveCapturePort(this) == S_OK)
        AdjustBackReferenceCount(-1);
    return LRefCountedObject::ReleaseBackReferences();
}

} // namespace ZV
