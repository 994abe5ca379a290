#include "ZVFramework/Application/SplashScreen.h"
#include "System/Watchdog.h"
#include "ZVFramework/Utilities/Debug/DebugStreams.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace std::chrono_literals;

// What the splash windows did, shared with the splash thread under its lock.
struct Record
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::int32_t> positions;
    std::int32_t open = 0;
    std::int32_t pictureWidth = 0;
    bool refuse = false;
    bool held = false; // SetProgress waits while held

    static Record& Get()
    {
        static Record record;
        return record;
    }

    template <class Predicate>
    bool WaitFor(Predicate done)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, ZVTest::kWatchdog, done);
    }
};

class RecordingWindow final : public Platform::ISplashWindow
{
public:
    explicit RecordingWindow(const Platform::SplashPicture& picture) : mPicture(picture) {}
    ~RecordingWindow() override
    {
        Record& record = Record::Get();
        const std::lock_guard guard(record.lock);
        --record.open;
        record.changed.notify_all();
    }
    void SetProgress(std::int32_t position) override
    {
        Record& record = Record::Get();
        std::unique_lock guard(record.lock);
        record.changed.wait(guard, [&] { return !record.held; });
        // Reads the picture, which must still exist however late this runs.
        record.pictureWidth = mPicture.Pixels.empty() ? 0 : mPicture.Width;
        record.positions.push_back(position);
        record.changed.notify_all();
    }
    void ProcessEvents() override {}

private:
    const Platform::SplashPicture& mPicture;
};

std::unique_ptr<Platform::ISplashWindow> MakeWindow(const Platform::SplashPicture& picture)
{
    Record& record = Record::Get();
    const std::lock_guard guard(record.lock);
    if (record.refuse)
        return nullptr;
    ++record.open;
    return std::make_unique<RecordingWindow>(picture);
}

std::string& DebuggerText()
{
    static std::string text;
    return text;
}

class Splash : public testing::Test
{
protected:
    Splash()
    {
        Record& record = Record::Get();
        record.positions.clear();
        record.open = 0;
        record.refuse = false;
        record.held = false;
        DebuggerText().clear();
        DebugStreams::SetDebuggerOutput([](std::string_view text) { DebuggerText() += text; });
    }
    ~Splash() override { DebugStreams::SetDebuggerOutput(nullptr); }

    static Platform::SplashPicture Picture() { return {4, 2, std::vector<std::uint32_t>(8, 0xFF000000)}; }

    Record& mRecord = Record::Get();
    LSplashScreen::Timing mFast{1ms, ZVTest::kWatchdog * 1, ZVTest::kWatchdog * 1};
};

TEST_F(Splash, SteppingFromZeroToAHundredInEightStepsEndsAtNinetySixAndStopSetsTheEnd)
{
    LSplashScreen splash(&MakeWindow, mFast);
    splash.SetPicture(Picture());
    splash.Start();
    EXPECT_EQ(mRecord.open, 1);
    splash.PostStartStepping(0, 100, 8);
    ASSERT_TRUE(mRecord.WaitFor([&] { return mRecord.positions.size() == 33; }));
    splash.PostSetPosition(100);
    splash.Stop();
    std::vector<std::int32_t> expected;
    for (std::int32_t position = 0; position <= 96; position += 3)
        expected.push_back(position);
    expected.push_back(100);
    EXPECT_EQ(mRecord.positions, expected);
    EXPECT_EQ(mRecord.open, 0);
    EXPECT_EQ(mRecord.pictureWidth, 4);
    EXPECT_TRUE(DebuggerText().empty());
}

TEST_F(Splash, AStepCountOfZeroOrLessIsIgnored)
{
    LSplashScreen splash(&MakeWindow, mFast);
    splash.SetPicture(Picture());
    splash.Start();
    splash.PostStartStepping(0, 100, 0);
    splash.PostStartStepping(0, 100, -3);
    splash.PostSetPosition(40);
    ASSERT_TRUE(mRecord.WaitFor([&] { return !mRecord.positions.empty(); }));
    splash.Stop();
    EXPECT_EQ(mRecord.positions, std::vector<std::int32_t>{40});
}

TEST_F(Splash, AWindowThatCannotBeMadeIsReportedAndTheProgramGoesOn)
{
    mRecord.refuse = true;
    LSplashScreen splash(&MakeWindow, {1ms, 50ms, 50ms});
    splash.SetPicture(Picture());
    splash.Start();
    EXPECT_EQ(DebuggerText(), "Error starting SplashThread\n");
    splash.PostSetPosition(10);
    splash.Stop();
    EXPECT_FALSE(splash.IsRunning());
    EXPECT_TRUE(mRecord.positions.empty());
}

TEST_F(Splash, AStopThatOutwaitsASlowThreadLeavesItThePicture)
{
    LSplashScreen::Timing timing = mFast;
    timing.StopWait = 1ms;
    {
        LSplashScreen splash(&MakeWindow, timing);
        splash.SetPicture(Picture());
        splash.Start();
        {
            const std::lock_guard guard(mRecord.lock);
            mRecord.held = true;
        }
        splash.PostSetPosition(100);
        splash.Stop();
        EXPECT_FALSE(splash.IsRunning());
    }
    {
        const std::lock_guard guard(mRecord.lock);
        mRecord.held = false;
    }
    mRecord.changed.notify_all();
    ASSERT_TRUE(mRecord.WaitFor([&] { return mRecord.open == 0; }));
    EXPECT_EQ(mRecord.positions, std::vector<std::int32_t>{100});
    EXPECT_EQ(mRecord.pictureWidth, 4);
}

} // namespace
