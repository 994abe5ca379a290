#pragma once
// A rotary control drawn as a strip of frame looks, one per knob position: the
// value (normalised, range 0 .. 127) selects the frame. It is turned by
// dragging, linearly (movement right or up raises the value; with Ctrl held a
// finer scale) or radially (the value follows the pointer's angle around the
// knob's centre, between a start and an end angle, 0 straight up and growing
// clockwise), by the arrow keys and by the wheel, one unit of the range per
// step. While a drag runs, values set from outside (and the keys and wheel)
// wait for its end.
//
// Looks: the frames are the looks from index 0 up to the first missing one;
// the look one past that gap marks focus and the next one disabled state, each
// by giving its picture to every frame while the state lasts. Create
// parameters: "LINEAR_GESTURE_FULL_RANGE" (pixels of travel over the whole
// range; by default about 128, a whole number of pixels per frame),
// "RADIAL_GESTURE_START_ANGLE" and "RADIAL_GESTURE_END_ANGLE" (degrees; either
// not 0 makes the gesture radial), "FINE_ADJUST_MULTIPLIER" (0.25 unless
// positive). A full range below 2 counts as 2; without frames the full range
// defaults to 128 and no frame is selected.
//
// Sends at once: "NID_VALUE_CHANGE_CAPTURE" (LHolder<bool>: true as a drag
// starts, false as it ends), "NID_VALUE_CHANGE_KEY_DOWN" with the key at the
// first arrow press of a run, "NID_VALUE_CHANGE_KEY_UP" with the key at an
// arrow's release, or without a payload when the focus leaves during a run;
// besides the "NID_VALUE_CHANGE" of every value change. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LKnob : public LControl
{
public:
    static constexpr double kDefaultFineAdjustMultiplier = 0.25;
    static constexpr std::int32_t kMinimumFullRange = 2;

    LKnob(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    // During a drag only keeps the value for the drag's end and answers the current one.
    double SetValue(double value) override;
    // Selects the frame of the value.
    void OnValueChanged() override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Turns the knob while the left drag runs.
    void OnPointerMove(const RCPtr<LPointWithModifiersParam>& param) override;
    // One unit up for direction 1 (3 horizontally), down for any other; 0.
    std::int32_t OnWheel(const RCPtr<LMouseWheelParam>& param) override;
    std::int32_t OnHorizontalWheel(const RCPtr<LMouseWheelParam>& param) override;
    // Up and Right raise, Left lowers, Down lowers also with Ctrl or Shift (0,
    // consumed); an arrow's release ends the key run (0); other keys give 1.
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override;
    // Reads the create parameters; the control's result.
    ZVRESULT Initialize() override;
    // Finds the frames and the state looks, the default full range and the centre.
    ZVRESULT PostInitialize() override;

    // Radial gesture: sets the value of the pointer's angle; in the dead zone
    // between end and start, the nearer end. Nothing at the centre itself.
    virtual void SetValueFromPoint(std::int32_t x, std::int32_t y);
    // The angle in [0, 360); 0 for an angle that is not finite.
    virtual double WrapAngle(double angle) const;
    // The direction of (dx, dy) in degrees: 0 straight up, growing clockwise (y points down).
    virtual double ToPolar(double dx, double dy) const;

    bool IsRadial() const { return mRadial; }
    std::int32_t GetLinearFullRange() const { return mLinearFullRange; }
    double GetStartAngle() const { return mStartAngle; }
    double GetEndAngle() const { return mEndAngle; }
    double GetFineAdjustMultiplier() const { return mFineAdjustMultiplier; }
    std::uint32_t GetFrameCount() const { return mFrameCount; }
    const PointT<std::int32_t>& GetCentre() const { return mCentre; }
    double GetPendingValue() const { return mPendingValue; }
    std::int32_t GetFocusLook() const { return mFocusLook; }
    std::int32_t GetDisabledLook() const { return mDisabledLook; }
    bool IsKeyRunning() const { return mKeyRun; }

private:
    bool HasLook(std::int32_t index) const;
    // Gives every frame the picture of a state look (on), or takes the added picture away.
    void MarkFrames(std::int32_t stateLook, bool on);
    void ComputeCentre();
    void TurnLinearly(const PointT<std::int32_t>& point);
    void StepRangeValue(double units);

    bool mRadial = false;
    std::int32_t mLinearFullRange = 0;
    double mStartAngle = 0.0;
    double mEndAngle = 0.0;
    double mFineAdjustMultiplier = 0.0;
    std::uint32_t mFrameCount = 0;
    PointT<std::int32_t> mLastPoint;
    PointT<std::int32_t> mPreviousPoint;
    PointT<std::int32_t> mCentre;
    double mPendingValue = -1.0;
    std::int32_t mFocusLook = -1;
    std::int32_t mDisabledLook = -1;
    bool mKeyRun = false;
};

} // namespace ZV
