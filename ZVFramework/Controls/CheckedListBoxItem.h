#pragma once
// The row of a checked list box: a list row with a child button "checkBox"
// that shows the item's checked flag and icon. The row keeps its hover look
// while the pointer is on its check box, and the check box shows the row's
// tooltip and never takes the focus. A row without "checkBox" works as a plain
// row. User-interface thread only.

#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ListBoxItem.h"

namespace ZV
{

class LBitmap;

class LCheckedListBoxItem : public LListBoxItem
{
public:
    LCheckedListBoxItem(const RCPtr<LControl>& parent, const String& name) : LListBoxItem(parent, name) {}

    // Asks the row's own handler table first, then the control's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;
    ZVRESULT Initialize() override;

    // Gives look index the weight 1 and every other look 0; whether that worked.
    virtual bool SelectLookWithCheckBox(std::int32_t index, bool exclusive);

    // "checkBox" as a button; null when absent or of another class.
    RCPtr<LButton> GetCheckBox() const;
    void SetCheckBoxValue(bool checked);
    void SetCheckBoxVisible(bool visible);
    // Every look of the check box draws the bitmap instead of its client; null clears it.
    void SetCheckBoxIcon(const ConstRCPtr<LBitmap>& icon);
    // 1 and nothing before the row is created.
    ZVRESULT SetCheckBoxLook(std::int32_t index, bool exclusive);

private:
    int OnCheckBoxHoverChange(const RCPtr<LNotificationDistributor>& sender,
                              const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LCheckedListBoxItem>> mHandler;
};

} // namespace ZV
