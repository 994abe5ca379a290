#include "ZVFramework/Midi/MidiRenderPort.h"

#include "ZVFramework/Midi/MidiComm.h"
#include "ZVFramework/Midi/MidiPortDirectory.h"
#include "ZVFramework/Platform/Midi/MidiBytes.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"

#include <algorithm>

namespace ZV
{

namespace
{

void OutputCallback(Platform::MidiOutHandle handle, std::uint32_t message, std::uintptr_t instance,
                    std::uintptr_t param1, std::uintptr_t param2)
{
    if (instance)
        reinterpret_cast<LMidiComm*>(instance)->OnMidiOutput(handle, message, param1, param2);
}

std::optional<String> OutputDeviceName(std::uint32_t device)
{
    Platform::SMidiOutCaps caps;
    if (Platform::MidiOutGetCaps(device, caps) != Platform::kMidiNoError)
        return std::nullopt;
    return String(caps.GetName().data());
}

// What a short send reports as sent: the length the status byte implies, whatever the count given.
ZVRESULT SentShortLength(std::uint8_t status)
{
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0) || status == 0xF2)
        return 3;
    if (status < 0xE0 || (status >= 0xF1 && status <= 0xF5))
        return 2;
    return 1;
}

} // namespace

RCPtr<LMidiRenderPort> LMidiRenderPort::Create(const String& name, const RCPtr<LMidiComm>& owner)
{
    if (name.IsEmpty() || !owner)
        return nullptr;
    return RCPtr<LMidiRenderPort>(new LMidiRenderPort(name, owner));
}

LMidiRenderPort::LMidiRenderPort(const String& name, const RCPtr<LMidiComm>& owner)
    : mRequestedName(name), mOwner(owner)
{
    mIdle.Set();
}

LMidiRenderPort::~LMidiRenderPort()
{
    CloseDevice();
}

ZVRESULT LMidiRenderPort::Open()
{
    CloseDevice();
    const std::optional<std::uint32_t> device = ResolveMidiPortName(
        mRequestedName, Platform::MidiOutGetDeviceCount(), &OutputDeviceName, mDeviceName);
    if (!device)
        return static_cast<ZVRESULT>(Platform::kMidiNoDriver);
    Platform::MidiOutHandle handle{};
    const auto result = static_cast<ZVRESULT>(Platform::MidiOutOpen(
        handle, *device, &OutputCallback, reinterpret_cast<std::uintptr_t>(mOwner.Get()),
        Platform::kMidiCallbackFunction));
    if (result != S_OK)
    {
        if (handle != Platform::MidiOutHandle{})
            Platform::MidiOutClose(handle);
        return result;
    }
    mHandle.store(handle);
    return S_OK;
}

void LMidiRenderPort::CloseDevice()
{
    const Platform::MidiOutHandle handle = mHandle.exchange({});
    if (handle != Platform::MidiOutHandle{})
        Platform::MidiOutClose(handle);
}

ZVRESULT LMidiRenderPort::Send(const std::uint8_t* bytes, std::int32_t count)
{
    // After the wait the send goes ahead even when the light stayed closed.
    mIdle.Wait(mIdleWaitMs.load());
    const std::uint8_t first = bytes[0];
    if (Platform::IsMidiStatus(first) && first != Platform::kMidiSysExStart &&
        first != Platform::kMidiSysExEnd)
        return SendShort(bytes, count);
    return SendLong(bytes, count);
}

ZVRESULT LMidiRenderPort::SendShort(const std::uint8_t* bytes, std::int32_t count)
{
    const std::uint32_t packed =
        Platform::PackMidiShortMessage({bytes, static_cast<std::size_t>(std::min(count, 4))});
    if (Platform::MidiOutShortMessage(mHandle.load(), packed) != Platform::kMidiNoError)
        return E_FAIL;
    return SentShortLength(bytes[0]);
}

ZVRESULT LMidiRenderPort::SendLong(const std::uint8_t* bytes, std::int32_t count)
{
    const Platform::MidiOutHandle handle = mHandle.load();
    Platform::SMidiHeader header{};
    header.mData = const_cast<std::uint8_t*>(bytes);
    header.mBufferLength = static_cast<std::uint32_t>(count);
    header.mBytesRecorded = static_cast<std::uint32_t>(count);
    if (Platform::MidiOutPrepareHeader(handle, header) != Platform::kMidiNoError)
        return E_FAIL;
    mIdle.Reset();
    bool failed = Platform::MidiOutLongMessage(handle, header) != Platform::kMidiNoError;
    if (!failed)
    {
        failed = mIdle.Wait(mIdleWaitMs.load()) != kWaitSignalled;
    }
    // Unpreparing makes the layer forget the header, so a late done report never reaches it.
    Platform::MidiOutUnprepareHeader(handle, header);
    mIdle.Set();
    return failed ? E_FAIL : count;
}

void LMidiRenderPort::OnDone()
{
    mIdle.Set();
}

ZVRESULT LMidiRenderPort::ReleaseBackReferences()
{
    if (GetBackReferenceCount() > 0 && mOwner && mOwner->RemoveRenderPort(this) == S_OK)
        AdjustBackReferenceCount(-1);
    return LRefCountedObject::ReleaseBackReferences();
}

} // namespace ZV
