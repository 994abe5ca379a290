#include "ZVFramework/Platform/Shell/HeadlessMessageLoop.h"

#include <poll.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ZV::Platform
{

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

void CHeadlessMessageLoop::Remove(std::uint32_t id)
{
    mTimers.erase(id);
    mWatches.erase(id);
}

bool CHeadlessMessageLoop::IsPending()
{
    return !mMessages.empty() || mWoken || (!mWatches.empty() && PollWatches(std::chrono::milliseconds(0)));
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
    const int ready = ::poll(descriptors.data(), descriptors.size(), static_cast<int>(timeout.count()));
    if (ready <= 0)
        return false;
    for (std::size_t i = 0; i != descriptors.size(); ++i)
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
