#include "MidiPortTestSupport.h"

#include "ZVFramework/Platform/Midi/SimulatedKeyboard.h"

#include <numeric>

namespace ZV::Test
{
namespace
{

// A capture port opened on the simulated keyboard's input, with a client listening.
class MidiCaptureTest : public MidiPortFixture
{
protected:
    void SetUp() override
    {
        mClient = Listen();
        ASSERT_EQ(mComm->OpenCapturePort(String(u"Veltra"), mPort), S_OK);
    }
    void TearDown() override
    {
        mPort = nullptr;
        mClient = nullptr;
        MidiPortFixture::TearDown();
    }

    // Plays the chunks into the input (the layer's three buffers hold at most 768 bytes of one
    // burst), then a mark; returns what was captured before the mark.
    std::vector<Bytes> Capture(const std::vector<Bytes>& chunks)
    {
        const Bytes mark = {0xCF, 0x7F};
        const std::size_t before = mClient->Get().size();
        for (const Bytes& chunk : chunks)
            mKeyboard.GetInput().Send(chunk);
        mKeyboard.GetInput().Send(mark);
        for (std::size_t count = before + 1;; ++count)
        {
            if (!mClient->WaitFor(count))
                return {};
            const std::vector<Bytes> all = mClient->GetBytes();
            if (all.back() == mark)
                return std::vector<Bytes>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end() - 1);
        }
    }

