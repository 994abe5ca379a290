#include "ZVFramework/Controls/LevelMeter.h"
#include "Support/Controls/ControlTestKit.h"

namespace ZVTest
{
namespace
{

std::string Part(const std::string& type, const std::string& name, const std::string& at,
                 const std::string& looks = "States7")
{
    return ZVTest::Control(type, name, at, "", "", looks);
}

// A meter's children: the overlay over the whole meter, the peak markers at
// both ends of its axis and the clip lamp.
std::string MeterChildren(bool vertical, bool withPeakHi = true, bool withOverlay = true,
                          bool withLamp = true)
{
    std::string children;
    if (withOverlay)
        children +=
            Part("Framework.Panel", "activeOverlay", vertical ? At(0, 0, 20, 100) : At(0, 0, 100, 20));
    children += Part("Framework.Panel", "peakLo", vertical ? At(0, 98, 20, 2) : At(0, 0, 2, 20));
    if (withPeakHi)
        children += Part("Framework.Panel", "peakHi", vertical ? At(0, 0, 20, 2) : At(98, 0, 2, 20));
    if (withLamp)
        children += Part("Framework.Button", "clipButton", At(0, 0, 5, 5), "States14");
    return children;
}

std::string Meter(const std::string& name, const std::string& at, const std::string& children)
{
    return ZVTest::Control("Framework.LevelMeter", name, at, children, Param("NOT_FOCUSABLE", "false"),
                           "States7");
}

class LevelMeterTest : public ControlKit
{
protected:
    // "m" at 10,10 (100 x 20, horizontal) and "v" at 150,0 (20 x 100, vertical).
    void MakeMeters(const std::string& horizontalChildren = MeterChildren(false))
    {
        Make(KitSkin(Meter("m", At(10, 10, 100, 20), horizontalChildren) +
                     Meter("v", At(150, 0, 20, 100), MeterChildren(true))));
        mMeter = Get<LLevelMeter>("m");
    }
    void Use(const char* name) { mMeter = Get<LLevelMeter>(name); }
    RCPtr<LControl> Child(const char* name) const { return mMeter->FindChild(String(name)); }
    RCPtr<LControl> Overlay() const { return Child("activeOverlay"); }
    RCPtr<LControl> Peak() const { return Child("peakLo"); }
    RCPtr<LControl> Lamp() const { return Child("clipButton"); }
    // The overlay's length on the meter's axis; 0 when it is hidden.
    double OverlayLength() const
    {
        if (!Overlay()->IsVisible(false))
            return 0;
        return mMeter->IsVertical() ? Overlay()->GetRect().height : Overlay()->GetRect().width;
    }
    // The peak marker's place on the axis; -1 when it is hidden.
    double PeakPlace() const
    {
        if (!Peak()->IsVisible(false))
            return -1;
        return mMeter->IsVertical() ? Peak()->GetRect().y : Peak()->GetRect().x;
    }

