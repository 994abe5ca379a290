#pragma once
// A panel of tabbed pages. Its child "buttonHolder" holds the tab buttons and
// its child "pageHolder" the pages, one per tab in the same storage order; a
// tab is known by its button's name. Selecting a tab shows its page and hides
// the others; the selected tab is kept by name only, so its index always
// follows the buttons. Sends at once: "NID_TAB_BUTTON_CLICKED" (the clicked
// button) before the selection, "NID_TAB_BECOMING_UNSELECTED" (the page being
// left, only when another tab is chosen) and "NID_TAB_SELECTED" (the new page,
// null for a name that matches no tab). Creation selects the first button of
// the holder's focus order; a tab control without a button holder or without
// buttons fails to initialise. User-interface thread only.

#include "ZVFramework/Controls/Panel.h"

namespace ZV
{

class LTabControl : public LPanel
{
public:
    LTabControl(const RCPtr<LControl>& parent, const String& name) : LPanel(parent, name) {}

    // A re-applied skin shows the tab that was selected.
    ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) override;
    // E_FAIL when the panel fails; else the result of selecting the first tab.
    ZVRESULT Initialize() override;
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    // The button holder's child count; 0 without it.
    virtual std::int32_t GetTabCount() const;
    // The storage position of the last button of that name, or -1.
    virtual std::int32_t FindTab(const String& name) const;
    virtual std::int32_t GetSelectedIndex() const;
    // Null without a page holder or a page at the selected index.
    virtual RCPtr<LControl> GetSelectedPage() const;
    virtual const String& GetSelectedTabName() const { return mSelectedName; }
    virtual RCPtr<LControl> GetPage(const String& name) const;
    // Null for an index that is no tab, or past the pages the holder has.
    virtual RCPtr<LControl> GetPageAt(std::int32_t index) const;
    virtual RCPtr<LControl> GetTabButton(const String& name) const;
    virtual RCPtr<LControl> GetTabButtonAt(std::int32_t index) const;
    // Stores the name even when no tab has it (every page is then hidden). 0,
    // or E_FAIL without both holders.
    virtual ZVRESULT SelectTab(const String& name);
    // The button at that position of the holder's focus order; E_FAIL when
    // there is none or it is no button, else SelectTab's result.
    virtual ZVRESULT SelectTabAt(std::int32_t index);
    // Called by SelectTab with the new index before the page is shown.
    virtual void OnTabSelected(std::int32_t index);

    const RCPtr<LControl>& GetButtonHolder() const { return mButtonHolder; }
    const RCPtr<LControl>& GetPageHolder() const { return mPageHolder; }

private:
    int OnTabButtonClick(const RCPtr<LNotificationDistributor>& sender,
                         const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LTabControl>> mHandler;
    RCPtr<LControl> mButtonHolder;
    RCPtr<LControl> mPageHolder;
    String mSelectedName;
};

} // namespace ZV
