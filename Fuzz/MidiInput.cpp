// A MIDI input's byte stream as a device may send it: assembled into short messages and system-exclusive
// buffers as the capture port keeps them circulating (each buffer added back once handed over), the
// buffers joined into messages, and each message offered to the program-reply recogniser. The first two
// bytes choose the buffer size and count, how the stream is cut into the pieces the layer receives, and
// whether the listener adds buffers back at once or only after each piece.

#include "Engine/KestraneCommon/KeyboardProtocol.h"
#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Platform/Midi/MidiBytes.h"
#include "ZVFramework/Platform/Midi/MidiInputAssembler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

using namespace ZV;
using namespace ZV::Platform;

namespace
{

using ZVFuzz::Require;

void Recognise(std::span<const std::uint8_t> message)
{
    const bool reply = KeyboardProtocol::IsProgramReply(message);
    const auto blocks = KeyboardProtocol::CutProgramReply(message);
    Require(reply == blocks.has_value());
    if (!blocks)
        return;
    const std::uint8_t* end = message.data() + message.size();
    for (std::size_t i = 0; i < blocks->size(); ++i)
    {
        const std::span<const std::uint8_t> block = (*blocks)[i];
        Require(block.size() == KeyboardProtocol::kProgramBlockSizes[i]);
        Require(block.data() >= message.data() && block.data() + block.size() <= end);
    }
}

class Listener
{
public:
    // A listener gives the buffers it was handed back after each byte, or, when slow, only after each
    // piece of input.
    Listener(std::size_t bufferSize, std::size_t bufferCount, bool slow) : mStorage(bufferCount), mSlow(slow)
    {
        for (std::vector<std::uint8_t>& storage : mStorage)
            storage.resize(bufferSize);
        mHeaders.resize(bufferCount);
        for (std::size_t i = 0; i < bufferCount; ++i)
        {
            mHeaders[i].mData = mStorage[i].data();
            mHeaders[i].mBufferLength = static_cast<std::uint32_t>(bufferSize);
            Give(mHeaders[i]);
        }
    }

    void Feed(std::span<const std::uint8_t> piece)
    {
        if (mSlow)
            FeedThenGiveBack(piece);
        else
            for (std::size_t i = 0; i < piece.size(); ++i)
                FeedThenGiveBack(piece.subspan(i, 1));
    }

    void Finish()
    {
        for (SMidiHeader* header : mAssembler.TakeAllBuffers())
            Require(header->mFlags & kMidiHeaderDone);
    }

private:
    void FeedThenGiveBack(std::span<const std::uint8_t> piece)
    {
        std::vector<CMidiInputAssembler::SEvent> events;
        mAssembler.Feed(piece, 0, events);
        Deliver(events);
        // A buffer given back may take input that waited and come back again: round by round, without
        // recursion, until the waiting input is used up.
        while (!mReturned.empty())
            for (SMidiHeader* header : std::exchange(mReturned, {}))
                Give(*header);
    }

    void Give(SMidiHeader& header)
    {
        // An added buffer may take input that waited for one at once.
        std::vector<CMidiInputAssembler::SEvent> events;
        mAssembler.AddBuffer(header, 0, events);
        Deliver(events);
    }

    void Deliver(const std::vector<CMidiInputAssembler::SEvent>& events)
    {
        for (const CMidiInputAssembler::SEvent& event : events)
            Take(event);
    }

    void Take(const CMidiInputAssembler::SEvent& event)
    {
        if (event.mMessage == kMidiInData || event.mMessage == kMidiInError)
            return;
        Require(event.mMessage == kMidiInLongData || event.mMessage == kMidiInLongError);
        auto* header = reinterpret_cast<SMidiHeader*>(event.mParam1);
        Require(header >= mHeaders.data() && header < mHeaders.data() + mHeaders.size());
        Require((header->mFlags & kMidiHeaderDone) && !(header->mFlags & kMidiHeaderInQueue));
        Require(header->mBytesRecorded > 0 && header->mBytesRecorded <= header->mBufferLength);
        const std::span<const std::uint8_t> bytes(header->mData, header->mBytesRecorded);
        // Inside a buffer only the message's own F0 and F7 are status bytes.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            Require(!IsMidiStatus(bytes[i]) || (i == 0 && bytes[i] == kMidiSysExStart) ||
                    (i + 1 == bytes.size() && bytes[i] == kMidiSysExEnd));
        Join(bytes, event.mMessage == kMidiInLongData);
        mReturned.push_back(header);
    }

    void Join(std::span<const std::uint8_t> bytes, bool data)
    {
        if (bytes[0] == kMidiSysExStart)
            mMessage.clear();
        mMessage.insert(mMessage.end(), bytes.begin(), bytes.end());
        if (!data || bytes.back() == kMidiSysExEnd)
        {
            if (data && mMessage.front() == kMidiSysExStart)
                Recognise(mMessage);
            mMessage.clear();
        }
    }

    std::vector<std::vector<std::uint8_t>> mStorage;
    std::vector<SMidiHeader> mHeaders;
    CMidiInputAssembler mAssembler;
    bool mSlow;
    std::vector<SMidiHeader*> mReturned;
    std::vector<std::uint8_t> mMessage;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::span<const std::uint8_t> stream(data + 2, size - 2);
    Recognise(stream);

    // First byte, bits 0-1: one to three buffers (the capture port keeps three); bits 2-4: pieces of 1
    // to 8 bytes, or the whole stream at once; bits 5-7: buffers of 256 bytes (the capture port's) or
    // smaller. Second byte, bit 0: a slow listener.
    const std::size_t bufferCount = 1 + (data[0] & 3) % 3;
    const std::size_t pieceSize = (data[0] >> 2 & 7) == 0 ? stream.size() : (data[0] >> 2 & 7);
    const std::size_t bufferSize = std::array<std::size_t, 8>{256, 256, 256, 256, 1, 2, 21, 64}[data[0] >> 5];
    Listener listener(bufferSize, bufferCount, (data[1] & 1) != 0);
    for (std::size_t at = 0; at < stream.size(); at += pieceSize)
        listener.Feed(stream.subspan(at, std::min(pieceSize, stream.size() - at)));
    listener.Finish();
    return 0;
}
