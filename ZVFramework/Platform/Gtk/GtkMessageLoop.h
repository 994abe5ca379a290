#pragma once
// The program's message loop over GTK 3 on X11: it iterates GLib's default
// main context itself and runs the idle handler exactly when nothing is
// pending. Posted callbacks, timers and watches are GLib sources whose
// trampolines catch exceptions (none may cross GLib) and raise them again once
// the iteration has returned. User-interface thread only.

#include "ZVFramework/Platform/Shell/MessageLoop.h"

#include <exception>
#include <map>

namespace ZV::Platform
{

class CGtkMessageLoop final : public IMessageLoop
{
public:
    CGtkMessageLoop() = default;
    ~CGtkMessageLoop();
    CGtkMessageLoop(const CGtkMessageLoop&) = delete;
    CGtkMessageLoop& operator=(const CGtkMessageLoop&) = delete;

    // Selects the X11 back end, leaves the process locale alone and opens the
    // display; false, with one line on standard error, when it cannot.
    bool Initialize() override;
    void Run(IIdleHandler& idle) override;
    void PostQuit() override;
    void Post(Callback callback) override;
    std::uint32_t AddTimer(std::uint32_t periodMilliseconds, Callback callback) override;
    std::uint32_t AddReadWatch(int descriptor, Callback callback) override;
    // GLib's unix signal source: the handler only marks the signal, the message comes from the loop.
    std::uint32_t AddSignalWatch(int signal, Callback callback) override;
    // GLib gives a signal its default action back when its last source goes: a source of the signal kept
    // for the rest of the process holds GLib's handler in place until the signal is ignored.
    void IgnoreSignal(int signal) override;
    // The dialogs run by CGtkOwnedDialog, which are all the dialogs this program runs.
    void EndModalLoops() override;
    void Remove(std::uint32_t id) override;
    // A GLib idle source of its own (GLib's sources may be added from any
    // thread), so a wake that comes before the loop waits is not lost.
    void Wake() override;

    // Keeps an exception raised inside a toolkit callback, to be raised again
    // by Run once the toolkit has returned.
    void StorePendingException(std::exception_ptr exception);

private:
    struct Source;

    static int Dispatch(void* data);
    static int DispatchOnce(void* data);
    void RaisePending();

    std::map<std::uint32_t, Source*> mSources;
    bool mQuit = false;
    std::exception_ptr mPending;
};

} // namespace ZV::Platform
