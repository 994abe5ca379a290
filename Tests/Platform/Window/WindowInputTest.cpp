#include "ZVFramework/Platform/Window/ClickCounter.h"
#include "ZVFramework/Platform/Window/KeyRepeatTracker.h"
#include "ZVFramework/Platform/Window/ProfileStore.h"
#include "ZVFramework/Platform/Window/WheelNotches.h"
#include "ZVFramework/Platform/Window/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{

using namespace ZV::Platform;

struct ClickCase
{
    const char* Name;
    std::int32_t Button;
    ZV::PointT<std::int32_t> Point;
    std::uint32_t Time;
    ButtonAction Expected;
};

TEST(ClickCounter, CountsDoubleClicksByButtonTimeAndDistance)
{
    // Each row presses after the rows before it (time 500 ms, distance 4 pixels).
    const ClickCase rows[] = {
        {"first press", 1, {10, 10}, 1000, ButtonAction::Press},
        {"quick second press nearby", 1, {13, 6}, 1400, ButtonAction::DoubleClick},
        {"third press starts afresh", 1, {13, 6}, 1500, ButtonAction::Press},
        {"another button", 4, {13, 6}, 1600, ButtonAction::Press},
        {"too late", 4, {13, 6}, 2101, ButtonAction::Press},
        {"too far", 4, {18, 6}, 2200, ButtonAction::Press},
        {"across the clock's wrap", 4, {18, 6}, 2200 + 0xFFFFFFFFu, ButtonAction::Press},
    };
    CClickCounter counter(500, 4);
    for (const ClickCase& row : rows)
        EXPECT_EQ(counter.OnPress(row.Button, row.Point, row.Time), row.Expected) << row.Name;
    counter.Reset();
    EXPECT_EQ(counter.OnPress(4, {18, 6}, 2300), ButtonAction::Press);
    EXPECT_EQ(counter.OnPress(4, {18, 6}, 0x100u), ButtonAction::Press);
}

TEST(KeyRepeatTracker, APressOfAHeldKeyIsARepeatUntilItsRelease)
{
    CKeyRepeatTracker keys;
    EXPECT_FALSE(keys.OnPress(38));
    EXPECT_TRUE(keys.OnPress(38));
    EXPECT_FALSE(keys.OnPress(39));
    keys.OnRelease(38);
    EXPECT_FALSE(keys.OnPress(38));
    keys.Clear();
    EXPECT_FALSE(keys.OnPress(39));
}

