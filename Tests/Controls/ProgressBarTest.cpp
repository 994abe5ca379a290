#include "ZVFramework/Controls/ProgressBar.h"
#include "Support/Controls/ControlTestKit.h"

#include <climits>

namespace ZVTest
{
namespace
{

// The framework's unit texts, as its strings resource has them.
std::string UnitStrings()
{
    static const char* const rows[][2] = {{"HOURS_SINGULAR", "Hour"},     {"HOURS_PLURAL", "Hours"},
                                          {"MINUTES_SINGULAR", "Minute"}, {"MINUTES_PLURAL", "Minutes"},
                                          {"SECONDS_SINGULAR", "Second"}, {"SECONDS_PLURAL", "Seconds"},
                                          {"REMAINING", "Remaining"}};
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Zavora_StringTable_Definitions>"
                           "<StringTable ID=\"Framework\">";
    for (const auto& [key, text] : rows)
        document +=
            std::string("<String ID=\"") + key + "\"><Locale LCID=\"0x0009\">" + text + "</Locale></String>";
    return document + "</StringTable></Zavora_StringTable_Definitions>";
}

std::string ProgressBar(const std::string& name, int y, bool overlay = true, bool time = true,
                        bool percent = true)
{
    std::string children;
    if (overlay)
        children += ZVTest::Control("Framework.Panel", "activeOverlay", At(0, 0, 100, 10), "", "", "States7");
    if (time)
        children +=
            ZVTest::Control("Framework.Label", "timeRemainingLabel", At(0, 10, 100, 10), "", "", "States7");
    if (percent)
        children +=
            ZVTest::Control("Framework.Label", "percentCompleteLabel", At(0, 20, 30, 10), "", "", "States7");
    return ZVTest::Control("Framework.ProgressBar", name, At(0, y, 100, 30), children,
                           Param("NOT_FOCUSABLE", "false"), "States7");
}

class ProgressBarTest : public ControlKit
{
protected:
    // The framework's texts are loaded before the application is made, as the program does.
    void MakeBars(const std::string& bars = ProgressBar("p", 0))
    {
        const String application = mFolder.WriteUtf16(
            "StringTables.xml", StringTableDocument(std::span<const std::array<const char*, 3>>()));
        const String framework = mFolder.WriteUtf16("FrameworkStrings.xml", UnitStrings());
        ASSERT_EQ(mFactory->LoadStringTables(application, framework, 0x0409), S_OK);
        mApplication->RemoveRootWindow(mWindow);
        mApplication = MakeRC<LTestApplication>(mFactory);
        mApplication->SetRenderer(mRenderer);
        mApplication->AddRootWindow(mWindow);
        Make(KitSkin(bars));
        mBar = Get<LProgressBar>("p");
    }
    RCPtr<LControl> Overlay() const { return mBar->FindChild(String(u"activeOverlay")); }
    RCPtr<LControl> TimeLabel() const { return mBar->FindChild(String(u"timeRemainingLabel")); }
    RCPtr<LControl> PercentLabel() const { return mBar->FindChild(String(u"percentCompleteLabel")); }
    std::string TimeText() const
    {
        return TimeLabel()->IsVisible(false) ? Narrow(TimeLabel()->GetText()) : "hidden";
    }
    double OverlayWidth() const { return Overlay()->IsVisible(false) ? Overlay()->GetRect().width : 0; }

