#include "MidiPortTestSupport.h"

#include <atomic>
#include <future>

namespace ZV::Test
{
namespace
{

using MidiLifetimeTest = MidiPortFixture;

// Accepts everything; tells on which thread it was destroyed, which is when its port object died.
class LWitnessFilter final : public LIMidiFilterByIncludePrefixList
{
public:
    explicit LWitnessFilter(std::promise<std::thread::id>& died) : mDied(died) {}
    ~LWitnessFilter() override { mDied.set_value(std::this_thread::get_id()); }
    bool Accept(const signed char*, std::uint32_t) override { return true; }

private:
    std::promise<std::thread::id>& mDied;
};

// On its first message it unregisters and drops the reference it was given.
class LLetGoClient final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&) override
    {
        UnregisterHandler(sender, kMidiDataCapturedNotification);
        mHeld = nullptr;
        return 0;
    }
    RCPtr<LMidiComm> mHeld;
};

std::thread::id WaitForDeath(std::future<std::thread::id>& died)
{
    if (died.wait_for(kWatchdog) != std::future_status::ready)
    {
        ADD_FAILURE() << "the port object did not die";
        std::_Exit(3);
    }
    return died.get();
}

RCPtr<LMidiCaptureNotificationData> Payload(const Bytes& bytes)
{
    RCPtr<LMidiCaptureNotificationData> payload = LMidiCaptureNotificationData::Create(0, String(u"Veltra"));
    payload->Append(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return payload;
}

TEST_F(MidiLifetimeTest, APortObjectReleasedByItsLastDeliveryDiesOnItsOwnWorker)
{
    std::promise<std::thread::id> died;
    std::future<std::thread::id> death = died.get_future();
    RCPtr<LLetGoClient> client(new LLetGoClient());
    {
        RCPtr<LMidiComm> comm(LMidiComm::Create());
        client->RegisterHandler(RCPtr<LNotificationDistributor>(comm.Get()), kMidiDataCapturedNotification, 0);
        comm->SetClientFilter(RCPtr<LNotificationClient>(client.Get()),
                              RCPtr<LIMidiFilterByIncludePrefixList>(new LWitnessFilter(died)));
        client->mHeld = comm;
        // From here on the client's reference, and the delivery's, keep it alive.
        LMidiComm* raw = comm.Get();
        comm = nullptr;
        raw->QueueCaptured(Payload({0xF8}));
    }
    const std::thread::id worker = WaitForDeath(death);
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST_F(MidiLifetimeTest, APortKeepsItsPortObjectAliveUntilItIsReleased)
{
    mBackend.AddInput(u"Veltra");
    std::promise<std::thread::id> died;
    std::future<std::thread::id> death = died.get_future();
    // A filter entry holds its client: this one is registered nowhere, so nothing holds the port
    // object but the test and the port.
    mComm->SetClientFilter(RCPtr<LNotificationClient>(new LRecordingClient()),
                           RCPtr<LIMidiFilterByIncludePrefixList>(new LWitnessFilter(died)));
    RCPtr<LRefCountedObject> port;
    ASSERT_EQ(mComm->OpenCapturePort(String(u"Veltra"), port), S_OK);
    mComm = nullptr;
    EXPECT_EQ(death.wait_for(0ms), std::future_status::timeout);
    port = nullptr;
    EXPECT_EQ(WaitForDeath(death), std::this_thread::get_id());
}

// The input callback takes the port-table lock, and a reopen closes the old device while holding it;
// the close waits for the callback, which must give up rather than wait for the lock.
TEST_F(MidiLifetimeTest, ReopeningWhileInputArrivesDoesNotDeadlock)
{
    RCPtr<LRecordingClient> client = Listen();
    Platform::CVirtualMidiInput* device = &mBackend.AddInput(u"Veltra");
    RCPtr<LRefCountedObject> port;
    ASSERT_EQ(mComm->OpenCapturePort(String(u"Veltra"), port), S_OK);
    const Bytes note = {0x90, 0x3C, 0x64};
    const Bytes reply = SysEx(21);
    for (int round = 0; round < 20; ++round)
    {
        // A backlog of callbacks for the old device, still running when the reopen takes the lock.
        for (int i = 0; i < 500; ++i)
            device->Send(i % 10 == 0 ? reply : note);
        device->Unplug();
        device = &mBackend.AddInput(u"Veltra");
        RCPtr<LRefCountedObject> again;
        Platform::Test::RunWithWatchdog(
            [&] { EXPECT_EQ(mComm->OpenCapturePort(String(u"Veltra"), again), S_OK); }, "reopen");
        EXPECT_EQ(again.Get(), port.Get());
    }
    const std::size_t before = client->Get().size();
    device->Send(reply);
    for (std::size_t count = before + 1; client->WaitFor(count); ++count)
        if (client->GetBytes().back() == reply && client->Get().size() > before)
            break;
    EXPECT_EQ(client->GetBytes().back(), reply);
    Platform::Test::RunWithWatchdog([&] { port = nullptr; }, "close");
}

} // namespace
} // namespace ZV::Test
