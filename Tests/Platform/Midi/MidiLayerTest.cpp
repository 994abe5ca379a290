#include "MidiTestSupport.h"

#include <mutex>

namespace
{

using namespace ZV::Platform;
using namespace ZV::Platform::Test;

class MidiLayerTest : public VirtualMidiFixture
{
};

TEST_F(MidiLayerTest, DevicesAreListedInOrderUnderTheirNames)
{
    mBackend.AddInput(u"First");
    mBackend.AddInput(u"A name that is far too long for the record");
    mBackend.AddOutput(u"Out");
    mBackend.AddInput(u"Gone").Unplug();

    ASSERT_EQ(MidiInGetDeviceCount(), 2u);
    ASSERT_EQ(MidiOutGetDeviceCount(), 1u);
    SMidiInCaps in;
    ASSERT_EQ(MidiInGetCaps(0, in), kMidiNoError);
    EXPECT_EQ(in.GetName(), u"First");
    ASSERT_EQ(MidiInGetCaps(1, in), kMidiNoError);
    EXPECT_EQ(in.GetName(), u"A name that is far too long for");
    SMidiOutCaps out;
    ASSERT_EQ(MidiOutGetCaps(0, out), kMidiNoError);
    EXPECT_EQ(out.GetName(), u"Out");
    EXPECT_EQ(MidiInGetCaps(2, in), kMidiBadDeviceId);
    EXPECT_EQ(MidiOutGetCaps(1, out), kMidiBadDeviceId);
}

TEST_F(MidiLayerTest, OpenAndCloseMessagesArriveOnTheCallingThread)
{
    mBackend.AddInput(u"In");
    mBackend.AddOutput(u"Out");
    {
        CHostInput input(0);
        CHostOutput output(0);
        ASSERT_EQ(input.mOpenResult, kMidiNoError);
        ASSERT_EQ(output.mOpenResult, kMidiNoError);
        input.Close();
        const auto records = input.mLog.Get();
        ASSERT_EQ(records.size(), 5u) << "open, the three buffers of the reset, close";
        EXPECT_EQ(records.front().mMessage, kMidiInOpen);
        EXPECT_EQ(records.back().mMessage, kMidiInClose);
        for (const auto& record : records)
            EXPECT_EQ(record.mThread, std::this_thread::get_id());
        ASSERT_EQ(output.mLog.Get().size(), 1u);
        EXPECT_EQ(output.mLog.Get()[0].mMessage, kMidiOutOpen);
        EXPECT_EQ(output.mLog.Get()[0].mThread, std::this_thread::get_id());
    }
}

TEST_F(MidiLayerTest, OpenChecksItsArguments)
{
    CVirtualMidiInput& refusing = mBackend.AddInput(u"Refusing");
    refusing.SetOpenError(kMidiNoDriver + 1);
    mBackend.AddInput(u"Fine");
    const auto callback = [](MidiInHandle, std::uint32_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) {};
    const struct
    {
        std::uint32_t mDevice;
        MidiInCallback mCallback;
        std::uint32_t mFlags;
        MidiResult mResult;
    } cases[] = {
        {1, callback, kMidiCallbackFunction, kMidiNoError},
        {1, nullptr, kMidiCallbackNull, kMidiNoError},
        {1, callback, kMidiCallbackFunction | kMidiIoStatus, kMidiNoError},
        {1, nullptr, kMidiCallbackFunction, kMidiInvalidParameter},
        {1, callback, 0x10000, kMidiInvalidFlag},
        {1, callback, kMidiCallbackFunction | 0x100, kMidiInvalidFlag},
        {2, callback, kMidiCallbackFunction, kMidiBadDeviceId},
        {0, callback, kMidiCallbackFunction, kMidiNoDriver + 1},
    };
    for (const auto& c : cases)
    {
        MidiInHandle handle{99};
        EXPECT_EQ(MidiInOpen(handle, c.mDevice, c.mCallback, 0, c.mFlags), c.mResult);
        EXPECT_EQ(handle != MidiInHandle{}, c.mResult == kMidiNoError);
        if (handle != MidiInHandle{})
        {
            EXPECT_EQ(MidiInClose(handle), kMidiNoError);
        }
    }
    EXPECT_EQ(refusing.GetOpenCount(), 0);
}

TEST_F(MidiLayerTest, HandlesAreNeverReused)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    MidiInHandle first{};
    MidiInHandle second{};
    ASSERT_EQ(MidiInOpen(first, 0, nullptr, 0, kMidiCallbackNull), kMidiNoError);
    ASSERT_EQ(MidiInClose(first), kMidiNoError);
    ASSERT_EQ(MidiInOpen(second, 0, nullptr, 0, kMidiCallbackNull), kMidiNoError);
    EXPECT_NE(first, second);
    EXPECT_EQ(MidiInStart(first), kMidiInvalidHandle);
    EXPECT_EQ(MidiInClose(first), kMidiInvalidHandle);
    EXPECT_TRUE(MidiInIsClosing(first));
    EXPECT_FALSE(MidiInIsClosing(second));
    EXPECT_EQ(device.GetConnectionCount(), 1);
    EXPECT_EQ(MidiInClose(second), kMidiNoError);
    EXPECT_EQ(device.GetConnectionCount(), 0);
    EXPECT_EQ(device.GetOpenCount(), 2);
}

