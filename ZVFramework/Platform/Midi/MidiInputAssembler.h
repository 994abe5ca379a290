#pragma once
// Turns the byte stream of one MIDI input into the layer's input messages: short messages packed into
// 32 bits, system-exclusive data written into the caller's queued buffers, each buffer handed back when
// it is full or holds the end byte F7. A system-exclusive message cut short by another status byte
// hands its buffer back as a long error. Input that needs a buffer while none is queued waits, with
// everything behind it, until the caller adds one, so that a burst of messages is not lost while the
// caller is still taking the bytes of earlier buffers. Past kMaximumBacklog waiting bytes the caller
// is taken to have stopped adding buffers: the waiting input goes on, and a message that finds no
// buffer is dropped to its end, so that no truncated tail is ever handed back as if it were whole.
// Real-time bytes pass through at any point, unless input waits. Not thread-safe: the layer calls it
// under its lock.

#include "ZVFramework/Platform/Midi/MidiTypes.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace ZV::Platform
{

class CMidiInputAssembler
{
public:
    // One input message: for long data and long errors `mParam1` is the header's address.
    struct SEvent
    {
        std::uint32_t mMessage = 0;
        std::uintptr_t mParam1 = 0;
        std::uint32_t mTimeStamp = 0;
    };

    static constexpr std::size_t kMaximumBacklog = 64 * 1024;

    // Queues a caller's buffer at the back: in queue, not done, nothing recorded. Input that waited
    // for a buffer goes on at once, its events stamped with timeStamp.
    void AddBuffer(SMidiHeader& header, std::uint32_t timeStamp, std::vector<SEvent>& events);
    // Takes a buffer out of the queue; true when it was queued.
    bool RemoveBuffer(SMidiHeader& header);
    // Hands back every queued buffer, marked done, and forgets any message in progress and the input
    // that waited.
    std::vector<SMidiHeader*> TakeAllBuffers();
    // Hands back the buffer being filled, when it holds bytes, and forgets any message in progress and
    // the input that waited.
    SMidiHeader* TakeFilledBuffer();
    // Forgets any message in progress and the input that waited.
    void Clear();

    void Feed(std::span<const std::uint8_t> bytes, std::uint32_t timeStamp, std::vector<SEvent>& events);

private:
    // Feeds the waiting input as far as the buffers allow.
    void Resume(std::uint32_t timeStamp, std::vector<SEvent>& events);
    // Feeds bytes up to the first one that must wait for a buffer; the number of bytes taken.
    std::size_t FeedUntilBlocked(std::span<const std::uint8_t> bytes, bool mayWait, std::uint32_t timeStamp,
                                 std::vector<SEvent>& events);
    bool NeedsBuffer(std::uint8_t byte) const;
    void ForgetMessage();
    void FeedStatus(std::uint8_t status, std::uint32_t timeStamp, std::vector<SEvent>& events);
    void FeedData(std::uint8_t data, std::uint32_t timeStamp, std::vector<SEvent>& events);
    void FeedSysEx(std::uint8_t byte, std::uint32_t timeStamp, std::vector<SEvent>& events);
    void EndSysEx(std::uint32_t message, std::uint32_t timeStamp, std::vector<SEvent>& events);
    void ReturnFront(std::uint32_t message, std::uint32_t timeStamp, std::vector<SEvent>& events);
    void EmitShort(std::uint32_t timeStamp, std::vector<SEvent>& events);

    std::deque<SMidiHeader*> mBuffers;
    bool mInSysEx = false;
    bool mDroppingSysEx = false;
    std::uint8_t mMessage[3] = {};
    std::size_t mHave = 0;
    std::size_t mLength = 0;
    std::uint8_t mRunningStatus = 0;
    // Input that waits for a buffer, oldest first.
    std::vector<std::uint8_t> mBacklog;
};

} // namespace ZV::Platform
