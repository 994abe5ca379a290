#pragma once
// A combo box whose drop-down "listBox" is a checked list box, with an
// optional child button "checkBox" that mirrors the selected item's checked
// flag and shows its icon. Made under "Framework.CheckedComboBox" and
// "Framework.ComboBoxWithIcons"; a list with shared icons (the icon list's
// fourth look) puts the box into icon mode, where the button is only a
// picture. The fourteen state looks are the combo box's seven, moved up by
// seven while any item is checked. Sends at once "NID_ITEM_CHECK_CHANGE" with
// the list's LIndexedDataWithValueParam whenever an item's check changes,
// besides the combo box's notifications. User-interface thread only.

#include "ZVFramework/Controls/ComboBox.h"

namespace ZV
{

class LButton;
class LCheckedListBox;

class LCheckedComboBox final : public LComboBox
{
public:
    LCheckedComboBox(const RCPtr<LControl>& parent, const String& name) : LComboBox(parent, name) {}

    // Asks the checked combo box's handler first, then the combo box's chain.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    // E_FAIL, with no subscription, when the combo box fails or its list is no checked list.
    ZVRESULT Initialize() override;
    // Shows the selected item's icon on the check box, then the combo box's step.
    ZVRESULT PostInitialize() override;
    // Then re-evaluates the look: the checked count may have changed with the items.
    std::int32_t SetItemCount(std::int32_t count) override;
    // Mirrors the item's flag and icon on the check box first; an index outside
    // the list clears the icon and keeps the box's value.
    std::int32_t SetSelectedIndex(std::int32_t index) override;
    ZVRESULT UpdateStateLook() override;

    // In icon mode the check box is display-only.
    void SetIconMode(bool iconMode);
    bool GetIconMode() const { return mIconMode; }

private:
    RCPtr<LButton> GetCheckBox() const;
    void ShowIcon(const ConstRCPtr<LBitmap>& icon);
    int OnItemCheckChange(const RCPtr<LNotificationDistributor>& sender,
                          const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LCheckedComboBox>> mHandler;
    RCPtr<LCheckedListBox> mList;
    bool mIconMode = false;
};

} // namespace ZV