TEST_F(MidiLayerTest, CapabilitiesOfAnOpenHandleFailOnceTheDeviceHasGone)
{
    CVirtualMidiInput& input = mBackend.AddInput(u"Keyboard In");
    CVirtualMidiOutput& output = mBackend.AddOutput(u"Keyboard Out");
    CHostInput host(0);
    CHostOutput hostOut(0);
    SMidiInCaps in;
    SMidiOutCaps out;
    ASSERT_EQ(MidiInGetCaps(host.mHandle, in), kMidiNoError);
    EXPECT_EQ(in.GetName(), u"Keyboard In");
    ASSERT_EQ(MidiOutGetCaps(hostOut.mHandle, out), kMidiNoError);

    input.Unplug();
    output.Unplug();
    EXPECT_EQ(MidiInGetCaps(host.mHandle, in), kMidiNoDriver);
    EXPECT_EQ(MidiOutGetCaps(hostOut.mHandle, out), kMidiNoDriver);
    EXPECT_EQ(MidiOutShortMessage(hostOut.mHandle, 0x643C90), kMidiNoDriver);
    EXPECT_EQ(MidiInGetDeviceCount(), 0u);
}

TEST_F(MidiLayerTest, ShortInputArrivesOnTheLayerThreadWithItsTimeStamp)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    CHostInput host(0);
    mNow = 1250;
    device.Send(Bytes{0x90, 0x3C, 0x64, 0xC5, 0x07, 0xF8});
    ASSERT_TRUE(host.mLog.WaitFor(4));
    const auto data = host.mLog.Of(kMidiInData);
    ASSERT_EQ(data.size(), 3u);
    const std::uintptr_t expected[] = {0x643C90, 0x07C5, 0xF8};
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        EXPECT_EQ(data[i].mParam1, expected[i]);
        EXPECT_EQ(data[i].mParam2, 250u);
        EXPECT_NE(data[i].mThread, std::this_thread::get_id());
    }
}

TEST_F(MidiLayerTest, SystemExclusiveInputFillsTheCallersBuffers)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    CHostInput host(0);
    Bytes message(300, 0x22);
    message.front() = 0xF0;
    message.back() = 0xF7;
    device.Send(message);
    ASSERT_TRUE(host.mLog.WaitFor(3));
    const auto pieces = host.mLog.Of(kMidiInLongData);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].mBytes, Bytes(message.begin(), message.begin() + 256));
    EXPECT_EQ(pieces[1].mBytes, Bytes(message.begin() + 256, message.end()));
    EXPECT_NE(pieces[0].mThread, std::this_thread::get_id());
}

TEST_F(MidiLayerTest, InputBeforeStartIsDropped)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    CCallbackLog log;
    MidiInHandle handle{};
    ASSERT_EQ(MidiInOpen(
                  handle, 0,
                  [](MidiInHandle, std::uint32_t message, std::uintptr_t instance, std::uintptr_t param1,
                     std::uintptr_t) {
                      reinterpret_cast<CCallbackLog*>(instance)->Add({message, param1, 0, {}, {}});
                  },
                  reinterpret_cast<std::uintptr_t>(&log), kMidiCallbackFunction),
              kMidiNoError);
    device.Send(Bytes{0x90, 0x01, 0x02});
    ASSERT_EQ(MidiInStart(handle), kMidiNoError);
    device.Send(Bytes{0x90, 0x03, 0x04});
    ASSERT_TRUE(log.WaitFor(2));
    ASSERT_EQ(MidiInClose(handle), kMidiNoError);
    const auto data = log.Of(kMidiInData);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].mParam1, 0x040390u);
}

