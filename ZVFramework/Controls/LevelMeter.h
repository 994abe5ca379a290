#pragma once
// A level meter: the level (0..1, the control's value) shown as the bar
// "activeOverlay" whose length follows it, an optional peak marker "peakLo"
// moved from its own place (peak 0) towards the place of "peakHi" (peak 1), and
// the clip lamp "clipButton", lit when the caller's clip counter changes and,
// with the latch on, kept lit until the user clicks it ("NID_CLIPLIGHT_UNLATCHED"
// then, with no payload). The meter is vertical when it is taller than wide; a
// vertical overlay covers the part above the level. Levels and peaks outside
// 0..1 are drawn at the nearer end. Without "activeOverlay" or "clipButton"
// Initialize answers E_FAIL and the meter does nothing. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LLevelMeter final : public LControl
{
public:
    LLevelMeter(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    // A value set directly draws the bar, hides the peak and, unless latched, puts the lamp out.
    void OnValueChanged() override;
    ZVRESULT Initialize() override;
    ZVRESULT PostInitialize() override;
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    // SetLevel with the stored counter: no new clip.
    virtual ZVRESULT SetLevels(double level, double peak);
    // A counter other than the stored one lights the lamp; the same one puts it
    // out unless latched. 0, or E_FAIL for a meter without its children.
    virtual ZVRESULT SetLevel(double level, double peak, std::int32_t clipCounter);
    // Puts the lamp out; with the latch on, a click on the lit lamp puts it out.
    // E_FAIL without a clip button.
    virtual ZVRESULT SetClipLatch(bool latch);
    virtual bool IsClipLit() const;
    virtual std::int32_t GetClipCounter() const { return mClipCounter; }
    virtual void SetClipCounter(std::int32_t counter) { mClipCounter = counter; }

    bool IsVertical() const { return mVertical; }
    bool GetClipLatch() const { return mLatch; }

private:
    int OnClipButtonClick(const RCPtr<LNotificationDistributor>& sender,
                          const RCPtr<LNotification>& notification);
    void PlaceOverlay(double level);
    void PlacePeak(double peak);

    RCPtr<LNotificationHandler<LLevelMeter>> mHandler;
    RCPtr<LControl> mPeakMarker;
    RCPtr<LControl> mOverlay;
    RCPtr<LControl> mClipButton;
    PointT<double> mPeakStart;
    PointT<double> mPeakEnd;
    // The marker's own position value on the meter's axis, where peak 0 puts it.
    double mPeakOrigin = 0.0;
    std::int32_t mClipCounter = 0;
    bool mLatch = false;
    bool mUpdating = false;
    bool mVertical = false;
    bool mComplete = false;
};

} // namespace ZV
