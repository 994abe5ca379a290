#pragma once
// A progress bar: the completion (the control's value, range 0 .. 100) as the
// bar "activeOverlay", the percentage in the label "percentCompleteLabel" and,
// while estimating, the remaining time in the label "timeRemainingLabel" from
// the average rate since estimating began, on the application clock. The
// estimate is refreshed only after the value grew since the last sample and
// time passed; reaching 100 ends estimating and leaves the last text. The unit
// texts come from the framework's string table. Without one of its three
// children Initialize answers E_FAIL and the bar does nothing. User-interface
// thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LLabel;

class LProgressBar final : public LControl
{
public:
    LProgressBar(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    void OnValueChanged() override;
    ZVRESULT Initialize() override;
    ZVRESULT PostInitialize() override;

    // Shows the time label with, for example, "1 Minute 1 Second Remaining";
    // a count of 0 or less reads "0 Seconds Remaining".
    virtual void SetTimeRemaining(std::int32_t seconds);
    // Switching on starts the average at the current time and value.
    virtual void SetEstimating(bool estimating);

    bool IsEstimating() const { return mEstimating; }

private:
    enum Unit
    {
        HoursSingular,
        HoursPlural,
        MinutesSingular,
        MinutesPlural,
        SecondsSingular,
        SecondsPlural,
        Remaining,
        UnitCount
    };

    void Estimate();

    RCPtr<LControl> mOverlay;
    RCPtr<LLabel> mTimeLabel;
    RCPtr<LLabel> mPercentLabel;
    String mUnits[UnitCount];
    bool mEstimating = false;
    bool mComplete = false;
    double mStartTime = 0.0;
    double mStartValue = 0.0;
    double mSampleTime = 0.0;
    double mSampleValue = 0.0;
};

} // namespace ZV