TEST_F(MidiLayerTest, ResetReturnsEveryBufferOnTheCallingThread)
{
    mBackend.AddInput(u"In");
    CHostInput host(0);
    host.mReAdd = false;
    ASSERT_EQ(MidiInReset(host.mHandle), kMidiNoError);
    const auto returned = host.mLog.Of(kMidiInLongData);
    ASSERT_EQ(returned.size(), 3u);
    for (std::size_t i = 0; i < returned.size(); ++i)
    {
        EXPECT_EQ(returned[i].mThread, std::this_thread::get_id());
        EXPECT_EQ(returned[i].mParam1, reinterpret_cast<std::uintptr_t>(&host.mHeaders[i]));
        EXPECT_TRUE(returned[i].mBytes.empty());
        EXPECT_EQ(host.mHeaders[i].mFlags, kMidiHeaderPrepared | kMidiHeaderDone);
    }
}

TEST_F(MidiLayerTest, StopReturnsThePartlyFilledBuffer)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    CHostInput host(0);
    host.mReAdd = false;
    device.Send(Bytes{0xF0, 0x7D, 0x7F});
    ASSERT_EQ(MidiInStop(host.mHandle), kMidiNoError);
    const auto returned = host.mLog.Of(kMidiInLongData);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0].mBytes, (Bytes{0xF0, 0x7D, 0x7F}));
    EXPECT_EQ(returned[0].mThread, std::this_thread::get_id());
}

TEST_F(MidiLayerTest, UnpreparingAQueuedBufferTakesItBack)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    CHostInput host(0);
    EXPECT_EQ(MidiInUnprepareHeader(host.mHandle, host.mHeaders[0]), kMidiStillPlaying);
    EXPECT_EQ(host.mHeaders[0].mFlags, 0u);
    EXPECT_EQ(MidiInAddBuffer(host.mHandle, host.mHeaders[0]), kMidiUnprepared);
    EXPECT_EQ(MidiInAddBuffer(host.mHandle, host.mHeaders[1]), kMidiStillPlaying);
    device.Send(Bytes{0xF0, 0x01, 0xF7});
    ASSERT_TRUE(host.mLog.WaitFor(2));
    EXPECT_EQ(host.mLog.Of(kMidiInLongData)[0].mParam1, reinterpret_cast<std::uintptr_t>(&host.mHeaders[1]));
}

TEST_F(MidiLayerTest, ShortOutputReachesTheDeviceInOrder)
{
    CVirtualMidiOutput& device = mBackend.AddOutput(u"Out");
    CHostOutput host(0);
    EXPECT_EQ(MidiOutShortMessage(host.mHandle, 0x643C90), kMidiNoError);
    EXPECT_EQ(MidiOutShortMessage(host.mHandle, 0x7F05C0), kMidiNoError);
    EXPECT_EQ(MidiOutShortMessage(host.mHandle, 0xF8), kMidiNoError);
    EXPECT_EQ(MidiOutShortMessage(host.mHandle, 0x3C), kMidiInvalidParameter);
    EXPECT_EQ(MidiOutShortMessage(host.mHandle, 0xF0), kMidiInvalidParameter);
    ASSERT_TRUE(device.WaitForReceived(3, kWatchdog));
    EXPECT_EQ(device.GetReceived(), (std::vector<Bytes>{{0x90, 0x3C, 0x64}, {0xC0, 0x05}, {0xF8}}));
}

