#pragma once
// Ends this test process when what it runs has not finished by a time limit, with a line on standard
// error saying what was left unfinished. For a program run in the test's own process: once its loop
// is blocked nothing else in the process can end it, and the test would hang silently until the test
// runner killed it. Made and destroyed on one thread; the report runs on the watchdog's own thread.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ZV::Testing
{

class CProcessWatchdog final
{
public:
    // `report` says what was not finished; it runs only when the limit passes first.
    CProcessWatchdog(std::chrono::steady_clock::time_point limit, std::function<std::string()> report)
        : mThread([this, limit, report = std::move(report)] { Watch(limit, report); })
    {
    }
    // Finished in time: the watchdog's thread ends.
    ~CProcessWatchdog()
    {
        {
            std::lock_guard guard(mLock);
            mFinished = true;
        }
        mChanged.notify_one();
    }
    CProcessWatchdog(const CProcessWatchdog&) = delete;
    CProcessWatchdog& operator=(const CProcessWatchdog&) = delete;

private:
    void Watch(std::chrono::steady_clock::time_point limit, const std::function<std::string()>& report)
    {
        std::unique_lock lock(mLock);
        if (mChanged.wait_until(lock, limit, [this] { return mFinished; }))
            return;
        std::fprintf(stderr, "%s: ending the test process\n", report().c_str());
        std::fflush(stderr);
        // Nothing may run on: the blocked thread holds whatever it holds.
        std::_Exit(EXIT_FAILURE);
    }

    std::mutex mLock;
    std::condition_variable mChanged;
    bool mFinished = false;
    // Last, so that it starts once the members it uses are made and is joined before they go.
    std::jthread mThread;
};

} // namespace ZV::Testing
