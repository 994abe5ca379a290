#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/Slider.h"
#include "ZVFramework/Utilities/Storage/Holder.h"

namespace ZVTest
{
namespace
{

// A slider whose focus flag the test sets, apart from the focus road.
class FocusSlider final : public LSlider
{
public:
    using LSlider::LSlider;
    void Focus(bool focused)
    {
        mHasFocus = focused;
        UpdateConditions();
    }
    // The focus road (a press, the window's focus, Enter) leaves the flag to the test.
    std::int32_t SetFocus(bool) override { return S_FALSE; }
};

// Keeps the flag of each "NID_VALUE_CHANGE_CAPTURE" and whether a key-up came with a key.
class CaptureLog final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification) override
    {
        if (const RCPtr<LHolder<bool>> flag{notification->GetPayload()})
            Entries.push_back(flag->GetValue() ? "capture true" : "capture false");
        else
            Entries.push_back(RCPtr<LKeyParam>(notification->GetPayload()) ? "key" : "no key");
        return 0;
    }
    std::vector<std::string> Entries;
};

std::string Marker(const std::string& name, const std::string& x, const std::string& y)
{
    return ZVTest::Control("Framework.Button", name,
                           "XPositionAbs=\"" + x + "\" YPositionAbs=\"" + y + "\" XSizeAbs=\"10\" YSizeAbs=\"10\"", "",
                           "", "States14");
}

class SliderTest : public ControlKit
{
protected:
    SliderTest()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.Slider"), &CreateControlInstance<FocusSlider>);
    }
    // "s" at 10,10 (120 x 30) with the track from start to end (slider points).
    RCPtr<FocusSlider> MakeSlider(const std::string& startX = "0", const std::string& startY = "0",
                                  const std::string& endX = "100", const std::string& endY = "0",
                                  const std::string& at = At(10, 10, 120, 30))
    {
        Make(KitSkin(Control("Test.Slider", "s", at, Marker("thumbStart", startX, startY) + Marker("thumbEnd", endX, endY),
                             "", "Track")));
        mSlider = Get<FocusSlider>("s");
        return mSlider;
    }
    PointT<std::int32_t> Thumb() const
    {
        const RectT<std::int32_t> rect = mSlider->GetThumb()->GetRect().ToIntRect();
        return {rect.x, rect.y};
    }
    // The window point of a slider point.
    static PointT<std::int32_t> At10(std::int32_t x, std::int32_t y) { return {10 + x, 10 + y}; }

    RCPtr<FocusSlider> mSlider;
};

TEST_F(SliderTest, CreationMakesTheThumbFromTheTrackStartAndHidesTheMarkers)
{
    MakeSlider();
    ASSERT_TRUE(mSlider);
    const RCPtr<LButton>& thumb = mSlider->GetThumb();
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->GetName(), String(u"thumb"));
    EXPECT_TRUE(thumb->IsVisible(true));
    EXPECT_TRUE(thumb->GetKeepPressedLook());
    EXPECT_EQ(thumb->GetLookCount(), 14u);
    EXPECT_FALSE(Get("s/thumbStart")->IsVisible(false));
    EXPECT_FALSE(Get("s/thumbEnd")->IsVisible(false));
    EXPECT_EQ(mSlider->GetMaximum(), 127);
    EXPECT_EQ(mSlider->GetDragThreshold(), 0);
    EXPECT_EQ(mSlider->GetReferencePoint(), (PointT<std::int32_t>{5, 5}));
    EXPECT_EQ(Thumb(), (PointT<std::int32_t>{0, 0}));
    mSlider->SetValue(0.25);
    EXPECT_EQ(Thumb(), (PointT<std::int32_t>{25, 0}));
}