TEST_F(MidiLayerTest, ALongMessageIsCopiedAtTheCallAndDoneComesFromTheLayerThread)
{
    CVirtualMidiOutput& device = mBackend.AddOutput(u"Out");
    device.SetWithholdDone(true);
    CHostOutput host(0);
    Bytes request = {0xF0, 0x7D, 0x7F, 0x55, 0x63, 0x00, 0x01, 0x01, 0xF7};
    SMidiHeader header{request.data(), static_cast<std::uint32_t>(request.size()), 0, 0, 0};
    EXPECT_EQ(MidiOutLongMessage(host.mHandle, header), kMidiUnprepared);
    ASSERT_EQ(MidiOutPrepareHeader(host.mHandle, header), kMidiNoError);
    ASSERT_EQ(MidiOutLongMessage(host.mHandle, header), kMidiNoError);
    const Bytes sent = request;
    std::fill(request.begin(), request.end(), 0);
    EXPECT_EQ(MidiOutLongMessage(host.mHandle, header), kMidiStillPlaying);
    ASSERT_TRUE(device.WaitForReceived(1, kWatchdog));
    EXPECT_EQ(device.GetReceived()[0], sent);

    device.SetWithholdDone(false);
    ASSERT_EQ(MidiOutPrepareHeader(host.mHandle, header), kMidiNoError);
    EXPECT_EQ(MidiOutUnprepareHeader(host.mHandle, header), kMidiStillPlaying) << "done was withheld";
    ASSERT_EQ(MidiOutPrepareHeader(host.mHandle, header), kMidiNoError);
    ASSERT_EQ(MidiOutLongMessage(host.mHandle, header), kMidiNoError);
    ASSERT_TRUE(host.WaitForDone(1));
    const auto done = host.mLog.Of(kMidiOutDone);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].mParam1, reinterpret_cast<std::uintptr_t>(&header));
    EXPECT_NE(done[0].mThread, std::this_thread::get_id());
    EXPECT_EQ(header.mFlags, kMidiHeaderPrepared | kMidiHeaderDone);
    EXPECT_EQ(MidiOutUnprepareHeader(host.mHandle, header), kMidiNoError);
}

TEST_F(MidiLayerTest, CloseHandsBackMessagesWhoseDoneWasWithheld)
{
    CVirtualMidiOutput& device = mBackend.AddOutput(u"Out");
    device.SetWithholdDone(true);
    CHostOutput host(0);
    Bytes bytes = {0xF0, 0x01, 0xF7};
    SMidiHeader header{bytes.data(), 3, 0, 0, 0};
    ASSERT_EQ(MidiOutPrepareHeader(host.mHandle, header), kMidiNoError);
    ASSERT_EQ(MidiOutLongMessage(host.mHandle, header), kMidiNoError);
    ASSERT_EQ(MidiOutShortMessage(host.mHandle, 0xF8), kMidiNoError);
    ASSERT_TRUE(device.WaitForReceived(2, kWatchdog));
    EXPECT_TRUE(host.mLog.Of(kMidiOutDone).empty());

    ASSERT_EQ(MidiOutClose(host.mHandle), kMidiNoError);
    host.mOpenResult = kMidiError;
    const auto records = host.mLog.Get();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].mMessage, kMidiOutDone);
    EXPECT_EQ(records[1].mThread, std::this_thread::get_id());
    EXPECT_EQ(records[2].mMessage, kMidiOutClose);
    EXPECT_EQ(header.mFlags & (kMidiHeaderDone | kMidiHeaderInQueue), kMidiHeaderDone);
}

TEST_F(MidiLayerTest, ARefusedSendReturnsTheDevicesError)
{
    CVirtualMidiOutput& device = mBackend.AddOutput(u"Out");
    device.SetSendError(kMidiError);
    CHostOutput host(0);
    EXPECT_EQ(MidiOutShortMessage(host.mHandle, 0x643C90), kMidiError);
    EXPECT_EQ(host.SendLong({0xF0, 0x01, 0xF7}), kMidiError);
    device.SetSendError(kMidiNoError);
    EXPECT_EQ(host.SendLong({0xF0, 0x02, 0xF7}), kMidiNoError);
    EXPECT_EQ(device.GetReceived(), (std::vector<Bytes>{{0xF0, 0x02, 0xF7}}));
}

