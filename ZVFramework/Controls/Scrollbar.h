#pragma once
// The scroll bar: a value in [0, 1] shown as the place of a thumb in a
// channel. Its children, all optional: "channel" (a panel; looks 0 normal,
// 1 pressed, 2 disabled) holding the button "thumb", and the buttons "dec" and
// "inc". The bar is horizontal when "inc" lies further right of "dec" than
// below it, else vertical. The value changes by dragging the thumb (an outside
// SetValue during a drag is held back until the drag ends), by pressing the
// channel beside the thumb (a page at once, again after 0.4 s, then every
// 0.2 s while the pointer stays on the paged stretch, which alone shows the
// pressed look), by the step buttons (their auto-repeat) and by the keys of
// its parent's "NID_SIBLING_KEY" (arrows along the axis, Page Up and Down on a
// vertical bar, Home, End). Owners set the line step, page step and visible
// fraction, then call UpdateThumbLength. Its range is 0 .. 100 until an owner
// sets another. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LButton;

class LScrollbar : public LControl
{
public:
    // Key mask bits.
    static constexpr std::uint32_t KeyUp = 0x01;
    static constexpr std::uint32_t KeyDown = 0x02;
    static constexpr std::uint32_t KeyLeft = 0x04;
    static constexpr std::uint32_t KeyRight = 0x08;
    static constexpr std::uint32_t KeyPageUp = 0x10;
    static constexpr std::uint32_t KeyPageDown = 0x20;
    static constexpr std::uint32_t KeyHome = 0x40;
    static constexpr std::uint32_t KeyEnd = 0x80;
    // Paged parts of the channel.
    static constexpr std::int32_t NoPart = 0;
    static constexpr std::int32_t TowardStart = 1;
    static constexpr std::int32_t TowardEnd = 2;

    LScrollbar(const RCPtr<LControl>& parent, const String& name);

    // While the thumb is dragged, only keeps the value for the drag's end.
    double SetValue(double value) override;
    // Keeps the value in range units; E_INVALIDARG (range kept) for a bad range.
    ZVRESULT SetValueRange(double minimum, double maximum, std::int32_t scaleType) override;
    // Takes the channel's geometry and fits the thumb again.
    void OnLookMetricsChanged() override;
    void OnIdle() override;
    // E_FAIL when the control's initialisation fails.
    ZVRESULT Initialize() override;
    ZVRESULT PostInitialize() override;
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id) override;

    double GetLineStep() const { return mLineStep; }
    double GetPageStep() const { return mPageStep; }
    double GetVisibleFraction() const { return mVisibleFraction; }
    void SetLineStep(double fraction) { mLineStep = fraction; }
    void SetPageStep(double fraction) { mPageStep = fraction; }
    void SetVisibleFraction(double fraction) { mVisibleFraction = fraction; }
    bool IsVertical() const { return mVertical; }
    bool IsDragging() const { return mDragging; }
    std::int32_t GetPagedPart() const { return mPagedPart; }
    double GetThumbLength() const { return mThumbLength; }
    double GetChannelEnd() const { return mChannelEnd; }
    const RCPtr<LButton>& GetThumb() const { return mThumb; }
    // Whether a value set during a drag is applied when the drag ends (true at first).
    void SetApplyPendingValueAtDragEnd(bool apply) { mApplyPendingAtDragEnd = apply; }

    // The thumb's length: the visible fraction of the travel, at least its thickness.
    void UpdateThumbLength();
    // Puts the thumb where the value says (not during a drag).
    void PositionThumb();
    // Derives the value from the thumb's place; 0 when the thumb has no room to travel.
    void OnThumbMoved();
    // The part of the channel at a point of its client area: TowardStart or
    // TowardEnd beside the thumb, NoPart on the thumb or outside.
    std::int32_t GetChannelPart(const PointT<double>& point) const;
    bool IsPointerOnPagedPart() const;
    void UpdateChannelPressLook();
    void ResetChannelLook();
    // E_INVALIDARG for a mask wider than 8 bits; the first non-zero mask
    // subscribes to the parent's sibling keys.
    ZVRESULT SetKeyMask(std::uint32_t mask);
    // SetValue without the drag's hold.
    double ApplyValue(double value);

private:
    int OnStepButtonAutoRepeat(const RCPtr<LNotificationDistributor>& sender,
                               const RCPtr<LNotification>& notification);
    int OnSiblingKey(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    int OnChannelDragConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& notification);
    int OnChannelHoverChange(const RCPtr<LNotificationDistributor>& sender,
                             const RCPtr<LNotification>& notification);
    int OnThumbDragConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                   const RCPtr<LNotification>& notification);
    int OnThumbMouseMove(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);

    double Along(const PointT<double>& point) const { return mVertical ? point.y : point.x; }
    double Along(const RectT<double>& rect) const { return mVertical ? rect.y : rect.x; }
    double Across(const RectT<double>& rect) const { return mVertical ? rect.width : rect.height; }
    int Axis() const { return mVertical ? 1 : 0; }
    double ThumbPosition() const;
    // The pointer in the channel's client coordinates.
    PointT<double> PointerInChannel() const;
    void Page();

    RCPtr<LNotificationHandler<LScrollbar>> mHandler;
    bool mVertical = true;
    RCPtr<LControl> mChannel;
    RCPtr<LButton> mThumb;
    double mLineStep = 0.02;
    double mPageStep = 0.2;
    double mVisibleFraction = 0.1;
    double mMinimumThumbLength = 10.0;
    double mThumbLength = 0.0;
    double mChannelStart = 0.0;
    double mChannelEnd = 0.0;
    bool mDragging = false;
    PointT<std::int32_t> mGrabOffset;
    std::int32_t mPagedPart = NoPart;
    double mPageRepeatInterval = 0.2;
    double mFirstPageRepeatDelay = 0.4;
    double mLastPageTime = 0.0;
    double mPageCountdown = 0.0;
    double mPendingValue = -1.0;
    bool mApplyPendingAtDragEnd = true;
    std::uint32_t mKeyMask = 0;
};

} // namespace ZV
