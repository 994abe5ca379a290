#include "MidiManagerTestSupport.h"

#include "ZVFramework/Midi/MidiComm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace
{

using namespace MidiManagerTest;
using namespace std::chrono_literals;
using ZV::LMidiManager;

using Program = CSimulatedKeyboard::Program;

const Program kDefaultProgram = {0x00, 0x04, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00};
// Four programs in which every value differs from the defaults and from the neighbours' values.
const std::array<Program, 4> kPrograms = {{
    {0x01, 0x05, 0x0D, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08},
    {0x02, 0x03, 0x0B, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x40, 0x01},
    {0x0F, 0x06, 0x18, 0x01, 0x03, 0x03, 0x02, 0x10, 0x03, 0x7F, 0x7F, 0x02},
    {0x09, 0x02, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0x03},
}};

Bytes GetProgramRequest(std::uint8_t program)
{
    return {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x01, program, 0xF7};
}

Bytes ProgramMessage(std::uint8_t program, const Program& data)
{
    Bytes message = {0xF0, 0x7D, 0x7F, 0x55, 0x61, 0x00, 0x0D, program};
    message.insert(message.end(), data.begin(), data.end());
    message.push_back(0xF7);
    return message;
}

// The four changes that writing the program into the engine announces, in identifier order.
std::vector<SChange> ChangesOf(const Program& program)
{
    return {{0, {program[0]}},
            {1, {program[1]}},
            {2, {program[2]}},
            {3, Bytes(program.begin() + 3, program.end())}};
}

class MidiManagerTest : public ::testing::Test
{
protected:
    CSimulatedKeyboard& AddKeyboardWithPrograms()
    {
        CSimulatedKeyboard& keyboard = mSetting.AddKeyboard();
        for (int slot = 1; slot <= 4; ++slot)
            keyboard.SetProgram(slot, kPrograms[static_cast<std::size_t>(slot - 1)]);
        return keyboard;
    }
    int Get(int program) { return mSetting.mManager->GetPresetFromMidiDevice(program); }
    int Send(int program) { return mSetting.mManager->SendPresetToMidiDevice(program); }

    CWatchdog mWatchdog{60s};
    CMidiManagerSetting mSetting;
};

TEST_F(MidiManagerTest, GetProgramOneToFourFillsTheEngineAndAnnouncesEachChange)
{
    AddKeyboardWithPrograms();
    for (std::uint8_t program = 1; program <= 4; ++program)
    {
        const Program& expected = kPrograms[program - 1u];
        ASSERT_EQ(Get(program), 0) << int(program);
        EXPECT_EQ(mSetting.TakeReceived(), std::vector<Bytes>{GetProgramRequest(program)});
        EXPECT_EQ(mSetting.EngineProgram(), BytesOf(expected));
        EXPECT_EQ(mSetting.mChanges->TakeChanges(), ChangesOf(expected));
    }
}

TEST_F(MidiManagerTest, SendProgramSendsTheDefaultsAsTheKeyboardsProgramMessage)
{
    mSetting.AddKeyboard();
    EXPECT_EQ(Send(1), 21);
    const Bytes expected = {0xF0, 0x7D, 0x7F, 0x55, 0x61, 0x00, 0x0D, 0x01, 0x00, 0x04, 0x0C,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00, 0xF7};
    EXPECT_EQ(mSetting.TakeReceived(), std::vector<Bytes>{expected});
}

TEST_F(MidiManagerTest, SendProgramCarriesTheEngineValuesIntoTheSlot)
{
    CSimulatedKeyboard& keyboard = mSetting.AddKeyboard();
    const Program& program = kPrograms[2];
    for (const SChange& change : ChangesOf(program))
        ASSERT_GE(mSetting.SetEngineValue(change.id, Block(change.value)), 0);
    EXPECT_EQ(Send(3), 21);
    EXPECT_EQ(mSetting.TakeReceived(), std::vector<Bytes>{ProgramMessage(3, program)});
    EXPECT_EQ(keyboard.GetProgram(3), program);
    EXPECT_EQ(keyboard.GetProgram(1), CSimulatedKeyboard::kStartPrograms[0]) << "the other slots keep theirs";
}

TEST_F(MidiManagerTest, SendProgramRefusesValuesThatWouldBreakTheMessageAndSendsNothing)
{
    mSetting.AddKeyboard();
    ZV::Variant list;
    const ZV::Variant items[] = {Block({0x01}), Block({0x02})};
    list.SetList(items, 2);
    ZV::Variant integer;
    const std::int32_t number = 5;
    integer.Set(ZV::Variant::kInt32, &number, sizeof number);
    ZV::Variant text;
    text.SetString("5");
    const struct
    {
        const char* what;
        std::int32_t id;
        ZV::Variant value;
        ZVRESULT result;
    } cases[] = {
        {"a list", 3, list, E_NOTIMPL},
        {"an integer", 0, integer, E_FAIL},
        {"a text", 2, text, E_FAIL},
        {"a two-byte channel", 0, Block({0x01, 0x02}), E_FAIL},
        {"an eight-byte arpeggiator", 3, Block(Bytes(8, 0x00)), E_FAIL},
        {"a twenty-byte arpeggiator", 3, Block(Bytes(20, 0x00)), E_FAIL},
        {"an octave of 80", 1, Block({0x80}), E_FAIL},
        {"an arpeggiator byte F7", 3, Block({0, 0, 0, 0, 0, 0, 0, 0, 0xF7}), E_FAIL},
    };
    const std::vector<SChange> defaults = ChangesOf(kDefaultProgram);
    for (const auto& c : cases)
    {
        ASSERT_GE(mSetting.SetEngineValue(c.id, c.value), 0) << c.what;
        EXPECT_EQ(Send(1), c.result) << c.what;
        EXPECT_TRUE(mSetting.TakeReceived().empty()) << c.what;
        ASSERT_GE(mSetting.SetEngineValue(c.id, Block(defaults[static_cast<std::size_t>(c.id)].value)), 0);
    }
    EXPECT_EQ(Send(1), 21);
}

TEST_F(MidiManagerTest, AProgramNumberOutsideZeroToOneHundredTwentySevenIsRefusedAndNothingIsSent)
{
    AddKeyboardWithPrograms();
    for (const int program : {-1, 0x80, 0x85, 0xF7, 0x100, 0x185})
    {
        EXPECT_EQ(Get(program), LMidiManager::kResultFailed) << program;
        EXPECT_EQ(Send(program), E_FAIL) << program;
        EXPECT_TRUE(mSetting.TakeReceived().empty()) << program;
    }
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(kDefaultProgram));
    EXPECT_EQ(Send(0x7F), 21);
    EXPECT_EQ(mSetting.TakeReceived(), std::vector<Bytes>{ProgramMessage(0x7F, kDefaultProgram)});
}