    RCPtr<LProgressBar> mBar;
};

TEST_F(ProgressBarTest, CreationShowsNothingDoneAndHidesTheTime)
{
    MakeBars();
    ASSERT_TRUE(mBar);
    EXPECT_FALSE(Overlay()->IsVisible(false));
    EXPECT_EQ(Narrow(PercentLabel()->GetText()), "0");
    EXPECT_EQ(TimeText(), "hidden");
    EXPECT_EQ(mBar->GetMinimum(), 0);
    EXPECT_EQ(mBar->GetMaximum(), 100);
    EXPECT_EQ(mBar->GetScaleType(), 0);
    EXPECT_TRUE(mBar->IsNotFocusable());
    EXPECT_FALSE(mBar->IsEstimating());
}

TEST_F(ProgressBarTest, TheBarAndThePercentFollowTheValue)
{
    const struct
    {
        double Value;
        double Width; // 0: hidden
        const char* Percent;
    } cases[] = {{0.5, 50, "50"}, {0.004, 0, "0"}, {0.126, 13, "13"}, {1.0, 100, "100"}, {0.0, 0, "0"}};
    MakeBars();
    for (const auto& c : cases)
    {
        mBar->SetValue(c.Value);
        EXPECT_EQ(OverlayWidth(), c.Width) << c.Value;
        EXPECT_EQ(Narrow(PercentLabel()->GetText()), c.Percent) << c.Value;
    }
    EXPECT_EQ(TimeText(), "hidden");
}

TEST_F(ProgressBarTest, TheRemainingTimeReadsInHoursMinutesAndSeconds)
{
    const struct
    {
        std::int32_t Seconds;
        const char* Text;
    } cases[] = {
        {3725, "1 Hour 2 Minutes 5 Seconds Remaining"},
        {59, "59 Seconds Remaining"},
        {1, "1 Second Remaining"},
        {0, "0 Seconds Remaining"},
        {-5, "0 Seconds Remaining"},
        {3600, "1 Hour 0 Minutes 0 Seconds Remaining"},
        {61, "1 Minute 1 Second Remaining"},
        {120, "2 Minutes 0 Seconds Remaining"},
        {7201, "2 Hours 0 Minutes 1 Second Remaining"},
        {3660, "1 Hour 1 Minute 0 Seconds Remaining"},
        {INT_MAX, "596523 Hours 14 Minutes 7 Seconds Remaining"},
    };
    MakeBars();
    for (const auto& c : cases)
    {
        mBar->SetTimeRemaining(c.Seconds);
        EXPECT_EQ(TimeText(), c.Text) << c.Seconds;
    }
}

TEST_F(ProgressBarTest, TheEstimateFollowsTheAverageRateOnTheApplicationClock)
{
    MakeBars();
    mBar->SetValue(0.1);
    mBar->SetEstimating(true); // from 10 % at 0 s
    AdvanceClock(5000);
    EXPECT_EQ(TimeText(), "hidden"); // no progress yet
    mBar->SetValue(0.2);             // 10 % in 5 s
    EXPECT_EQ(TimeText(), "40 Seconds Remaining");
    mBar->SetValue(0.25); // no time since the last sample
    EXPECT_EQ(TimeText(), "40 Seconds Remaining");
    AdvanceClock(500);
    mBar->SetValue(0.15); // less than the last sample
    EXPECT_EQ(TimeText(), "40 Seconds Remaining");
    mBar->SetValue(0.31); // 21 % in 5.5 s: the sample stays, less than a second passed
    EXPECT_EQ(TimeText(), "18 Seconds Remaining");
    AdvanceClock(64500); // 70 s in all
    mBar->SetValue(0.45);
    EXPECT_EQ(TimeText(), "1 Minute 50 Seconds Remaining");
    AdvanceClock(1000);
    mBar->SetValue(1.0);
    EXPECT_EQ(TimeText(), "0 Seconds Remaining");
    EXPECT_FALSE(mBar->IsEstimating());
    AdvanceClock(1000);
    mBar->SetValue(0.5);
    mBar->SetValue(0.6);
    EXPECT_EQ(TimeText(), "0 Seconds Remaining");
}

TEST_F(ProgressBarTest, SwitchingEstimatingOnAgainKeepsItsStart)
{
    MakeBars();
    mBar->SetEstimating(true); // 0 % at 0 s
    AdvanceClock(10000);
    mBar->SetEstimating(true);
    mBar->SetValue(0.5);
    EXPECT_EQ(TimeText(), "10 Seconds Remaining");
    mBar->SetEstimating(false);
    AdvanceClock(10000);
    mBar->SetValue(0.6);
    EXPECT_EQ(TimeText(), "10 Seconds Remaining");
}

TEST_F(ProgressBarTest, ACrawlingEstimateStopsAtTheLargestCount)
{
    MakeBars();
    mBar->SetEstimating(true);
    AdvanceClock(10000);
    mBar->SetValue(1e-9); // about 1e10 seconds to go
    EXPECT_EQ(TimeText(), "596523 Hours 14 Minutes 7 Seconds Remaining");
}

TEST_F(ProgressBarTest, ABarWithoutOneOfItsChildrenFailsAndDoesNothing)
{
    MakeBars(ProgressBar("noOverlay", 0, false) + ProgressBar("noTime", 30, true, false) +
             ProgressBar("noPercent", 60, true, true, false));
    for (const char* name : {"noOverlay", "noTime", "noPercent"})
    {
        mBar = Get<LProgressBar>(name);
        ASSERT_TRUE(mBar) << name;
        const RCPtr<LProgressBar> bare = MakeRC<LProgressBar>(mBar, String(u"bare"));
        EXPECT_EQ(bare->Initialize(), E_FAIL);
        bare->SetParent(nullptr);
        mBar->SetEstimating(true);
        AdvanceClock(1000);
        mBar->SetValue(0.5);
        mBar->SetTimeRemaining(5);
        if (Overlay())
        {
            EXPECT_EQ(OverlayWidth(), 100) << name; // as the skin has it
        }
        if (TimeLabel())
        {
            EXPECT_EQ(TimeText(), "hidden") << name;
        }
        if (PercentLabel())
        {
            EXPECT_EQ(Narrow(PercentLabel()->GetText()), "") << name;
        }
    }
}

} // namespace
} // namespace ZVTest
