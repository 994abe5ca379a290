#include "ZVFramework/Application/IdleWakeTimer.h"

#include "ZVFramework/Notification/NotificationQueue.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"

#include <atomic>
#include <thread>
#include <utility>

namespace ZV
{

namespace
{

// Shared with posting threads: whether the timer rests, and the loop to wake.
std::atomic<bool> gResting{false};
std::atomic<Platform::IMessageLoop*> gLoop{nullptr};
// Postings on the user-interface thread need no wake: an idle pass follows them.
std::thread::id gInterfaceThread;

} // namespace

CIdleWakeTimer::CIdleWakeTimer(std::uint32_t periodMilliseconds) : mPeriod(periodMilliseconds)
{
    gResting.store(false);
    gLoop.store(Platform::GetShellServices().Loop);
    gInterfaceThread = std::this_thread::get_id();
    Start();
    LNotificationQueue::SetPostObserver(&CIdleWakeTimer::OnPosted);
}

CIdleWakeTimer::~CIdleWakeTimer()
{
    LNotificationQueue::SetPostObserver(nullptr);
    gResting.store(false);
    gLoop.store(nullptr);
    Stop();
}

void CIdleWakeTimer::Update(const std::function<bool()>& workWaiting)
{
    // Resting first, then the question: a posting thread either put its
    // notification in before the question or sees the flag afterwards.
    gResting.store(true);
    if (workWaiting())
    {
        gResting.store(false);
        Start();
    }
    else
        Stop();
}

void CIdleWakeTimer::Start()
{
    if (Platform::IMessageLoop* loop = Platform::GetShellServices().Loop; loop && mTimer == 0)
        mTimer = loop->AddTimer(mPeriod, [] {});
}

void CIdleWakeTimer::Stop()
{
    const std::uint32_t timer = std::exchange(mTimer, 0);
    if (Platform::IMessageLoop* loop = Platform::GetShellServices().Loop; loop && timer != 0)
        loop->Remove(timer);
}

void CIdleWakeTimer::OnPosted()
{
    if (std::this_thread::get_id() == gInterfaceThread)
        return;
    // No fence needed: the queue's mutex, taken by the posting and by the
    // question in Update, orders the flag against the notification.
    if (gResting.load() && gResting.exchange(false))
        if (Platform::IMessageLoop* loop = gLoop.load())
            loop->Wake();
}

} // namespace ZV
