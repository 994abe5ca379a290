#include "ZVFramework/Platform/Midi/AlsaMidiBackend.h"
#include "ZVFramework/Platform/Midi/AlsaLibrary.h"
#include "ZVFramework/Platform/Midi/AlsaMidiCoding.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

namespace
{

using namespace ZV::Platform;
using Bytes = std::vector<std::uint8_t>;

TEST(AlsaMidiPorts, OnlyOtherClientsSubscribableExportedPortsAreListed)
{
    constexpr unsigned int kReadable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    constexpr unsigned int kWritable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    constexpr int kOwn = 128;
    const struct
    {
        int mClient;
        unsigned int mCapability;
        bool mInput;
        bool mOutput;
    } cases[] = {
        {20, kReadable | kWritable, true, true},
        {20, kReadable, true, false},
        {20, kWritable, false, true},
        {20, SND_SEQ_PORT_CAP_READ, false, false},
        {20, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_READ, false, false},
        {20, kReadable | kWritable | SND_SEQ_PORT_CAP_NO_EXPORT, false, false},
        {SND_SEQ_CLIENT_SYSTEM, kReadable | kWritable, false, false},
        {kOwn, kReadable | kWritable, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsListedAlsaPort(c.mClient, c.mCapability, kOwn, MidiDirection::Input), c.mInput)
            << c.mClient << " " << c.mCapability;
        EXPECT_EQ(IsListedAlsaPort(c.mClient, c.mCapability, kOwn, MidiDirection::Output), c.mOutput)
            << c.mClient << " " << c.mCapability;
    }
}

TEST(AlsaMidiPorts, NamesBecomeUtf16UpToTheFirstIllFormedSequence)
{
    const struct
    {
        std::string mUtf8;
        std::u16string mExpected;
    } cases[] = {
        {"Veltra MIDI 1", u"Veltra MIDI 1"},
        {"Clav\xC3\xA9", u"Clav\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8E\xB9 Keys", u"\U0001F3B9 Keys"},
        {"ab\xC3", u"ab"},
        {"ab\xED\xA0\x80"
         "cd",
         u"ab"},
        {"\xC0\xAF", u""},
        {"a\xF4\x90\x80\x80", u"a"},
        {"a\x80z", u"a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlsaNameToUtf16(c.mUtf8), c.mExpected);
}

TEST(AlsaMidiPorts, KeysKeepClientAndPort)
{
    constexpr MidiDeviceKey key = AlsaPortKey(130, 2);
    EXPECT_EQ(AlsaKeyClient(key), 130);
    EXPECT_EQ(AlsaKeyPort(key), 2);
    EXPECT_NE(AlsaPortKey(1, 0), AlsaPortKey(0, 1));
}

class AlsaEventCoderTest : public ::testing::Test
{
protected:
    std::vector<snd_seq_event_t> Encode(const Bytes& bytes)
    {
        std::vector<snd_seq_event_t> events;
        mEncoder.Encode(bytes,
                        [&](snd_seq_event_t& event)
                        {
                            events.push_back(event);
                            if (event.type == SND_SEQ_EVENT_SYSEX)
                            {
                                // The chunk lives in the coder only during the call.
                                const auto* data = static_cast<const std::uint8_t*>(event.data.ext.ptr);
                                mChunks.emplace_back(data, data + event.data.ext.len);
                                events.back().data.ext.ptr = mChunks.back().data();
                            }
                            return true;
                        });
        return events;
    }

    CAlsaEventCoder mEncoder;
    CAlsaEventCoder mDecoder;
    std::deque<Bytes> mChunks;
};

TEST_F(AlsaEventCoderTest, ShortMessagesBecomeEventsAndBack)
{
    const std::vector<Bytes> messages = {
        {0x90, 0x3C, 0x64}, {0xC5, 0x07}, {0xF8}, {0xB1, 0x07, 0x7F}, {0xE0, 0x00, 0x40}};
    Bytes all;
    for (const Bytes& message : messages)
        all.insert(all.end(), message.begin(), message.end());
    const auto events = Encode(all);
    ASSERT_EQ(events.size(), messages.size());
    EXPECT_EQ(events[0].type, SND_SEQ_EVENT_NOTEON);
    EXPECT_EQ(events[0].data.note.note, 0x3C);
    EXPECT_EQ(events[0].data.note.velocity, 0x64);
    EXPECT_EQ(events[1].type, SND_SEQ_EVENT_PGMCHANGE);
    EXPECT_EQ(events[1].data.control.channel, 5);
    EXPECT_EQ(events[2].type, SND_SEQ_EVENT_CLOCK);
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(mDecoder.Decode(events[i]), messages[i]) << i;
}

TEST_F(AlsaEventCoderTest, SystemExclusiveGoesOutInChunksAndComesBackRaw)
{
    Bytes message(600, 0x33);
    message.front() = 0xF0;
    message.back() = 0xF7;
    const auto events = Encode(message);
    ASSERT_EQ(events.size(), 3u);
    Bytes joined;
    const std::size_t sizes[] = {256, 256, 88};
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].type, SND_SEQ_EVENT_SYSEX);
        const Bytes piece = mDecoder.Decode(events[i]);
        EXPECT_EQ(piece.size(), sizes[i]);
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(joined, message);
}

TEST_F(AlsaEventCoderTest, AMessageCountsAsSentOnlyWhenEveryEventWasAccepted)
{
    Bytes message(600, 0x33);
    message.front() = 0xF0;
    message.back() = 0xF7;
    std::size_t offered = 0;
    const auto refuseSecond = [&offered](snd_seq_event_t&) { return ++offered != 2; };
    EXPECT_FALSE(mEncoder.Encode(message, refuseSecond));
    EXPECT_EQ(offered, 2u);

    const auto acceptAll = [](snd_seq_event_t&) { return true; };
    EXPECT_TRUE(mEncoder.Encode(message, acceptAll));
    EXPECT_TRUE(mEncoder.Encode(Bytes{0x90, 0x3C, 0x64}, acceptAll));
    // Bytes that end inside a message never went out whole.
    EXPECT_FALSE(mEncoder.Encode(Bytes(message.begin(), message.end() - 1), acceptAll));
    EXPECT_FALSE(mEncoder.Encode(Bytes{0x90, 0x3C}, acceptAll));
}

TEST_F(AlsaEventCoderTest, EventsWithoutMidiBytesDecodeToNothing)
{
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    event.type = SND_SEQ_EVENT_PORT_START;
    EXPECT_TRUE(mDecoder.Decode(event).empty());
}

TEST(AlsaMidiBackend, WithoutASequencerNothingIsListed)
{
    CAlsaMidiBackend backend;
    if (backend.IsOpen())
        GTEST_SKIP() << "an ALSA sequencer is present";
    EXPECT_TRUE(backend.ListDevices(MidiDirection::Input).empty());
    EXPECT_TRUE(backend.ListDevices(MidiDirection::Output).empty());
    EXPECT_EQ(backend.Connect(MidiDirection::Input, AlsaPortKey(20, 0)), kMidiNoDriver);
    EXPECT_FALSE(backend.FindDevice(MidiDirection::Output, AlsaPortKey(20, 0)));
}

TEST(AlsaMidiBackend, ASequencerThatCouldNotBeOpenedIsTriedAgainAtTheNextOperation)
{
    int attempts = 0;
    CAlsaMidiBackend backend(
        [&attempts](snd_seq_t**)
        {
            ++attempts;
            return -ENOENT;
        });
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(backend.ListDevices(MidiDirection::Input).empty());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(backend.Connect(MidiDirection::Output, AlsaPortKey(20, 0)), kMidiNoDriver);
    EXPECT_EQ(attempts, 3);
    const Bytes note = {0x90, 0x3C, 0x64};
    EXPECT_FALSE(backend.Transmit(AlsaPortKey(20, 0), note));
    EXPECT_EQ(attempts, 4);
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_EQ(attempts, 5);
}

TEST(AlsaMidiBackend, ListedDevicesCanBeFoundAndOpened)
{
    CAlsaMidiBackend backend;
    if (!backend.IsOpen())
        GTEST_SKIP() << "no ALSA sequencer on this machine";
    for (const MidiDirection direction : {MidiDirection::Input, MidiDirection::Output})
        for (const SMidiDevice& device : backend.ListDevices(direction))
        {
            EXPECT_EQ(backend.FindDevice(direction, device.mKey), device.mName);
            ASSERT_EQ(backend.Connect(direction, device.mKey), kMidiNoError);
            backend.Disconnect(direction, device.mKey);
        }
}

// The library is loaded by name at first use; one that is missing, or lacks a function, gives no
// functions, which the back end takes for a machine without sound devices.
TEST(AlsaLibrary, GivesEveryFunctionOnlyWhenTheLibraryHasThemAll)
{
    const CAlsaLibrary system("libasound.so.2");
    ASSERT_NE(system.GetFunctions(), nullptr);
    EXPECT_NE(system.GetFunctions()->snd_midi_event_decode, nullptr);
    EXPECT_NE(Alsa(), nullptr);
    EXPECT_EQ(CAlsaLibrary("libzv-no-such-library.so").GetFunctions(), nullptr);
    // A library that loads but is not ALSA.
    EXPECT_EQ(CAlsaLibrary("libm.so.6").GetFunctions(), nullptr);
}

} // namespace
