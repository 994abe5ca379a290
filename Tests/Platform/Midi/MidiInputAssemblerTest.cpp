#include "ZVFramework/Platform/Midi/MidiInputAssembler.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

namespace
{

using namespace ZV::Platform;
using Bytes = std::vector<std::uint8_t>;

Bytes SysEx(std::size_t length)
{
    Bytes message(length, 0x11);
    message.front() = 0xF0;
    message.back() = 0xF7;
    return message;
}

// An assembler with caller buffers of a chosen size; events are read back with their bytes.
class MidiInputAssemblerTest : public ::testing::Test
{
protected:
    struct SSeen
    {
        std::uint32_t mMessage;
        Bytes mBytes;
        std::uint32_t mPacked;
        std::uint32_t mTimeStamp;
    };

    // The events of input that waited for these buffers.
    std::vector<SSeen> AddBuffers(std::size_t count, std::uint32_t size = 256, std::uint32_t timeStamp = 7)
    {
        std::vector<CMidiInputAssembler::SEvent> events;
        for (std::size_t i = 0; i < count; ++i)
        {
            auto& storage = mStorage.emplace_back(size);
            auto& header = mHeaders.emplace_back();
            header.mData = storage.data();
            header.mBufferLength = size;
            header.mFlags = kMidiHeaderPrepared;
            mAssembler.AddBuffer(header, timeStamp, events);
        }
        return Read(events);
    }

    std::vector<SSeen> Feed(const Bytes& bytes, std::uint32_t timeStamp = 7)
    {
        std::vector<CMidiInputAssembler::SEvent> events;
        mAssembler.Feed(bytes, timeStamp, events);
        return Read(events);
    }

    static std::vector<SSeen> Read(const std::vector<CMidiInputAssembler::SEvent>& events)
    {
        std::vector<SSeen> seen;
        for (const auto& event : events)
        {
            SSeen one{event.mMessage, {}, 0, event.mTimeStamp};
            if (event.mMessage == kMidiInLongData || event.mMessage == kMidiInLongError)
            {
                const auto* header = reinterpret_cast<const SMidiHeader*>(event.mParam1);
                EXPECT_EQ(header->mFlags & (kMidiHeaderDone | kMidiHeaderInQueue), kMidiHeaderDone);
                one.mBytes.assign(header->mData, header->mData + header->mBytesRecorded);
            }
            else
                one.mPacked = static_cast<std::uint32_t>(event.mParam1);
            seen.push_back(one);
        }
        return seen;
    }

    CMidiInputAssembler mAssembler;
    std::deque<Bytes> mStorage;
    std::deque<SMidiHeader> mHeaders;
};

TEST_F(MidiInputAssemblerTest, AReplyArrivesWholeInOneBuffer)
{
    AddBuffers(3);
    const Bytes reply = {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x0D, 0x01, 0x00, 0x04, 0x0C,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00, 0xF7};
    const auto seen = Feed(reply, 42);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mMessage, kMidiInLongData);
    EXPECT_EQ(seen[0].mBytes, reply);
    EXPECT_EQ(seen[0].mTimeStamp, 42u);
}

TEST_F(MidiInputAssemblerTest, ALongMessageFillsBuffersUpToItsEnd)
{
    const struct
    {
        std::size_t mLength;
        std::vector<std::size_t> mPieces;
    } cases[] = {{300, {256, 44}}, {256, {256}}, {257, {256, 1}}, {600, {256, 256, 88}}};
    for (const auto& c : cases)
    {
        AddBuffers(3);
        const Bytes message = SysEx(c.mLength);
        const auto seen = Feed(message);
        ASSERT_EQ(seen.size(), c.mPieces.size()) << c.mLength;
        Bytes joined;
        for (std::size_t i = 0; i < seen.size(); ++i)
        {
            EXPECT_EQ(seen[i].mMessage, kMidiInLongData);
            EXPECT_EQ(seen[i].mBytes.size(), c.mPieces[i]);
            joined.insert(joined.end(), seen[i].mBytes.begin(), seen[i].mBytes.end());
        }
        EXPECT_EQ(joined, message);
        mAssembler.TakeAllBuffers();
    }
}

TEST_F(MidiInputAssemblerTest, PiecesOfOneMessageGatherInTheSameBuffer)
{
    AddBuffers(2);
    EXPECT_TRUE(Feed({0xF0, 0x7D, 0x7F}).empty());
    const auto seen = Feed({0x55, 0xF7});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mBytes, (Bytes{0xF0, 0x7D, 0x7F, 0x55, 0xF7}));
}

TEST_F(MidiInputAssemblerTest, ShortMessagesArePackedWithTheirLength)
{
    const auto seen = Feed({0x90, 0x3C, 0x64, 0xC5, 0x07, 0xF8, 0xF2, 0x01, 0x02, 0xF6}, 9);
    ASSERT_EQ(seen.size(), 5u);
    const std::uint32_t expected[] = {0x643C90, 0x07C5, 0xF8, 0x0201F2, 0xF6};
    for (std::size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_EQ(seen[i].mMessage, kMidiInData);
        EXPECT_EQ(seen[i].mPacked, expected[i]);
        EXPECT_EQ(seen[i].mTimeStamp, 9u);
    }
}

