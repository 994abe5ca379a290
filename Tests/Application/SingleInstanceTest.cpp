// Two real processes: the test's instance host stands for the first and the
// second instance of the program.

#include "Platform/ScopedVariable.h"
#include "Support/EndingSignals.h"
#include "Support/RepeatedSignal.h"
#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits are bounded by this watchdog; nothing depends on how fast the processes are.
constexpr auto kWatchdog = 30s;

using ZVTest::ReadFile;

// One instance host, its standard output in a file, with the ending signals' default action.
class CHost final
{
public:
    CHost(const std::vector<std::string>& arguments, const fs::path& output) : mOutput(output)
    {
        std::vector<char*> argv{const_cast<char*>(ZV_INSTANCE_HOST)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const sigset_t defaults = ZVTest::EndingSignalsBut();
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        EXPECT_EQ(posix_spawn(&mPid, ZV_INSTANCE_HOST, &actions, &attributes, argv.data(), environ), 0);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CHost()
    {
        if (mPid > 0 && !mExited)
        {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    CHost(const CHost&) = delete;
    CHost& operator=(const CHost&) = delete;

    // The exit code, or -1 when the process did not end within the watchdog.
    int Wait()
    {
        const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
        while (std::chrono::steady_clock::now() < deadline)
        {
            int status = 0;
            if (waitpid(mPid, &status, WNOHANG) == mPid)
            {
                mExited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(5ms);
        }
        return -1;
    }
    // True once the host has printed the line, within the watchdog.
    bool WaitFor(const std::string& line) const
    {
        const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (ReadFile(mOutput).find(line + "\n") != std::string::npos)
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    std::string Output() const { return ReadFile(mOutput); }
    // The exit code once the signal, sent once as a log-out sends it, has ended the host. Under
    // ThreadSanitizer it is sent until the host ends: that sanitizer runs a handler only at the receiving
    // thread's next call, and loses a signal that a start-up thread about to end receives. The other builds
    // run this test too.
    int EndWith(int signal)
    {
#if defined(__SANITIZE_THREAD__)
        return SignalUntilEnded(signal);
#else
        kill(mPid, signal);
        return Wait();
#endif
    }
    // The exit code once the signal, sent again and again, has ended the host; -1 when the host was
    // killed or did not end within the watchdog.
    int SignalUntilEnded(int signal)
    {
        const std::optional<int> status = ZVTest::SignalUntilEnded(mPid, signal, kWatchdog);
        mExited = status.has_value();
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }
    void Kill()
    {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mExited = true;
    }

private:
    pid_t mPid = -1;
    bool mExited = false;
    fs::path mOutput;
};

class SingleInstance : public testing::Test
{
protected:
    SingleInstance()
        : mFolder(fs::temp_directory_path() / ("zv_single_instance_" + std::to_string(getpid()))),
          mRuntime("XDG_RUNTIME_DIR", (mFolder / "run").c_str()),
          mReceived("ZV_HOST_RECEIVED", (mFolder / "received").c_str())
    {
        fs::create_directories(mFolder / "run");
    }
    ~SingleInstance() override { fs::remove_all(mFolder); }

    fs::path File(const char* name) const { return mFolder / name; }

    fs::path mFolder;
    ScopedVariable mRuntime;
    ScopedVariable mReceived;
};

TEST_F(SingleInstance, ASecondInstanceHandsItsCommandLineToTheFirstAndEnds)
{
    CHost first({}, File("first.out"));
    ASSERT_TRUE(first.WaitFor("window"));
    CHost second({"-open", "Pr\xC3\xBC"
                           "fung.veltra"},
                 File("second.out"));
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_EQ(second.Output(), "");
    EXPECT_EQ(first.Wait(), 0);
    const std::string expected = std::string("1125 1125\n") + ZV_INSTANCE_HOST +
                                 " -open Pr\xC3\xBC"
                                 "fung.veltra" +
                                 std::string(1, '\0');
    EXPECT_EQ(ReadFile(File("received")), expected);
    // Neither the lock nor the hand-over socket stays after a normal exit.
    EXPECT_TRUE(fs::is_empty(mFolder / "run"));
}

// A log-out's SIGTERM, Ctrl+C's SIGINT and a closed terminal's SIGHUP end the run through the normal
// quit: exit code 0, and neither the lock nor the hand-over socket stays.
TEST_F(SingleInstance, TheEndingSignalsQuitAsClosingTheWindowDoes)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        CHost host({}, File("host.out"));
        ASSERT_TRUE(host.WaitFor("window")) << signal;
        EXPECT_EQ(host.EndWith(signal), 0) << signal;
        EXPECT_TRUE(fs::is_empty(mFolder / "run")) << signal;
    }
}

// Once a quit has begun, a repeated ending signal (a log-out that repeats its SIGTERM, Ctrl+C twice)
// changes nothing: the run still ends with 0 and removes its lock, however late the signal comes.
TEST_F(SingleInstance, ARepeatedEndingSignalStillQuitsAsClosingTheWindowDoes)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        CHost host({}, File("host.out"));
        ASSERT_TRUE(host.WaitFor("window")) << signal;
        EXPECT_EQ(host.SignalUntilEnded(signal), 0) << signal;
        EXPECT_TRUE(fs::is_empty(mFolder / "run")) << signal;
    }
}

// A command line longer than one hand-over message may hold: the first instance gets what fits, cut
// before a character that would not fit whole, and the second start still ends with 0.
TEST_F(SingleInstance, AnOverlongCommandLineIsHandedOverCutAndTheSecondStartEnds)
{
    constexpr std::size_t kLimit = 1u << 20; // bytes in one message, its zero included
    std::vector<std::string> arguments(10, std::string(100000, 'a'));
    // Two-byte characters from here on; one of them straddles the limit.
    const std::size_t wideStart = std::string(ZV_INSTANCE_HOST).size() + 10 * 100001 + 1;
    if ((kLimit - 1 - wideStart) % 2 == 0)
        arguments[0] += 'a';
    std::string wide;
    for (int i = 0; i != 60000; ++i)
        wide += "\xC3\xBC";
    arguments.push_back(wide);
    std::string commandLine = ZV_INSTANCE_HOST;
    for (const std::string& argument : arguments)
        commandLine += " " + argument;
    ASSERT_GT(commandLine.size(), kLimit);

    CHost first({}, File("first.out"));
    ASSERT_TRUE(first.WaitFor("window"));
    CHost second(arguments, File("second.out"));
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_EQ(second.Output(), "") << "the second start ran on as a first instance";
    EXPECT_EQ(first.Wait(), 0);
    const std::string received = ReadFile(File("received"));
    const std::string expected = "1125 1125\n" + commandLine.substr(0, kLimit - 2) + std::string(1, '\0');
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "the text handed over is not the command line's beginning";
}

TEST_F(SingleInstance, AStaleLockOfAKilledInstanceDoesNotBlockANewStart)
{
    CHost killed({}, File("killed.out"));
    ASSERT_TRUE(killed.WaitFor("window"));
    killed.Kill();
    ASSERT_TRUE(fs::exists(mFolder / "run" / "VeltraEditorMainWindowClassPrevent"));
    ScopedVariable atOnce("ZV_HOST_EXIT_AT_ONCE", "1");
    CHost next({}, File("next.out"));
    EXPECT_EQ(next.Wait(), 0);
    EXPECT_EQ(next.Output(), "startup\nwindow\n");
    EXPECT_FALSE(fs::exists(File("received")));
}

} // namespace
