#include "ZVFramework/Platform/Midi/SimulatedKeyboard.h"

#include "MidiTestSupport.h"

#include <set>
#include <utility>

namespace
{

using namespace ZV::Platform;
using namespace ZV::Platform::Test;

// The answer for the program the keyboard starts with in slot 1.
const Bytes kProgramOneReply = {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x0D, 0x01, 0x01, 0x05, 0x0E,
                                0x01, 0x01, 0x02, 0x00, 0x00, 0x03, 0x00, 0x64, 0x01, 0xF7};

Bytes GetProgramRequest(std::uint8_t program)
{
    return {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x01, program, 0xF7};
}

class SimulatedKeyboardTest : public VirtualMidiFixture
{
protected:
    // The input records after the open message.
    static std::vector<SCallbackRecord> Received(const CHostInput& host)
    {
        auto records = host.mLog.Get();
        records.erase(records.begin());
        return records;
    }

    CSimulatedKeyboard mKeyboard{mBackend};
};

TEST_F(SimulatedKeyboardTest, AnswersAGetProgramRequestWithTheStoredProgram)
{
    CHostInput input(InputNumber(u"Veltra"));
    CHostOutput output(OutputNumber(u"Veltra"));
    ASSERT_EQ(output.SendLong(GetProgramRequest(1)), kMidiNoError);
    ASSERT_TRUE(input.mLog.WaitFor(2));
    const auto received = Received(input);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].mMessage, kMidiInLongData);
    EXPECT_EQ(received[0].mBytes, kProgramOneReply);
    EXPECT_EQ(mKeyboard.GetReceived(), std::vector<Bytes>{GetProgramRequest(1)});
}

// A Get of any slot changes what the editor shows, and a Get of another slot changes it again.
TEST_F(SimulatedKeyboardTest, StartsWithFourDistinctProgramsUnlikeTheEditorsDefaults)
{
    std::set<CSimulatedKeyboard::Program> programs;
    for (int number = 1; number <= CSimulatedKeyboard::kProgramCount; ++number)
    {
        const CSimulatedKeyboard::Program program = mKeyboard.GetProgram(number);
        EXPECT_EQ(program, CSimulatedKeyboard::kStartPrograms[static_cast<std::size_t>(number - 1)]);
        EXPECT_NE(program, CSimulatedKeyboard::kDefaultProgram) << number;
        // Channel, octave, transpose and tempo (high and low byte) are what a glance at the panels reads.
        for (const std::size_t shown : {0u, 1u, 2u})
            EXPECT_NE(program[shown], CSimulatedKeyboard::kDefaultProgram[shown])
                << number << " byte " << shown;
        EXPECT_NE(std::pair(program[9], program[10]),
                  std::pair(CSimulatedKeyboard::kDefaultProgram[9], CSimulatedKeyboard::kDefaultProgram[10]))
            << number;
        programs.insert(program);
    }
    EXPECT_EQ(programs.size(), 4u);
}

TEST_F(SimulatedKeyboardTest, StoresAProgramMessageWithoutAnswering)
{
    CHostInput input(InputNumber(u"Veltra"));
    CHostOutput output(OutputNumber(u"Veltra"));
    const CSimulatedKeyboard::Program program = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Bytes message = {0xF0, 0x7D, 0x7F, 0x55, 0x61, 0x00, 0x0D, 0x03};
    message.insert(message.end(), program.begin(), program.end());
    message.push_back(0xF7);
    ASSERT_EQ(output.SendLong(message), kMidiNoError);
    EXPECT_EQ(mKeyboard.GetProgram(3), program);
    EXPECT_EQ(mKeyboard.GetProgram(2), CSimulatedKeyboard::kStartPrograms[1]);
    EXPECT_FALSE(mKeyboard.WaitForAnswers(1, 0ms));

    ASSERT_EQ(output.SendLong(GetProgramRequest(3)), kMidiNoError);
    ASSERT_TRUE(input.mLog.WaitFor(2));
    const Bytes reply = Received(input).at(0).mBytes;
    ASSERT_EQ(reply.size(), 21u);
    EXPECT_EQ(reply[7], 0x03);
    EXPECT_EQ(Bytes(reply.begin() + 8, reply.end() - 1), Bytes(program.begin(), program.end()));
}

