#include "ZVFramework/Controls/Knob.h"
#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Utilities/Storage/Holder.h"

#include <cmath>

namespace ZVTest
{
namespace
{

constexpr std::int32_t kCtrl = 0x11;

std::string Frames(const std::string& name, int count, const std::string& after = "")
{
    std::string list = "<LookList Name=\"" + name + "\" NumLooks=\"" + std::to_string(count + 3) + "\">";
    for (int i = 0; i < count; ++i)
        list += "<Look Name=\"Plain\" Index=\"" + std::to_string(i) + "\"/>";
    return list + after + "</LookList>";
}

// The kit's skin with the knobs' material: frame strips of 4, 30, 64 and 100
// plain looks, "Marked" (4 frames, a gap, a focus mark and a disabled mark,
// each mark a piece of a picture) and "Unframed" (no look at 0, marks at 1 and 2).
std::string KnobSkin(const std::string& knobs)
{
    std::string document = KitSkin(knobs);
    const auto insertBefore = [&](const std::string& end, const std::string& text)
    { document.insert(document.find(end), text); };
    const auto mark = [](const std::string& name, int x)
    {
        return "<Part Name=\"" + name +
               "\" Width=\"4\" Height=\"4\" ResizeType=\"Stretch\" ImageFile=\"::ce.png\" " + "ImageLocX=\"" +
               std::to_string(x) + "\" ImageLocY=\"0\"/>";
    };
    const auto markLook = [](const std::string& name, const std::string& part)
    {
        return "<Look Name=\"" + name + "\"><ClientPart Name=\"" + part +
               "\" OffsetLeft=\"0\" OffsetTop=\"0\" OffsetRight=\"0\" OffsetBottom=\"0\"/></Look>";
    };
    const std::string marks =
        "<Look Name=\"FocusMark\" Index=\"5\"/><Look Name=\"DisabledMark\" Index=\"6\"/>";
    insertBefore("</Parts>", mark("FocusPart", 0) + mark("DisabledPart", 8));
    insertBefore("</Looks>", markLook("FocusMark", "FocusPart") + markLook("DisabledMark", "DisabledPart"));
    insertBefore(
        "</LookLists>",
        Frames("Frames4", 4) + Frames("Frames30", 30) + Frames("Frames64", 64) + Frames("Frames100", 100) +
            Frames("Marked", 4, "<Look Name=\"Nope\" Index=\"4\"/>" + marks) +
            "<LookList Name=\"Unframed\" NumLooks=\"3\"><Look Name=\"Nope\" Index=\"0\"/>"
            "<Look Name=\"FocusMark\" Index=\"1\"/><Look Name=\"DisabledMark\" Index=\"2\"/></LookList>");
    return document;
}

std::string Knob(const std::string& name, const std::string& at, const std::string& lookList,
                 const std::string& params = "")
{
    return ZVTest::Control("Framework.Knob", name, at, "", Param("NOT_FOCUSABLE", "false") + params,
                           lookList);
}

// Writes each notification with its payload: "true"/"false" for a capture
// flag, the virtual key of a key parameter, the range value of a value change,
// "-" for none.
class PayloadLog final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        std::string entry =
            std::string(GetNotificationName(notification->GetID()).ToNarrow().GetString()) + " ";
        if (const RCPtr<LHolder<bool>> flag{notification->GetPayload()})
            entry += flag->GetValue() ? "true" : "false";
        else if (const RCPtr<LKeyParam> key{notification->GetPayload()})
            entry += std::to_string(key->GetKey().GetVirtualKey());
        else if (const RCPtr<LValueParam> value{notification->GetPayload()})
            entry += Format(value->GetRangeValue());
        else
            entry += "-";
        Entries.push_back(entry);
        return 0;
    }
    std::vector<std::string> Take() { return std::exchange(Entries, {}); }
    std::vector<std::string> Entries;
};

class KnobTest : public ControlKit
{
protected:
    ~KnobTest() override { mLog->UnregisterAll(); }

