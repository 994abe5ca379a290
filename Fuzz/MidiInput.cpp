// A MIDI input's byte stream as a device may send it: assembled into short messages and system-exclusive
// buffers as the capture port keeps them circulating (each buffer added back once handed over), the
// buffers joined into messages, and each message offered to the program-reply recogniser. The first
// byte chooses the buffer size and count and how the stream is cut into the pieces the layer receives.

#include "Engine/KestraneCommon/KeyboardProtocol.h"
#include "ZVFramework/Platform/Midi/MidiBytes.h"
#include "ZVFramework/Platform/Midi/MidiInputAssembler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

using namespace ZV;
using namespace ZV::Platform;

namespace
{

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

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
    Listener(std::size_t bufferSize, std::size_t bufferCount) : mStorage(bufferCount)
    {
        for (std::vector<std::uint8_t>& storage : mStorage)
            storage.resize(bufferSize);
        mHeaders.resize(bufferCount);
        for (std::size_t i = 0; i < bufferCount; ++i)
        {
            mHeaders[i].mData = mStorage[i].data();
            mHeaders[i].mBufferLength = static_cast<std::uint32_t>(bufferSize);
            mAssembler.AddBuffer(mHeaders[i]);
        }
    }

    void Feed(std::span<const std::uint8_t> piece)
    {
        std::vector<CMidiInputAssembler::SEvent> events;
        mAssembler.Feed(piece, 0, events);
        for (const CMidiInputAssembler::SEvent& event : events)
            Take(event);
    }

    void Finish()
    {
        for (SMidiHeader* header : mAssembler.TakeAllBuffers())
            Require(header->mFlags & kMidiHeaderDone);
    }

private:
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
        mAssembler.AddBuffer(*header);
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
    std::vector<std::uint8_t> mMessage;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    Recognise(stream);

    // Bits 0-1: one to three buffers (the capture port keeps three); bits 2-4: pieces of 1 to 8 bytes,
    // or the whole stream at once; bits 5-7: buffers of 256 bytes (the capture port's) or smaller.
    const std::size_t bufferCount = 1 + (data[0] & 3) % 3;
    const std::size_t pieceSize = (data[0] >> 2 & 7) == 0 ? stream.size() : (data[0] >> 2 & 7);
    const std::size_t bufferSize = std::array<std::size_t, 8>{256, 256, 256, 256, 1, 2, 21, 64}[data[0] >> 5];
    Listener listener(bufferSize, bufferCount);
    for (std::size_t at = 0; at < stream.size(); at += pieceSize)
        listener.Feed(stream.subspan(at, std::min(pieceSize, stream.size() - at)));
    listener.Finish();
    return 0;
}
