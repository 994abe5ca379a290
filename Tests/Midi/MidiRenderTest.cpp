#include "MidiPortTestSupport.h"

#include "ZVFramework/Platform/Midi/SimulatedKeyboard.h"

namespace ZV::Test
{
namespace
{

// A render port opened on the simulated keyboard's output.
class MidiRenderTest : public MidiPortFixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(mComm->OpenRenderPort(String(u"Veltra"), mPort), S_OK);
        mRender = RCPtr<LMidiRenderPort>(mPort);
    }
    void TearDown() override
    {
        mRender = nullptr;
        mPort = nullptr;
        MidiPortFixture::TearDown();
    }

    ZVRESULT Send(const Bytes& bytes) { return mComm->Send(mPort, ToArray(bytes)); }

    Platform::CSimulatedKeyboard mKeyboard{mBackend};
    RCPtr<LRefCountedObject> mPort;
    RCPtr<LMidiRenderPort> mRender;
};

TEST_F(MidiRenderTest, LongMessagesGoOutWholeAndReturnTheirCount)
{
    const Bytes program = {0xF0, 0x7D, 0x7F, 0x55, 0x61, 0x00, 0x0D, 0x02, 0x01, 0x02, 0x03,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00, 0xF7};
    const Bytes request = {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x01, 0x01, 0xF7};
    const Bytes identity = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    const Bytes dataFirst = {0x01, 0x02, 0x03, 0x04, 0x05};
    for (const Bytes& message : {program, request, identity, dataFirst})
        EXPECT_EQ(Send(message), static_cast<ZVRESULT>(message.size()));
    EXPECT_EQ(mKeyboard.GetReceived(), (std::vector<Bytes>{program, request, identity, dataFirst}));
    EXPECT_EQ(mKeyboard.GetProgram(2)[0], 0x01);
}

TEST_F(MidiRenderTest, ShortMessagesReturnTheLengthTheirStatusImplies)
{
    const struct
    {
        Bytes sent;
        ZVRESULT result;
    } cases[] = {
        {{0x90, 0x3C, 0x64}, 3},
        {{0xC0, 0x05}, 2},
        {{0x90, 0x3C}, 3},
        {{0xB0, 0x07, 0x64, 0x01}, 3},
        {{0xE0, 0x00, 0x40}, 3},
        {{0xD0, 0x10}, 2},
        {{0xF2, 0x01, 0x02}, 3},
        {{0xF1, 0x20}, 2},
        {{0xF3, 0x01}, 2},
        {{0xF6}, 1},
        {{0xF8}, 1},
        {{0xFF}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.sent), c.result);
    ASSERT_TRUE(mKeyboard.GetOutput().WaitForReceived(std::size(cases), kWatchdog));
    EXPECT_EQ(mKeyboard.GetReceived().front(), Bytes({0x90, 0x3C, 0x64}));
    EXPECT_EQ(mKeyboard.GetReceived()[2], Bytes({0x90, 0x3C, 0x00}));
}

TEST_F(MidiRenderTest, WhatIsNotAMessageOnARenderPortIsRefused)
{
    RCPtr<LRefCountedObject> capture;
    ASSERT_EQ(mComm->OpenCapturePort(String(u"Veltra"), capture), S_OK);
    EXPECT_EQ(Send({}), E_INVALIDARG);
    EXPECT_EQ(mComm->Send(capture, ToArray({0xF0, 0xF7})), E_INVALIDARG);
    EXPECT_EQ(mComm->Send(nullptr, ToArray({0xF0, 0xF7})), E_INVALIDARG);
    EXPECT_EQ(mComm->SendBuffer(mPort, nullptr), E_INVALIDARG);
    EXPECT_TRUE(mKeyboard.GetReceived().empty());
}

TEST_F(MidiRenderTest, ABufferIsSentLikeAnArray)
{
    const Bytes request = {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x01, 0x03, 0xF7};
    RCPtr<LIBuffer> buffer = LExactBuffer::Create(static_cast<unsigned>(request.size()));
    std::copy(request.begin(), request.end(), static_cast<std::uint8_t*>(buffer->GetData()));
    EXPECT_EQ(mComm->SendBuffer(mPort, buffer), 9);
    EXPECT_EQ(mKeyboard.GetReceived(), std::vector<Bytes>{request});
}

TEST_F(MidiRenderTest, ARefusedSendFails)
{
    mKeyboard.GetOutput().SetSendError(Platform::kMidiError);
    EXPECT_EQ(Send({0x90, 0x3C, 0x64}), E_FAIL);
    EXPECT_EQ(Send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}), E_FAIL);
    mKeyboard.GetOutput().SetSendError(Platform::kMidiNoError);
    EXPECT_EQ(Send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}), 6);
}

TEST_F(MidiRenderTest, WithoutADoneReportTheSendFailsAfterItsWaitAndTheNextOneProceeds)
{
    // The waits are shortened; the port always waits the whole time for a report that never comes.
    mRender->SetIdleWaitMs(50);
    mKeyboard.GetOutput().SetWithholdDone(true);
    EXPECT_EQ(Send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}), E_FAIL);
    mKeyboard.GetOutput().SetWithholdDone(false);
    // The light is open again: with an unbounded wait, a closed light would hang here.
    mRender->SetIdleWaitMs(kInfinite);
    Platform::Test::RunWithWatchdog(
        [&] {
            EXPECT_EQ(Send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}), 6);
        },
        "send");
    EXPECT_EQ(mKeyboard.GetReceived().size(), 2u);
}

} // namespace
} // namespace ZV::Test