    RCPtr<LKnob> MakeKnob(const std::string& knobs)
    {
        Make(KnobSkin(knobs));
        mKnob = Get<LKnob>("k");
        return mKnob;
    }
    void Listen()
    {
        for (const char16_t* name : {u"NID_VALUE_CHANGE", u"NID_VALUE_CHANGE_CAPTURE",
                                     u"NID_VALUE_CHANGE_KEY_DOWN", u"NID_VALUE_CHANGE_KEY_UP"})
            mLog->RegisterHandler(mKnob, name, 0);
    }
    double RangeValue() const { return mKnob->NormalizedToValue(mKnob->GetValue()); }
    void SetRangeValue(double value) { mKnob->SetValue(mKnob->ValueToNormalized(value)); }
    // The picture every frame look of k carries, or null when they differ.
    const LBitmap* FramePicture() const
    {
        const auto picture = [this](std::uint32_t i)
        {
            const ConstRCPtr<LVisualPart>& part =
                mKnob->GetLook(static_cast<std::int32_t>(i))->GetBitmapPart();
            return part ? part->GetBitmap().Get() : nullptr;
        };
        for (std::uint32_t i = 1; i < mKnob->GetFrameCount(); ++i)
            if (picture(i) != picture(0))
                return reinterpret_cast<const LBitmap*>(1);
        return picture(0);
    }
    const LBitmap* LookPicture(std::int32_t index) const
    {
        return mKnob->GetLook(index)->GetClientPart()->GetBitmap().Get();
    }

    const RCPtr<PayloadLog> mLog = MakeRC<PayloadLog>();
    RCPtr<LKnob> mKnob;
};

TEST_F(KnobTest, CreationReadsTheGestureAndFindsTheFramesAndMarks)
{
    ASSERT_TRUE(MakeKnob(Knob("k", At(10, 10, 40, 30), "Marked", Param("INITIAL_VALUE", "1"))));
    EXPECT_FALSE(mKnob->IsRadial());
    EXPECT_EQ(mKnob->GetFrameCount(), 4u);
    EXPECT_EQ(mKnob->GetFocusLook(), 5);
    EXPECT_EQ(mKnob->GetDisabledLook(), 6);
    EXPECT_EQ(mKnob->GetLinearFullRange(), 128);
    EXPECT_EQ(mKnob->GetFineAdjustMultiplier(), 0.25);
    EXPECT_EQ(mKnob->GetMinimum(), 0);
    EXPECT_EQ(mKnob->GetMaximum(), 127);
    EXPECT_EQ(mKnob->GetCentre(), (PointT<std::int32_t>{20, 15}));
    // The initial value shows its frame.
    EXPECT_EQ(mKnob->GetActiveLookIndex(), 3);
    // The window gave it the focus as it was attached: every frame shows the focus mark.
    ASSERT_EQ(Focused(), mKnob);
    EXPECT_EQ(FramePicture(), LookPicture(5));
}

TEST_F(KnobTest, TheDefaultTravelIsAWholeNumberOfPixelsPerFrame)
{
    Make(KnobSkin(Knob("f64", At(0, 0, 20, 20), "Frames64") + Knob("f100", At(20, 0, 20, 20), "Frames100") +
                  Knob("f30", At(40, 0, 20, 20), "Frames30") + Knob("none", At(60, 0, 20, 20), "") +
                  Knob("unframed", At(80, 0, 20, 20), "Unframed") +
                  Knob("given", At(100, 0, 20, 20), "Frames64", Param("LINEAR_GESTURE_FULL_RANGE", "200"))));
    for (const auto& [name, frames, range] : {std::tuple{"f64", 64u, 128},
                                              {"f100", 100u, 100},
                                              {"f30", 30u, 120},
                                              {"none", 0u, 128},
                                              {"unframed", 0u, 128},
                                              {"given", 64u, 200}})
    {
        const RCPtr<LKnob> knob = Get<LKnob>(name);
        ASSERT_TRUE(knob) << name;
        EXPECT_EQ(knob->GetFrameCount(), frames) << name;
        EXPECT_EQ(knob->GetLinearFullRange(), range) << name;
    }
}

TEST_F(KnobTest, TheValueSelectsTheNearestFrame)
{
    ASSERT_TRUE(MakeKnob(Knob("k", At(10, 10, 40, 40), "Frames4")));
    for (const auto& [value, frame] :
         {std::pair{0.5, 2}, {1.0 / 6, 1}, {1.0, 3}, {0.0, 0}, {0.49, 1}, {0.84, 3}, {0.83, 2}})
    {
        mKnob->SetValue(value);
        EXPECT_EQ(mKnob->GetActiveLookIndex(), frame) << value;
    }
}

