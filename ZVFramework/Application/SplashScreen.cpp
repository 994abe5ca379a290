#include "ZVFramework/Application/SplashScreen.h"

#include "ZVFramework/Utilities/Debug/DebugStreams.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace ZV
{

namespace
{

struct Request
{
    enum Kind
    {
        SetPosition,
        StartStepping,
        Quit
    } kind;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t count = 0;
};

// How often the window's display events are handled while nothing else happens.
constexpr std::chrono::milliseconds kEventPeriod{20};

} // namespace

// Everything the splash thread shares with the user-interface thread, under one
// lock; the window itself is the thread's alone.
struct LSplashScreen::Shared
{
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Request> requests;
    bool shown = false;
    bool ended = false;

    void Post(const Request& request)
    {
        {
            const std::lock_guard guard(lock);
            requests.push_back(request);
        }
        changed.notify_all();
    }

    void Set(bool Shared::*flag)
    {
        {
            const std::lock_guard guard(lock);
            this->*flag = true;
        }
        changed.notify_all();
    }
};

namespace
{

// The bar's stepping on the splash thread: a step size, the steps left and the next step's time.
class Stepper
{
public:
    using Clock = std::chrono::steady_clock;

    void Begin(const Request& request, std::chrono::milliseconds period)
    {
        mPosition = request.start;
        mLeft = request.count * 4;
        mStep = (request.end - request.start) / mLeft;
        mPeriod = period;
        mNext = Clock::now() + period;
    }
    void Halt() { mLeft = 0; }
    bool IsStepping() const { return mLeft > 0; }
    Clock::time_point GetNext() const { return mNext; }
    std::int32_t GetPosition() const { return mPosition; }

    // The position after every step that is due.
    std::optional<std::int32_t> Advance()
    {
        if (!IsStepping() || Clock::now() < mNext)
            return std::nullopt;
        mPosition += mStep;
        --mLeft;
        mNext += mPeriod;
        return mPosition;
    }

private:
    std::int32_t mPosition = 0;
    std::int32_t mLeft = 0;
    std::int32_t mStep = 0;
    std::chrono::milliseconds mPeriod{0};
    Clock::time_point mNext;
};

} // namespace

LSplashScreen::LSplashScreen(Platform::SplashWindowFactory factory, Timing timing)
    : mFactory(factory), mTiming(timing)
{
}

LSplashScreen::~LSplashScreen()
{
    Stop();
}

void LSplashScreen::SetPicture(Platform::SplashPicture picture)
{
    if (!mPicture)
        mPicture = std::make_shared<const Platform::SplashPicture>(std::move(picture));
}

bool LSplashScreen::IsRunning() const
{
    return mThread.joinable();
}

void LSplashScreen::Start()
{
    if (mThread.joinable())
        return;
    mShared = std::make_shared<Shared>();
    mThread = std::thread(&LSplashScreen::RunThread, mShared, mPicture, mFactory, mTiming.Step);
    std::unique_lock guard(mShared->lock);
    if (!mShared->changed.wait_for(guard, mTiming.StartWait, [&] { return mShared->shown; }))
        DebugStreams::GetNarrowStream() << "Error starting SplashThread\n" << std::flush;
}

void LSplashScreen::PostStartStepping(std::int32_t start, std::int32_t end, std::int32_t count)
{
    // A count of 0 would divide by zero on the thread.
    if (mShared && count > 0)
        mShared->Post({Request::StartStepping, start, end, count});
}

void LSplashScreen::PostSetPosition(std::int32_t position)
{
    if (mShared)
        mShared->Post({Request::SetPosition, position});
}

void LSplashScreen::Stop()
{
    if (mThread.joinable())
    {
        mShared->Post({Request::Quit});
        std::unique_lock guard(mShared->lock);
        const bool ended = mShared->changed.wait_for(guard, mTiming.StopWait, [&] { return mShared->ended; });
        guard.unlock();
        // A thread that is still busy keeps its own share of the picture and the queue.
        if (ended)
            mThread.join();
        else
            mThread.detach();
    }
    mShared = nullptr;
    mPicture = nullptr;
}

void LSplashScreen::RunThread(const std::shared_ptr<Shared>& shared,
                              const std::shared_ptr<const Platform::SplashPicture>& picture,
                              Platform::SplashWindowFactory factory, std::chrono::milliseconds period)
{
    std::unique_ptr<Platform::ISplashWindow> window = picture && factory ? factory(*picture) : nullptr;
    if (!window)
    {
        shared->Set(&Shared::ended);
        return;
    }
    shared->Set(&Shared::shown);
    Stepper stepper;
    for (bool quit = false; !quit;)
    {
        std::deque<Request> requests;
        {
            std::unique_lock guard(shared->lock);
            auto until = Stepper::Clock::now() + kEventPeriod;
            if (stepper.IsStepping() && stepper.GetNext() < until)
                until = stepper.GetNext();
            shared->changed.wait_until(guard, until, [&] { return !shared->requests.empty(); });
            requests.swap(shared->requests);
        }
        for (const Request& request : requests)
        {
            if (request.kind == Request::Quit)
                quit = true;
            else if (request.kind == Request::SetPosition)
            {
                stepper.Halt();
                window->SetProgress(request.start);
            }
            else
            {
                stepper.Begin(request, period);
                window->SetProgress(stepper.GetPosition());
            }
        }
        while (const std::optional<std::int32_t> position = stepper.Advance())
            window->SetProgress(*position);
        window->ProcessEvents();
    }
    window = nullptr;
    shared->Set(&Shared::ended);
}

} // namespace ZV
