#pragma once
// A panel whose value moves a thumb along a straight track from the child
// "thumbStart" (value 0) to the child "thumbEnd" (value 1), in any direction.
// Both children only mark positions and are hidden; the thumb the user moves
// is a copy of "thumbStart" that the slider makes itself ("thumb"). The thumb
// follows a drag projected onto the track ("NID_VALUE_CHANGE_CAPTURE" true and
// false around it; an outside SetValue meanwhile waits for the drag's end); a
// press on the track pages one tenth towards the pointer at once, again after
// 0.3 s and every 0.1 s while held, never past the pointer. The arrows (Up and
// Right raise) and the wheel step by one unit of the range, 0 .. 127 unless an
// owner sets another; a run of arrow presses is announced by
// "NID_VALUE_CHANGE_KEY_DOWN" and "NID_VALUE_CHANGE_KEY_UP". Looks: 0 normal,
// 1 focused, 2 disabled. User-interface thread only.

#include "ZVFramework/Controls/Panel.h"

namespace ZV
{

class LButton;

class LSlider : public LPanel
{
public:
    LSlider(const RCPtr<LControl>& parent, const String& name) : LPanel(parent, name) {}

    // While the thumb is dragged, only keeps the value for the drag's end.
    double SetValue(double value) override;
    // Places the thumb; the panel's own handling is not wanted here.
    void OnLookMetricsChanged() override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // One unit of the range per step, forward (1) or right (3) up; the step is used.
    std::int32_t OnWheel(const RCPtr<LMouseWheelParam>& param) override;
    std::int32_t OnHorizontalWheel(const RCPtr<LMouseWheelParam>& param) override;
    void LeftClicked(const RCPtr<LMouseButtonParam>& param) override;
    std::int32_t ProcessKey(const RCPtr<LKeyParam>& param) override;
    void OnIdle() override;
    // E_FAIL when the panel's initialisation fails.
    ZVRESULT Initialize() override;
    // A child with a descriptor (or none) goes to the panel; the thumb without
    // one (a skin change) gets a thumb descriptor made from the track start's
    // and is shown; any other child without one is refused (E_FAIL).
    std::int32_t AttachChild(const RCPtr<LControl>& child,
                             const ConstRCPtr<LControlDescriptor>& descriptor) override;
    ZVRESULT PostInitialize() override;
    // A skin change: the markers took descriptors that show them; hidden again, and the reference
    // point taken from the new track start.
    ZVRESULT OnDescriptorReapplied() override;
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id) override;

    // SetValue without the drag's hold.
    virtual double SetNormalizedValue(double value);
    virtual void UpdateValueFromThumb();
    virtual void PositionThumb();
    // The thumb corner nearest to the wanted one (a slider point less the grab
    // offset) that lies on the track, within the markers' box.
    virtual PointT<std::int32_t> ProjectOntoTrack(const PointT<double>& point) const;
    // The distance of a point from the track start over the track's length;
    // not clamped; 0 for a track without length.
    virtual double GetTrackFraction(const PointT<double>& point) const;
    virtual double GetNormalizedValue() const { return GetValue(); }

    const RCPtr<LButton>& GetThumb() const { return mThumb; }
    bool IsDragging() const { return mDragging; }
    bool IsTrackPressed() const { return mTrackPressed; }
    const PointT<std::int32_t>& GetReferencePoint() const { return mReferencePoint; }

private:
    int OnThumbDragConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                   const RCPtr<LNotification>& notification);
    int OnThumbMouseMove(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    // The track start's descriptor placed freely and named "thumb"; null without a track start.
    RCPtr<LControlDescriptor> MakeThumbDescriptor() const;
    void MakeThumb();
    // Hides the two track markers (they only mark the track) and takes the thumb's reference point
    // from the track start.
    void TakeTrackMarkers();
    // One page (a tenth) towards a slider point, never past it.
    void PageTowards(const PointT<double>& point);
    // A point of the slider's own coordinates in the coordinates its children are placed in.
    PointT<double> ToContent(const PointT<double>& point) const;
    PointT<std::int32_t> Start() const;
    PointT<std::int32_t> End() const;
    PointT<std::int32_t> ThumbCorner() const;
    void MoveThumbTo(const PointT<std::int32_t>& corner);
    void StepRangeValue(double units);
    void SelectStateLook();

    RCPtr<LNotificationHandler<LSlider>> mHandler;
    RCPtr<LButton> mThumb;
    RCPtr<LControl> mTrackStart;
    RCPtr<LControl> mTrackEnd;
    bool mDragging = false;
    PointT<std::int32_t> mGrabOffset;
    double mPageSize = 0.1;
    bool mTrackPressed = false;
    double mLastRepeatTime = 0.0;
    double mRepeatCountdown = 0.0;
    double mPendingValue = -1.0;
    bool mKeyHeld = false;
    PointT<std::int32_t> mReferencePoint;
};

} // namespace ZV
