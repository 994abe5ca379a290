#include "ZVFramework/Platform/Shell/IgnoredSignal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace
{

using ZV::Platform::CIgnoredSignal;

void EarlierHandler(int) {}

// The action's handler now (SIG_DFL, SIG_IGN or a function).
void (*HandlerOf(int signal))(int)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// SIGUSR2's action is put back at the end.
TEST(IgnoredSignal, TheSignalIsIgnoredWhileItLivesAndItsEarlierActionComesBack)
{
    struct sigaction previous = {};
    sigaction(SIGUSR2, nullptr, &previous);
    for (void (*const earlier)(int) : {SIG_DFL, &EarlierHandler})
    {
        signal(SIGUSR2, earlier);
        {
            const CIgnoredSignal ignored(SIGUSR2);
            EXPECT_EQ(HandlerOf(SIGUSR2), SIG_IGN);
        }
        EXPECT_EQ(HandlerOf(SIGUSR2), earlier);
    }
    sigaction(SIGUSR2, &previous, nullptr);
}

// A process of its own under a file size limit of nothing: while SIGXFSZ is ignored a write past the limit
// fails with EFBIG and the process goes on (it says so through a pipe, which no limit stops); after, such a
// write ends it again.
TEST(IgnoredSignal, AWritePastTheFileSizeLimitFailsRatherThanEndingTheProcess)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        close(report[0]);
        signal(SIGXFSZ, SIG_DFL);
        const rlimit none = {0, 0};
        std::FILE* file = std::tmpfile();
        if (!file || setrlimit(RLIMIT_CORE, &none) != 0 || setrlimit(RLIMIT_FSIZE, &none) != 0)
            _exit(2);
        bool failed = false;
        {
            const CIgnoredSignal ignored(SIGXFSZ);
            failed = write(fileno(file), "x", 1) == -1 && errno == EFBIG;
        }
        if (!failed || write(report[1], "f", 1) != 1)
            _exit(1);
        [[maybe_unused]] const ssize_t written = write(fileno(file), "x", 1);
        _exit(0);
    }
    close(report[1]);
    char reported = 0;
    const ssize_t read = ::read(report[0], &reported, 1);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(read, 1) << "the write past the limit did not fail while the signal was ignored";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
}

} // namespace
