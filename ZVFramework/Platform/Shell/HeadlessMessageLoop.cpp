#include "ZVFramework/Platform/Shell/HeadlessMessageLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <vector>

namespace ZV::Platform
{

namespace
{

// The process's signal pipe: read end, write end; made by the first signal watch and kept.
int gSignalPipe[2] = {-1, -1};

void WriteSignal(int signal)
{
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &number, 1);
    errno = saved;
}

bool MakeSignalPipe()
{
    return gSignalPipe[0] >= 0 || ::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

void SetSignalAction(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

void CHeadlessMessageLoop::Run(IIdleHandler& idle)
{
    bool idling = true;
    std::int32_t idleCount = 0;
    for (;;)
    {
        while (idling && !IsPending())
        {
            mIdleCalls.push_back(idleCount);
            idling = idle.OnIdle(idleCount++);
        }
        if (!IsPending())
            WaitForMessage();
        do
        {
            if (mMessages.empty())
                mWoken = false;
            else
            {
                Message message = std::move(mMessages.front());
                mMessages.pop_front();
                if (message.Quit)
                    return;
                message.Handler();
            }
            idling = true;
            idleCount = 0;
        } while (IsPending());
    }
}

void CHeadlessMessageLoop::PostQuit()
{
    mMessages.push_back({nullptr, true});
}

void CHeadlessMessageLoop::Post(Callback callback)
{
    mMessages.push_back({std::move(callback), false});
}

std::uint32_t CHeadlessMessageLoop::AddTimer(std::uint32_t periodMilliseconds, Callback callback)
{
    const std::uint32_t period = std::max<std::uint32_t>(periodMilliseconds, 1);
    mTimers.emplace(mNextId, Timer{period, mNow + period, std::move(callback)});
    return mNextId++;
}

std::uint32_t CHeadlessMessageLoop::AddReadWatch(int descriptor, Callback callback)
{
    mWatches.emplace(mNextId, Watch{descriptor, std::move(callback)});
    return mNextId++;
}

std::uint32_t CHeadlessMessageLoop::AddSignalWatch(int signal, Callback callback)
{
    if (!MakeSignalPipe())
        throw std::runtime_error("headless message loop: no pipe for signals");
    SetSignalAction(signal, &WriteSignal);
    mSignalWatches.emplace(mNextId, SignalWatch{signal, std::move(callback)});
    return mNextId++;
}

void CHeadlessMessageLoop::Remove(std::uint32_t id)
{
    mTimers.erase(id);
    mWatches.erase(id);
    const auto found = mSignalWatches.find(id);
    if (found == mSignalWatches.end())
        return;
    const int signal = found->second.Signal;
    mSignalWatches.erase(found);
    if (std::none_of(mSignalWatches.begin(), mSignalWatches.end(),
                     [signal](const auto& entry) { return entry.second.Signal == signal; }))
        SetSignalAction(signal, SIG_DFL);
}

void CHeadlessMessageLoop::IgnoreSignal(int signal)
{
    SetSignalAction(signal, SIG_IGN);
    std::erase_if(mSignalWatches, [signal](const auto& entry) { return entry.second.Signal == signal; });
}

void CHeadlessMessageLoop::DeliverSignals()
{
    unsigned char numbers[64];
    for (ssize_t count; (count = ::read(gSignalPipe[0], numbers, sizeof numbers)) > 0;)
    {
        for (ssize_t i = 0; i != count; ++i)
        {
            // A snapshot of the identifiers: a handler may remove watches.
            std::vector<std::uint32_t> ids;
            for (const auto& [id, watch] : mSignalWatches)
                if (watch.Signal == numbers[i])
                    ids.push_back(id);
            for (const std::uint32_t id : ids)
                if (const auto found = mSignalWatches.find(id); found != mSignalWatches.end())
                    found->second.Handler();
        }
    }
}

bool CHeadlessMessageLoop::IsPending()
{
    return !mMessages.empty() || mWoken ||
           ((!mWatches.empty() || !mSignalWatches.empty()) && PollWatches(std::chrono::milliseconds(0)));
}

bool CHeadlessMessageLoop::PollWatches(std::chrono::milliseconds timeout)
{
    std::vector<pollfd> descriptors;
    std::vector<std::uint32_t> ids;
    for (const auto& [id, watch] : mWatches)
    {
        descriptors.push_back({watch.Descriptor, POLLIN, 0});
        ids.push_back(id);
    }
    if (!mSignalWatches.empty())
        descriptors.push_back({gSignalPipe[0], POLLIN, 0});
    int ready;
    // A signal that lands on this thread interrupts the wait; its byte is in the pipe by then.
    do
        ready = ::poll(descriptors.data(), descriptors.size(), static_cast<int>(timeout.count()));
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return false;
    if (!mSignalWatches.empty() && descriptors.back().revents != 0)
    {
        Post([this] { DeliverSignals(); });
        descriptors.pop_back();
    }
    for (std::size_t i = 0; i != ids.size(); ++i)
    {
        if (descriptors[i].revents != 0)
        {
            // The watch looks itself up when it runs: an earlier message may have removed it.
            Post(
                [this, id = ids[i]]
                {
                    if (const auto found = mWatches.find(id); found != mWatches.end())
                        found->second.Handler();
                });
        }
    }
    return true;
}

void CHeadlessMessageLoop::WaitForMessage()
{
    if (!mScript.empty())
    {
        Post(std::move(mScript.front()));
        mScript.pop_front();
        return;
    }
    if (!mWatches.empty())
    {
        if (!PollWatches(mWatchdog))
            throw std::runtime_error("headless message loop: no message before the watchdog");
        return;
    }
    if (mTimers.empty())
        throw std::logic_error("headless message loop: nothing could ever arrive");
    auto next = std::min_element(mTimers.begin(), mTimers.end(),
                                 [](const auto& a, const auto& b) { return a.second.Due < b.second.Due; });
    mNow = next->second.Due;
    next->second.Due += next->second.Period;
    Post(next->second.Handler);
}

} // namespace ZV::Platform