TEST_F(SimulatedKeyboardTest, OtherMessagesAreOnlyRecorded)
{
    CHostOutput output(OutputNumber(u"Veltra"));
    const std::vector<Bytes> messages = {GetProgramRequest(0),
                                         GetProgramRequest(5),
                                         {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7},
                                         {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0xF7}};
    for (const Bytes& message : messages)
        ASSERT_EQ(output.SendLong(message), kMidiNoError);
    ASSERT_EQ(MidiOutShortMessage(output.mHandle, 0x643C90), kMidiNoError);
    ASSERT_TRUE(mKeyboard.GetOutput().WaitForReceived(5, kWatchdog));
    EXPECT_EQ(mKeyboard.GetReceived().back(), (Bytes{0x90, 0x3C, 0x64}));
    EXPECT_FALSE(mKeyboard.WaitForAnswers(1, 0ms));
}

TEST_F(SimulatedKeyboardTest, NoAnswerWhenAnsweringIsOff)
{
    CHostOutput output(OutputNumber(u"Veltra"));
    mKeyboard.SetBehaviour({.mAnswer = false});
    // Done follows the keyboard's handling of the request, so nothing can be scheduled after it.
    ASSERT_EQ(output.SendLong(GetProgramRequest(1)), kMidiNoError);
    EXPECT_FALSE(mKeyboard.WaitForAnswers(1, 0ms));
}

TEST_F(SimulatedKeyboardTest, FaultSwitchesShapeTheAnswer)
{
    Bytes twenty(kProgramOneReply.begin(), kProgramOneReply.end() - 2);
    twenty.push_back(0xF7);
    Bytes twentyTwo(kProgramOneReply.begin(), kProgramOneReply.end() - 1);
    twentyTwo.insert(twentyTwo.end(), {0x00, 0xF7});
    Bytes long300(kProgramOneReply.begin(), kProgramOneReply.end() - 1);
    long300.resize(299, 0x00);
    long300.push_back(0xF7);
    Bytes command61 = kProgramOneReply;
    command61[4] = 0x61;
    Bytes program2 = kProgramOneReply;
    program2[7] = 0x02;

    struct SExpected
    {
        std::uint32_t mMessage;
        Bytes mBytes;
        std::uintptr_t mPacked = 0;
    };
    const struct
    {
        const char* mName;
        CSimulatedKeyboard::SBehaviour mBehaviour;
        std::vector<SExpected> mExpected;
    } cases[] = {
        {"shorter reply", {.mReplyLength = 20}, {{kMidiInLongData, twenty}}},
        {"longer reply", {.mReplyLength = 22}, {{kMidiInLongData, twentyTwo}}},
        {"reply over two buffers",
         {.mReplyLength = 300},
         {{kMidiInLongData, Bytes(long300.begin(), long300.begin() + 256)},
          {kMidiInLongData, Bytes(long300.begin() + 256, long300.end())}}},
        {"other command", {.mReplyCommand = 0x61}, {{kMidiInLongData, command61}}},
        {"other program", {.mReplyProgram = 2}, {{kMidiInLongData, program2}}},
        {"two answers",
         {.mAnswerCount = 2},
         {{kMidiInLongData, kProgramOneReply}, {kMidiInLongData, kProgramOneReply}}},
        {"short message first",
         {.mPrelude = {0x90, 0x3C, 0x64}},
         {{kMidiInData, {}, 0x643C90}, {kMidiInLongData, kProgramOneReply}}},
        {"long error first",
         {.mPrelude = {0xF0, 0x7D, 0x7F, 0x55}},
         {{kMidiInLongError, {0xF0, 0x7D, 0x7F, 0x55}}, {kMidiInLongData, kProgramOneReply}}},
    };

    CHostInput input(InputNumber(u"Veltra"));
    CHostOutput output(OutputNumber(u"Veltra"));
    std::size_t answers = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mKeyboard.SetBehaviour(c.mBehaviour);
        const std::size_t before = input.mLog.Get().size();
        ASSERT_EQ(output.SendLong(GetProgramRequest(1)), kMidiNoError);
        answers += static_cast<std::size_t>(c.mBehaviour.mAnswerCount);
        ASSERT_TRUE(mKeyboard.WaitForAnswers(answers, kWatchdog));
        ASSERT_TRUE(input.mLog.WaitFor(before + c.mExpected.size()));
        const auto records = input.mLog.Get();
        ASSERT_EQ(records.size(), before + c.mExpected.size());
        for (std::size_t i = 0; i < c.mExpected.size(); ++i)
        {
            EXPECT_EQ(records[before + i].mMessage, c.mExpected[i].mMessage);
            EXPECT_EQ(records[before + i].mBytes, c.mExpected[i].mBytes);
            if (c.mExpected[i].mMessage == kMidiInData)
            {
                EXPECT_EQ(records[before + i].mParam1, c.mExpected[i].mPacked);
            }
        }
    }
}

