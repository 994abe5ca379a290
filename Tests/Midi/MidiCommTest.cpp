#include "MidiPortTestSupport.h"

#include "ZVFramework/Platform/Midi/SimulatedKeyboard.h"

namespace ZV::Test
{
namespace
{

using MidiCommTest = MidiPortFixture;

RCPtr<LMidiCapturePort> AsCapture(const RCPtr<LRefCountedObject>& port)
{
    return RCPtr<LMidiCapturePort>(port);
}
RCPtr<LMidiRenderPort> AsRender(const RCPtr<LRefCountedObject>& port)
{
    return RCPtr<LMidiRenderPort>(port);
}

TEST_F(MidiCommTest, TheDeviceWhoseNameEqualsTheRequestIsOpened)
{
    Platform::CVirtualMidiInput& longer = mBackend.AddInput(u"Veltra Keys");
    Platform::CVirtualMidiInput& exact = mBackend.AddInput(u"Veltra");
    Platform::CVirtualMidiOutput& prefixed = mBackend.AddOutput(u"XVeltra");
    Platform::CVirtualMidiOutput& exactOut = mBackend.AddOutput(u"Veltra");
    for (const char16_t* name : {u"Veltra", u"VELTRA", u"veltra"})
    {
        RCPtr<LRefCountedObject> capture;
        RCPtr<LRefCountedObject> render;
        ASSERT_EQ(mComm->OpenCapturePort(String(name), capture), S_OK);
        ASSERT_EQ(mComm->OpenRenderPort(String(name), render), S_OK);
        EXPECT_EQ(exact.GetConnectionCount(), 1);
        EXPECT_EQ(longer.GetConnectionCount(), 0);
        EXPECT_EQ(exactOut.GetConnectionCount(), 1);
        EXPECT_EQ(prefixed.GetConnectionCount(), 0);
        EXPECT_EQ(std::u16string(AsCapture(capture)->GetDeviceName().GetString()), u"Veltra");
        EXPECT_EQ(std::u16string(AsRender(render)->GetDeviceName().GetString()), u"Veltra");
    }
}

TEST_F(MidiCommTest, PortsThatCannotBeOpenedAreRefused)
{
    mBackend.AddInput(u"Veltra Keys");
    mBackend.AddInput(u"Veltra Pad");
    mBackend.AddOutput(u"Synth");
    mBackend.AddInput(u"Refusing").SetOpenError(Platform::kMidiError);
    mBackend.AddOutput(u"Refusing").SetOpenError(Platform::kMidiError);
    const struct
    {
        bool capture;
        const char16_t* name;
        ZVRESULT result;
    } cases[] = {
        {true, u"Velt", E_INVALIDARG}, {true, u"Missing", E_FAIL},  {true, u"", E_INVALIDARG},
        {true, u"Refusing", E_FAIL},   {false, u"Missing", E_FAIL}, {false, u"", E_INVALIDARG},
        {false, u"Refusing", E_FAIL},
    };
    for (const auto& c : cases)
    {
        // The out reference is emptied whatever it held.
        RCPtr<LRefCountedObject> port(new LRecordingClient());
        const ZVRESULT result = c.capture ? mComm->OpenCapturePort(String(c.name), port)
                                          : mComm->OpenRenderPort(String(c.name), port);
        EXPECT_EQ(result, c.result) << String(c.name).ToNarrow().GetString();
        EXPECT_FALSE(port);
    }
    EXPECT_EQ(mComm->GetCapturePortCount(), 0u);
    EXPECT_EQ(mComm->GetRenderPortCount(), 0u);
}

TEST_F(MidiCommTest, APortIsSharedWhileHeldAndClosedWhenReleased)
{
    Platform::CSimulatedKeyboard keyboard(mBackend);
    for (const bool capture : {true, false})
    {
        Platform::CVirtualMidiDevice& device =
            capture ? static_cast<Platform::CVirtualMidiDevice&>(keyboard.GetInput()) : keyboard.GetOutput();
        const int opensBefore = device.GetOpenCount();
        RCPtr<LRefCountedObject> first;
        RCPtr<LRefCountedObject> second;
        const auto open = [&](RCPtr<LRefCountedObject>& port, const char16_t* name) {
            return capture ? mComm->OpenCapturePort(String(name), port)
                           : mComm->OpenRenderPort(String(name), port);
        };
        ASSERT_EQ(open(first, u"Veltra"), S_OK);
        ASSERT_EQ(open(second, u"VELTRA"), S_OK);
        EXPECT_EQ(first.Get(), second.Get());
        EXPECT_EQ(device.GetOpenCount(), opensBefore + 1);
        EXPECT_EQ(capture ? mComm->GetCapturePortCount() : mComm->GetRenderPortCount(), 1u);

        first = nullptr;
        EXPECT_EQ(device.GetConnectionCount(), 1);
        second = nullptr;
        EXPECT_EQ(device.GetConnectionCount(), 0);
        EXPECT_EQ(capture ? mComm->GetCapturePortCount() : mComm->GetRenderPortCount(), 0u);
    }
}

TEST_F(MidiCommTest, APortWhoseDeviceHasGoneIsReopenedOnTheDeviceNowCalledSo)
{
    Platform::CVirtualMidiInput& first = mBackend.AddInput(u"Veltra");
    Platform::CVirtualMidiOutput& firstOut = mBackend.AddOutput(u"Veltra");
    RCPtr<LRecordingClient> client = Listen();
    RCPtr<LRefCountedObject> capture;
    RCPtr<LRefCountedObject> render;
    ASSERT_EQ(mComm->OpenCapturePort(String(u"Veltra"), capture), S_OK);
    ASSERT_EQ(mComm->OpenRenderPort(String(u"Veltra"), render), S_OK);
    first.Unplug();
    firstOut.Unplug();

    RCPtr<LRefCountedObject> again;
    EXPECT_EQ(mComm->OpenCapturePort(String(u"Veltra"), again), E_FAIL);
    EXPECT_EQ(mComm->OpenRenderPort(String(u"Veltra"), again), E_FAIL);

    Platform::CVirtualMidiInput& second = mBackend.AddInput(u"Veltra");
    Platform::CVirtualMidiOutput& secondOut = mBackend.AddOutput(u"Veltra");
    ASSERT_EQ(mComm->OpenCapturePort(String(u"Veltra"), again), S_OK);
    EXPECT_EQ(again.Get(), capture.Get());
    ASSERT_EQ(mComm->OpenRenderPort(String(u"Veltra"), again), S_OK);
    EXPECT_EQ(again.Get(), render.Get());
    EXPECT_EQ(second.GetConnectionCount(), 1);
    EXPECT_EQ(secondOut.GetConnectionCount(), 1);

    // The reopened capture port was started again: it captures.
    second.Send(Bytes{0x90, 0x3C, 0x64});
    ASSERT_TRUE(client->WaitFor(1));
    EXPECT_EQ(client->GetBytes(), std::vector<Bytes>{Bytes({0x90, 0x3C, 0x64})});
}

TEST_F(MidiCommTest, CapturedMessagesReachTheLaterRegisteredClientFirstOnThePoolWorker)
{
    Platform::CSimulatedKeyboard keyboard(mBackend);
    std::vector<const LRecordingClient*> order;
    RCPtr<LRecordingClient> earlier = Listen();
    RCPtr<LRecordingClient> later = Listen();
    earlier->mOrder = &order;
    later->mOrder = &order;
    RCPtr<LRefCountedObject> capture;
    ASSERT_EQ(mComm->OpenCapturePort(String(u"Veltra"), capture), S_OK);

    keyboard.GetInput().Send(Bytes{0xC5, 0x07});
    ASSERT_TRUE(earlier->WaitFor(1));
    const SCaptured captured = earlier->Get().front();
    EXPECT_EQ(captured.mBytes, Bytes({0xC5, 0x07}));
    EXPECT_EQ(std::u16string(captured.mPortName.GetString()), u"Veltra");
    EXPECT_EQ(captured.mPortId, mComm->GetPortId(capture));
    EXPECT_NE(captured.mThread, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<const LRecordingClient*>{later.Get(), earlier.Get()}));
}

// Accepts the messages whose first data byte is the given one.
class LFirstDataByteFilter final : public LIMidiFilterByIncludePrefixList
{
public:
    explicit LFirstDataByteFilter(signed char byte) : mByte(byte) {}
    bool Accept(const signed char* bytes, std::uint32_t count) override
    {
        return count > 1 && bytes[1] == mByte;
    }

private:
    signed char mByte;
};

TEST_F(MidiCommTest, FiltersChooseTheClientsThatReceiveAMessage)
{
    EXPECT_EQ(mComm->DistributeCaptured(Payload({0xF8})), S_FALSE);

    RCPtr<LRecordingClient> unfiltered = Listen();
    RCPtr<LRecordingClient> filtered = Listen();
    RCPtr<LIMidiFilterByIncludePrefixList> filter(new LFirstDataByteFilter(0x3C));
    EXPECT_EQ(mComm->SetClientFilter(RCPtr<LNotificationClient>(unfiltered.Get()), nullptr), S_OK);
    EXPECT_FALSE(mComm->GetClientFilter(RCPtr<LNotificationClient>(unfiltered.Get())));
    EXPECT_EQ(mComm->SetClientFilter(RCPtr<LNotificationClient>(filtered.Get()), filter), S_OK);
    EXPECT_EQ(mComm->GetClientFilter(RCPtr<LNotificationClient>(filtered.Get())).Get(), filter.Get());

    EXPECT_EQ(mComm->DistributeCaptured(Payload({0x90, 0x3C, 0x64})), S_OK);
    EXPECT_EQ(mComm->DistributeCaptured(Payload({0x90, 0x40, 0x64})), S_OK);
    EXPECT_EQ(filtered->GetBytes(), std::vector<Bytes>{Bytes({0x90, 0x3C, 0x64})});
    EXPECT_EQ(unfiltered->GetBytes().size(), 2u);

    // A client whose filter refuses a message does not receive it; the others still do.
    RCPtr<LIMidiFilterByIncludePrefixList> refuseAll(new LFirstDataByteFilter(0x01));
    mComm->SetClientFilter(RCPtr<LNotificationClient>(unfiltered.Get()), refuseAll);
    EXPECT_EQ(mComm->DistributeCaptured(Payload({0x90, 0x40, 0x64})), S_OK);
    EXPECT_EQ(unfiltered->GetBytes().size(), 2u);
    EXPECT_EQ(filtered->GetBytes().size(), 1u);

    // Removing the filter lets everything through again.
    mComm->SetClientFilter(RCPtr<LNotificationClient>(filtered.Get()), nullptr);
    EXPECT_FALSE(mComm->GetClientFilter(RCPtr<LNotificationClient>(filtered.Get())));
    EXPECT_EQ(mComm->DistributeCaptured(Payload({0x90, 0x40, 0x64})), S_OK);
    EXPECT_EQ(filtered->GetBytes().size(), 2u);
    // An entry holds its client, whose registration holds the port object.
    mComm->SetClientFilter(RCPtr<LNotificationClient>(unfiltered.Get()), nullptr);
}

TEST_F(MidiCommTest, AClientThatUnregistersAnotherDuringDeliveryDoesNotDisturbTheWalk)
{
    RCPtr<LRecordingClient> first = Listen();
    RCPtr<LRecordingClient> second = Listen();
    RCPtr<LRecordingClient> third = Listen();
    // The newest client, delivered to first, takes the second one away.
    class LRemover final : public LNotificationClient
    {
    public:
        int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                const RCPtr<LNotification>&) override
        {
            mVictim->UnregisterHandler(sender, kMidiDataCapturedNotification);
            return 0;
        }
        RCPtr<LRecordingClient> mVictim;
    };
    RCPtr<LRemover> remover(new LRemover());
    remover->mVictim = second;
    remover->RegisterHandler(RCPtr<LNotificationDistributor>(mComm.Get()), kMidiDataCapturedNotification, 0);

    EXPECT_EQ(mComm->DistributeCaptured(Payload({0xF8})), S_OK);
    EXPECT_EQ(third->GetBytes().size(), 1u);
    EXPECT_EQ(second->GetBytes().size(), 0u);
    EXPECT_EQ(first->GetBytes().size(), 1u);
    remover->UnregisterAll();
}

} // namespace
} // namespace ZV::Test