TEST_F(MidiManagerTest, ABurstOfSystemExclusiveMessagesBeforeTheReplyLosesNothing)
{
    CSimulatedKeyboard& keyboard = AddKeyboardWithPrograms();
    CSimulatedKeyboard::SBehaviour chatty;
    for (int i = 0; i < 8; ++i)
        chatty.mPrelude.insert(chatty.mPrelude.end(), {0xF0, 0x7E, 0x7F, 0x06, 0x02, 0xF7});
    keyboard.SetBehaviour(chatty);
    EXPECT_EQ(Get(2), 0);
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(kPrograms[1]));
}

TEST_F(MidiManagerTest, MissingLateOrMalformedRepliesGiveMinusThreeAndLeaveTheEngineAlone)
{
    CSimulatedKeyboard& keyboard = AddKeyboardWithPrograms();
    CSimulatedKeyboard::SBehaviour late;
    late.mDelay = 1300ms;
    CSimulatedKeyboard::SBehaviour silent;
    silent.mAnswer = false;
    CSimulatedKeyboard::SBehaviour shorter;
    shorter.mReplyLength = 20;
    CSimulatedKeyboard::SBehaviour storeCommand;
    storeCommand.mReplyCommand = 0x61;
    const struct
    {
        const char* what;
        CSimulatedKeyboard::SBehaviour behaviour;
    } cases[] = {{"no reply", silent},
                 {"a late reply", late},
                 {"a 20-byte reply", shorter},
                 {"a reply with command 61", storeCommand}};
    std::size_t answers = 0;
    for (const auto& c : cases)
    {
        keyboard.SetBehaviour(c.behaviour);
        EXPECT_EQ(Get(2), LMidiManager::kResultNoReply) << c.what;
        answers += c.behaviour.mAnswer ? 1 : 0;
        // The late reply reaches closed ports; it must not be taken for the next request's reply.
        ASSERT_TRUE(keyboard.WaitForAnswers(answers, 10s)) << c.what;
        EXPECT_EQ(mSetting.EngineProgram(), BytesOf(kDefaultProgram)) << c.what;
        EXPECT_TRUE(mSetting.mChanges->TakeChanges().empty()) << c.what;
    }
    keyboard.SetBehaviour({});
    EXPECT_EQ(Get(2), 0);
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(kPrograms[1]));
}

