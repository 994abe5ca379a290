#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"

namespace ZV::Platform
{

using Lock = std::unique_lock<std::mutex>;

// ---- Devices

CVirtualMidiDevice::CVirtualMidiDevice(CVirtualMidiBackend& backend, MidiDeviceKey key, std::u16string name)
    : mBackend(backend), mKey(key), mName(std::move(name))
{
}

void CVirtualMidiDevice::SetOpenError(MidiResult error)
{
    const Lock lock(mBackend.mLock);
    mOpenError = error;
}

void CVirtualMidiDevice::Unplug()
{
    const Lock lock(mBackend.mLock);
    mPlugged = false;
}

int CVirtualMidiDevice::GetConnectionCount() const
{
    const Lock lock(mBackend.mLock);
    return mConnections;
}

int CVirtualMidiDevice::GetOpenCount() const
{
    const Lock lock(mBackend.mLock);
    return mOpens;
}

CVirtualMidiInput::CVirtualMidiInput(CVirtualMidiBackend& backend, MidiDeviceKey key, std::u16string name)
    : CVirtualMidiDevice(backend, key, std::move(name))
{
}

void CVirtualMidiInput::Send(std::span<const std::uint8_t> bytes)
{
    const Lock lock(mBackend.mLock);
    if (mPlugged && mBackend.mSink)
        mBackend.mSink->Receive(mKey, bytes);
}

CVirtualMidiOutput::CVirtualMidiOutput(CVirtualMidiBackend& backend, MidiDeviceKey key, std::u16string name)
    : CVirtualMidiDevice(backend, key, std::move(name))
{
}

void CVirtualMidiOutput::SetReceiver(Receiver receiver)
{
    Lock lock(mBackend.mLock);
    mBackend.mChanged.wait(lock,
                           [this] { return !mReceivingOn || *mReceivingOn == std::this_thread::get_id(); });
    mReceiver = std::move(receiver);
}

void CVirtualMidiOutput::SetSendError(MidiResult error)
{
    const Lock lock(mBackend.mLock);
    mSendError = error;
}

void CVirtualMidiOutput::SetWithholdDone(bool withhold)
{
    const Lock lock(mBackend.mLock);
    mWithholdDone = withhold;
}

std::vector<std::vector<std::uint8_t>> CVirtualMidiOutput::GetReceived() const
{
    const Lock lock(mBackend.mLock);
    return mReceived;
}

bool CVirtualMidiOutput::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const
{
    Lock lock(mBackend.mLock);
    return mBackend.mChanged.wait_for(lock, timeout, [this, count] { return mReceived.size() >= count; });
}

// ---- Back end

CVirtualMidiInput& CVirtualMidiBackend::AddInput(std::u16string name)
{
    const Lock lock(mLock);
    return *mInputs.emplace_back(std::make_unique<CVirtualMidiInput>(*this, ++mLastKey, std::move(name)));
}

CVirtualMidiOutput& CVirtualMidiBackend::AddOutput(std::u16string name)
{
    const Lock lock(mLock);
    return *mOutputs.emplace_back(std::make_unique<CVirtualMidiOutput>(*this, ++mLastKey, std::move(name)));
}

void CVirtualMidiBackend::Attach(IMidiBackendSink* sink)
{
    const Lock lock(mLock);
    mSink = sink;
}

std::vector<SMidiDevice> CVirtualMidiBackend::ListDevices(MidiDirection direction)
{
    const Lock lock(mLock);
    std::vector<SMidiDevice> devices;
    const auto list = [&devices](const auto& owned)
    {
        for (const auto& device : owned)
            if (device->mPlugged)
                devices.push_back({device->mKey, device->mName});
    };
    if (direction == MidiDirection::Input)
        list(mInputs);
    else
        list(mOutputs);
    return devices;
}

std::optional<std::u16string> CVirtualMidiBackend::FindDevice(MidiDirection direction, MidiDeviceKey key)
{
    const Lock lock(mLock);
    if (const CVirtualMidiDevice* device = FindPlugged(direction, key))
        return device->mName;
    return std::nullopt;
}

MidiResult CVirtualMidiBackend::Connect(MidiDirection direction, MidiDeviceKey key)
{
    const Lock lock(mLock);
    CVirtualMidiDevice* device = FindPlugged(direction, key);
    if (!device)
        return kMidiNoDriver;
    if (device->mOpenError != kMidiNoError)
        return device->mOpenError;
    ++device->mConnections;
    ++device->mOpens;
    return kMidiNoError;
}

void CVirtualMidiBackend::Disconnect(MidiDirection direction, MidiDeviceKey key)
{
    const Lock lock(mLock);
    const auto disconnect = [key](const auto& owned)
    {
        for (const auto& device : owned)
            if (device->mKey == key && device->mConnections > 0)
                --device->mConnections;
    };
    if (direction == MidiDirection::Input)
        disconnect(mInputs);
    else
        disconnect(mOutputs);
}

MidiResult CVirtualMidiBackend::AcceptSend(MidiDeviceKey key)
{
    const Lock lock(mLock);
    const CVirtualMidiOutput* device = FindPluggedOutput(key);
    return device ? device->mSendError : kMidiNoDriver;
}

bool CVirtualMidiBackend::Transmit(MidiDeviceKey key, std::span<const std::uint8_t> bytes)
{
    CVirtualMidiOutput::Receiver receiver;
    bool withhold = false;
    CVirtualMidiOutput* device = nullptr;
    {
        const Lock lock(mLock);
        device = FindPluggedOutput(key);
        if (!device)
            return true;
        device->mReceived.emplace_back(bytes.begin(), bytes.end());
        receiver = device->mReceiver;
        withhold = device->mWithholdDone;
        device->mReceivingOn = std::this_thread::get_id();
    }
    mChanged.notify_all();
    if (receiver)
        receiver(bytes);
    {
        const Lock lock(mLock);
        device->mReceivingOn.reset();
    }
    mChanged.notify_all();
    return !withhold;
}

CVirtualMidiDevice* CVirtualMidiBackend::FindPlugged(MidiDirection direction, MidiDeviceKey key)
{
    const auto find = [key](const auto& owned) -> CVirtualMidiDevice*
    {
        for (const auto& device : owned)
            if (device->mKey == key && device->mPlugged)
                return device.get();
        return nullptr;
    };
    return direction == MidiDirection::Input ? find(mInputs) : find(mOutputs);
}

CVirtualMidiOutput* CVirtualMidiBackend::FindPluggedOutput(MidiDeviceKey key)
{
    return static_cast<CVirtualMidiOutput*>(FindPlugged(MidiDirection::Output, key));
}

} // namespace ZV::Platform
