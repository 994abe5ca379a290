#include "ZVFramework/Controls/ProgressBar.h"

#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/Label.h"

#include <cstddef>
#include <vector>

namespace ZV
{

namespace
{

constexpr double kSampleInterval = 1.0; // seconds
constexpr std::int32_t kSecondsPerHour = 3600;
constexpr std::int32_t kSecondsPerMinute = 60;

// One count and its unit, singular for 1.
void AddCount(std::vector<String>& parts, std::int32_t count, const String& singular, const String& plural)
{
    parts.push_back(FixedPointToString(count, 0));
    parts.push_back(count == 1 ? singular : plural);
}

} // namespace

ZVRESULT LProgressBar::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    mOverlay = FindChild(u"activeOverlay");
    mTimeLabel = FindChildAs<LLabel>(*this, u"timeRemainingLabel");
    if (mTimeLabel)
        mTimeLabel->SetVisible(false);
    mPercentLabel = FindChildAs<LLabel>(*this, u"percentCompleteLabel");
    mComplete = mOverlay && mTimeLabel && mPercentLabel;
    static const char16_t* const keys[UnitCount] = {
        u"HOURS_SINGULAR",   u"HOURS_PLURAL",   u"MINUTES_SINGULAR", u"MINUTES_PLURAL",
        u"SECONDS_SINGULAR", u"SECONDS_PLURAL", u"REMAINING"};
    IApplicationServices* application = GetApplicationServices();
    if (application && application->GetFrameworkStringTable())
        for (int unit = 0; unit < UnitCount; ++unit)
            application->GetFrameworkStringTable()->GetString(String(keys[unit]), mUnits[unit]);
    SetValue(0.0);
    SetValueRange(0.0, 100.0, 0);
    if (Failed(result))
        return result;
    return mComplete ? result : E_FAIL;
}

ZVRESULT LProgressBar::PostInitialize()
{
    SetNotFocusable(true);
    OnValueChanged();
    return S_OK;
}

void LProgressBar::OnValueChanged()
{
    if (!mComplete)
        return;
    const RCPtr<LControl> self = KeepAlive();
    const double percent = GetValue() * 100.0;
    const std::int32_t length = RoundToInt32(GetRect().width * percent / 100.0);
    mOverlay->SetVisible(length > 0);
    if (length > 0)
        SetAxisSize(*mOverlay, 0, length);
    mPercentLabel->SetText(DoubleToString(percent, 0));
    if (mEstimating)
        Estimate();
}

void LProgressBar::Estimate()
{
    const double now = ElapsedSeconds();
    const double value = GetValue();
    if (value - mSampleValue > 0 && now - mSampleTime > 0)
    {
        if (now - mSampleTime > kSampleInterval)
        {
            mSampleTime = now;
            mSampleValue = value;
        }
        const double rate = (value - mStartValue) / (now - mStartTime);
        // A crawl gives more seconds than a count holds: they stop at the largest count.
        SetTimeRemaining(RoundToInt32((1.0 - value) / rate));
    }
    if (value >= 1.0)
        mEstimating = false;
}

void LProgressBar::SetEstimating(bool estimating)
{
    if (estimating == mEstimating)
        return;
    mEstimating = estimating;
    if (!estimating)
        return;
    mStartTime = mSampleTime = ElapsedSeconds();
    mStartValue = mSampleValue = GetValue();
}

void LProgressBar::SetTimeRemaining(std::int32_t seconds)
{
    if (!mComplete)
        return;
    std::vector<String> parts;
    if (seconds <= 0)
    {
        parts = {String(u"0"), mUnits[SecondsPlural], mUnits[Remaining]};
    }
    else
    {
        const std::int32_t hours = seconds / kSecondsPerHour;
        const std::int32_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
        if (hours > 0)
        {
            AddCount(parts, hours, mUnits[HoursSingular], mUnits[HoursPlural]);
            if (minutes == 0)
                AddCount(parts, 0, mUnits[MinutesSingular], mUnits[MinutesPlural]);
        }
        if (minutes > 0)
            AddCount(parts, minutes, mUnits[MinutesSingular], mUnits[MinutesPlural]);
        AddCount(parts, seconds % kSecondsPerMinute, mUnits[SecondsSingular], mUnits[SecondsPlural]);
        parts.push_back(mUnits[Remaining]);
    }
    String text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += i == 0 ? parts[i] : String(u" ") + parts[i];
    mTimeLabel->SetVisible(true);
    mTimeLabel->SetText(text);
}

} // namespace ZV
