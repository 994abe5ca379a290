#pragma once
// A list box whose items carry a checked flag and an icon, shown by each row's
// check box (LCheckedListBoxItem's "checkBox"). A toggling check box (the
// default) changes its item's flag on a click and the list sends
// "NID_ITEM_CHECK_CHANGE"; a non-toggling one only reports
// "NID_ITEM_CHECKBOX_CLICKED" and its receiver decides (SetItemChecked). Both
// carry an LIndexedDataWithValueParam (no data, the item, the box's value) and
// select the item first. Writing an item into its row never comes back as a
// user change. A "Framework.ListBoxWithIcons" skin's fourth look is a strip of
// shared icons (item i shows icon i modulo their count) and its check boxes
// become pictures. The base of menus and tree views. User-interface thread only.

#include "ZVFramework/Controls/CheckedListBoxItem.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <vector>

namespace ZV
{

class LCheckedListBox : public LListBox
{
public:
    struct ItemInfo : ItemRecord
    {
        bool Checked = false;
        // The item's own icon; shared icons take its place.
        ConstRCPtr<LBitmap> Icon;
    };

    LCheckedListBox(const RCPtr<LControl>& parent, const String& name) : LListBox(parent, name) {}

    // Asks the list's check-box handler table first, then the list box's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;
    ZVRESULT Initialize() override;
    std::int32_t GetItemCount() const override;
    // Then recounts the checked items.
    std::int32_t SetItemCount(std::int32_t count) override;
    // Gives the new row's check box the list's flags and subscribes to it.
    ZVRESULT AddItemControl() override;
    // Also writes the check box: the item's flag and icon, hidden past the last item.
    ZVRESULT RefreshItemRow(std::int32_t index, std::int32_t& row) override;
    ZVRESULT SwapItems(std::int32_t first, std::int32_t second) override;
    ItemRecord& GetItemRecord(std::int32_t index) override;
    void InsertItemRecord(std::int32_t index) override;
    void EraseItemRecord(std::int32_t index) override;

    // Whether the check boxes toggle their own value on a click.
    virtual void SetCheckBoxToggle(bool toggle);
    virtual void RecountChecked();
    // Unchecked.
    virtual ItemInfo& GetCheckedItemInfo(std::int32_t index);

    // False for a bad index.
    bool IsItemChecked(std::int32_t index);
    // Nothing for a bad index or an unchanged flag.
    virtual void SetItemChecked(std::int32_t index, bool checked);
    // The shared icon (index modulo their count) or the item's own; null for a bad index.
    ConstRCPtr<LBitmap> GetItemIcon(std::int32_t index);
    // The row at that pool position; null past the end.
    RCPtr<LCheckedListBoxItem> GetItemControl(std::int32_t row);
    // Display-only check boxes take no hits and keep the look they are given.
    void SetCheckBoxesDisplayOnly(bool displayOnly);
    std::int32_t GetCheckedCount() const { return mCheckedCount; }
    // Whether the items show the shared icons of the fourth look.
    bool HasSharedIcons() const { return !mIcons.empty(); }
    bool GetCheckBoxToggle() const { return mCheckBoxesToggle; }
    bool GetCheckBoxesDisplayOnly() const { return mCheckBoxesDisplayOnly; }

protected:
    // A row's check box reported on the item: after its flag was stored, before
    // the item is selected and the notification goes out.
    virtual void OnCheckBoxReported(std::int32_t item) {}

private:
    // The shared icons of a plain checked list whose fourth look is an icon strip.
    void TakeIconsFromLook();
    void SubscribeToCheckBox(const RCPtr<LButton>& box);
    // Writes the value without it coming back as a user change.
    void WriteCheckBoxValue(LCheckedListBoxItem& row, bool checked);
    // Selects the item of the check box's row and sends the notification with
    // the box's value; nothing for a row without an item.
    void ReportCheckBox(const RCPtr<LNotificationDistributor>& sender, bool updateFlag,
                        const char16_t* notification);
    int OnRowCheckValueChange(const RCPtr<LNotificationDistributor>& sender,
                              const RCPtr<LNotification>& notification);
    int OnRowCheckClick(const RCPtr<LNotificationDistributor>& sender,
                        const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LCheckedListBox>> mCheckHandler;
    std::vector<ItemInfo> mRecords;
    bool mCheckBoxesDisplayOnly = false;
    bool mCheckBoxesToggle = true;
    std::int32_t mCheckedCount = 0;
    std::vector<ConstRCPtr<LBitmap>> mIcons;
};

} // namespace ZV