TEST_F(SliderTest, DraggingTheThumbFollowsTheTrackAndAnnouncesTheCapture)
{
    MakeSlider();
    Record(mSlider, {u"NID_VALUE_CHANGE", u"NID_VALUE_CHANGE_CAPTURE"});
    const auto log = MakeRC<CaptureLog>();
    log->RegisterHandler(mSlider, u"NID_VALUE_CHANGE_CAPTURE", 0);
    Press(At10(2, 5));
    Move(At10(42, 25)); // sideways movement keeps the thumb on the track
    EXPECT_EQ(Thumb(), (PointT<std::int32_t>{40, 0}));
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.4);
    Move(At10(180, 5));
    EXPECT_EQ(Thumb(), (PointT<std::int32_t>{100, 0}));
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 1.0);
    Release(At10(180, 5));
    EXPECT_EQ(Take(), Strings({"s:NID_VALUE_CHANGE_CAPTURE", "s:NID_VALUE_CHANGE", "s:NID_VALUE_CHANGE",
                               "s:NID_VALUE_CHANGE_CAPTURE"}));
    EXPECT_EQ(log->Entries, Strings({"capture true", "capture false"}));
    log->UnregisterAll();
}

TEST_F(SliderTest, ADiagonalTrackTakesTheFootOfThePerpendicular)
{
    MakeSlider("0", "0", "80", "80", At(0, 0, 100, 100));
    Press({0, 0});
    Move({80, 0});
    EXPECT_EQ(Thumb(), (PointT<std::int32_t>{40, 40}));
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.5);
    Release({80, 0});
}

TEST_F(SliderTest, AValueSetDuringADragWaitsForItsEnd)
{
    MakeSlider();
    Press(At10(2, 5));
    Move(At10(22, 5));
    EXPECT_DOUBLE_EQ(mSlider->SetValue(0.3), 0.2);
    EXPECT_EQ(Thumb().x, 20);
    Release(At10(22, 5));
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.3);
    EXPECT_EQ(Thumb().x, 30);
}

TEST_F(SliderTest, AClickOnTheTrackPagesTowardsThePointerButNotPastIt)
{
    MakeSlider();
    mSlider->SetValue(0.5);
    Click(At10(95, 5)); // fraction 0.9 under the reference point
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.6);
    Click(At10(40, 5)); // fraction 0.35
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.5);
    Click(At10(63, 5)); // fraction 0.58, within a page
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.58);
}

TEST_F(SliderTest, AHeldTrackPressRepeatsWhileThePointerStaysOnTheSlider)
{
    MakeSlider();
    Press(At10(95, 5));
    EXPECT_TRUE(mSlider->IsTrackPressed());
    Advance(250);
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.0);
    Advance(100); // 350 ms
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.1);
    Advance(100); // 450 ms
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.2);
    Move({190, 90});
    Advance(1000);
    EXPECT_DOUBLE_EQ(mSlider->GetValue(), 0.2);
    Move(At10(95, 5));
    Advance(100);
    EXPECT_NEAR(mSlider->GetValue(), 0.3, 1e-12);
    Release({190, 90});
    EXPECT_FALSE(mSlider->IsTrackPressed());
    EXPECT_EQ(mSlider->GetIdleRequests(), 0);
}

