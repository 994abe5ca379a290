#include "Engine/KestraneCommon/KeyboardProtocol.h"

#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/ArrayBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace ZV::KeyboardProtocol;
using Bytes = std::vector<std::uint8_t>;

Bytes MessageBytes(const ZV::IArray<signed char>& message)
{
    const auto bytes = AsBytes(message);
    return Bytes(bytes.begin(), bytes.end());
}

ZV::Array<signed char> MessageOf(const Bytes& bytes)
{
    ZV::Array<signed char> message;
    for (std::uint8_t byte : bytes)
        message.Add(static_cast<signed char>(byte));
    return message;
}

const Bytes kDefaultReply = {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x0D, 0x01, 0x00, 0x04, 0x0C,
                             0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00, 0xF7};

struct SProgram
{
    Bytes channel{0x00};
    Bytes octave{0x04};
    Bytes transpose{0x0C};
    Bytes arpeggiator{0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00};

    ProgramBlocks Blocks() const { return {channel, octave, transpose, arpeggiator}; }
};

TEST(KeyboardProtocolTest, GetProgramRequestFramesToTheKeyboardsNineBytes)
{
    ZV::Array<signed char> request;
    BuildGetProgramRequest(3, request);
    EXPECT_EQ(MessageBytes(request), (Bytes{0x7D, 0x7F, 0x55, 0x63, 0x00, 0x01, 0x03}));
    ASSERT_EQ(FrameSysEx(request), S_OK);
    EXPECT_EQ(MessageBytes(request), (Bytes{0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x01, 0x03, 0xF7}));
}

TEST(KeyboardProtocolTest, ProgramNumberKeepsItsLowEightBits)
{
    ZV::Array<signed char> request;
    BuildGetProgramRequest(0x102, request);
    EXPECT_EQ(MessageBytes(request).back(), 0x02);
}

TEST(KeyboardProtocolTest, DefaultProgramGivesTheKeyboardsProgramMessage)
{
    ZV::Array<signed char> message;
    ASSERT_EQ(BuildProgramMessage(1, SProgram().Blocks(), message), S_OK);
    ASSERT_EQ(FrameSysEx(message), S_OK);
    EXPECT_EQ(MessageBytes(message), (Bytes{0xF0, 0x7D, 0x7F, 0x55, 0x61, 0x00, 0x0D, 0x01, 0x00, 0x04, 0x0C,
                                            0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00, 0xF7}));
}