TEST_F(MidiManagerTest, WithoutTheKeyboardsPortsGetAndSendGiveMinusOne)
{
    EXPECT_EQ(Get(1), LMidiManager::kResultFailed);
    EXPECT_EQ(Send(1), -1);

    // Only an input: the output is missing.
    mSetting.mBackend.AddInput(u"Veltra");
    EXPECT_EQ(Get(1), LMidiManager::kResultFailed);
    EXPECT_EQ(Send(1), -1);
}

TEST_F(MidiManagerTest, TwoPortsThatContainTheNameButNeitherEqualsItAreAmbiguous)
{
    CSimulatedKeyboard first(mSetting.mBackend, u"Veltra A", u"Veltra A");
    CSimulatedKeyboard second(mSetting.mBackend, u"Veltra B", u"Veltra B");
    EXPECT_EQ(Get(1), LMidiManager::kResultFailed);
    EXPECT_EQ(Send(1), -1);
    EXPECT_TRUE(first.GetReceived().empty());
    EXPECT_TRUE(second.GetReceived().empty());
}

TEST_F(MidiManagerTest, AReplyForAnotherProgramNumberIsAccepted)
{
    CSimulatedKeyboard& keyboard = AddKeyboardWithPrograms();
    CSimulatedKeyboard::SBehaviour otherNumber;
    otherNumber.mReplyProgram = 3;
    keyboard.SetBehaviour(otherNumber);
    EXPECT_EQ(Get(1), 0);
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(kPrograms[0]));
}

TEST_F(MidiManagerTest, AReplyIsCutByTheFixedLayoutWhateverSizesTheEngineHolds)
{
    AddKeyboardWithPrograms();
    ASSERT_GE(mSetting.SetEngineValue(3, Block(Bytes(20, 0x11))), 0);
    EXPECT_EQ(Get(4), 0);
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(kPrograms[3]));
}

TEST_F(MidiManagerTest, AReplyTheEngineDoesNotStoreGivesMinusOne)
{
    AddKeyboardWithPrograms();
    // An engine that was never initialised refuses every write.
    ApplicationEngine() = ZV::RCPtr<LRootModuleEngine>(new LRootModuleEngine());
    EXPECT_EQ(Get(1), LMidiManager::kResultFailed);
    EXPECT_EQ(mSetting.TakeReceived(), std::vector<Bytes>{GetProgramRequest(1)});
}

