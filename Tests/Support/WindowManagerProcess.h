#pragma once
// An openbox for the tests that need window-manager frames and focus on the
// test display, ended by its process id when the object goes. Whether it runs
// yet is for the caller to check on the display (its supporting-WM window).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZVTest
{

class WindowManagerProcess
{
public:
    WindowManagerProcess()
    {
        mPid = fork();
        if (mPid == 0)
        {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManagerProcess()
    {
        if (mPid <= 0)
            return;
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    WindowManagerProcess(const WindowManagerProcess&) = delete;
    WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;

private:
    pid_t mPid = -1;
};

} // namespace ZVTest
