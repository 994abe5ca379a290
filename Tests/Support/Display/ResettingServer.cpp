#include "Tests/Support/Display/ResettingServer.h"

#include "Tests/Support/DisplayWait.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace ZVTest
{

namespace
{

// Xvfb writes its display's number and a new line once it accepts clients: the display's name, or empty
// when it did not come.
std::string ReadName(int fd)
{
    std::string number;
    pollfd readable{fd, POLLIN, 0};
    char digit = 0;
    while (poll(&readable, 1, static_cast<int>(kDisplayWatchdog.count())) == 1 && read(fd, &digit, 1) == 1 &&
           digit != '\n')
    {
        number += digit;
    }
    return digit == '\n' ? ":" + number : "";
}

} // namespace

CResettingServer::CResettingServer(std::optional<int> number)
{
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return;
    const std::string numberFd = std::to_string(numberPipe[1]);
    const std::string display = number ? ":" + std::to_string(*number) : std::string();
    const pid_t parent = getpid();
    mPid = fork();
    if (mPid == 0)
    {
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
            _exit(127);
        close(numberPipe[0]);
        const char* arguments[] = {"Xvfb",      "-displayfd", numberFd.c_str(),
                                   "-screen",   "0",          "640x480x24",
                                   "-nolisten", "tcp",        display.empty() ? nullptr : display.c_str(),
                                   nullptr};
        execvp("Xvfb", const_cast<char* const*>(arguments));
        _exit(127);
    }
    close(numberPipe[1]);
    mName = ReadName(numberPipe[0]);
    close(numberPipe[0]);
}

CResettingServer::~CResettingServer()
{
    if (mPid > 0)
    {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
}

int CResettingServer::FreeNumber()
{
    int number = 100;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        ++number;
    return number;
}

} // namespace ZVTest
