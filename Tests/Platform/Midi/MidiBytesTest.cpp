#include "ZVFramework/Platform/Midi/MidiBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ZV::Platform;

TEST(MidiBytes, ShortMessageLengthFollowsTheStatusByte)
{
    const struct
    {
        std::uint8_t mStatus;
        std::size_t mLength;
    } cases[] = {{0x80, 3}, {0x90, 3}, {0xBF, 3}, {0xC0, 2}, {0xC5, 2}, {0xDF, 2}, {0xE0, 3},
                 {0xEF, 3}, {0xF1, 2}, {0xF2, 3}, {0xF3, 2}, {0xF4, 1}, {0xF6, 1}, {0xF8, 1},
                 {0xFF, 1}, {0xF0, 0}, {0xF7, 0}, {0x00, 0}, {0x7F, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MidiShortMessageLength(c.mStatus), c.mLength) << std::hex << int(c.mStatus);
}

TEST(MidiBytes, PackingPutsTheFirstByteLowest)
{
    const std::vector<std::uint8_t> noteOn = {0x90, 0x3C, 0x64};
    EXPECT_EQ(PackMidiShortMessage(noteOn), 0x00643C90u);
    const std::vector<std::uint8_t> five = {1, 2, 3, 4, 5};
    EXPECT_EQ(PackMidiShortMessage(five), 0x04030201u);
    EXPECT_EQ(PackMidiShortMessage({}), 0u);
}

TEST(MidiBytes, UnpackingGivesTheLengthOfTheStatusByte)
{
    std::array<std::uint8_t, 3> bytes{};
    EXPECT_EQ(UnpackMidiShortMessage(0x00643C90u, bytes), 3u);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{0x90, 0x3C, 0x64}));
    EXPECT_EQ(UnpackMidiShortMessage(0x7F07C5u, bytes), 2u);
    EXPECT_EQ(UnpackMidiShortMessage(0xF8u, bytes), 1u);
    EXPECT_EQ(UnpackMidiShortMessage(0x3Cu, bytes), 0u);
    EXPECT_EQ(UnpackMidiShortMessage(0xF0u, bytes), 0u);
}

TEST(MidiBytes, DeviceNamesAreCutTo31UnitsWithoutSplittingAPair)
{
    const std::u16string thirty(30, u'a');
    const struct
    {
        std::u16string mName;
        std::u16string mExpected;
    } cases[] = {
        {u"Veltra", u"Veltra"},
        {std::u16string(31, u'b'), std::u16string(31, u'b')},
        {std::u16string(40, u'c'), std::u16string(31, u'c')},
        {thirty + u"\U0001F3B9" + u"x", thirty},
        {thirty.substr(1) + u"\U0001F3B9" + u"x", thirty.substr(1) + u"\U0001F3B9"},
        {u"", u""},
    };
    for (const auto& c : cases)
    {
        char16_t field[kMidiNameLength];
        std::fill(std::begin(field), std::end(field), u'?');
        CopyMidiDeviceName(c.mName, field);
        EXPECT_EQ(std::u16string(field), c.mExpected);
        EXPECT_EQ(field[kMidiNameLength - 1], u'\0');
    }
}

} // namespace
