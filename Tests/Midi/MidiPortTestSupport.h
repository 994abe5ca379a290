#pragma once
// Test helpers for the MIDI port object: a client that records every captured message it receives,
// the fixture that runs the ports over the virtual back end, and conversions between byte vectors and
// the framework's arrays.

#include "ZVFramework/Midi/MidiCaptureNotificationData.h"
#include "ZVFramework/Midi/MidiCapturePort.h"
#include "ZVFramework/Midi/MidiComm.h"
#include "ZVFramework/Midi/MidiRenderPort.h"
#include "ZVFramework/Notification/Notification.h"

#include "Platform/Midi/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace ZV::Test
{

using Platform::Test::Bytes;
using Platform::Test::kWatchdog;
using namespace std::chrono_literals;

// A captured message from the port "Veltra" as the back end delivers it.
inline RCPtr<LMidiCaptureNotificationData> Payload(const Bytes& bytes)
{
    RCPtr<LMidiCaptureNotificationData> payload = LMidiCaptureNotificationData::Create(0, String(u"Veltra"));
    payload->Append(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return payload;
}

struct SCaptured
{
    Bytes mBytes;
    String mPortName;
    std::uint32_t mTimeStamp = 0;
    std::uintptr_t mPortId = 0;
    std::thread::id mThread;
};

// Records the payloads of "NID_MIDI_DATA_CAPTURED" with the thread they arrived on; any thread.
class LRecordingClient final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        const RCPtr<LMidiCaptureNotificationData> payload(notification->GetPayload());
        SCaptured captured;
        if (payload)
        {
            const auto* data = reinterpret_cast<const std::uint8_t*>(payload->mData.GetDataConst());
            captured = {Bytes(data, data + payload->mData.GetCount()), payload->mPortName,
                        payload->mTimeStamp, payload->mPortId, std::this_thread::get_id()};
        }
        {
            const std::lock_guard lock(mLock);
            mCaptured.push_back(captured);
            if (mOrder)
                mOrder->push_back(this);
        }
        mChanged.notify_all();
        return 0;
    }

    // Waits for count messages in all; false after the watchdog's time.
    bool WaitFor(std::size_t count)
    {
        std::unique_lock lock(mLock);
        return mChanged.wait_for(lock, kWatchdog, [&] { return mCaptured.size() >= count; });
    }
    std::vector<SCaptured> Get()
    {
        const std::lock_guard lock(mLock);
        return mCaptured;
    }
    std::vector<Bytes> GetBytes()
    {
        std::vector<Bytes> bytes;
        for (const SCaptured& captured : Get())
            bytes.push_back(captured.mBytes);
        return bytes;
    }

    // Shared by several clients to record the order of delivery; guarded by the pool worker's
    // one-at-a-time delivery.
    std::vector<const LRecordingClient*>* mOrder = nullptr;

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<SCaptured> mCaptured;
};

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

// Gives a port object a witness of its death: a filter entry for a client registered nowhere (an
// entry holds its client, so a registered one would keep the port object alive).
inline std::shared_future<std::thread::id> Witness(LMidiComm& comm, std::promise<std::thread::id>& died)
{
    comm.SetClientFilter(RCPtr<LNotificationClient>(new LRecordingClient()),
                         RCPtr<LIMidiFilterByIncludePrefixList>(new LWitnessFilter(died)));
    return died.get_future();
}

// The thread on which the witnessed port object died; ends the test program when it did not.
inline std::thread::id WaitForDeath(const std::shared_future<std::thread::id>& death)
{
    if (death.wait_for(kWatchdog) != std::future_status::ready)
    {
        std::fprintf(stderr, "watchdog: the port object did not die\n");
        std::_Exit(3);
    }
    return death.get();
}

// A port object over a virtual back end on a manual clock.
class MidiPortFixture : public Platform::Test::VirtualMidiFixture
{
protected:
    // Derived fixtures release their ports and clients first.
    void TearDown() override
    {
        // Every pending delivery has run and the pool has stopped before the layer goes.
        mComm = nullptr;
        WaitForDeath(mDeath);
    }

    RCPtr<LRecordingClient> Listen()
    {
        RCPtr<LRecordingClient> client(new LRecordingClient());
        EXPECT_TRUE(client->RegisterHandler(RCPtr<LNotificationDistributor>(mComm.Get()),
                                            kMidiDataCapturedNotification, 0) != nullptr);
        return client;
    }
    static void Unlisten(const RCPtr<LRecordingClient>& client, const RCPtr<LMidiComm>& comm)
    {
        client->UnregisterHandler(RCPtr<LNotificationDistributor>(comm.Get()), kMidiDataCapturedNotification);
    }

    RCPtr<LMidiComm> mComm{RCPtr<LMidiComm>(LMidiComm::Create())};
    std::promise<std::thread::id> mDied;
    std::shared_future<std::thread::id> mDeath = Witness(*mComm, mDied);
};

inline Array<signed char> ToArray(const Bytes& bytes)
{
    Array<signed char> array;
    for (std::uint8_t byte : bytes)
        array.Add(static_cast<signed char>(byte));
    return array;
}

// A system-exclusive message of length bytes: F0, a counting pattern of data bytes, F7.
inline Bytes SysEx(std::size_t length)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 0x7F);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

} // namespace ZV::Test