TEST_F(MidiInputAssemblerTest, RunningStatusRepeatsTheLastChannelStatus)
{
    const auto seen = Feed({0x90, 0x3C, 0x64, 0x3E, 0x00});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].mPacked, 0x003E90u);
}

TEST_F(MidiInputAssemblerTest, RealTimeBytesPassThroughASystemExclusiveMessage)
{
    AddBuffers(1);
    const auto seen = Feed({0xF0, 0x01, 0xF8, 0x02, 0xF7});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].mMessage, kMidiInData);
    EXPECT_EQ(seen[0].mPacked, 0xF8u);
    EXPECT_EQ(seen[1].mBytes, (Bytes{0xF0, 0x01, 0x02, 0xF7}));
}

TEST_F(MidiInputAssemblerTest, AStatusByteCutsAMessageShortAsALongError)
{
    AddBuffers(2);
    const auto seen = Feed({0xF0, 0x7D, 0x7F, 0x55, 0xF0, 0x01, 0xF7});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].mMessage, kMidiInLongError);
    EXPECT_EQ(seen[0].mBytes, (Bytes{0xF0, 0x7D, 0x7F, 0x55}));
    EXPECT_EQ(seen[1].mMessage, kMidiInLongData);
    EXPECT_EQ(seen[1].mBytes, (Bytes{0xF0, 0x01, 0xF7}));
}

TEST_F(MidiInputAssemblerTest, InputWithoutABufferWaitsForOneInOrder)
{
    EXPECT_TRUE(Feed({0xF0, 0x01, 0x02}).empty());
    EXPECT_TRUE(Feed({0x03, 0xF7, 0x90, 0x3C, 0x64}).empty());
    const auto seen = AddBuffers(1, 256, 11);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].mBytes, (Bytes{0xF0, 0x01, 0x02, 0x03, 0xF7}));
    EXPECT_EQ(seen[0].mTimeStamp, 11u);
    EXPECT_EQ(seen[1].mPacked, 0x643C90u);
}

TEST_F(MidiInputAssemblerTest, ABurstOfMessagesTakesEachBufferAsItComesBack)
{
    AddBuffers(3);
    Bytes burst;
    for (std::uint8_t i = 0; i < 8; ++i)
        burst.insert(burst.end(), {0xF0, i, 0xF7});
    burst.insert(burst.end(), {0xF0, 0x63, 0xF7});
    std::vector<std::uint8_t> received;
    for (auto seen = Feed(burst); !seen.empty(); seen = AddBuffers(1))
        for (const SSeen& one : seen)
            received.push_back(one.mBytes.at(1));
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 0x63}));
}

TEST_F(MidiInputAssemblerTest, ACallerThatAddsNoBufferHasItsInputDroppedPastTheBacklog)
{
    EXPECT_TRUE(Feed(SysEx(CMidiInputAssembler::kMaximumBacklog)).empty());
    const auto seen = Feed({0xF0, 0x01, 0xF7, 0x90, 0x3C, 0x64});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mPacked, 0x643C90u);
    EXPECT_TRUE(AddBuffers(1).empty());
    const auto next = Feed({0xF0, 0x05, 0xF7});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].mBytes, (Bytes{0xF0, 0x05, 0xF7}));
}

TEST_F(MidiInputAssemblerTest, StrayBytesAreReportedAsErrors)
{
    const auto seen = Feed({0x3C, 0xF7, 0x90, 0x3C, 0xC0, 0x05});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].mMessage, kMidiInError);
    EXPECT_EQ(seen[0].mPacked, 0x3Cu);
    EXPECT_EQ(seen[1].mMessage, kMidiInError);
    EXPECT_EQ(seen[1].mPacked, 0xF7u);
    EXPECT_EQ(seen[2].mMessage, kMidiInError);
    EXPECT_EQ(seen[2].mPacked, 0x3C90u);
    EXPECT_EQ(seen[3].mMessage, kMidiInData);
    EXPECT_EQ(seen[3].mPacked, 0x05C0u);
}

TEST_F(MidiInputAssemblerTest, TakingTheFilledBufferEndsTheMessage)
{
    AddBuffers(2);
    Feed({0xF0, 0x01, 0x02});
    SMidiHeader* filled = mAssembler.TakeFilledBuffer();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->mBytesRecorded, 3u);
    EXPECT_EQ(mAssembler.TakeFilledBuffer(), nullptr);
    const auto tail = Feed({0x03, 0xF7});
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[0].mMessage, kMidiInError);
    EXPECT_EQ(tail[1].mMessage, kMidiInError);
}

TEST_F(MidiInputAssemblerTest, RemovedBuffersAreNoLongerFilled)
{
    AddBuffers(2);
    EXPECT_TRUE(mAssembler.RemoveBuffer(mHeaders[0]));
    EXPECT_FALSE(mAssembler.RemoveBuffer(mHeaders[0]));
    EXPECT_EQ(mHeaders[0].mFlags & kMidiHeaderInQueue, 0u);
    const auto seen = Feed({0xF0, 0xF7});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mBytes.size(), 2u);
    EXPECT_EQ(mHeaders[1].mBytesRecorded, 2u);
    EXPECT_EQ(mHeaders[0].mBytesRecorded, 0u);
}

} // namespace