TEST_F(KnobTest, AnglesAreWrappedIntoOneTurn)
{
    ASSERT_TRUE(MakeKnob(Knob("k", At(10, 10, 40, 40), "Frames4")));
    for (const auto& [angle, wrapped] : {std::pair{-90.0, 270.0},
                                         {720.0, 0.0},
                                         {360.0, 0.0},
                                         {359.5, 359.5},
                                         {-1e-20, 0.0},
                                         {-710.0, 10.0},
                                         {INFINITY, 0.0},
                                         {NAN, 0.0}})
        EXPECT_EQ(mKnob->WrapAngle(angle), wrapped) << angle;
}

TEST_F(KnobTest, EitherAngleMakesTheGestureRadialBeforeWrapping)
{
    Make(
        KnobSkin(Knob("a", At(0, 0, 20, 20), "Frames4",
                      Param("RADIAL_GESTURE_START_ANGLE", "-90") + Param("RADIAL_GESTURE_END_ANGLE", "720")) +
                 Knob("b", At(20, 0, 20, 20), "Frames4", Param("RADIAL_GESTURE_START_ANGLE", "360")) +
                 Knob("c", At(40, 0, 20, 20), "Frames4", Param("RADIAL_GESTURE_END_ANGLE", "0"))));
    EXPECT_TRUE(Get<LKnob>("a")->IsRadial());
    EXPECT_EQ(Get<LKnob>("a")->GetStartAngle(), 270);
    EXPECT_EQ(Get<LKnob>("a")->GetEndAngle(), 0);
    EXPECT_TRUE(Get<LKnob>("b")->IsRadial());
    EXPECT_EQ(Get<LKnob>("b")->GetStartAngle(), 0);
    EXPECT_FALSE(Get<LKnob>("c")->IsRadial());
}

// Linear dragging. "k" lies at 10,30 (40 x 40) with 64 frames: 127 pixels span the range.
class LinearKnob : public KnobTest
{
protected:
    void SetUp() override { ASSERT_TRUE(MakeKnob(Knob("k", At(10, 30, 40, 40), "Frames64", mParams))); }
    std::string mParams;
};

TEST_F(LinearKnob, DraggingRightOrUpRaisesTheValueAndDiagonalsFollowTheTrend)
{
    struct Case
    {
        const char* What;
        std::vector<PointT<std::int32_t>> Path; // the press, then the moves
        std::vector<double> Expected;           // range values after each move
    };
    const Case cases[] = {
        {"right", {{20, 50}, {147, 50}}, {127}},
        {"up", {{20, 68}, {20, 4}}, {127}},
        {"left", {{30, 50}, {20, 50}}, {54}},
        {"down", {{30, 50}, {30, 60}, {30, 69}}, {54, 45}},
        // Right then down-right: the smaller rise of x keeps only x.
        {"down-right after right", {{30, 50}, {50, 50}, {52, 60}}, {84, 86}},
        {"down-right after down", {{30, 50}, {30, 70}, {40, 72}}, {44, 42}},
        {"up-left after right", {{30, 50}, {50, 50}, {40, 48}}, {84, 86}},
        {"up-left after left", {{30, 50}, {10, 50}, {8, 40}}, {44, 42}},
        {"past the end", {{30, 50}, {200, 50}, {199, 50}}, {127, 126}},
    };
    for (const Case& c : cases)
    {
        SetRangeValue(64);
        Press(c.Path[0]);
        for (std::size_t i = 1; i < c.Path.size(); ++i)
        {
            Move(c.Path[i]);
            EXPECT_NEAR(RangeValue(), c.Expected[i - 1], 1e-9) << c.What << " move " << i;
        }
        Release(c.Path.back());
    }
}

TEST_F(LinearKnob, CtrlMovesAQuarterAsFarInFinerSteps)
{
    mApplication->SetKeyState(kCtrl, true);
    Press({20, 50});
    Move({147, 50});
    EXPECT_DOUBLE_EQ(mKnob->GetValue(), 128.0 / 511);
    Release({147, 50});
}