TEST_F(MidiManagerTest, DataFromAPortObjectThatIsNotTheCurrentOneIsIgnored)
{
    Bytes reply = {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x0D, 0x01};
    reply.insert(reply.end(), kPrograms[0].begin(), kPrograms[0].end());
    reply.push_back(0xF7);
    const auto payload = ZV::LMidiCaptureNotificationData::Create(0, ZV::String(u"Veltra"));
    ASSERT_GE(payload->Append(reply.data(), static_cast<std::uint32_t>(reply.size())), 0);
    const auto notification = ZV::LNotification::Create(ZV::kMidiDataCapturedNotification, payload);
    const ZV::RCPtr<ZV::LMidiCommInterface> stranger = ZV::LMidiComm::Create();

    EXPECT_EQ(mSetting.mManager->OnMidiDataCaptured(stranger, notification), 1);
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(kDefaultProgram));
}

TEST_F(MidiManagerTest, TheIdentityRequestGoesOutAndNothingAnswersIt)
{
    mSetting.AddKeyboard();
    EXPECT_FALSE(mSetting.mManager->IsDeviceFirmwareVersionUseable());
    EXPECT_EQ(mSetting.TakeReceived(), std::vector<Bytes>{Bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7})});
}

TEST_F(MidiManagerTest, TheOtherOperationsOpenThePortsAndSendOnlyWhatTheyAreGiven)
{
    ZV::Array<signed char> message;
    message.Add(0x05);
    LMidiManager& manager = *mSetting.mManager;
    EXPECT_FALSE(manager.OpenDevicePorts());
    EXPECT_EQ(manager.OpenDeviceRenderPort(u"", 0, 0), -1);
    EXPECT_EQ(manager.RequestNonPresetParameterFromDevice(u"", 0), E_FAIL);
    EXPECT_EQ(manager.SendMidiMessage(message), -1);

    mSetting.AddKeyboard();
    EXPECT_TRUE(manager.OpenDevicePorts());
    EXPECT_EQ(manager.OpenDeviceRenderPort(u"", 0, 0), S_OK);
    EXPECT_EQ(manager.RequestNonPresetParameterFromDevice(u"", 0), S_OK);
    EXPECT_EQ(manager.SendMidiMessage(message), 1);
    EXPECT_EQ(mSetting.TakeReceived(), std::vector<Bytes>{Bytes{0x05}});
}

TEST_F(MidiManagerTest, ManyAlternatingRequestsWithRepliesArrivingTwiceOrLateLoseNothing)
{
    CSimulatedKeyboard& keyboard = AddKeyboardWithPrograms();
    constexpr int kRounds = 120;
    std::size_t answers = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        const auto slot = static_cast<std::uint8_t>(round % 4 + 1);
        const bool late = round == 41 || round == 87;
        CSimulatedKeyboard::SBehaviour behaviour;
        behaviour.mAnswerCount = 2;
        behaviour.mDelay = late ? 1100ms : std::chrono::milliseconds(round % 3);
        // A second reply of the round before would otherwise answer the late round in time.
        if (late)
        {
            ASSERT_TRUE(keyboard.WaitForAnswers(answers, 10s)) << round;
        }
        keyboard.SetBehaviour(behaviour);
        answers += 2;

        EXPECT_EQ(Get(slot), late ? LMidiManager::kResultNoReply : 0) << round;
        // A reply may come from an earlier request (the number is not compared), but never mixed.
        const Bytes engine = mSetting.EngineProgram();
        const auto known = std::find_if(kPrograms.begin(), kPrograms.end(),
                                        [&](const Program& program) { return BytesOf(program) == engine; });
        ASSERT_NE(known, kPrograms.end()) << round;
        EXPECT_EQ(Send(slot), 21) << round;
        EXPECT_EQ(mSetting.TakeReceived(),
                  (std::vector<Bytes>{GetProgramRequest(slot), ProgramMessage(slot, *known)}))
            << round;
        mSetting.mChanges->TakeChanges();
    }
}

} // namespace