TEST_F(SimulatedKeyboardTest, HeldAnswersGoOutWhenReleased)
{
    CHostInput input(InputNumber(u"Veltra"));
    CHostOutput output(OutputNumber(u"Veltra"));
    mKeyboard.HoldAnswers(true);
    ASSERT_EQ(output.SendLong(GetProgramRequest(1)), kMidiNoError);
    EXPECT_FALSE(mKeyboard.WaitForAnswers(1, 20ms));
    mKeyboard.HoldAnswers(false);
    ASSERT_TRUE(input.mLog.WaitFor(2));
    EXPECT_EQ(Received(input).at(0).mBytes, kProgramOneReply);
}

TEST_F(SimulatedKeyboardTest, AnswersComeAfterTheDelay)
{
    CHostInput input(InputNumber(u"Veltra"));
    CHostOutput output(OutputNumber(u"Veltra"));
    mKeyboard.SetBehaviour({.mDelay = 30ms});
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(output.SendLong(GetProgramRequest(1)), kMidiNoError);
    ASSERT_TRUE(input.mLog.WaitFor(2));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

TEST_F(SimulatedKeyboardTest, DeviceSwitchesRefuseOpensAndSends)
{
    mKeyboard.GetInput().SetOpenError(kMidiNoDriver);
    EXPECT_EQ(CHostInput(InputNumber(u"Veltra")).mOpenResult, kMidiNoDriver);
    CHostOutput output(OutputNumber(u"Veltra"));
    mKeyboard.GetOutput().SetSendError(kMidiError);
    EXPECT_EQ(output.SendLong(GetProgramRequest(1)), kMidiError);
    EXPECT_TRUE(mKeyboard.GetReceived().empty());
}

TEST_F(SimulatedKeyboardTest, AnUnpluggedKeyboardLeavesTheListsAndItsHandlesFail)
{
    CHostInput input(InputNumber(u"Veltra"));
    CHostOutput output(OutputNumber(u"Veltra"));
    mKeyboard.Unplug();
    EXPECT_EQ(MidiInGetDeviceCount(), 0u);
    EXPECT_EQ(MidiOutGetDeviceCount(), 0u);
    SMidiInCaps caps;
    EXPECT_EQ(MidiInGetCaps(input.mHandle, caps), kMidiNoDriver);
    EXPECT_EQ(MidiOutShortMessage(output.mHandle, 0xF8), kMidiNoDriver);
}

TEST_F(SimulatedKeyboardTest, NamesAreListedAsGiven)
{
    const CSimulatedKeyboard twin(mBackend);
    const CSimulatedKeyboard shouting(mBackend, u"VELTRA", u"VELTRA");
    const CSimulatedKeyboard longer(mBackend, u"XVeltra", u"Veltra Out");
    const std::u16string inputs[] = {u"Veltra", u"Veltra", u"VELTRA", u"XVeltra"};
    const std::u16string outputs[] = {u"Veltra", u"Veltra", u"VELTRA", u"Veltra Out"};
    ASSERT_EQ(MidiInGetDeviceCount(), 4u);
    ASSERT_EQ(MidiOutGetDeviceCount(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i)
    {
        SMidiInCaps in;
        SMidiOutCaps out;
        ASSERT_EQ(MidiInGetCaps(i, in), kMidiNoError);
        ASSERT_EQ(MidiOutGetCaps(i, out), kMidiNoError);
        EXPECT_EQ(in.GetName(), inputs[i]);
        EXPECT_EQ(out.GetName(), outputs[i]);
    }
}

} // namespace