TEST_F(LinearKnob, ADragAnnouncesItsCaptureAndHoldsOutsideValuesUntilItEnds)
{
    Listen();
    Press({20, 50});
    Move({30, 50});
    EXPECT_DOUBLE_EQ(mKnob->SetValue(0.5), 10.0 / 127);
    EXPECT_EQ(mKnob->OnWheel(LMouseWheelParam::Create({5, 5}, 0, WheelAwayFromUser)), S_OK);
    EXPECT_EQ(mKnob->OnKeyHook(LKeyParam::Create(KeyCode(kVirtualUp, true, false, 0), true)), S_OK);
    EXPECT_DOUBLE_EQ(RangeValue(), 10);
    Release({30, 50});
    // The last value set during the drag wins.
    EXPECT_DOUBLE_EQ(RangeValue(), 11);
    EXPECT_EQ(mLog->Take(),
              Strings({"NID_VALUE_CHANGE_CAPTURE true", "NID_VALUE_CHANGE 10", "NID_VALUE_CHANGE_KEY_DOWN 38",
                       "NID_VALUE_CHANGE 11", "NID_VALUE_CHANGE_CAPTURE false"}));
    // A value outside [0, 1] held during a drag is dropped.
    Press({20, 50});
    Move({21, 50});
    mKnob->SetValue(1.5);
    Release({21, 50});
    EXPECT_DOUBLE_EQ(RangeValue(), 12);
}

// Radial dragging: "k" at 150,30 (40 x 40) turns from 225 to 135 degrees, a dead zone at the bottom.
class RadialKnob : public KnobTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeKnob(
            Knob("k", At(150, 30, 40, 40), "Frames4",
                 Param("RADIAL_GESTURE_START_ANGLE", "225") + Param("RADIAL_GESTURE_END_ANGLE", "135"))));
    }
};

TEST_F(RadialKnob, TheValueFollowsThePointersAngleAndTheDeadZoneGoesToTheNearerEnd)
{
    ASSERT_TRUE(mKnob->IsRadial());
    ASSERT_EQ(mKnob->GetCentre(), (PointT<std::int32_t>{20, 20}));
    struct Case
    {
        const char* What;
        PointT<std::int32_t> Point;
        double Value;
    };
    const Case cases[] = {
        {"up", {20, 0}, 0.5},
        {"right", {40, 20}, 225.0 / 270},
        {"left", {0, 20}, 45.0 / 270},
        {"the start", {6, 34}, 0.0},
        {"down, the middle of the dead zone", {20, 40}, 1.0},
        {"200 degrees", {10, 47}, 0.0},
        {"150 degrees", {30, 37}, 1.0},
    };
    for (const Case& c : cases)
    {
        mKnob->SetValue(0.25);
        mKnob->SetValueFromPoint(c.Point.x, c.Point.y);
        EXPECT_NEAR(mKnob->GetValue(), c.Value, 1e-12) << c.What;
    }
    mKnob->SetValueFromPoint(20, 20);
    EXPECT_EQ(mKnob->GetValue(), 1.0);
}

TEST_F(RadialKnob, ADragSetsTheValueOfThePressPointThenFollows)
{
    Listen();
    Press({189, 50}); // pointing right

    EXPECT_EQ(mKnob->GetValue(), 0);
    Move({170, 31}); // up
    EXPECT_EQ(mKnob->GetActiveLookIndex(), 2);
    Release({170, 31});
    // The press point's value comes as the capture begins, before it is announced.
    EXPECT_EQ(mLog->Take(), Strings({"NID_VALUE_CHANGE 105.833", "NID_VALUE_CHANGE_CAPTURE true",
                                     "NID_VALUE_CHANGE 63.5", "NID_VALUE_CHANGE_CAPTURE false"}));
}

