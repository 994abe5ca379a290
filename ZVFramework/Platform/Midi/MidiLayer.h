#pragma once
// The MIDI layer over one back end: numbered devices with capabilities, handles opened with a callback,
// system-exclusive input into the caller's buffers, short and long output with completion, in the shape
// of the Windows multimedia MIDI functions. Any thread may call it.
//
// Threads and locks. Input and completions reach the callbacks on the layer's own dispatch thread,
// never while the layer holds its lock. The open and close messages and the buffers handed back by a
// stop, a reset or a close are delivered on the calling thread, before the call returns. Closing marks
// the handle closing at once (see IsClosing) and then waits for a callback of that handle that is
// running on the dispatch thread, unless it is called from that thread; no callback of the handle
// starts afterwards. A callback that needs a lock which a closing thread may hold must therefore give
// up once its handle is closing (MidiInLockUnlessClosing). Handles are never reused, so a late
// callback never meets a newer handle under an old number. Callbacks must not throw.
//
// The layer never calls its back end while holding its lock; the back end may hold its own lock while
// it hands input to the layer (order: back-end lock, layer lock).

#include "ZVFramework/Platform/Midi/MidiBackend.h"
#include "ZVFramework/Platform/Midi/MidiInputAssembler.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace ZV::Platform
{

class CMidiLayer final : private IMidiBackendSink
{
public:
    // Milliseconds from any origin, for the time stamps of input.
    using Clock = std::function<std::uint32_t()>;

    // Attaches to `backend`, which must outlive the layer.
    explicit CMidiLayer(IMidiBackend& backend, Clock clock = {});
    ~CMidiLayer();
    CMidiLayer(const CMidiLayer&) = delete;
    CMidiLayer& operator=(const CMidiLayer&) = delete;

    std::uint32_t InGetDeviceCount();
    MidiResult InGetCaps(std::uint32_t device, SMidiInCaps& caps);
    // Fails with kMidiNoDriver once the handle's device has gone.
    MidiResult InGetCaps(MidiInHandle handle, SMidiInCaps& caps);
    MidiResult InOpen(MidiInHandle& handle, std::uint32_t device, MidiInCallback callback,
                      std::uintptr_t instance, std::uint32_t flags);
    MidiResult InPrepareHeader(MidiInHandle handle, SMidiHeader& header);
    // Forgets the header at once; kMidiStillPlaying when it was still queued.
    MidiResult InUnprepareHeader(MidiInHandle handle, SMidiHeader& header);
    MidiResult InAddBuffer(MidiInHandle handle, SMidiHeader& header);
    MidiResult InStart(MidiInHandle handle);
    // Hands back the buffer being filled, when it holds bytes, on the calling thread.
    MidiResult InStop(MidiInHandle handle);
    // Hands back every queued buffer on the calling thread.
    MidiResult InReset(MidiInHandle handle);
    // Hands back the queued buffers, then sends the close message, on the calling thread.
    MidiResult InClose(MidiInHandle handle);
    // True from the start of a close on, and for handles that are not open.
    bool InIsClosing(MidiInHandle handle);

    std::uint32_t OutGetDeviceCount();
    MidiResult OutGetCaps(std::uint32_t device, SMidiOutCaps& caps);
    MidiResult OutGetCaps(MidiOutHandle handle, SMidiOutCaps& caps);
    MidiResult OutOpen(MidiOutHandle& handle, std::uint32_t device, MidiOutCallback callback,
                       std::uintptr_t instance, std::uint32_t flags);
    MidiResult OutShortMessage(MidiOutHandle handle, std::uint32_t message);
    MidiResult OutPrepareHeader(MidiOutHandle handle, SMidiHeader& header);
    // Copies the header's bytes at the call; done is reported on the dispatch thread after output.
    MidiResult OutLongMessage(MidiOutHandle handle, SMidiHeader& header);
    // Forgets the header at once; kMidiStillPlaying when its done had not been reported.
    MidiResult OutUnprepareHeader(MidiOutHandle handle, SMidiHeader& header);
    // Hands back the messages not yet done, then sends the close message, on the calling thread.
    MidiResult OutClose(MidiOutHandle handle);
    bool OutIsClosing(MidiOutHandle handle);

private:
    using Notify = std::function<void(std::uint32_t message, std::uintptr_t param1, std::uintptr_t param2)>;

    struct SOpenHandle
    {
        MidiDirection mDirection = MidiDirection::Input;
        MidiDeviceKey mDevice = 0;
        Notify mNotify;
        bool mStarted = false;
        bool mClosing = false;
        bool mCallbackRunning = false;
        std::uint32_t mStartTime = 0;
        CMidiInputAssembler mAssembler;
        std::deque<SMidiHeader*> mLongMessages;
    };

    // A callback to run (mMessage != 0) or bytes to transmit (mMessage == 0) for one handle.
    struct SDispatch
    {
        std::uint64_t mHandle = 0;
        std::uint32_t mMessage = 0;
        std::uintptr_t mParam1 = 0;
        std::uintptr_t mParam2 = 0;
        SMidiHeader* mHeader = nullptr;
        std::vector<std::uint8_t> mBytes;
    };

    using Lock = std::unique_lock<std::mutex>;

    void Receive(MidiDeviceKey key, std::span<const std::uint8_t> bytes) override;
    // Under the lock: queues an input handle's events for the dispatch thread.
    void QueueInput(std::uint64_t id, const std::vector<CMidiInputAssembler::SEvent>& events);

    std::uint32_t GetDeviceCount(MidiDirection direction);
    MidiResult GetDeviceName(MidiDirection direction, std::uint32_t device,
                             char16_t (&name)[kMidiNameLength]);
    MidiResult GetHandleName(MidiDirection direction, std::uint64_t id, char16_t (&name)[kMidiNameLength]);
    MidiResult Open(MidiDirection direction, std::uint32_t device, std::uint32_t flags, bool hasCallback,
                    std::uint64_t& id, const std::function<Notify(std::uint64_t)>& makeNotify);
    MidiResult Prepare(MidiDirection direction, std::uint64_t id, SMidiHeader& header);
    MidiResult Unprepare(MidiDirection direction, std::uint64_t id, SMidiHeader& header);
    MidiResult ReturnBuffers(std::uint64_t id, bool all);
    MidiResult Close(MidiDirection direction, std::uint64_t id);
    bool IsClosing(MidiDirection direction, std::uint64_t id);
    MidiResult CheckOutput(std::uint64_t id, MidiDeviceKey& key);
    MidiResult QueueTransmission(std::uint64_t id, SMidiHeader* header, std::vector<std::uint8_t> bytes);

    // Under the lock: the open handle, or nullptr when it is absent, closing or of the other direction.
    SOpenHandle* Find(std::uint64_t id, MidiDirection direction);
    void Purge(std::uint64_t id, const SMidiHeader* header);
    std::uint32_t TimeStamp(const SOpenHandle& open) const;
    void DeliverReturned(const Notify& notify, std::uint32_t message,
                         const std::vector<SMidiHeader*>& headers, std::uint32_t timeStamp);

    void Dispatch();
    void Transmit(Lock& lock, SDispatch& item);
    void RunCallback(Lock& lock, const SDispatch& item);

    IMidiBackend& mBackend;
    Clock mClock;
    // Guards everything below; never held while a callback or the back end runs.
    std::mutex mLock;
    std::condition_variable mWorkQueued;
    std::condition_variable mCallbackEnded;
    std::map<std::uint64_t, SOpenHandle> mHandles;
    std::deque<SDispatch> mQueue;
    bool mStopping = false;
    std::thread mDispatcher;
};

} // namespace ZV::Platform
