#include "ZVFramework/Platform/Shell/HeadlessMessageLoop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>
#include <string>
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