TEST_F(KnobTest, ArrowsStepOneUnitAndAnnounceTheRun)
{
    ASSERT_TRUE(MakeKnob(Knob("k", At(10, 10, 40, 40), "Frames4")));
    SetRangeValue(64);
    Listen();
    struct Case
    {
        std::uint32_t Key;
        bool Down;
        std::int32_t Modifiers;
        std::int32_t Result;
        double Value;
    };
    const Case cases[] = {
        {kVirtualUp, true, 0, S_OK, 65},
        {kVirtualRight, true, 0, S_OK, 66},
        {kVirtualRight, false, 0, S_OK, 66},
        {kVirtualLeft, true, 0, S_OK, 65},
        {kVirtualDown, true, 0, S_OK, 64},
        {kVirtualDown, true, KeyCode::ModCtrl, S_OK, 63},
        {kVirtualDown, true, KeyCode::ModShift | KeyCode::ModCtrl, S_OK, 62},
        {kVirtualUp, true, KeyCode::ModCtrl, S_FALSE, 62},
        {kVirtualLeft, true, KeyCode::ModShift, S_FALSE, 62},
        {kVirtualDown, true, KeyCode::ModAlt, S_FALSE, 62},
        {0x41, true, 0, S_FALSE, 62},
        {0x41, false, 0, S_FALSE, 62},
        {kVirtualDown, false, KeyCode::ModCtrl, S_OK, 62},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mKnob->OnKeyHook(LKeyParam::Create(KeyCode(c.Key, c.Down, false, c.Modifiers), true)),
                  c.Result)
            << c.Key << " " << c.Down << " " << c.Modifiers;
        EXPECT_DOUBLE_EQ(RangeValue(), c.Value) << c.Key << " " << c.Down << " " << c.Modifiers;
    }
    EXPECT_EQ(mLog->Take(),
              Strings({"NID_VALUE_CHANGE_KEY_DOWN 38", "NID_VALUE_CHANGE 65", "NID_VALUE_CHANGE 66",
                       "NID_VALUE_CHANGE_KEY_UP 39", "NID_VALUE_CHANGE_KEY_DOWN 37", "NID_VALUE_CHANGE 65",
                       "NID_VALUE_CHANGE 64", "NID_VALUE_CHANGE 63", "NID_VALUE_CHANGE 62",
                       "NID_VALUE_CHANGE_KEY_UP 40"}));
}

TEST_F(KnobTest, KeysReachTheFocusedKnobAndLosingTheFocusEndsTheRun)
{
    ASSERT_TRUE(
        MakeKnob(Knob("k", At(10, 10, 40, 40), "Frames4") + Knob("other", At(100, 10, 40, 40), "Frames4")));
    Click({20, 20});
    ASSERT_EQ(Focused(), mKnob);
    Listen();
    KeyDown(kVirtualUp);
    KeyDown(kVirtualUp);
    EXPECT_DOUBLE_EQ(RangeValue(), 2);
    EXPECT_TRUE(mKnob->IsKeyRunning());
    Click({110, 20});
    EXPECT_FALSE(mKnob->IsKeyRunning());
    EXPECT_EQ(mLog->Take(), Strings({"NID_VALUE_CHANGE_KEY_DOWN 38", "NID_VALUE_CHANGE 1",
                                     "NID_VALUE_CHANGE 2", "NID_VALUE_CHANGE_KEY_UP -"}));
}

TEST_F(KnobTest, TheWheelStepsOneUnitEitherWay)
{
    ASSERT_TRUE(MakeKnob(Knob("k", At(10, 10, 40, 40), "Frames4")));
    SetRangeValue(10);
    for (const auto& [direction, expected] : {std::pair{WheelAwayFromUser, 11.0},
                                              {WheelTowardsUser, 10.0},
                                              {WheelRight, 11.0},
                                              {WheelLeft, 10.0}})
    {
        const auto param = LMouseWheelParam::Create({5, 5}, 0, direction);
        const bool horizontal = direction == WheelRight || direction == WheelLeft;
        EXPECT_EQ(horizontal ? mKnob->OnHorizontalWheel(param) : mKnob->OnWheel(param), S_OK);
        EXPECT_DOUBLE_EQ(RangeValue(), expected) << direction;
    }
}