    RCPtr<LLevelMeter> mMeter;
};

TEST_F(LevelMeterTest, CreationHidesTheMarkersAndKeepsEverythingOutOfTheFocus)
{
    MakeMeters();
    ASSERT_TRUE(mMeter);
    EXPECT_FALSE(mMeter->IsVertical());
    EXPECT_TRUE(mMeter->IsNotFocusable());
    for (const char* name : {"activeOverlay", "peakLo", "peakHi"})
    {
        EXPECT_FALSE(Child(name)->IsVisible(false)) << name;
        EXPECT_TRUE(Child(name)->IsNotFocusable()) << name;
    }
    EXPECT_TRUE(Lamp()->IsNotFocusable());
    EXPECT_TRUE(Overlay()->GetUseParentToolTip());
    EXPECT_TRUE(Peak()->GetUseParentToolTip());
    EXPECT_FALSE(mMeter->IsClipLit());
    EXPECT_EQ(mMeter->GetMaximum(), 0);
}

TEST_F(LevelMeterTest, TheOverlayFollowsTheLevelAndStaysInsideTheMeter)
{
    const struct
    {
        bool Vertical;
        double Level;
        double Length; // 0: hidden
    } cases[] = {
        {false, 0.5, 50},  {false, 0.004, 0}, {false, 0.005, 1},   {false, 0.0, 0}, {false, 1.0, 100},
        {false, 1.5, 100}, {false, -0.5, 0},  {false, 1e300, 100}, {true, 1.0, 0},  {true, 0.0, 100},
        {true, 0.25, 75},  {true, -1.0, 100}, {true, 2.0, 0},
    };
    MakeMeters();
    for (const bool vertical : {false, true})
    {
        Use(vertical ? "v" : "m");
        EXPECT_EQ(mMeter->IsVertical(), vertical);
        for (const auto& c : cases)
        {
            if (c.Vertical != vertical)
                continue;
            EXPECT_EQ(mMeter->SetLevels(c.Level, 0), S_OK);
            EXPECT_EQ(OverlayLength(), c.Length) << vertical << " " << c.Level;
            EXPECT_EQ(mMeter->GetValue(), std::clamp(c.Level, 0.0, 1.0));
        }
    }
}

TEST_F(LevelMeterTest, ThePeakMarkerMovesTowardsPeakHiAndStaysBetweenThem)
{
    const struct
    {
        double Peak;
        double Place; // -1: hidden
    } cases[] = {{0.0, -1}, {0.5, 49}, {1.0, 98}, {0.004, -1}, {2.0, 98}, {-1.0, -1}, {0.25, 25}};
    MakeMeters();
    for (const auto& c : cases)
    {
        mMeter->SetLevels(0.5, c.Peak);
        EXPECT_EQ(PeakPlace(), c.Place) << c.Peak;
    }
}

TEST_F(LevelMeterTest, AVerticalPeakMovesUp)
{
    MakeMeters();
    Use("v");
    mMeter->SetLevels(0.5, 0.5);
    EXPECT_EQ(PeakPlace(), 49);
    mMeter->SetLevels(0.5, 1.0);
    EXPECT_EQ(PeakPlace(), 0);
}

TEST_F(LevelMeterTest, WithoutPeakHiThePeakHasNoEffect)
{
    MakeMeters(MeterChildren(false, false));
    mMeter->SetLevels(0.5, 1.0);
    EXPECT_FALSE(Peak()->IsVisible(false));
    EXPECT_EQ(OverlayLength(), 50);
}

TEST_F(LevelMeterTest, ANewClipCounterLightsTheLampUntilTheNextLevelsUnlessLatched)
{
    MakeMeters();
    for (int i = 0; i < 3; ++i)
    {
        mMeter->SetLevels(0.9, 0.9);
        EXPECT_FALSE(mMeter->IsClipLit());
    }
    mMeter->SetLevel(1.0, 1.0, 1);
    EXPECT_TRUE(mMeter->IsClipLit());
    EXPECT_EQ(mMeter->GetClipCounter(), 1);
    mMeter->SetLevels(0.5, 0.5);
    EXPECT_FALSE(mMeter->IsClipLit());

    EXPECT_EQ(mMeter->SetClipLatch(true), S_OK);
    mMeter->SetLevel(1.0, 1.0, 2);
    mMeter->SetLevels(0.5, 0.5);
    mMeter->SetValue(0.2);
    EXPECT_TRUE(mMeter->IsClipLit());
    EXPECT_EQ(mMeter->SetClipLatch(true), S_OK); // the same latch still puts the lamp out
    EXPECT_FALSE(mMeter->IsClipLit());
    mMeter->SetClipCounter(7);
    EXPECT_EQ(mMeter->GetClipCounter(), 7);
    EXPECT_FALSE(mMeter->IsClipLit());
}

TEST_F(LevelMeterTest, ClickingTheLatchedLitLampPutsItOutAndSaysSo)
{
    MakeMeters();
    Record(mMeter, {u"NID_CLIPLIGHT_UNLATCHED", u"NID_VALUE_CHANGE"});
    const PointT<std::int32_t> lamp{12, 12};
    Click(lamp); // neither lit nor latched
    mMeter->SetClipLatch(true);
    Click(lamp); // latched but out
    EXPECT_EQ(Take(), Strings{});
    mMeter->SetLevel(0.5, 0, 1);
    EXPECT_EQ(Take(), Strings{"m:NID_VALUE_CHANGE"});
    Click(lamp);
    EXPECT_FALSE(mMeter->IsClipLit());
    EXPECT_EQ(Take(), Strings{"m:NID_CLIPLIGHT_UNLATCHED"});
    mMeter->SetClipLatch(false);
    mMeter->SetLevel(0.5, 0, 2);
    Click(lamp); // no latch: the click is not the meter's business
    EXPECT_TRUE(mMeter->IsClipLit());
    EXPECT_EQ(Take(), Strings{});
}

TEST_F(LevelMeterTest, AValueSetDirectlyDrawsTheBarAndHidesThePeak)
{
    MakeMeters();
    mMeter->SetLevel(0.5, 0.5, 1);
    ASSERT_TRUE(Peak()->IsVisible(false));
    mMeter->SetValue(0.3);
    EXPECT_EQ(OverlayLength(), 30);
    EXPECT_FALSE(Peak()->IsVisible(false));
    EXPECT_FALSE(mMeter->IsClipLit());
}

TEST_F(LevelMeterTest, AMeterWithoutItsOverlayOrLampFailsAndDoesNothing)
{
    Make(KitSkin(Meter("noOverlay", At(0, 0, 100, 20), MeterChildren(false, true, false, true)) +
                 Meter("noLamp", At(0, 50, 100, 20), MeterChildren(false, true, true, false))));
    for (const char* name : {"noOverlay", "noLamp"})
    {
        Use(name);
        ASSERT_TRUE(mMeter) << name;
        const RCPtr<LLevelMeter> bare = MakeRC<LLevelMeter>(mMeter, String(u"bare"));
        EXPECT_EQ(bare->Initialize(), E_FAIL);
        bare->SetParent(nullptr);
        EXPECT_EQ(mMeter->SetLevel(0.5, 0.5, 3), E_FAIL);
        EXPECT_EQ(mMeter->SetLevels(0.5, 0.5), E_FAIL);
        EXPECT_EQ(mMeter->GetValue(), 0);
        EXPECT_EQ(mMeter->GetClipCounter(), 0);
        mMeter->SetValue(0.7);
        EXPECT_EQ(PeakPlace(), -1);
        if (Overlay())
        {
            EXPECT_FALSE(Overlay()->IsVisible(false));
        }
        if (!Lamp())
        {
            EXPECT_EQ(mMeter->SetClipLatch(true), E_FAIL);
        }
        else
        {
            EXPECT_FALSE(mMeter->IsClipLit());
        }
    }
}

} // namespace
} // namespace ZVTest
