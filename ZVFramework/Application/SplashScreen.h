#pragma once
// The splash screen: a thread of its own that shows the picture with a
// progress bar while the user-interface thread starts the program. The
// user-interface thread only posts requests to it; the picture and the request
// queue are shared with the thread, so a thread still running after Stop's
// wait never touches freed memory. Public operations: user-interface thread.

#include "ZVFramework/Platform/Shell/SplashWindow.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace ZV
{

// The step period and the start and stop waits are the system's; tests shorten them.
struct SplashTiming
{
    std::chrono::milliseconds Step{250};
    std::chrono::milliseconds StartWait{5000};
    std::chrono::milliseconds StopWait{1000};
};

class LSplashScreen final
{
public:
    using Timing = SplashTiming;

    explicit LSplashScreen(Platform::SplashWindowFactory factory, Timing timing = {});
    ~LSplashScreen();
    LSplashScreen(const LSplashScreen&) = delete;
    LSplashScreen& operator=(const LSplashScreen&) = delete;

    // Keeps the picture; does nothing when one is set already.
    void SetPicture(Platform::SplashPicture picture);
    // Starts the thread when none runs and waits until its window shows, at most
    // the start wait; after that writes "Error starting SplashThread\n" to the
    // debugger output and goes on. Without a picture the thread ends at once.
    void Start();
    // Sets the bar to start and moves it 4 x count times by (end - start) / (4 x count),
    // one step per step period. A count of 0 or less is ignored.
    void PostStartStepping(std::int32_t start, std::int32_t end, std::int32_t count);
    // Stops stepping and sets the bar.
    void PostSetPosition(std::int32_t position);
    // Asks the thread to close its window and waits for it at most the stop wait.
    void Stop();

    bool IsRunning() const;

private:
    struct Shared;
    static void RunThread(const std::shared_ptr<Shared>& shared,
                          const std::shared_ptr<const Platform::SplashPicture>& picture,
                          Platform::SplashWindowFactory factory, std::chrono::milliseconds period);

    Platform::SplashWindowFactory mFactory;
    Timing mTiming;
    std::shared_ptr<const Platform::SplashPicture> mPicture;
    std::shared_ptr<Shared> mShared;
    std::thread mThread;
};

} // namespace ZV
