#pragma once
// The pop-up that shows a control's tooltip text near the pointer. The control
// base makes one as the child "toolTip" of its owner each time the owner's
// tooltip is to be shown, gives it the text and calls Show; Hide (from the
// owner, the root window, or the tooltip's own timer) asks the owner to close
// it at its next idle step. The tooltip waits 500 ms before it appears (at
// once when another tooltip disappeared less than 50 ms ago), stays at most
// 5000 ms, sits 20 pixels below the pointer inside the root window, and is
// never wider than the window less 8 pixels. Times come from the application's
// millisecond clock, polled from the idle step. User-interface thread only.

#include "ZVFramework/ControlBase/ToolTipBase.h"

#include <cstdint>

namespace ZV
{

class LToolTip final : public LToolTipBase
{
public:
    enum State : std::int32_t
    {
        Hidden = 0,
        Waiting = 1,
        Shown = 2,
    };

    static constexpr std::uint32_t kShowDelay = 500;
    static constexpr std::uint32_t kShowTime = 5000;
    // A tooltip that follows another one this soon after it disappeared skips the delay.
    static constexpr std::uint32_t kFollowTime = 50;
    // Below the pointer, and the room kept free of the window's width.
    static constexpr std::int32_t kPointerGap = 20;
    static constexpr std::int32_t kWidthMargin = 8;

    LToolTip(const RCPtr<LControl>& parent, const String& name) : LToolTipBase(parent, name) {}

    // The pointer never passes through a tooltip.
    bool IsTransparentAt(const PointT<std::int32_t>& point) override;
    void OnIdle() override;
    // Reads no create parameter: a tooltip never takes the focus.
    ZVRESULT ReadCreateParams() override;
    // A new tooltip stays hidden until Show.
    ZVRESULT PostInitialize() override;

    // Limits the width, then appears at once or starts waiting; holds an idle request. 0.
    ZVRESULT Show() override;
    // Ends the timing and asks the parent to close the tooltip at its next idle step. 0.
    ZVRESULT Hide() override;

    State GetState() const { return mState; }

private:
    void Appear(std::uint32_t now);
    // Places the tooltip below the pointer, inside the root window's client area.
    void PlaceAtPointer();

    State mState = Hidden;
    std::uint32_t mStateTime = 0;
};

} // namespace ZV