TEST_F(MidiLayerTest, CallbacksRunWithoutTheLayerLock)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    std::atomic<MidiResult> fromCallback{kMidiError};
    MidiInHandle handle{};
    ASSERT_EQ(MidiInOpen(
                  handle, 0,
                  [](MidiInHandle self, std::uint32_t message, std::uintptr_t instance, std::uintptr_t,
                     std::uintptr_t)
                  {
                      SMidiInCaps caps;
                      if (message == kMidiInData)
                          reinterpret_cast<std::atomic<MidiResult>*>(instance)->store(
                              MidiInGetCaps(self, caps));
                  },
                  reinterpret_cast<std::uintptr_t>(&fromCallback), kMidiCallbackFunction),
              kMidiNoError);
    ASSERT_EQ(MidiInStart(handle), kMidiNoError);
    device.Send(Bytes{0xF8});
    for (auto end = std::chrono::steady_clock::now() + kWatchdog;
         fromCallback != kMidiNoError && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(fromCallback, kMidiNoError);
    EXPECT_EQ(MidiInClose(handle), kMidiNoError);
}

// The callback of a port takes the port's lock, while a reopening closes the device holding that lock.
// The callback gives up once its handle is closing, and the close waits for it: no deadlock, and no
// callback runs after the close.
class CallbackAgainstCloser
{
public:
    static void Callback(MidiInHandle handle, std::uint32_t message, std::uintptr_t instance, std::uintptr_t,
                         std::uintptr_t)
    {
        auto* self = reinterpret_cast<CallbackAgainstCloser*>(instance);
        if (message != kMidiInData)
            return;
        self->mEntered.set_value();
        if (MidiInLockUnlessClosing(handle, [self] { return self->mPortLock.try_lock(); }))
            self->mPortLock.unlock();
        else
            self->mGaveUp = true;
        self->mFinished = true;
    }

    std::recursive_mutex mPortLock;
    std::promise<void> mEntered;
    std::atomic<bool> mGaveUp{false};
    std::atomic<bool> mFinished{false};
};

TEST_F(MidiLayerTest, ClosingWhileACallbackWaitsForTheClosersLockDoesNotDeadlock)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    CallbackAgainstCloser probe;
    MidiInHandle handle{};
    ASSERT_EQ(MidiInOpen(handle, 0, &CallbackAgainstCloser::Callback,
                         reinterpret_cast<std::uintptr_t>(&probe), kMidiCallbackFunction),
              kMidiNoError);
    ASSERT_EQ(MidiInStart(handle), kMidiNoError);

    RunWithWatchdog(
        [&]
        {
            // The closer holds the port lock, as a reopening does, while input arrives.
            const std::lock_guard closerLock(probe.mPortLock);
            device.Send(Bytes{0x90, 0x3C, 0x64});
            ASSERT_EQ(probe.mEntered.get_future().wait_for(kWatchdog), std::future_status::ready);
            EXPECT_EQ(MidiInStop(handle), kMidiNoError);
            EXPECT_EQ(MidiInReset(handle), kMidiNoError);
            EXPECT_EQ(MidiInClose(handle), kMidiNoError);
            EXPECT_TRUE(probe.mFinished) << "the close waited for the running callback";
        },
        "closing against a waiting callback");
    EXPECT_TRUE(probe.mGaveUp);
}

TEST_F(MidiLayerTest, ACallbackMayCloseItsOwnHandle)
{
    CVirtualMidiInput& device = mBackend.AddInput(u"In");
    std::atomic<MidiResult> closed{kMidiError};
    MidiInHandle handle{};
    ASSERT_EQ(MidiInOpen(
                  handle, 0,
                  [](MidiInHandle self, std::uint32_t message, std::uintptr_t instance, std::uintptr_t,
                     std::uintptr_t)
                  {
                      if (message == kMidiInData)
                          reinterpret_cast<std::atomic<MidiResult>*>(instance)->store(MidiInClose(self));
                  },
                  reinterpret_cast<std::uintptr_t>(&closed), kMidiCallbackFunction),
              kMidiNoError);
    ASSERT_EQ(MidiInStart(handle), kMidiNoError);
    device.Send(Bytes{0xF8, 0xF8});
    for (auto end = std::chrono::steady_clock::now() + kWatchdog;
         closed != kMidiNoError && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(closed, kMidiNoError);
    EXPECT_TRUE(MidiInIsClosing(handle));
    EXPECT_EQ(device.GetConnectionCount(), 0);
}

} // namespace
