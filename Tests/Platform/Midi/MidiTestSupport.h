#pragma once
// Test helpers for the MIDI layer: a host input and a host output opened through the facade that
// record every callback with its thread, a fixture with a virtual back end on a manual clock, and a
// watchdog for calls that could hang.

#include "ZVFramework/Platform/Midi/MidiLayer.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"
#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace ZV::Platform::Test
{

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

inline constexpr auto kWatchdog = 10s;

// Runs `call` on another thread; ends the whole test program when it has not returned in time, since
// a hung call cannot be recovered.
inline void RunWithWatchdog(const std::function<void()>& call, const char* what)
{
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    if (done.wait_for(kWatchdog) != std::future_status::ready)
    {
        std::fprintf(stderr, "watchdog: %s did not return\n", what);
        std::_Exit(3);
    }
    runner.join();
    done.get();
}

struct SCallbackRecord
{
    std::uint32_t mMessage = 0;
    std::uintptr_t mParam1 = 0;
    std::uintptr_t mParam2 = 0;
    std::thread::id mThread;
    // For long data and long errors: the bytes recorded in the buffer, copied in the callback.
    Bytes mBytes;
};

// Callback records behind a lock, with a wait.
class CCallbackLog
{
public:
    void Add(SCallbackRecord record)
    {
        {
            const std::lock_guard lock(mLock);
            mRecords.push_back(std::move(record));
        }
        mChanged.notify_all();
    }
    std::vector<SCallbackRecord> Get() const
    {
        const std::lock_guard lock(mLock);
        return mRecords;
    }
    bool WaitFor(std::size_t count) const
    {
        std::unique_lock lock(mLock);
        return mChanged.wait_for(lock, kWatchdog, [&] { return mRecords.size() >= count; });
    }
    // The records of one message kind, in order.
    std::vector<SCallbackRecord> Of(std::uint32_t message) const
    {
        std::vector<SCallbackRecord> found;
        for (const SCallbackRecord& record : Get())
            if (record.mMessage == message)
                found.push_back(record);
        return found;
    }

private:
    mutable std::mutex mLock;
    mutable std::condition_variable mChanged;
    std::vector<SCallbackRecord> mRecords;
};

// An input handle with three 256-byte buffers that are added again as they come back.
class CHostInput
{
public:
    static constexpr std::size_t kBufferSize = 256;

    explicit CHostInput(std::uint32_t device)
    {
        mOpenResult = MidiInOpen(mHandle, device, &Callback, reinterpret_cast<std::uintptr_t>(this),
                                 kMidiCallbackFunction | kMidiIoStatus);
        if (mOpenResult != kMidiNoError)
            return;
        for (std::size_t i = 0; i < mHeaders.size(); ++i)
        {
            mHeaders[i].mData = mData[i].data();
            mHeaders[i].mBufferLength = kBufferSize;
            EXPECT_EQ(MidiInPrepareHeader(mHandle, mHeaders[i]), kMidiNoError);
            EXPECT_EQ(MidiInAddBuffer(mHandle, mHeaders[i]), kMidiNoError);
        }
        EXPECT_EQ(MidiInStart(mHandle), kMidiNoError);
    }
    ~CHostInput() { Close(); }

    void Close()
    {
        if (mOpenResult != kMidiNoError || mClosed.exchange(true))
            return;
        mReAdd = false;
        MidiInReset(mHandle);
        for (SMidiHeader& header : mHeaders)
            MidiInUnprepareHeader(mHandle, header);
        MidiInClose(mHandle);
    }

    MidiResult mOpenResult = kMidiError;
    MidiInHandle mHandle{};
    CCallbackLog mLog;
    std::atomic<bool> mReAdd{true};
    std::array<SMidiHeader, 3> mHeaders{};

private:
    static void Callback(MidiInHandle handle, std::uint32_t message, std::uintptr_t instance,
                         std::uintptr_t param1, std::uintptr_t param2)
    {
        auto* self = reinterpret_cast<CHostInput*>(instance);
        SCallbackRecord record{message, param1, param2, std::this_thread::get_id(), {}};
        const bool isLong = message == kMidiInLongData || message == kMidiInLongError;
        if (isLong)
        {
            auto* header = reinterpret_cast<SMidiHeader*>(param1);
            record.mBytes.assign(header->mData, header->mData + header->mBytesRecorded);
        }
        self->mLog.Add(std::move(record));
        if (isLong && self->mReAdd)
            MidiInAddBuffer(handle, *reinterpret_cast<SMidiHeader*>(param1));
    }

    std::array<std::array<std::uint8_t, kBufferSize>, 3> mData{};
    std::atomic<bool> mClosed{false};
};

// An output handle that records its callbacks.
class CHostOutput
{
public:
    explicit CHostOutput(std::uint32_t device)
    {
        mOpenResult = MidiOutOpen(mHandle, device, &Callback, reinterpret_cast<std::uintptr_t>(this),
                                  kMidiCallbackFunction);
    }
    ~CHostOutput()
    {
        if (mOpenResult == kMidiNoError)
            MidiOutClose(mHandle);
    }

    // Sends `bytes` as one long message and waits for its done report.
    MidiResult SendLong(const Bytes& bytes)
    {
        Bytes copy = bytes;
        SMidiHeader header{copy.data(), static_cast<std::uint32_t>(copy.size()), 0, 0, 0};
        const std::size_t before = mLog.Of(kMidiOutDone).size();
        MidiResult result = MidiOutPrepareHeader(mHandle, header);
        if (result == kMidiNoError)
            result = MidiOutLongMessage(mHandle, header);
        if (result == kMidiNoError)
        {
            EXPECT_TRUE(WaitForDone(before + 1));
        }
        MidiOutUnprepareHeader(mHandle, header);
        return result;
    }
    bool WaitForDone(std::size_t count) const
    {
        for (auto end = std::chrono::steady_clock::now() + kWatchdog; std::chrono::steady_clock::now() < end;)
        {
            if (mLog.Of(kMidiOutDone).size() >= count)
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    MidiResult mOpenResult = kMidiError;
    MidiOutHandle mHandle{};
    CCallbackLog mLog;

private:
    static void Callback(MidiOutHandle, std::uint32_t message, std::uintptr_t instance, std::uintptr_t param1,
                         std::uintptr_t param2)
    {
        reinterpret_cast<CHostOutput*>(instance)->mLog.Add(
            {message, param1, param2, std::this_thread::get_id(), {}});
    }
};

// A virtual back end under a layer on a manual clock, installed as the current layer.
class VirtualMidiFixture : public ::testing::Test
{
protected:
    // The number of the listed device called `name`, for opening it.
    static std::uint32_t InputNumber(const std::u16string& name)
    {
        for (std::uint32_t i = 0; i < MidiInGetDeviceCount(); ++i)
        {
            SMidiInCaps caps;
            if (MidiInGetCaps(i, caps) == kMidiNoError && caps.GetName() == name)
                return i;
        }
        ADD_FAILURE() << "no such input";
        return 0;
    }
    static std::uint32_t OutputNumber(const std::u16string& name)
    {
        for (std::uint32_t i = 0; i < MidiOutGetDeviceCount(); ++i)
        {
            SMidiOutCaps caps;
            if (MidiOutGetCaps(i, caps) == kMidiNoError && caps.GetName() == name)
                return i;
        }
        ADD_FAILURE() << "no such output";
        return 0;
    }

    CVirtualMidiBackend mBackend;
    std::atomic<std::uint32_t> mNow{1000};
    CMidiLayer mLayer{mBackend, [this] { return mNow.load(); }};
    CMidiLayerScope mScope{mLayer};
};

} // namespace ZV::Platform::Test
