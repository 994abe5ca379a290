#pragma once
// A message loop without a display, for tests. Messages are posted callbacks,
// readable descriptors, signals and timers; when nothing is pending and the idle
// handler is done, the loop takes the next scripted event, else waits for a
// watched descriptor (at most the watchdog time, then it raises), else lets
// virtual time run to the next timer, else raises: nothing could ever come.
// Nothing depends on wall-clock speed. User-interface (test) thread only,
// except Wake.

#include "ZVFramework/Platform/Shell/MessageLoop.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>

namespace ZV::Platform
{

class CHeadlessMessageLoop final : public IMessageLoop
{
public:
    // Initialize answers this (true at first), so tests can stand for a
    // machine without a display.
    void SetDisplayAvailable(bool available) { mDisplayAvailable = available; }
    // Runs inside Initialize, where the toolkit starts.
    void SetOnInitialize(Callback callback) { mOnInitialize = std::move(callback); }
    // Appends an event that the loop delivers as a message when it would wait.
    void Script(Callback event) { mScript.push_back(std::move(event)); }
    void SetWatchdog(std::chrono::milliseconds watchdog) { mWatchdog = watchdog; }
    // The idle counts handed to the idle handler, in order.
    const std::deque<std::int32_t>& GetIdleCalls() const { return mIdleCalls; }
    std::uint64_t GetVirtualMilliseconds() const { return mNow; }

    bool Initialize() override
    {
        if (mOnInitialize)
            mOnInitialize();
        return mDisplayAvailable;
    }
    void Run(IIdleHandler& idle) override;
    void PostQuit() override;
    void Post(Callback callback) override;
    std::uint32_t AddTimer(std::uint32_t periodMilliseconds, Callback callback) override;
    std::uint32_t AddReadWatch(int descriptor, Callback callback) override;
    // The signal's handler writes its number into a pipe of the process's own, which the loop reads
    // with the watched descriptors; the pipe alone never keeps the loop waiting.
    std::uint32_t AddSignalWatch(int signal, Callback callback) override;
    void IgnoreSignal(int signal) override;
    // Its message boxes and choosers run no loop of their own: nothing to end.
    void EndModalLoops() override {}
    void Remove(std::uint32_t id) override;
    // Any thread: the loop takes it as a message that does nothing.
    void Wake() override { mWoken = true; }
    // Whether a wake waits to be taken.
    bool IsWoken() const { return mWoken; }

private:
    struct Message
    {
        Callback Handler;
        bool Quit = false;
    };
    struct Timer
    {
        std::uint32_t Period;
        std::uint64_t Due;
        Callback Handler;
    };
    struct Watch
    {
        int Descriptor;
        Callback Handler;
    };
    struct SignalWatch
    {
        int Signal;
        Callback Handler;
    };

    // Queues the callbacks of readable descriptors, waiting at most timeout; false when none was readable.
    bool PollWatches(std::chrono::milliseconds timeout);
    // Runs the watches of every signal the pipe holds.
    void DeliverSignals();
    bool IsPending();
    void WaitForMessage();

    bool mDisplayAvailable = true;
    Callback mOnInitialize;
    std::chrono::milliseconds mWatchdog{10000};
    std::deque<Message> mMessages;
    std::deque<Callback> mScript;
    std::map<std::uint32_t, Timer> mTimers;
    std::map<std::uint32_t, Watch> mWatches;
    std::map<std::uint32_t, SignalWatch> mSignalWatches;
    std::uint32_t mNextId = 1;
    std::uint64_t mNow = 0;
    std::deque<std::int32_t> mIdleCalls;
    std::atomic<bool> mWoken{false};
};

} // namespace ZV::Platform
