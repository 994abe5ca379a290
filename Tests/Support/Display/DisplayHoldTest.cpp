// The hold keeps what a test sets for all clients on an X server that resets when its last client
// leaves, as one started without -noreset does: the test starts such a server of its own and reads the
// keyboard's layouts through clients that connect after setxkbmap has left.

#include "Support/Display/DisplayHold.h"
#include "Platform/ScopedVariable.h"
#include "Support/DisplayWait.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

// An Xvfb of the test's own that resets, ended with the object, and with the test's process when that
// ends otherwise. Its name (":7") is known once it accepts clients; empty when it did not start.
class ResettingServer
{
public:
    ResettingServer()
    {
        int numberPipe[2];
        if (pipe(numberPipe) != 0)
            return;
        const std::string numberFd = std::to_string(numberPipe[1]);
        const pid_t parent = getpid();
        mPid = fork();
        if (mPid == 0)
        {
            if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
                _exit(127);
            close(numberPipe[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", numberFd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numberPipe[1]);
        mName = ReadNumber(numberPipe[0]);
        close(numberPipe[0]);
    }
    ~ResettingServer()
    {
        if (mPid > 0)
        {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    ResettingServer(const ResettingServer&) = delete;
    ResettingServer& operator=(const ResettingServer&) = delete;

    const std::string& Name() const { return mName; }

private:
    // Xvfb writes its display's number and a new line once it accepts clients.
    static std::string ReadNumber(int fd)
    {
        std::string number;
        pollfd readable{fd, POLLIN, 0};
        char digit = 0;
        while (poll(&readable, 1, static_cast<int>(ZVTest::kDisplayWatchdog.count())) == 1 &&
               read(fd, &digit, 1) == 1 && digit != '\n')
        {
            number += digit;
        }
        return digit == '\n' ? ":" + number : "";
    }

    pid_t mPid = -1;
    std::string mName;
};

// The keyboard's layouts ("ru,us") as a client that connects now reads them; empty when it could not.
std::string Layouts()
{
    const std::unique_ptr<FILE, int (*)(FILE*)> query(popen("setxkbmap -query 2>/dev/null", "r"), &pclose);
    char line[256];
    while (query && std::fgets(line, sizeof line, query.get()))
    {
        std::string text(line);
        if (text.rfind("layout:", 0) == 0)
        {
            text.erase(0, text.find_first_not_of(' ', 7));
            return text.substr(0, text.find('\n'));
        }
    }
    return "";
}

TEST(DisplayHold, ALayoutSetThroughAHoldLastsUntilTheHoldClosesOnAServerThatResets)
{
    const ResettingServer server;
    ASSERT_NE(server.Name(), "") << "Xvfb did not start";
    const ScopedVariable display("DISPLAY", server.Name().c_str());
    {
        const ZVTest::CDisplayHold hold;
        ASSERT_TRUE(hold.IsHeld());
        ASSERT_EQ(hold.SetKeyboardLayout("ru,us"), 0);
        // setxkbmap has left; only the hold keeps the server from resetting.
        EXPECT_EQ(Layouts(), "ru,us");
    }
    // Its last client gone, the server resets to its first layout, as it would have without the hold.
    EXPECT_TRUE(ZVTest::WaitFor([] { return Layouts() == "us"; })) << Layouts();
}

} // namespace
