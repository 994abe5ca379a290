#pragma once
// The MIDI service of the platform layer: the operations the MIDI ports call, shaped like the Windows
// multimedia MIDI functions, under our own names. Each forwards to the current layer (CMidiLayer, whose
// comment gives the rules for threads, callbacks and handles): the one installed by a CMidiLayerScope,
// else the process's ALSA sequencer layer, made at first use.

#include "ZVFramework/Platform/Midi/MidiTypes.h"

#include <cstdint>
#include <functional>

namespace ZV::Platform
{

class CMidiLayer;

std::uint32_t MidiInGetDeviceCount();
MidiResult MidiInGetCaps(std::uint32_t device, SMidiInCaps& caps);
MidiResult MidiInGetCaps(MidiInHandle handle, SMidiInCaps& caps);
MidiResult MidiInOpen(MidiInHandle& handle, std::uint32_t device, MidiInCallback callback,
                      std::uintptr_t instance, std::uint32_t flags);
MidiResult MidiInPrepareHeader(MidiInHandle handle, SMidiHeader& header);
MidiResult MidiInUnprepareHeader(MidiInHandle handle, SMidiHeader& header);
MidiResult MidiInAddBuffer(MidiInHandle handle, SMidiHeader& header);
MidiResult MidiInStart(MidiInHandle handle);
MidiResult MidiInStop(MidiInHandle handle);
MidiResult MidiInReset(MidiInHandle handle);
MidiResult MidiInClose(MidiInHandle handle);
bool MidiInIsClosing(MidiInHandle handle);

std::uint32_t MidiOutGetDeviceCount();
MidiResult MidiOutGetCaps(std::uint32_t device, SMidiOutCaps& caps);
MidiResult MidiOutGetCaps(MidiOutHandle handle, SMidiOutCaps& caps);
MidiResult MidiOutOpen(MidiOutHandle& handle, std::uint32_t device, MidiOutCallback callback,
                       std::uintptr_t instance, std::uint32_t flags);
MidiResult MidiOutShortMessage(MidiOutHandle handle, std::uint32_t message);
MidiResult MidiOutPrepareHeader(MidiOutHandle handle, SMidiHeader& header);
MidiResult MidiOutLongMessage(MidiOutHandle handle, SMidiHeader& header);
MidiResult MidiOutUnprepareHeader(MidiOutHandle handle, SMidiHeader& header);
MidiResult MidiOutClose(MidiOutHandle handle);
bool MidiOutIsClosing(MidiOutHandle handle);

// For a callback that needs a lock which a thread closing `handle` may hold: calls `tryLock` until it
// succeeds (true), or returns false once the handle is closing, so that the callback gives up and the
// close, which waits for running callbacks, can end.
bool MidiInLockUnlessClosing(MidiInHandle handle, const std::function<bool()>& tryLock);
bool MidiOutLockUnlessClosing(MidiOutHandle handle, const std::function<bool()>& tryLock);

// Makes `layer` the current one for its lifetime, then restores the previous one. Install it before
// any MIDI call and remove it after every handle of the layer is closed.
class CMidiLayerScope final
{
public:
    explicit CMidiLayerScope(CMidiLayer& layer);
    ~CMidiLayerScope();
    CMidiLayerScope(const CMidiLayerScope&) = delete;
    CMidiLayerScope& operator=(const CMidiLayerScope&) = delete;

private:
    CMidiLayer* mPrevious;
};

} // namespace ZV::Platform