TEST(KeyboardProtocolTest, ProgramMessageKeepsEachBlockInItsPlace)
{
    SProgram program;
    program.channel = {0x0F};
    program.octave = {0x01};
    program.transpose = {0x7F};
    program.arpeggiator = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ZV::Array<signed char> message;
    ASSERT_EQ(BuildProgramMessage(4, program.Blocks(), message), S_OK);
    EXPECT_EQ(MessageBytes(message),
              (Bytes{0x7D, 0x7F, 0x55, 0x61, 0x00, 0x0D, 0x04, 0x0F, 0x01, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(KeyboardProtocolTest, ProgramWithAWrongBlockSizeOrAHighByteIsRefused)
{
    struct SCase
    {
        const char* what;
        void (*change)(SProgram&);
    };
    const SCase cases[] = {
        {"empty channel", [](SProgram& p) { p.channel.clear(); }},
        {"two-byte octave", [](SProgram& p) { p.octave.push_back(0); }},
        {"eight-byte arpeggiator", [](SProgram& p) { p.arpeggiator.pop_back(); }},
        {"ten-byte arpeggiator", [](SProgram& p) { p.arpeggiator.push_back(0); }},
        {"channel sizes swapped with arpeggiator", [](SProgram& p) { std::swap(p.channel, p.arpeggiator); }},
        {"channel byte 80", [](SProgram& p) { p.channel = {0x80}; }},
        {"transpose byte F7", [](SProgram& p) { p.transpose = {0xF7}; }},
        {"arpeggiator byte FF", [](SProgram& p) { p.arpeggiator[8] = 0xFF; }},
    };
    for (const SCase& c : cases)
    {
        SProgram program;
        c.change(program);
        ZV::Array<signed char> message = MessageOf({0x01, 0x02});
        EXPECT_FALSE(IsValidProgram(program.Blocks())) << c.what;
        EXPECT_EQ(BuildProgramMessage(1, program.Blocks(), message), E_FAIL) << c.what;
        EXPECT_EQ(message.GetCount(), 0u) << c.what;
    }
}

TEST(KeyboardProtocolTest, IdentityRequestIsBuiltWhole)
{
    ZV::SimpleFixedArray<signed char, 8> request;
    BuildIdentityRequest(request);
    EXPECT_EQ(MessageBytes(request), (Bytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
    ASSERT_EQ(FrameSysEx(request), S_OK);
    EXPECT_EQ(request.GetCount(), 6u);
}

TEST(KeyboardProtocolTest, FramingAddsOnlyTheMissingEnds)
{
    const struct
    {
        Bytes in;
        Bytes out;
    } cases[] = {
        {{0x05}, {0xF0, 0x05, 0xF7}},       {{0xF0, 0x05, 0xF7}, {0xF0, 0x05, 0xF7}},
        {{0xF0, 0x05}, {0xF0, 0x05, 0xF7}}, {{0x05, 0xF7}, {0xF0, 0x05, 0xF7}},
        {{0xF0, 0xF7}, {0xF0, 0xF7}},       {{0x05, 0x06}, {0xF0, 0x05, 0x06, 0xF7}},
    };
    for (const auto& c : cases)
    {
        ZV::Array<signed char> message = MessageOf(c.in);
        ASSERT_EQ(FrameSysEx(message), S_OK);
        EXPECT_EQ(MessageBytes(message), c.out);
    }
}

TEST(KeyboardProtocolTest, FramingRefusesALoneFrameByteAndAnEmptyMessage)
{
    for (const Bytes& bytes : {Bytes{0xF0}, Bytes{0xF7}, Bytes{}})
    {
        ZV::Array<signed char> message = MessageOf(bytes);
        EXPECT_EQ(FrameSysEx(message), E_FAIL);
        EXPECT_EQ(MessageBytes(message), bytes);
    }
}

TEST(KeyboardProtocolTest, FramingStopsAtTheCapacityOfAFixedArray)
{
    ZV::SimpleFixedArray<signed char, 8> message;
    message.SetCount(8);
    EXPECT_EQ(FrameSysEx(message), E_FAIL);
}

TEST(KeyboardProtocolTest, ReplyIsCutByTheFixedLayout)
{
    const auto blocks = CutProgramReply(kDefaultReply);
    ASSERT_TRUE(blocks);
    EXPECT_EQ(Bytes((*blocks)[0].begin(), (*blocks)[0].end()), Bytes{0x00});
    EXPECT_EQ(Bytes((*blocks)[1].begin(), (*blocks)[1].end()), Bytes{0x04});
    EXPECT_EQ(Bytes((*blocks)[2].begin(), (*blocks)[2].end()), Bytes{0x0C});
    EXPECT_EQ(Bytes((*blocks)[3].begin(), (*blocks)[3].end()),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00}));
    EXPECT_EQ((*blocks)[3].data() + 9, kDefaultReply.data() + 20);
}

TEST(KeyboardProtocolTest, OnlyATwentyOneByteReplyWithTheReplyHeaderIsAccepted)
{
    struct SCase
    {
        const char* what;
        Bytes reply;
    };
    auto with = [](std::size_t index, std::uint8_t byte)
    {
        Bytes reply = kDefaultReply;
        reply[index] = byte;
        return reply;
    };
    Bytes shorter(kDefaultReply.begin(), kDefaultReply.end() - 2);
    shorter.push_back(0xF7);
    Bytes longer(kDefaultReply.begin(), kDefaultReply.end() - 1);
    longer.insert(longer.end(), {0x00, 0xF7});
    const SCase refused[] = {
        {"20 bytes", shorter},
        {"22 bytes", longer},
        {"empty", {}},
        {"store command", with(4, 0x61)},
        {"no F0", with(0, 0x00)},
        {"other maker", with(1, 0x7E)},
        {"other product", with(3, 0x56)},
        {"length 00 01", with(6, 0x01)},
        {"length 01 0D", with(5, 0x01)},
        {"other device", with(2, 0x00)},
    };
    for (const SCase& c : refused)
    {
        EXPECT_FALSE(IsProgramReply(c.reply)) << c.what;
        EXPECT_FALSE(CutProgramReply(c.reply)) << c.what;
    }
    EXPECT_TRUE(IsProgramReply(with(7, 0x04))) << "any program number";
}

} // namespace