TEST(WheelNotches, ASmoothReportIsHeldToAThousandNotchesEitherWay)
{
    const struct
    {
        double Units;
        std::int32_t Delta;
    } rows[] = {{1.0, 120},        {-0.5, -60},        {0.004, 0},           {1e300, 120000},
                {-1e300, -120000}, {INFINITY, 120000}, {-INFINITY, -120000}, {NAN, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(CWheelNotches::DeltaFromSmooth(row.Units), row.Delta) << row.Units;
}

TEST(WheelNotches, DeltasAtTheEndsOfTheRangeAddUpWithoutOverflowing)
{
    CWheelNotches wheel;
    EXPECT_EQ(wheel.Add(INT32_MAX), INT32_MAX / 120);
    EXPECT_EQ(wheel.Add(INT32_MAX), (7 + std::int64_t{INT32_MAX}) / 120);
    EXPECT_EQ(wheel.GetRemainder(), 14);
    EXPECT_EQ(wheel.Add(INT32_MIN), (14 + std::int64_t{INT32_MIN}) / 120);
    EXPECT_EQ(wheel.Add(-100), -1);
    EXPECT_EQ(wheel.GetRemainder(), -94);
}

TEST(WindowPlacement, TheRecordRoundTripsItsFortyFourBytes)
{
    WindowPlacement placement;
    placement.ShowCommand = WindowPlacement::kShowMaximized;
    placement.NormalRect = {-20, 30, 760, 464};
    const auto record = placement.ToRecord();
    EXPECT_EQ(record[0], 44);
    // The restored rectangle as left, top, right, bottom.
    EXPECT_EQ(record[28], 0xEC);
    EXPECT_EQ(record[36], 740 & 0xFF);
    EXPECT_EQ(WindowPlacement::FromRecord(record), placement);
}

TEST(WindowPlacement, OnlyARecordOfExactlyFortyFourBytesSayingSoIsRead)
{
    auto record = WindowPlacement{}.ToRecord();
    std::vector<std::uint8_t> bytes(record.begin(), record.end());
    EXPECT_FALSE(WindowPlacement::FromRecord(std::span(bytes).first(43)));
    bytes.push_back(0);
    EXPECT_FALSE(WindowPlacement::FromRecord(bytes));
    record[0] = 40;
    EXPECT_FALSE(WindowPlacement::FromRecord(record));
}

TEST(WindowPlacement, AnImpossibleRectangleReadsAsNoPlacement)
{
    constexpr std::int32_t limit = WindowPlacement::kCoordinateLimit;
    struct Case
    {
        const char* Name;
        std::int32_t Left, Top, Right, Bottom;
        bool Read;
    };
    const Case cases[] = {
        {"ordinary", 10, 20, 770, 484, true},
        {"off every screen but possible", -5000, 9000, -4240, 9464, true},
        {"edges at the limit", -limit, -limit, limit, limit, true},
        {"whole integer range", INT32_MIN, 0, INT32_MAX, 464, false},
        {"top at the smallest integer", 0, INT32_MIN, 760, 464, false},
        {"right beyond the limit", 0, 0, limit + 1, 464, false},
        {"bottom beyond the limit", 0, 0, 760, limit + 1, false},
        {"empty", 10, 20, 10, 484, false},
        {"inverted", 770, 20, 10, 484, false},
        {"upside down", 10, 484, 770, 20, false},
    };
    for (const Case& c : cases)
    {
        auto record = WindowPlacement{}.ToRecord();
        const std::int32_t edges[] = {c.Left, c.Top, c.Right, c.Bottom};
        for (std::size_t i = 0; i != 4; ++i)
            for (std::size_t b = 0; b != 4; ++b)
                record[28 + 4 * i + b] =
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(edges[i]) >> (8 * b));
        const auto placement = WindowPlacement::FromRecord(record);
        ASSERT_EQ(placement.has_value(), c.Read) << c.Name;
        if (placement)
        {
            EXPECT_EQ(placement->NormalRect,
                      (ZV::RectT<std::int32_t>{c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top}))
                << c.Name;
        }
    }
}

TEST(WindowPlacement, ARectangleBeyondTheIntegersIsWrittenAsOneThatReadsAsNothing)
{
    WindowPlacement placement;
    placement.NormalRect = {INT32_MAX - 10, 0, 760, 464};
    EXPECT_FALSE(WindowPlacement::FromRecord(placement.ToRecord()));
}

TEST(ProfileStore, BinaryValuesRoundTripAndBrokenOnesReadAsNothing)
{
    const std::string path = (std::filesystem::temp_directory_path() / "zv_profile_store_test.ini").string();
    std::filesystem::remove(path);
    CProfileStore store(path);
    EXPECT_FALSE(store.ReadBinary("Section", "WP"));
    const std::vector<std::uint8_t> bytes{0, 1, 0xAB, 0xFF};
    ASSERT_TRUE(store.WriteBinary("Section", "WP", bytes));
    EXPECT_EQ(store.ReadBinary("Section", "WP"), bytes);
    EXPECT_FALSE(store.ReadBinary("Section", "Other"));
    std::ofstream(path) << "[Section]\nWP=0G\nOdd=ABC\n";
    EXPECT_FALSE(store.ReadBinary("Section", "WP"));
    EXPECT_FALSE(store.ReadBinary("Section", "Odd"));
    std::filesystem::remove(path);
}

} // namespace

namespace
{

TEST(ProfileStore, AStartClearsKilledSavesAndAWriteKeepsTheFileItsModeAndItsLink)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "zv-profile-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    fs::create_directory(folder / "real");
    std::ofstream(folder / "real" / "Profile.ini") << "[Other]\nKept=01\n";
    fs::permissions(folder / "real" / "Profile.ini", fs::perms(0600));
    fs::create_symlink("real/Profile.ini", folder / "Profile.ini");
    // What a save killed half-way left beside the file, and files of the user's.
    for (const char* name : {"real/.zv-save-0123456789abcdef", "Profile.ini.p0Rt9X", "Profile.ini.new-4242",
                             "Profile.ini.backup", "real/Profile.ini.Copy1b"})
        std::ofstream(folder / name) << "[VeltraEditorMainWindowClass]\n";

    CProfileStore store((folder / "Profile.ini").string());
    EXPECT_FALSE(fs::exists(folder / "real" / ".zv-save-0123456789abcdef"));
    for (const char* name :
         {"Profile.ini.p0Rt9X", "Profile.ini.new-4242", "Profile.ini.backup", "real/Profile.ini.Copy1b"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;

    const std::vector<std::uint8_t> bytes{44, 0, 0, 0};
    ASSERT_TRUE(store.WriteBinary("VeltraEditorMainWindowClass", "WP", bytes));
    EXPECT_EQ(store.ReadBinary("VeltraEditorMainWindowClass", "WP"), bytes);
    EXPECT_TRUE(fs::is_symlink(folder / "Profile.ini"));
    EXPECT_EQ(fs::status(folder / "Profile.ini").permissions() & fs::perms::mask, fs::perms(0600));
    EXPECT_EQ(store.ReadBinary("Other", "Kept"), std::vector<std::uint8_t>{1});
    fs::remove_all(folder);
}

} // namespace
