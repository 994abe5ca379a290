#pragma once
// The application's message loop, behind an interface: GTK's main context for
// the program, a headless loop for tests. The loop pumps messages (posted
// callbacks, timers, readable descriptors, signals, and the toolkit's own events) and,
// whenever nothing is pending, asks its idle handler for idle work with the idle
// count: 0 on the first call after a message, then 1, 2 and so on while the
// handler asks for more. Quit is posted like any message, so what was posted
// before it is handled first. User-interface thread only, except Wake.

#include <cstdint>
#include <functional>

namespace ZV::Platform
{

class IIdleHandler
{
public:
    // True asks for another idle call before the loop waits.
    virtual bool OnIdle(std::int32_t idleCount) = 0;

protected:
    ~IIdleHandler() = default;
};

class IMessageLoop
{
public:
    using Callback = std::function<void()>;

    // Connects to the display; false when none can be opened (the reason is
    // written to standard error). Called once before anything else.
    virtual bool Initialize() = 0;
    // Runs until a posted quit is reached. An exception raised by a callback
    // ends the loop and leaves Run; messages still queued stay queued.
    virtual void Run(IIdleHandler& idle) = 0;
    // Posts the quit message.
    virtual void PostQuit() = 0;
    // Posts a message: the callback runs on the loop in posting order.
    virtual void Post(Callback callback) = 0;
    // A timer message every period; its identifier (never 0).
    virtual std::uint32_t AddTimer(std::uint32_t periodMilliseconds, Callback callback) = 0;
    // A message whenever the descriptor is readable; its identifier (never 0).
    virtual std::uint32_t AddReadWatch(int descriptor, Callback callback) = 0;
    // A message whenever the process receives the signal (SIGTERM, SIGINT, SIGHUP...), which then no
    // longer ends the process by itself; its identifier (never 0). Removing the last watch of a signal
    // gives the signal its default action back.
    virtual std::uint32_t AddSignalWatch(int signal, Callback callback) = 0;
    // Ends the signal's watches and has the process ignore the signal for the rest of its life, without a
    // moment in between at which the signal has its default action: a repeated quit signal must not kill
    // a process that is already quitting.
    virtual void IgnoreSignal(int signal) = 0;
    // Ends the toolkit's nested modal loops for the rest of the process, so that a quit waits for no
    // dialog: each dialog running now ends as if cancelled, and one run later ends so at once.
    virtual void EndModalLoops() = 0;
    // Removes a timer or a watch; an unknown identifier is ignored.
    virtual void Remove(std::uint32_t id) = 0;
    // Any thread: a message that only ends the loop's wait, so that the idle
    // handler runs (with count 0) as after any other message.
    virtual void Wake() = 0;

protected:
    ~IMessageLoop() = default;
};

} // namespace ZV::Platform
