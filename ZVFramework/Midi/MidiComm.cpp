#include "ZVFramework/Midi/MidiComm.h"

#include "ZVFramework/Midi/MidiCapturePort.h"
#include "ZVFramework/Midi/MidiPortDirectory.h"
#include "ZVFramework/Midi/MidiRenderPort.h"
#include "ZVFramework/Platform/Midi/MidiBytes.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"

namespace ZV
{

namespace
{

// The pool's queue threader runs at the highest priority.
constexpr std::int32_t kQueueThreaderPriority = 2;

// A port-table lock taken by a callback (MidiInLockUnlessClosing), released at the end of the scope.
class CAdoptedLock final
{
public:
    explicit CAdoptedLock(Mutex& mutex) : mMutex(mutex) {}
    ~CAdoptedLock() { mMutex.Unlock(); }
    CAdoptedLock(const CAdoptedLock&) = delete;
    CAdoptedLock& operator=(const CAdoptedLock&) = delete;

private:
    Mutex& mMutex;
};

// Takes the entry that is port out of the table, into removed; false when it is absent.
template <class Port>
bool TakeOut(RCPtrArray<Port, 1, 0>& table, const Port* port, RCPtr<Port>& removed)
{
    for (std::uint32_t i = 0; i < table.GetCount(); ++i)
    {
        if (table.GetAt(i)->Get() != port)
            continue;
        table.RemoveItem(i, removed);
        return true;
    }
    return false;
}

} // namespace

RCPtr<LMidiCommInterface> LMidiComm::Create()
{
    return RCPtr<LMidiCommInterface>(new LMidiComm());
}

LMidiComm::LMidiComm() : mPool(LThreadPool::Create(1, kQueueThreaderPriority)) {}

LMidiComm::~LMidiComm() = default;

// ---- Opening ports

ZVRESULT LMidiComm::OpenCapturePort(const String& name, RCPtr<LRefCountedObject>& port)
{
    CAutoLock lock(mPortLock);
    port = nullptr;
    StringArray ports;
    // A failed listing still matches against the ports listed before the failure.
    ListMidiInputPorts(ports);
    std::int32_t position = -1;
    const std::uint32_t count = MatchPortName(ports, name, position);
    if (count > 1)
        return E_INVALIDARG;
    LMidiCapturePort* existing = nullptr;
    const String wanted = name.ToLower();
    for (std::uint32_t i = 0; count == 1 && !existing && i < mCapturePorts.GetCount(); ++i)
        if ((*mCapturePorts.GetAt(i))->GetRequestedName().ToLower() == wanted)
            existing = mCapturePorts.GetAt(i)->Get();
    if (!existing)
        return OpenNewCapturePort(name, port);

    Platform::SMidiInCaps caps;
    if (Platform::MidiInGetCaps(existing->GetHandle(), caps) == Platform::kMidiNoError)
        port = RCPtr<LRefCountedObject>(existing);
    // A reopened port is started again: without it, it would capture nothing.
    else if (existing->Open() == S_OK)
    {
        if (existing->Start() == S_OK)
            port = RCPtr<LRefCountedObject>(existing);
        else
            existing->Close();
    }
    return port ? S_OK : E_FAIL;
}

ZVRESULT LMidiComm::OpenNewCapturePort(const String& name, RCPtr<LRefCountedObject>& port)
{
    RCPtr<LMidiCapturePort> created = LMidiCapturePort::Create(name, RCPtr<LMidiComm>(this));
    if (!created || created->Open() != S_OK)
        return E_FAIL;
    mCapturePorts.Add(created);
    created->AdjustBackReferenceCount(1);
    if (created->Start() != S_OK)
    {
        created->Close();
        if (RemoveCapturePort(created.Get()) == S_OK)
            created->AdjustBackReferenceCount(-1);
        return E_FAIL;
    }
    port = RCPtr<LRefCountedObject>(created.Get());
    return S_OK;
}

ZVRESULT LMidiComm::OpenRenderPort(const String& name, RCPtr<LRefCountedObject>& port)
{
    CAutoLock lock(mPortLock);
    port = nullptr;
    StringArray ports;
    ListMidiOutputPorts(ports);
    std::int32_t position = -1;
    const std::uint32_t count = MatchPortName(ports, name, position);
    if (count > 1)
        return E_INVALIDARG;
    LMidiRenderPort* existing = nullptr;
    if (count == 1)
    {
        const String listed = ports.GetAtConst(static_cast<std::uint32_t>(position))->ToLower();
        for (std::uint32_t i = 0; !existing && i < mRenderPorts.GetCount(); ++i)
            if ((*mRenderPorts.GetAt(i))->GetDeviceName().ToLower() == listed)
                existing = mRenderPorts.GetAt(i)->Get();
    }
    if (!existing)
        return OpenNewRenderPort(name, port);

    Platform::SMidiOutCaps caps;
    if (Platform::MidiOutGetCaps(existing->GetHandle(), caps) == Platform::kMidiNoError ||
        existing->Open() == S_OK)
        port = RCPtr<LRefCountedObject>(existing);
    return port ? S_OK : E_FAIL;
}

ZVRESULT LMidiComm::OpenNewRenderPort(const String& name, RCPtr<LRefCountedObject>& port)
{
    RCPtr<LMidiRenderPort> created = LMidiRenderPort::Create(name, RCPtr<LMidiComm>(this));
    if (!created || created->Open() != S_OK)
        return E_FAIL;
    mRenderPorts.Add(created);
    created->AdjustBackReferenceCount(1);
    port = RCPtr<LRefCountedObject>(created.Get());
    return S_OK;
}

ZVRESULT LMidiComm::RemoveCapturePort(const LMidiCapturePort* port)
{
    // Released after the lock: the table's reference is never the last one here, but the release
    // need not happen under the lock either way.
    RCPtr<LMidiCapturePort> removed;
    CAutoLock lock(mPortLock);
    return TakeOut(mCapturePorts, port, removed) ? S_OK : E_FAIL;
}

ZVRESULT LMidiComm::RemoveRenderPort(const LMidiRenderPort* port)
{
    RCPtr<LMidiRenderPort> removed;
    CAutoLock lock(mPortLock);
    return TakeOut(mRenderPorts, port, removed) ? S_OK : E_FAIL;
}

std::uint32_t LMidiComm::GetCapturePortCount()
{
    CAutoLock lock(mPortLock);
    return mCapturePorts.GetCount();
}

std::uint32_t LMidiComm::GetRenderPortCount()
{
    CAutoLock lock(mPortLock);
    return mRenderPorts.GetCount();
}

// ---- Sending

ZVRESULT LMidiComm::SendBuffer(const RCPtr<LRefCountedObject>& port, const RCPtr<LIBuffer>& buffer)
{
    if (!buffer)
        return E_INVALIDARG;
    return SendBytes(port, static_cast<const std::uint8_t*>(buffer->GetData()),
                     static_cast<std::int32_t>(buffer->GetSize()));
}

ZVRESULT LMidiComm::Send(const RCPtr<LRefCountedObject>& port, const IArray<signed char>& message)
{
    return SendBytes(port, reinterpret_cast<const std::uint8_t*>(message.GetDataConst()),
                     static_cast<std::int32_t>(message.GetCount()));
}

ZVRESULT LMidiComm::SendBytes(const RCPtr<LRefCountedObject>& port, const std::uint8_t* bytes,
                              std::int32_t count)
{
    const RCPtr<LMidiRenderPort> render(port);
    if (!render || !bytes || count <= 0)
        return E_INVALIDARG;
    return render->Send(bytes, count);
}

// ---- Captured data

void LMidiComm::QueueCaptured(const RCPtr<LMidiCaptureNotificationData>& payload)
{
    mPool->QueueWork(RCPtr<LThreadWorker>(this), RCPtr<LRefCountedObject>(payload), 0);
}

std::int32_t LMidiComm::Run(const RCPtr<LRefCountedObject>& parameter)
{
    return DistributeCaptured(RCPtr<LMidiCaptureNotificationData>(parameter));
}

// ---- Callbacks

void LMidiComm::OnMidiInput(Platform::MidiInHandle handle, std::uint32_t message, std::uintptr_t param1,
                            std::uintptr_t param2)
{
    if (!Platform::MidiInLockUnlessClosing(handle, [this] { return mPortLock.TryLock(); }))
        return;
    CAdoptedLock lock(mPortLock);
    LMidiCapturePort* port = FindCapturePort(handle);
    if (!port)
        return;
    auto* header = reinterpret_cast<Platform::SMidiHeader*>(param1);
    switch (message)
    {
    case Platform::kMidiInData:
    case Platform::kMidiInMoreData:
        port->OnShortData(static_cast<std::uint32_t>(param1), static_cast<std::uint32_t>(param2));
        break;
    case Platform::kMidiInLongData:
        if (header)
        {
            const std::uint32_t recorded = header->mBytesRecorded;
            const bool complete = recorded < header->mBufferLength ||
                                  (recorded != 0 && header->mData[recorded - 1] == Platform::kMidiSysExEnd);
            port->OnLongData(header->mData, static_cast<std::int32_t>(recorded), complete);
            port->ReAddBuffer(header);
        }
        break;
    case Platform::kMidiInLongError:
        if (header)
            port->ReAddBuffer(header);
        break;
    default:
        break;
    }
}

void LMidiComm::OnMidiOutput(Platform::MidiOutHandle handle, std::uint32_t message, std::uintptr_t,
                             std::uintptr_t)
{
    if (!Platform::MidiOutLockUnlessClosing(handle, [this] { return mPortLock.TryLock(); }))
        return;
    CAdoptedLock lock(mPortLock);
    LMidiRenderPort* port = FindRenderPort(handle);
    if (port && message == Platform::kMidiOutDone)
        port->OnDone();
}

LMidiCapturePort* LMidiComm::FindCapturePort(Platform::MidiInHandle handle)
{
    for (std::uint32_t i = mCapturePorts.GetCount(); i != 0; --i)
        if ((*mCapturePorts.GetAt(i - 1))->GetHandle() == handle)
            return mCapturePorts.GetAt(i - 1)->Get();
    return nullptr;
}

LMidiRenderPort* LMidiComm::FindRenderPort(Platform::MidiOutHandle handle)
{
    for (std::uint32_t i = mRenderPorts.GetCount(); i != 0; --i)
        if ((*mRenderPorts.GetAt(i - 1))->GetHandle() == handle)
            return mRenderPorts.GetAt(i - 1)->Get();
    return nullptr;
}

} // namespace ZV
