#pragma once
// What the window cases on the test display share: GTK opened once for the
// program, one openbox for focus (ended by its process id when the program
// ends), a loop pump with a watchdog, shell commands (xdotool), and a client
// that counts the notifications reaching it.

#include "Platform/Gtk/GtkTestLoop.h"
#include "ZVFramework/Notification/NotificationClient.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace ZVTest
{

// Runs GLib's main context until the condition holds or the watchdog time passes.
inline bool PumpUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds watchdog = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + watchdog;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        while (g_main_context_iteration(nullptr, FALSE))
        {
        }
        g_usleep(2000);
    }
    return true;
}

inline void Pump(std::chrono::milliseconds time)
{
    PumpUntil([] { return false; }, time);
}

inline int RunCommand(const std::string& command)
{
    return std::system(command.c_str());
}

// One openbox for the program, ended by its process id.
class WindowManager
{
public:
    WindowManager()
    {
        mPid = fork();
        if (mPid == 0)
        {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManager()
    {
        if (mPid <= 0)
            return;
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    pid_t mPid = -1;
};

// Opens GTK and starts the window manager on the first call; false without a display.
inline bool OpenDisplayWithWindowManager()
{
    GtkTestLoop();
    static const bool opened = []
    {
        static WindowManager manager;
        Pump(std::chrono::milliseconds(500));
        return true;
    }();
    return opened && gdk_display_get_default() != nullptr;
}

// Counts the notifications that reach it (commands, exit requests).
class CNotificationCounter final : public ZV::LNotificationClient
{
public:
    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>&,
                            const ZV::RCPtr<ZV::LNotification>&) override
    {
        ++Count;
        return 0;
    }
    int Count = 0;
};

} // namespace ZVTest
