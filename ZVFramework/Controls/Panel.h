#pragma once
// The container control: a scroll view that groups children and moves the
// keyboard focus among them. A nested panel keeps Tab inside itself until its
// children run out and then hands the move to its parent; keys nobody used
// climb the panel chain; a panel listens to its parent's "NID_SIBLING_KEY" so
// that keys a sibling did not use can reach it. User-interface thread only.

#include "ZVFramework/Controls/ScrollView.h"

namespace ZV
{

class LPanel : public LScrollView
{
public:
    LPanel(const RCPtr<LControl>& parent, const String& name) : LScrollView(parent, name) {}

    // Asks the panel's handler table before the scroll view's and the control's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;

    // A nested panel never wraps round: past its last (or first) child the result is empty.
    const RCPtr<LControl>& GetNextChild(const RCPtr<LControl>& from, bool reverse) override;
    // Keys its children left climb to the parent; a top-level panel offers them
    // to the application's hot keys only.
    std::int32_t ProcessKey(const RCPtr<LKeyParam>& param) override;
    // Tab (Shift+Tab backwards) among the children after the route's last
    // control; Ctrl, or no child left, passes the move to the parent.
    std::int32_t MoveFocus(const RCPtr<LKeyParam>& param) override;
    // Listens to the parent's "NID_SIBLING_KEY"; E_FAIL when that registration fails.
    ZVRESULT Initialize() override;

private:
    int OnSiblingKey(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LPanel>> mHandler;
};

} // namespace ZV
