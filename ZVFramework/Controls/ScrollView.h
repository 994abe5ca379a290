#pragma once
// A control whose content (its children) can be larger than its client area.
// The skin gives it the bars as children "hBar" and "vBar" (LScrollbar) and an
// optional "corner" between them, all sized from the corner so that resizing
// the corner shows or hides the bars. The view keeps bars and scroll offset in
// step both ways, shows a bar only while the content does not fit, can follow
// its children's extent, and scrolls with the wheel. The base of panels and
// dialogs. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/Controls/Scrollbar.h"

namespace ZV
{

class LScrollView : public LControl
{
public:
    // AutoClientExtent bits.
    static constexpr std::int32_t AutoWidth = 1;
    static constexpr std::int32_t AutoHeight = 2;

    LScrollView(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    // Asks the view's own handler table first, then the control's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;

    void BeginGeometryChange() override;
    void OnLookMetricsChanged() override;
    void ScrollCachedContent(const PointT<double>& oldOffset, const PointT<double>& newOffset) override;
    void OnChildRectChanged(const RCPtr<LControl>& child) override;
    SizeT<double>& GetMaximumSize(SizeT<double>& size) override;
    const PointT<double>& SetScrollOffset(const PointT<double>& offset) override;
    RectT<double>& GetScrollRange(RectT<double>& range, const RCPtr<LControl>& control) override;
    // The look's client rectangle less the room of the shown bars.
    RectT<double>& GetClientRect(RectT<double>& rect) override;
    void OnChildRemoved(const RCPtr<LControl>& child, std::uint32_t formerIndex) override;
    // Direction 1 scrolls up, 0 down; Alt picks the horizontal bar when both
    // show, Shift scrolls a page. 1 when no bar is shown.
    std::int32_t OnWheel(const RCPtr<LMouseWheelParam>& param) override;
    // Direction 3 (tilted right) scrolls right, 2 left.
    std::int32_t OnHorizontalWheel(const RCPtr<LMouseWheelParam>& param) override;
    ZVRESULT Initialize() override;
    // Reads "AUTO_CLIENT_EXTENT_X" and "AUTO_CLIENT_EXTENT_Y".
    ZVRESULT ReadCreateParams() override;
    RectT<double>& GetVisibleContentRect(RectT<double>& rect) override;

    // Runs UpdateScrollBarVisibility.
    virtual void OnClientExtentChanged();
    // Hooks for subclasses: the client rectangle changed; a bar (0 horizontal, 1 vertical) appeared or went.
    virtual void OnClientRectChanged() {}
    virtual void OnScrollBarShown(std::int32_t axis) {}

    // 1 when both values are within 2^-49 of the stored ones; else stores
    // them and sends "NID_CLIENT_EXTENT_CHANGE" at once; 0.
    std::int32_t SetClientExtent(double width, double height);
    const SizeT<double>& GetClientExtent() const { return mClientExtent; }
    ZVRESULT SetScrollParameters(std::int32_t autoFlags, std::int32_t extraX, std::int32_t extraY);
    // The corner's size, else the vertical bar's width and the horizontal bar's height.
    SizeT<double> GetScrollBarSize() const;
    // Re-ranges both bars for the extent and the client size.
    void UpdateScrollBars();
    std::int32_t UpdateScrollBarVisibility();
    // The right and bottom edges of the children not docked on that axis.
    SizeT<double> GetChildrenExtent() const;
    // 1 without automatic extents or when the extent stayed.
    std::int32_t UpdateAutoClientExtent();
    void SetStepScrolling(bool x, std::int32_t stepX, bool y, std::int32_t stepY);
    const RCPtr<LScrollbar>& GetHorizontalBar() const { return mHorizontalBar; }
    const RCPtr<LScrollbar>& GetVerticalBar() const { return mVerticalBar; }

private:
    void ConnectScrollBars();
    void ShowScrollBar(bool vertical, bool show);
    void UpdateAxis(bool vertical);
    // Room a shown bar takes: from the corner, else from the bar itself.
    double VerticalRoom() const;
    double HorizontalRoom() const;
    static bool IsBarShown(const RCPtr<LScrollbar>& bar);
    int OnScrollBarValueChange(const RCPtr<LNotificationDistributor>& sender,
                               const RCPtr<LNotification>& notification);
    // Moves the bar by a line or page for a wheel step; 0.
    std::int32_t StepBar(LScrollbar& bar, std::int32_t modifiers, bool increase);

    RCPtr<LNotificationHandler<LScrollView>> mHandler;
    bool mUpdatingScrollBars = false;
    bool mSettingScrollOffset = false;
    bool mGeometryChangePending = false;
    RCPtr<LScrollbar> mHorizontalBar;
    RCPtr<LScrollbar> mVerticalBar;
    RCPtr<LControl> mCorner;
    SizeT<double> mClientExtent;
    // Vertical bar width, horizontal bar height.
    SizeT<double> mBarThickness;
    bool mStepScrollingX = false;
    bool mStepScrollingY = false;
    std::int32_t mStepX = 0;
    std::int32_t mStepY = 0;
    std::int32_t mAutoClientExtent = 0;
    std::int32_t mExtraX = 0;
    std::int32_t mExtraY = 0;
};

} // namespace ZV
