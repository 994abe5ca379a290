#pragma once
// Turns the byte stream of one MIDI input into the layer's input messages: short messages packed into
// 32 bits, system-exclusive data written into the caller's queued buffers, each buffer handed back when
// it is full or holds the end byte F7. A system-exclusive message cut short by another status byte
// hands its buffer back as a long error; bytes that find no buffer are dropped to the end of their
// message, so that no truncated tail is ever handed back as if it were whole. Real-time bytes pass
// through at any point. Not thread-safe: the layer calls it under its lock.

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

    // Queues a caller's buffer at the back: in queue, not done, nothing recorded.
    void AddBuffer(SMidiHeader& header);
    // Takes a buffer out of the queue; true when it was queued.
    bool RemoveBuffer(SMidiHeader& header);
    // Hands back every queued buffer, marked done, and forgets any message in progress.
    std::vector<SMidiHeader*> TakeAllBuffers();
    // Hands back the buffer being filled, when it holds bytes, and forgets any message in progress.
    SMidiHeader* TakeFilledBuffer();
    // Forgets any message in progress.
    void Clear();

    void Feed(std::span<const std::uint8_t> bytes, std::uint32_t timeStamp, std::vector<SEvent>& events);

private:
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
};

} // namespace ZV::Platform
