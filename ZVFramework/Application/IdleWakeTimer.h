#pragma once
// The main window's idle timer. Its ticks do nothing but wake the message loop
// so that the idle pass runs, so it runs only while the idle pass has work: at
// the end of every idle pass, Update keeps it running when a queue holds
// notifications or anything waits for "NID_IDLE" (every timed behaviour of the
// controls, caret blink, tool-tip and submenu delays, drag scrolling, flings
// and auto-repeat, holds an idle request while it runs), and lets it rest
// otherwise. Work that appears on the user-interface thread is followed by an
// idle pass anyway (the loop runs one after every message), which starts the
// timer again; a notification posted from another thread while it rests wakes
// the loop at once (IMessageLoop::Wake). The timer lives on the installed
// shell services' loop; without one it does nothing. One at a time in the
// process; made, updated and destroyed on the user-interface thread.

#include <cstdint>
#include <functional>

namespace ZV
{

class CIdleWakeTimer final
{
public:
    // Starts the timer and watches postings.
    explicit CIdleWakeTimer(std::uint32_t periodMilliseconds);
    // Removes the timer; postings no longer wake the loop.
    ~CIdleWakeTimer();
    CIdleWakeTimer(const CIdleWakeTimer&) = delete;
    CIdleWakeTimer& operator=(const CIdleWakeTimer&) = delete;

    // Runs the timer when work is waiting, rests it otherwise. The question is
    // asked after postings are set to wake the loop, so that a notification
    // posted from another thread meanwhile is either seen or wakes the loop.
    void Update(const std::function<bool()>& workWaiting);
    bool IsRunning() const { return mTimer != 0; }

private:
    void Start();
    void Stop();
    // On the posting thread: wakes the loop once when the timer rests.
    static void OnPosted();

    std::uint32_t mPeriod;
    std::uint32_t mTimer = 0;
};

} // namespace ZV
