#pragma once
// An openbox for the tests that need window-manager frames and focus on the
// test display, ended by its process id when the object goes, and with the
// test's process when that ends otherwise (a case that CTest kills at its
// time-out), so that no openbox outlives its case and keeps later cases on
// the display from starting their own. It runs once it has finished its
// start-up: before that it may adopt a new window where the window happens to
// be instead of where the window asked to go.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ZVTest
{

class WindowManagerProcess
{
public:
    WindowManagerProcess()
        : mReadyFile(std::filesystem::temp_directory_path() / ("zv_openbox_ready_" + std::to_string(getpid())))
    {
        std::filesystem::remove(mReadyFile);
        // Openbox runs the start-up command once it manages windows.
        const std::string signal = "touch " + mReadyFile.string();
        const pid_t parent = getpid();
        mPid = fork();
        if (mPid == 0)
        {
            if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
                _exit(127);
            execlp("openbox", "openbox", "--sm-disable", "--startup", signal.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManagerProcess()
    {
        if (mPid > 0)
        {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
        std::filesystem::remove(mReadyFile);
    }
    WindowManagerProcess(const WindowManagerProcess&) = delete;
    WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;

    bool IsRunning() const { return std::filesystem::exists(mReadyFile); }

private:
    std::filesystem::path mReadyFile;
    pid_t mPid = -1;
};

} // namespace ZVTest