TEST_F(SliderTest, ArrowsStepByOneUnitOfTheRangeAndAnnounceTheRun)
{
    MakeSlider();
    mSlider->SetValue(mSlider->ValueToNormalized(64));
    Record(mSlider, {u"NID_VALUE_CHANGE", u"NID_VALUE_CHANGE_KEY_DOWN", u"NID_VALUE_CHANGE_KEY_UP"});
    const auto key = [this](std::uint32_t virtualKey, bool down, std::int32_t modifiers = 0)
    { return mSlider->ProcessKey(LKeyParam::Create(KeyCode(virtualKey, down, false, modifiers), true)); };
    EXPECT_EQ(key(0x26, true), S_OK);
    EXPECT_DOUBLE_EQ(mSlider->NormalizedToValue(mSlider->GetValue()), 65);
    EXPECT_EQ(key(0x27, true), S_OK);
    EXPECT_EQ(key(0x27, false), S_OK);
    EXPECT_EQ(key(0x25, true), S_OK);
    EXPECT_EQ(key(0x28, true), S_OK);
    EXPECT_DOUBLE_EQ(mSlider->NormalizedToValue(mSlider->GetValue()), 64);
    EXPECT_EQ(Take(), Strings({"s:NID_VALUE_CHANGE_KEY_DOWN", "s:NID_VALUE_CHANGE", "s:NID_VALUE_CHANGE",
                               "s:NID_VALUE_CHANGE_KEY_UP", "s:NID_VALUE_CHANGE_KEY_DOWN", "s:NID_VALUE_CHANGE",
                               "s:NID_VALUE_CHANGE"}));
    key(0x26, true, KeyCode::ModCtrl);
    EXPECT_DOUBLE_EQ(mSlider->NormalizedToValue(mSlider->GetValue()), 64);
}

TEST_F(SliderTest, LosingTheFocusEndsAKeyRunWithoutAKey)
{
    MakeSlider();
    const auto log = MakeRC<CaptureLog>();
    log->RegisterHandler(mSlider, u"NID_VALUE_CHANGE_KEY_UP", 0);
    mSlider->Focus(true);
    EXPECT_EQ(mSlider->GetActiveLookIndex(), 1);
    mSlider->ProcessKey(LKeyParam::Create(KeyCode(0x27, true, false, 0), true));
    mSlider->Focus(false);
    EXPECT_EQ(log->Entries, Strings({"no key"}));
    EXPECT_EQ(mSlider->GetActiveLookIndex(), 0);
    mSlider->SetEnabled(false);
    EXPECT_EQ(mSlider->GetActiveLookIndex(), 2);
    log->UnregisterAll();
}

TEST_F(SliderTest, TheWheelStepsOneUnitOfTheRange)
{
    MakeSlider();
    mSlider->SetValue(mSlider->ValueToNormalized(10));
    for (const auto& [direction, expected] :
         {std::pair{WheelAwayFromUser, 11.0}, {WheelTowardsUser, 10.0}, {WheelRight, 11.0}, {WheelLeft, 10.0}})
    {
        const auto param = LMouseWheelParam::Create({5, 5}, 0, direction);
        const bool horizontal = direction == WheelRight || direction == WheelLeft;
        EXPECT_EQ(horizontal ? mSlider->OnHorizontalWheel(param) : mSlider->OnWheel(param), S_OK);
        EXPECT_DOUBLE_EQ(mSlider->NormalizedToValue(mSlider->GetValue()), expected) << direction;
    }
}

TEST_F(SliderTest, ATrackWithoutLengthGivesFractionZeroAndProjectsOntoItsStart)
{
    MakeSlider("20", "0", "20", "0");
    EXPECT_EQ(mSlider->GetTrackFraction({50, 7}), 0.0);
    EXPECT_EQ(mSlider->ProjectOntoTrack({50, 7}), (PointT<std::int32_t>{20, 0}));
    mSlider->SetValue(0.7);
    mSlider->UpdateValueFromThumb();
    EXPECT_EQ(mSlider->GetValue(), 0.0);
}

TEST_F(SliderTest, AVerticalTrackMovesTheThumbAlongItsColumnOnly)
{
    MakeSlider("10", "0", "10", "50", At(10, 10, 120, 80));
    EXPECT_EQ(mSlider->ProjectOntoTrack({30, 25}), (PointT<std::int32_t>{10, 25}));
    Press(At10(12, 5));
    Move(At10(40, 30));
    EXPECT_EQ(Thumb(), (PointT<std::int32_t>{10, 25}));
    EXPECT_NEAR(mSlider->GetValue(), 0.5, 0.01);
    Release(At10(40, 30));
}

} // namespace
} // namespace ZVTest