TEST_F(KnobTest, FocusAndDisabledStateLendTheirPicturesToEveryFrame)
{
    ASSERT_TRUE(
        MakeKnob(Knob("k", At(10, 10, 40, 40), "Marked") + Knob("other", At(100, 10, 40, 40), "Frames4")));
    const LBitmap* focus = LookPicture(5);
    const LBitmap* disabled = LookPicture(6);
    ASSERT_TRUE(focus && disabled && focus != disabled);
    Click({20, 20});
    EXPECT_EQ(FramePicture(), focus);
    Click({110, 20});
    EXPECT_EQ(FramePicture(), nullptr);
    mKnob->SetEnabled(false);
    EXPECT_EQ(FramePicture(), disabled);
    mKnob->SetEnabled(true);
    EXPECT_EQ(FramePicture(), nullptr);
}

// Faults of the gesture's numbers.

TEST_F(KnobTest, WithoutFramesTheTravelIs128PixelsAndNoFrameIsSelected)
{
    ASSERT_TRUE(MakeKnob(Knob("k", At(10, 30, 40, 40), "Unframed")));
    EXPECT_EQ(mKnob->GetFrameCount(), 0u);
    EXPECT_EQ(mKnob->GetFocusLook(), 1);
    // Without a look shown the knob is transparent to the pointer: show its focus mark.
    mKnob->SelectLook(1);
    Press({20, 50});
    Move({147, 50});
    Release({147, 50});
    EXPECT_DOUBLE_EQ(mKnob->GetValue(), 1.0);
    EXPECT_EQ(mKnob->GetActiveLookIndex(), 1);
}

TEST_F(KnobTest, ATravelBelowTwoPixelsCountsAsTwo)
{
    Make(KnobSkin(Knob("k", At(10, 30, 40, 40), "Frames4", Param("LINEAR_GESTURE_FULL_RANGE", "1")) +
                  Knob("negative", At(60, 30, 40, 40), "Frames4", Param("LINEAR_GESTURE_FULL_RANGE", "-5"))));
    mKnob = Get<LKnob>("k");
    EXPECT_EQ(mKnob->GetLinearFullRange(), 2);
    EXPECT_EQ(Get<LKnob>("negative")->GetLinearFullRange(), 2);
    Press({20, 50});
    Move({21, 50});
    EXPECT_EQ(mKnob->GetValue(), 1.0);
    Move({20, 50});
    EXPECT_EQ(mKnob->GetValue(), 0.0);
    Release({20, 50});
}

TEST_F(KnobTest, AMultiplierOfZeroOrLessBecomesAQuarter)
{
    Make(KnobSkin(Knob("zero", At(0, 0, 20, 20), "Frames4", Param("FINE_ADJUST_MULTIPLIER", "0")) +
                  Knob("negative", At(20, 0, 20, 20), "Frames4", Param("FINE_ADJUST_MULTIPLIER", "-2")) +
                  Knob("half", At(40, 0, 20, 20), "Frames4", Param("FINE_ADJUST_MULTIPLIER", "0.5"))));
    EXPECT_EQ(Get<LKnob>("zero")->GetFineAdjustMultiplier(), 0.25);
    EXPECT_EQ(Get<LKnob>("negative")->GetFineAdjustMultiplier(), 0.25);
    EXPECT_EQ(Get<LKnob>("half")->GetFineAdjustMultiplier(), 0.5);
}

TEST_F(KnobTest, AFineScaleFinerThanADoubleHoldsKeepsTheValue)
{
    ASSERT_TRUE(
        MakeKnob(Knob("k", At(10, 30, 40, 40), "Frames4", Param("FINE_ADJUST_MULTIPLIER", "1e-310"))));
    mApplication->SetKeyState(kCtrl, true);
    SetRangeValue(64);
    Press({20, 50});
    Move({30, 50});
    EXPECT_NEAR(RangeValue(), 64, 1e-9);
    Release({30, 50});
}

TEST_F(KnobTest, AFineScaleCoarserThanTheTravelStillTakesWholeSteps)
{
    ASSERT_TRUE(
        MakeKnob(Knob("k", At(10, 30, 40, 40), "Frames4",
                      Param("LINEAR_GESTURE_FULL_RANGE", "2") + Param("FINE_ADJUST_MULTIPLIER", "2"))));
    mApplication->SetKeyState(kCtrl, true);
    Press({20, 50});
    Move({21, 50});
    EXPECT_EQ(mKnob->GetValue(), 1.0);
    Release({21, 50});
}

} // namespace
} // namespace ZVTest