    Platform::CSimulatedKeyboard mKeyboard{mBackend};
    RCPtr<LRecordingClient> mClient;
    RCPtr<LRefCountedObject> mPort;
};

TEST_F(MidiCaptureTest, SystemExclusiveMessagesArriveWholeWhateverTheirBuffers)
{
    for (const std::size_t length : {21u, 255u, 256u, 257u, 300u, 512u, 768u})
        EXPECT_EQ(Capture({SysEx(length)}), std::vector<Bytes>{SysEx(length)}) << length;
}

TEST_F(MidiCaptureTest, AMessageSentInPiecesIsAssembled)
{
    const Bytes message = SysEx(300);
    EXPECT_EQ(
        Capture({Bytes(message.begin(), message.begin() + 100), Bytes(message.begin() + 100, message.end())}),
        std::vector<Bytes>{message});
}

TEST_F(MidiCaptureTest, ShortMessagesCarryTheBytesTheirStatusImpliesAndTheirTimeStamp)
{
    mNow += 250;
    const struct
    {
        Bytes sent;
        Bytes captured;
    } cases[] = {
        {{0x90, 0x3C, 0x64}, {0x90, 0x3C, 0x64}},
        {{0xE0, 0x00, 0x40}, {0xE0, 0x00, 0x40}},
        {{0xC5, 0x07}, {0xC5, 0x07}},
        {{0xD0, 0x10}, {0xD0, 0x10}},
        {{0xF2, 0x01, 0x02}, {0xF2, 0x01, 0x02}},
        {{0xF3, 0x05}, {0xF3, 0x05}},
        {{0xFE}, {0xFE}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Capture({c.sent}), std::vector<Bytes>{c.captured});
    const std::vector<SCaptured> captured = mClient->Get();
    EXPECT_EQ(captured.front().mTimeStamp, 250u);
}

TEST_F(MidiCaptureTest, TheKeyboardsReplyArrivesAsOneMessage)
{
    const Bytes reply = {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x0D, 0x01, 0x00, 0x04, 0x0C,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00, 0xF7};
    EXPECT_EQ(Capture({reply}), std::vector<Bytes>{reply});
    EXPECT_EQ(mClient->Get().front().mTimeStamp, 0u);
}

TEST_F(MidiCaptureTest, AMessageCutShortIsDroppedAndTheNextOneArrivesAlone)
{
    const Bytes whole = SysEx(21);
    const Bytes head = SysEx(300);
    const struct
    {
        std::vector<Bytes> sent;
        std::vector<Bytes> captured;
    } cases[] = {
        // Cut by a note within its first buffer.
        {{{0xF0, 0x7D, 0x01}, {0x90, 0x3C, 0x64}, whole}, {{0x90, 0x3C, 0x64}, whole}},
        // Cut by the next message after a full first buffer: the head must not prefix it.
        {{Bytes(head.begin(), head.begin() + 280), whole}, {whole}},
        // Real-time bytes pass through the middle of a message.
        {{Bytes(whole.begin(), whole.begin() + 5), {0xF8}, Bytes(whole.begin() + 5, whole.end())},
         {{0xF8}, whole}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Capture(c.sent), c.captured);
}

// The assembly on its own, fed buffer by buffer as the layer returns them.
using Buffers = std::vector<std::pair<Bytes, bool>>;

class MidiAssemblyTest : public MidiPortFixture
{
protected:
    // Feeds the buffers (bytes, complete) to a capture port, then a mark; returns what was captured
    // before the mark.
    std::vector<Bytes> Assemble(const Buffers& buffers)
    {
        const std::size_t before = mClient->Get().size();
        for (const auto& [bytes, complete] : buffers)
            mPort->OnLongData(bytes.data(), static_cast<std::int32_t>(bytes.size()), complete);
        mPort->OnShortData(0x7FCF, 0);
        for (std::size_t count = before + 1;; ++count)
        {
            if (!mClient->WaitFor(count))
                return {};
            const std::vector<Bytes> all = mClient->GetBytes();
            if (all.back() == Bytes{0xCF, 0x7F})
                return std::vector<Bytes>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end() - 1);
        }
    }

    void TearDown() override
    {
        mPort = nullptr;
        mClient = nullptr;
        MidiPortFixture::TearDown();
    }

    RCPtr<LRecordingClient> mClient = Listen();
    RCPtr<LMidiCapturePort> mPort = LMidiCapturePort::Create(String(u"Veltra"), mComm);
};

// count full buffers of a message that began with F0 and has not ended.
Buffers Unended(std::size_t count)
{
    Bytes full(LMidiCapturePort::kBufferSize, 0x11);
    Buffers buffers(count, {full, false});
    buffers.front().first.front() = 0xF0;
    return buffers;
}

TEST_F(MidiAssemblyTest, BuffersAreJoinedUpToTheEndByte)
{
    const Bytes message = SysEx(300);
    const Bytes first(message.begin(), message.begin() + 256);
    const Bytes rest(message.begin() + 256, message.end());
    const struct
    {
        Buffers buffers;
        std::vector<Bytes> captured;
    } cases[] = {
        {{{first, false}, {rest, true}}, {message}},
        {{{SysEx(256), true}}, {SysEx(256)}},
        {{{Bytes{0x7D, 0x7F, 0xF7}, true}}, {}},
        {{{Bytes{}, true}}, {}},
        {{{first, false}, {SysEx(21), true}}, {SysEx(21)}},
        {{{first, false}, {Bytes(rest.begin(), rest.end() - 1), true}},
         {Bytes(message.begin(), message.end() - 1)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Assemble(c.buffers), c.captured);
}

TEST_F(MidiAssemblyTest, AMessageWithoutEndIsDroppedOnceItPassesTheLimit)
{
    constexpr std::size_t kFullBuffers =
        LMidiCapturePort::kMaximumPendingBytes / LMidiCapturePort::kBufferSize;
    // At the limit the message is still whole.
    Buffers atLimit = Unended(kFullBuffers);
    atLimit.push_back({{0xF7}, true});
    const std::vector<Bytes> captured = Assemble(atLimit);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured.front().size(), LMidiCapturePort::kMaximumPendingBytes + 1);

    // One buffer more drops it, and the rest of it up to its end byte.
    Buffers beyond = Unended(kFullBuffers + 1);
    beyond.push_back({Bytes(LMidiCapturePort::kBufferSize, 0x11), false});
    beyond.push_back({{0x11, 0xF7}, true});
    beyond.push_back({SysEx(21), true});
    EXPECT_EQ(Assemble(beyond), std::vector<Bytes>{SysEx(21)});

    // A message that never ends gives way to the next one.
    Buffers endless = Unended(kFullBuffers + 3);
    endless.push_back({SysEx(30), true});
    EXPECT_EQ(Assemble(endless), std::vector<Bytes>{SysEx(30)});
}

} // namespace
} // namespace ZV::Test
