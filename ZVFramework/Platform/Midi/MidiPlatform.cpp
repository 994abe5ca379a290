#include "ZVFramework/Platform/Midi/MidiPlatform.h"

#include "ZVFramework/Platform/Midi/AlsaMidiBackend.h"
#include "ZVFramework/Platform/Midi/MidiLayer.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace ZV::Platform
{

namespace
{

std::atomic<CMidiLayer*> gInstalledLayer{nullptr};

CMidiLayer& CurrentLayer()
{
    if (CMidiLayer* installed = gInstalledLayer.load())
        return *installed;
    static CAlsaMidiBackend sAlsa;
    static CMidiLayer sAlsaLayer(sAlsa);
    return sAlsaLayer;
}

bool LockUnlessClosing(const std::function<bool()>& isClosing, const std::function<bool()>& tryLock)
{
    // The lock's holder may be waiting for this very callback, so never block on the lock itself.
    while (!tryLock())
    {
        if (isClosing())
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace

std::uint32_t MidiInGetDeviceCount()
{
    return CurrentLayer().InGetDeviceCount();
}
MidiResult MidiInGetCaps(std::uint32_t device, SMidiInCaps& caps)
{
    return CurrentLayer().InGetCaps(device, caps);
}
MidiResult MidiInGetCaps(MidiInHandle handle, SMidiInCaps& caps)
{
    return CurrentLayer().InGetCaps(handle, caps);
}
MidiResult MidiInOpen(MidiInHandle& handle, std::uint32_t device, MidiInCallback callback,
                      std::uintptr_t instance, std::uint32_t flags)
{
    return CurrentLayer().InOpen(handle, device, callback, instance, flags);
}
MidiResult MidiInPrepareHeader(MidiInHandle handle, SMidiHeader& header)
{
    return CurrentLayer().InPrepareHeader(handle, header);
}
MidiResult MidiInUnprepareHeader(MidiInHandle handle, SMidiHeader& header)
{
    return CurrentLayer().InUnprepareHeader(handle, header);
}
MidiResult MidiInAddBuffer(MidiInHandle handle, SMidiHeader& header)
{
    return CurrentLayer().InAddBuffer(handle, header);
}
MidiResult MidiInStart(MidiInHandle handle)
{
    return CurrentLayer().InStart(handle);
}
MidiResult MidiInStop(MidiInHandle handle)
{
    return CurrentLayer().InStop(handle);
}
MidiResult MidiInReset(MidiInHandle handle)
{
    return CurrentLayer().InReset(handle);
}
MidiResult MidiInClose(MidiInHandle handle)
{
    return CurrentLayer().InClose(handle);
}
bool MidiInIsClosing(MidiInHandle handle)
{
    return CurrentLayer().InIsClosing(handle);
}

std::uint32_t MidiOutGetDeviceCount()
{
    return CurrentLayer().OutGetDeviceCount();
}
MidiResult MidiOutGetCaps(std::uint32_t device, SMidiOutCaps& caps)
{
    return CurrentLayer().OutGetCaps(device, caps);
}
MidiResult MidiOutGetCaps(MidiOutHandle handle, SMidiOutCaps& caps)
{
    return CurrentLayer().OutGetCaps(handle, caps);
}
MidiResult MidiOutOpen(MidiOutHandle& handle, std::uint32_t device, MidiOutCallback callback,
                       std::uintptr_t instance, std::uint32_t flags)
{
    return CurrentLayer().OutOpen(handle, device, callback, instance, flags);
}
MidiResult MidiOutShortMessage(MidiOutHandle handle, std::uint32_t message)
{
    return CurrentLayer().OutShortMessage(handle, message);
}
MidiResult MidiOutPrepareHeader(MidiOutHandle handle, SMidiHeader& header)
{
    return CurrentLayer().OutPrepareHeader(handle, header);
}
MidiResult MidiOutLongMessage(MidiOutHandle handle, SMidiHeader& header)
{
    return CurrentLayer().OutLongMessage(handle, header);
}
MidiResult MidiOutUnprepareHeader(MidiOutHandle handle, SMidiHeader& header)
{
    return CurrentLayer().OutUnprepareHeader(handle, header);
}
MidiResult MidiOutClose(MidiOutHandle handle)
{
    return CurrentLayer().OutClose(handle);
}
bool MidiOutIsClosing(MidiOutHandle handle)
{
    return CurrentLayer().OutIsClosing(handle);
}

bool MidiInLockUnlessClosing(MidiInHandle handle, const std::function<bool()>& tryLock)
{
    return LockUnlessClosing([handle] { return MidiInIsClosing(handle); }, tryLock);
}

bool MidiOutLockUnlessClosing(MidiOutHandle handle, const std::function<bool()>& tryLock)
{
    return LockUnlessClosing([handle] { return MidiOutIsClosing(handle); }, tryLock);
}

CMidiLayerScope::CMidiLayerScope(CMidiLayer& layer) : mPrevious(gInstalledLayer.exchange(&layer)) {}

CMidiLayerScope::~CMidiLayerScope()
{
    gInstalledLayer.store(mPrevious);
}

} // namespace ZV::Platform
