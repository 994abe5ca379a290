#include "ZVFramework/Platform/Midi/MidiLayer.h"

#include "ZVFramework/Platform/Midi/MidiBytes.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace ZV::Platform
{

namespace
{

// Shared by every layer of the process, so that no handle number is ever given out twice.
std::atomic<std::uint64_t> gLastHandle{0};

std::uint32_t SteadyMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::uint64_t Id(MidiInHandle handle)
{
    return static_cast<std::uint64_t>(handle);
}
std::uint64_t Id(MidiOutHandle handle)
{
    return static_cast<std::uint64_t>(handle);
}

// Compares addresses only: the header may already be gone when this finds nothing.
bool RemoveHeader(std::deque<SMidiHeader*>& headers, const SMidiHeader* header)
{
    const auto found = std::find(headers.begin(), headers.end(), header);
    if (found == headers.end())
        return false;
    headers.erase(found);
    return true;
}

using NotifyFunction = std::function<void(std::uint32_t, std::uintptr_t, std::uintptr_t)>;

// Binds a caller's callback and instance value to the handle that the open is about to give out.
template <class Handle, class Callback>
std::function<NotifyFunction(std::uint64_t)> NotifyMaker(Callback callback, std::uintptr_t instance)
{
    return [callback, instance](std::uint64_t id) -> NotifyFunction
    {
        return [callback, instance, id](std::uint32_t message, std::uintptr_t param1, std::uintptr_t param2)
        { callback(Handle{id}, message, instance, param1, param2); };
    };
}

} // namespace

CMidiLayer::CMidiLayer(IMidiBackend& backend, Clock clock)
    : mBackend(backend), mClock(clock ? std::move(clock) : Clock(SteadyMilliseconds))
{
    mDispatcher = std::thread([this] { Dispatch(); });
    mBackend.Attach(this);
}

CMidiLayer::~CMidiLayer()
{
    mBackend.Attach(nullptr);
    {
        const Lock lock(mLock);
        mStopping = true;
    }
    mWorkQueued.notify_all();
    if (mDispatcher.get_id() != std::this_thread::get_id())
        mDispatcher.join();
    else
        mDispatcher.detach();
    for (const auto& [id, open] : mHandles)
        mBackend.Disconnect(open.mDirection, open.mDevice);
}

// ---- Devices

std::uint32_t CMidiLayer::InGetDeviceCount()
{
    return GetDeviceCount(MidiDirection::Input);
}
std::uint32_t CMidiLayer::OutGetDeviceCount()
{
    return GetDeviceCount(MidiDirection::Output);
}

MidiResult CMidiLayer::InGetCaps(std::uint32_t device, SMidiInCaps& caps)
{
    caps = {};
    return GetDeviceName(MidiDirection::Input, device, caps.mName);
}

MidiResult CMidiLayer::OutGetCaps(std::uint32_t device, SMidiOutCaps& caps)
{
    caps = {};
    return GetDeviceName(MidiDirection::Output, device, caps.mName);
}

MidiResult CMidiLayer::InGetCaps(MidiInHandle handle, SMidiInCaps& caps)
{
    caps = {};
    return GetHandleName(MidiDirection::Input, Id(handle), caps.mName);
}

MidiResult CMidiLayer::OutGetCaps(MidiOutHandle handle, SMidiOutCaps& caps)
{
    caps = {};
    return GetHandleName(MidiDirection::Output, Id(handle), caps.mName);
}

std::uint32_t CMidiLayer::GetDeviceCount(MidiDirection direction)
{
    return static_cast<std::uint32_t>(mBackend.ListDevices(direction).size());
}

MidiResult CMidiLayer::GetDeviceName(MidiDirection direction, std::uint32_t device,
                                     char16_t (&name)[kMidiNameLength])
{
    const std::vector<SMidiDevice> devices = mBackend.ListDevices(direction);
    if (device >= devices.size())
        return kMidiBadDeviceId;
    CopyMidiDeviceName(devices[device].mName, name);
    return kMidiNoError;
}

MidiResult CMidiLayer::GetHandleName(MidiDirection direction, std::uint64_t id,
                                     char16_t (&name)[kMidiNameLength])
{
    MidiDeviceKey key = 0;
    {
        const Lock lock(mLock);
        const SOpenHandle* open = Find(id, direction);
        if (!open)
            return kMidiInvalidHandle;
        key = open->mDevice;
    }
    const std::optional<std::u16string> found = mBackend.FindDevice(direction, key);
    if (!found)
        return kMidiNoDriver;
    CopyMidiDeviceName(*found, name);
    return kMidiNoError;
}

// ---- Opening and closing

MidiResult CMidiLayer::InOpen(MidiInHandle& handle, std::uint32_t device, MidiInCallback callback,
                              std::uintptr_t instance, std::uint32_t flags)
{
    handle = {};
    if ((flags & ~(kMidiCallbackTypeMask | kMidiIoStatus)) != 0)
        return kMidiInvalidFlag;
    std::uint64_t id = 0;
    const MidiResult result = Open(MidiDirection::Input, device, flags, callback != nullptr, id,
                                   NotifyMaker<MidiInHandle>(callback, instance));
    if (result == kMidiNoError)
        handle = MidiInHandle{id};
    return result;
}

MidiResult CMidiLayer::OutOpen(MidiOutHandle& handle, std::uint32_t device, MidiOutCallback callback,
                               std::uintptr_t instance, std::uint32_t flags)
{
    handle = {};
    if ((flags & ~kMidiCallbackTypeMask) != 0)
        return kMidiInvalidFlag;
    std::uint64_t id = 0;
    const MidiResult result = Open(MidiDirection::Output, device, flags, callback != nullptr, id,
                                   NotifyMaker<MidiOutHandle>(callback, instance));
    if (result == kMidiNoError)
        handle = MidiOutHandle{id};
    return result;
}

MidiResult CMidiLayer::Open(MidiDirection direction, std::uint32_t device, std::uint32_t flags,
                            bool hasCallback, std::uint64_t& id,
                            const std::function<Notify(std::uint64_t)>& makeNotify)
{
    const std::uint32_t callbackType = flags & kMidiCallbackTypeMask;
    if (callbackType != kMidiCallbackNull && callbackType != kMidiCallbackFunction)
        return kMidiInvalidFlag;
    const bool wantsCallback = callbackType == kMidiCallbackFunction;
    if (wantsCallback && !hasCallback)
        return kMidiInvalidParameter;
    const std::vector<SMidiDevice> devices = mBackend.ListDevices(direction);
    if (device >= devices.size())
        return kMidiBadDeviceId;
    const MidiDeviceKey key = devices[device].mKey;
    if (const MidiResult refused = mBackend.Connect(direction, key); refused != kMidiNoError)
        return refused;

    id = ++gLastHandle;
    Notify notify = wantsCallback ? makeNotify(id) : Notify();
    {
        const Lock lock(mLock);
        SOpenHandle& open = mHandles[id];
        open.mDirection = direction;
        open.mDevice = key;
        open.mNotify = notify;
    }
    if (notify)
        notify(direction == MidiDirection::Input ? kMidiInOpen : kMidiOutOpen, 0, 0);
    return kMidiNoError;
}

MidiResult CMidiLayer::InClose(MidiInHandle handle)
{
    return Close(MidiDirection::Input, Id(handle));
}
MidiResult CMidiLayer::OutClose(MidiOutHandle handle)
{
    return Close(MidiDirection::Output, Id(handle));
}

MidiResult CMidiLayer::Close(MidiDirection direction, std::uint64_t id)
{
    Lock lock(mLock);
    SOpenHandle* open = Find(id, direction);
    if (!open)
        return kMidiInvalidHandle;
    open->mClosing = true;
    Purge(id, nullptr);
    if (std::this_thread::get_id() != mDispatcher.get_id())
        mCallbackEnded.wait(lock, [open] { return !open->mCallbackRunning; });

    const bool input = direction == MidiDirection::Input;
    std::vector<SMidiHeader*> returned;
    if (input)
        returned = open->mAssembler.TakeAllBuffers();
    else
    {
        returned.assign(open->mLongMessages.begin(), open->mLongMessages.end());
        open->mLongMessages.clear();
        for (SMidiHeader* header : returned)
            header->mFlags = (header->mFlags & ~kMidiHeaderInQueue) | kMidiHeaderDone;
    }
    const Notify notify = open->mNotify;
    const MidiDeviceKey key = open->mDevice;
    const std::uint32_t timeStamp = TimeStamp(*open);
    lock.unlock();

    DeliverReturned(notify, input ? kMidiInLongData : kMidiOutDone, returned, input ? timeStamp : 0);
    if (notify)
        notify(input ? kMidiInClose : kMidiOutClose, 0, 0);
    mBackend.Disconnect(direction, key);

    lock.lock();
    mHandles.erase(id);
    return kMidiNoError;
}

bool CMidiLayer::InIsClosing(MidiInHandle handle)
{
    return IsClosing(MidiDirection::Input, Id(handle));
}
bool CMidiLayer::OutIsClosing(MidiOutHandle handle)
{
    return IsClosing(MidiDirection::Output, Id(handle));
}

bool CMidiLayer::IsClosing(MidiDirection direction, std::uint64_t id)
{
    const Lock lock(mLock);
    return Find(id, direction) == nullptr;
}

// ---- Headers

MidiResult CMidiLayer::InPrepareHeader(MidiInHandle handle, SMidiHeader& header)
{
    return Prepare(MidiDirection::Input, Id(handle), header);
}

MidiResult CMidiLayer::OutPrepareHeader(MidiOutHandle handle, SMidiHeader& header)
{
    return Prepare(MidiDirection::Output, Id(handle), header);
}

MidiResult CMidiLayer::InUnprepareHeader(MidiInHandle handle, SMidiHeader& header)
{
    return Unprepare(MidiDirection::Input, Id(handle), header);
}

MidiResult CMidiLayer::OutUnprepareHeader(MidiOutHandle handle, SMidiHeader& header)
{
    return Unprepare(MidiDirection::Output, Id(handle), header);
}

MidiResult CMidiLayer::Prepare(MidiDirection direction, std::uint64_t id, SMidiHeader& header)
{
    const Lock lock(mLock);
    if (!Find(id, direction))
        return kMidiInvalidHandle;
    if (!header.mData || header.mBufferLength == 0)
        return kMidiInvalidParameter;
    header.mFlags |= kMidiHeaderPrepared;
    return kMidiNoError;
}

MidiResult CMidiLayer::Unprepare(MidiDirection direction, std::uint64_t id, SMidiHeader& header)
{
    const Lock lock(mLock);
    SOpenHandle* open = Find(id, direction);
    if (!open)
        return kMidiInvalidHandle;
    const bool queued = direction == MidiDirection::Input ? open->mAssembler.RemoveBuffer(header)
                                                          : RemoveHeader(open->mLongMessages, &header);
    Purge(id, &header);
    header.mFlags &= ~(kMidiHeaderPrepared | kMidiHeaderInQueue);
    return queued ? kMidiStillPlaying : kMidiNoError;
}

// ---- Input

MidiResult CMidiLayer::InAddBuffer(MidiInHandle handle, SMidiHeader& header)
{
    {
        const Lock lock(mLock);
        SOpenHandle* open = Find(Id(handle), MidiDirection::Input);
        if (!open)
            return kMidiInvalidHandle;
        if ((header.mFlags & kMidiHeaderPrepared) == 0)
            return kMidiUnprepared;
        if ((header.mFlags & kMidiHeaderInQueue) != 0)
            return kMidiStillPlaying;
        // Input that waited for this buffer goes on now.
        std::vector<CMidiInputAssembler::SEvent> events;
        open->mAssembler.AddBuffer(header, TimeStamp(*open), events);
        QueueInput(Id(handle), events);
    }
    mWorkQueued.notify_all();
    return kMidiNoError;
}

MidiResult CMidiLayer::InStart(MidiInHandle handle)
{
    const Lock lock(mLock);
    SOpenHandle* open = Find(Id(handle), MidiDirection::Input);
    if (!open)
        return kMidiInvalidHandle;
    if (!open->mStarted)
    {
        open->mStarted = true;
        open->mStartTime = mClock();
        open->mAssembler.Clear();
    }
    return kMidiNoError;
}

MidiResult CMidiLayer::InStop(MidiInHandle handle)
{
    return ReturnBuffers(Id(handle), false);
}
MidiResult CMidiLayer::InReset(MidiInHandle handle)
{
    return ReturnBuffers(Id(handle), true);
}

MidiResult CMidiLayer::ReturnBuffers(std::uint64_t id, bool all)
{
    Lock lock(mLock);
    SOpenHandle* open = Find(id, MidiDirection::Input);
    if (!open)
        return kMidiInvalidHandle;
    open->mStarted = false;
    std::vector<SMidiHeader*> returned;
    if (all)
        returned = open->mAssembler.TakeAllBuffers();
    else if (SMidiHeader* filled = open->mAssembler.TakeFilledBuffer())
        returned.push_back(filled);
    const Notify notify = open->mNotify;
    const std::uint32_t timeStamp = TimeStamp(*open);
    lock.unlock();
    DeliverReturned(notify, kMidiInLongData, returned, timeStamp);
    return kMidiNoError;
}

void CMidiLayer::Receive(MidiDeviceKey key, std::span<const std::uint8_t> bytes)
{
    {
        const Lock lock(mLock);
        std::vector<CMidiInputAssembler::SEvent> events;
        for (auto& [id, open] : mHandles)
        {
            if (open.mDirection != MidiDirection::Input || open.mDevice != key || !open.mStarted ||
                open.mClosing)
                continue;
            events.clear();
            open.mAssembler.Feed(bytes, TimeStamp(open), events);
            QueueInput(id, events);
        }
    }
    mWorkQueued.notify_all();
}

void CMidiLayer::QueueInput(std::uint64_t id, const std::vector<CMidiInputAssembler::SEvent>& events)
{
    for (const CMidiInputAssembler::SEvent& event : events)
    {
        const bool isLong = event.mMessage == kMidiInLongData || event.mMessage == kMidiInLongError;
        mQueue.push_back({id,
                          event.mMessage,
                          event.mParam1,
                          event.mTimeStamp,
                          isLong ? reinterpret_cast<SMidiHeader*>(event.mParam1) : nullptr,
                          {}});
    }
}

// ---- Output

MidiResult CMidiLayer::OutShortMessage(MidiOutHandle handle, std::uint32_t message)
{
    std::array<std::uint8_t, 3> bytes{};
    const std::size_t length = UnpackMidiShortMessage(message, bytes);
    MidiDeviceKey key = 0;
    if (const MidiResult result = CheckOutput(Id(handle), key); result != kMidiNoError)
        return result;
    if (length == 0)
        return kMidiInvalidParameter;
    return QueueTransmission(Id(handle), nullptr, {bytes.begin(), bytes.begin() + length});
}

MidiResult CMidiLayer::OutLongMessage(MidiOutHandle handle, SMidiHeader& header)
{
    MidiDeviceKey key = 0;
    if (const MidiResult result = CheckOutput(Id(handle), key); result != kMidiNoError)
        return result;
    if ((header.mFlags & kMidiHeaderPrepared) == 0)
        return kMidiUnprepared;
    if ((header.mFlags & kMidiHeaderInQueue) != 0)
        return kMidiStillPlaying;
    return QueueTransmission(Id(handle), &header, {header.mData, header.mData + header.mBufferLength});
}

MidiResult CMidiLayer::CheckOutput(std::uint64_t id, MidiDeviceKey& key)
{
    {
        const Lock lock(mLock);
        const SOpenHandle* open = Find(id, MidiDirection::Output);
        if (!open)
            return kMidiInvalidHandle;
        key = open->mDevice;
    }
    if (!mBackend.FindDevice(MidiDirection::Output, key))
        return kMidiNoDriver;
    return mBackend.AcceptSend(key);
}

MidiResult CMidiLayer::QueueTransmission(std::uint64_t id, SMidiHeader* header,
                                         std::vector<std::uint8_t> bytes)
{
    {
        const Lock lock(mLock);
        SOpenHandle* open = Find(id, MidiDirection::Output);
        if (!open)
            return kMidiInvalidHandle;
        if (header)
        {
            header->mFlags = (header->mFlags & ~kMidiHeaderDone) | kMidiHeaderInQueue;
            open->mLongMessages.push_back(header);
        }
        mQueue.push_back({id, 0, 0, 0, header, std::move(bytes)});
    }
    mWorkQueued.notify_all();
    return kMidiNoError;
}

// ---- Dispatch thread

void CMidiLayer::Dispatch()
{
    Lock lock(mLock);
    for (;;)
    {
        mWorkQueued.wait(lock, [this] { return mStopping || !mQueue.empty(); });
        if (mStopping)
            return;
        SDispatch item = std::move(mQueue.front());
        mQueue.pop_front();
        if (item.mMessage == 0)
            Transmit(lock, item);
        else
            RunCallback(lock, item);
    }
}

void CMidiLayer::Transmit(Lock& lock, SDispatch& item)
{
    const SOpenHandle* open = Find(item.mHandle, MidiDirection::Output);
    if (!open)
        return;
    const MidiDeviceKey key = open->mDevice;
    lock.unlock();
    const bool complete = mBackend.Transmit(key, item.mBytes);
    lock.lock();
    SOpenHandle* stillOpen = Find(item.mHandle, MidiDirection::Output);
    if (!complete || !item.mHeader || !stillOpen || !RemoveHeader(stillOpen->mLongMessages, item.mHeader))
        return;
    item.mHeader->mFlags = (item.mHeader->mFlags & ~kMidiHeaderInQueue) | kMidiHeaderDone;
    RunCallback(
        lock,
        {item.mHandle, kMidiOutDone, reinterpret_cast<std::uintptr_t>(item.mHeader), 0, item.mHeader, {}});
}

void CMidiLayer::RunCallback(Lock& lock, const SDispatch& item)
{
    const auto found = mHandles.find(item.mHandle);
    if (found == mHandles.end() || found->second.mClosing || !found->second.mNotify)
        return;
    SOpenHandle& open = found->second;
    const Notify notify = open.mNotify;
    open.mCallbackRunning = true;
    lock.unlock();
    notify(item.mMessage, item.mParam1, item.mParam2);
    lock.lock();
    // A close called from inside the callback has removed the handle meanwhile.
    if (const auto after = mHandles.find(item.mHandle); after != mHandles.end())
        after->second.mCallbackRunning = false;
    mCallbackEnded.notify_all();
}

// ---- Helpers

CMidiLayer::SOpenHandle* CMidiLayer::Find(std::uint64_t id, MidiDirection direction)
{
    const auto found = mHandles.find(id);
    if (found == mHandles.end() || found->second.mClosing || found->second.mDirection != direction)
        return nullptr;
    return &found->second;
}

void CMidiLayer::Purge(std::uint64_t id, const SMidiHeader* header)
{
    std::erase_if(mQueue, [id, header](const SDispatch& item)
                  { return item.mHandle == id && (!header || item.mHeader == header); });
}

std::uint32_t CMidiLayer::TimeStamp(const SOpenHandle& open) const
{
    return mClock() - open.mStartTime;
}

void CMidiLayer::DeliverReturned(const Notify& notify, std::uint32_t message,
                                 const std::vector<SMidiHeader*>& headers, std::uint32_t timeStamp)
{
    if (!notify)
        return;
    for (SMidiHeader* header : headers)
        notify(message, reinterpret_cast<std::uintptr_t>(header), timeStamp);
}

} // namespace ZV::Platform
