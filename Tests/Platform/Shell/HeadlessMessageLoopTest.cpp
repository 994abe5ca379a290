#include "ZVFramework/Platform/Shell/HeadlessMessageLoop.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace ZV::Platform;

// Asks for idle work a set number of times per idle period, and records calls.
class CCountingIdle final : public IIdleHandler
{
public:
    explicit CCountingIdle(std::int32_t more) : mMore(more) {}
    bool OnIdle(std::int32_t idleCount) override { return idleCount + 1 < mMore; }

private:
    std::int32_t mMore;
};

TEST(HeadlessMessageLoop, MessagesPostedBeforeTheQuitAreHandledFirst)
{
    CHeadlessMessageLoop loop;
    std::vector<std::string> log;
    loop.Post([&] { log.push_back("first"); });
    loop.PostQuit();
    loop.Post([&] { log.push_back("after quit"); });
    CCountingIdle idle(0);
    loop.Run(idle);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // What was posted after the quit waits for the next run.
    loop.PostQuit();
    loop.Run(idle);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after quit"}));
}

TEST(HeadlessMessageLoop, TheIdleCountStartsAgainAfterEveryMessage)
{
    CHeadlessMessageLoop loop;
    loop.Script([] {});
    loop.Script([&loop] { loop.PostQuit(); });
    CCountingIdle idle(2);
    loop.Run(idle);
    EXPECT_EQ(loop.GetIdleCalls(), (std::deque<std::int32_t>{0, 1, 0, 1}));
}

TEST(HeadlessMessageLoop, TimersRunOnVirtualTimeUntilRemoved)
{
    CHeadlessMessageLoop loop;
    std::vector<std::uint64_t> ticks;
    const std::uint32_t fast = loop.AddTimer(33, [&] { ticks.push_back(loop.GetVirtualMilliseconds()); });
    loop.AddTimer(100,
                  [&]
                  {
                      loop.Remove(fast);
                      loop.PostQuit();
                  });
    CCountingIdle idle(0);
    loop.Run(idle);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{33, 66, 99}));
}

TEST(HeadlessMessageLoop, AWatchedDescriptorBecomesAMessage)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    CHeadlessMessageLoop loop;
    char received = 0;
    loop.AddReadWatch(pipeEnds[0],
                      [&]
                      {
                          ASSERT_EQ(read(pipeEnds[0], &received, 1), 1);
                          loop.PostQuit();
                      });
    ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);
    CCountingIdle idle(0);
    loop.Run(idle);
    EXPECT_EQ(received, 'x');
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST(HeadlessMessageLoop, WaitingForNothingOrPastTheWatchdogRaises)
{
    CCountingIdle idle(0);
    CHeadlessMessageLoop empty;
    EXPECT_THROW(empty.Run(idle), std::logic_error);

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    CHeadlessMessageLoop silent;
    silent.SetWatchdog(std::chrono::milliseconds(1));
    silent.AddReadWatch(pipeEnds[0], [] {});
    EXPECT_THROW(silent.Run(idle), std::runtime_error);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// A signal becomes a message even when it interrupts the loop's wait on its own thread; while watched
// it does not end the process, and once the watch is removed it has its default action again.
TEST(HeadlessMessageLoop, AWatchedSignalBecomesAMessage)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    CHeadlessMessageLoop loop;
    // A descriptor that never becomes readable: the loop waits in poll.
    loop.AddReadWatch(pipeEnds[0], [] {});
    int received = 0;
    const std::uint32_t watch = loop.AddSignalWatch(SIGUSR1,
                                                    [&]
                                                    {
                                                        ++received;
                                                        loop.PostQuit();
                                                    });
    const pthread_t loopThread = pthread_self();
    std::thread sender(
        [loopThread]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            pthread_kill(loopThread, SIGUSR1);
        });
    CCountingIdle idle(0);
    EXPECT_NO_THROW(loop.Run(idle));
    sender.join();
    EXPECT_EQ(received, 1);
    loop.Remove(watch);
    struct sigaction action = {};
    ASSERT_EQ(sigaction(SIGUSR1, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// A signal ignored from now on ends its watches and stays ignored: raised, it neither ends the process
// nor becomes a message.
TEST(HeadlessMessageLoop, AnIgnoredSignalEndsItsWatchesAndStaysIgnored)
{
    CHeadlessMessageLoop loop;
    int received = 0;
    loop.AddSignalWatch(SIGALRM, [&] { ++received; });
    loop.AddSignalWatch(SIGALRM, [&] { ++received; });
    loop.IgnoreSignal(SIGALRM);
    struct sigaction action = {};
    ASSERT_EQ(sigaction(SIGALRM, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
    raise(SIGALRM);
    loop.PostQuit();
    CCountingIdle idle(0);
    EXPECT_NO_THROW(loop.Run(idle));
    EXPECT_EQ(received, 0);
    signal(SIGALRM, SIG_DFL);
}

TEST(HeadlessMessageLoop, AnExceptionOfAMessageLeavesRun)
{
    CHeadlessMessageLoop loop;
    loop.Post([] { throw std::runtime_error("handler"); });
    loop.PostQuit();
    CCountingIdle idle(0);
    EXPECT_THROW(loop.Run(idle), std::runtime_error);
    // The quit is still queued.
    loop.Run(idle);
}

} // namespace
