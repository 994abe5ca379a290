#include "MidiPortTestSupport.h"

#include <atomic>
#include <future>

namespace ZV::Test
{
namespace
{

using MidiLifetimeTest = MidiPortFixture;

// On its first message it waits until it may go on, then unregisters and drops the reference it
// was given.
class LLetGoClient final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>&) override
    {
        mGo.wait();
        UnregisterHandler(sender, kMidiDataCapturedNotification);
        mHeld = nullptr;
        return 0;
    }
    RCPtr<LMidiComm> mHeld;
    std::shared_future<void> mGo;
};

TEST_F(MidiLifetimeTest, APortObjectReleasedByItsLastDeliveryDiesOnItsOwnWorker)
{
    std::promise<std::thread::id> died;
    std::shared_future<std::thread::id> death;
    std::promise<void> go;
    RCPtr<LLetGoClient> client(new LLetGoClient());
    client->mGo = go.get_future().share();
    {
        RCPtr<LMidiComm> comm(LMidiComm::Create());
        death = Witness(*comm, died);
        client->RegisterHandler(RCPtr<LNotificationDistributor>(comm.Get()), kMidiDataCapturedNotification,
                                0);
        client->mHeld = comm;
        comm->QueueCaptured(Payload({0xF8}));
    }
    // Only the client and the delivery hold the port object now; the client lets go inside it.
    go.set_value();
    const std::thread::id worker = WaitForDeath(death);
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST_F(MidiLifetimeTest, APortKeepsItsPortObjectAliveUntilItIsReleased)
{
    mBackend.AddInput(u"Veltra");
    RCPtr<LRefCountedObject> port;
    ASSERT_EQ(mComm->OpenCapturePort(String(u"Veltra"), port), S_OK);
    mComm = nullptr;
    EXPECT_EQ(mDeath.wait_for(0ms), std::future_status::timeout);
    port = nullptr;
    EXPECT_EQ(mDeath.wait_for(0ms), std::future_status::ready);
    EXPECT_EQ(mDeath.get(), std::this_thread::get_id());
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
    // Deliveries queued before the reopens may still arrive; the new device's message comes after them.
    const Bytes last = SysEx(30);
    device->Send(last);
    for (std::size_t count = 1; client->WaitFor(count); ++count)
        if (client->GetBytes()[count - 1] == last)
            break;
    EXPECT_EQ(client->GetBytes().back(), last);
    Platform::Test::RunWithWatchdog([&] { port = nullptr; }, "close");
}

} // namespace
} // namespace ZV::Test
