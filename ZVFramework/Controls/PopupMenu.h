#pragma once
// A menu shown as a hover-select checked list: one row per item of a menu
// descriptor, with its label, the display text of the key bound to its
// command, a check mark, a submenu mark or a separator line. Choosing a plain
// item sends "NID_ITEM_ACTIVATED" and hands the item's command, with an
// LMenuActivationParam, to the notification target: the stored one or else the
// nearest ancestor that is not a popup menu. User-interface thread only.

#include "ZVFramework/ControlBase/PopupMenuBase.h"
#include "ZVFramework/Controls/CheckedListBox.h"
#include "ZVFramework/Controls/MenuListBoxItem.h"

namespace ZV
{

class LNotificationQueue;

// The payload of a chosen command: the menu the item belongs to and its index (-1 without a caret).
class LMenuActivationParam final : public virtual LRefCountedObject
{
public:
    LMenuActivationParam(const RCPtr<LMenuDescriptor>& menu, std::int32_t index) : mMenu(menu), mIndex(index) {}

    const RCPtr<LMenuDescriptor>& GetMenu() const { return mMenu; }
    std::int32_t GetIndex() const { return mIndex; }

private:
    RCPtr<LMenuDescriptor> mMenu;
    std::int32_t mIndex;
};

class LPopupMenu final : public LCheckedListBox, public LPopupMenuBase
{
public:
    LPopupMenu(const RCPtr<LControl>& parent, const String& name) : LCheckedListBox(parent, name) {}

    ZVRESULT Initialize() override;
    ZVRESULT PostInitialize() override;
    // The menu takes the focus only when it is shown.
    std::int32_t RequestFocus(const RCPtr<LControl>&) override { return 0; }
    // Plain items complete the activation; an item with sub-items does not.
    bool OnItemActivated() override;
    ZVRESULT RefreshItemRow(std::int32_t index, std::int32_t& row) override;
    std::int32_t GetContentHeight() override;
    bool IsItemSelectable(std::int32_t index) override;

    // Stores a clone of the menu with its hot-key texts filled and lays it out; E_INVALIDARG for null.
    ZVRESULT SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu) override;
    ZVRESULT ShowAtPointer() override;

    const RCPtr<LMenuDescriptor>& GetMenuDescriptor() const { return mMenu; }
    // Builds the rows from the menu; 1 when no row control exists.
    ZVRESULT Relayout();
    // Fills the empty hot-key texts of the menu's plain items, recursively.
    ZVRESULT FillHotKeyTexts(const RCPtr<LMenuDescriptor>& menu);
    // 0; E_INVALIDARG for null, E_FAIL when a target is already set.
    ZVRESULT SetNotificationQueue(const RCPtr<LNotificationQueue>& queue);
    RCPtr<LNotificationReceiver> GetNotificationTarget() const;
    RCPtr<LPopupMenu> GetParentMenu() const;
    RCPtr<LMenuListBoxItem> GetMenuRow(std::int32_t row);
    std::int32_t GetSeparatorCount() const { return mSeparatorCount; }

private:
    // The nearest ancestor that is not a popup menu.
    RCPtr<LControl> GetTargetControl() const;
    RCPtr<LMenuItemDescriptor> GetMenuItem(std::int32_t index) const;
    ZVRESULT ActivateItem(const LMenuItemDescriptor& item);

    RCPtr<LMenuDescriptor> mMenu;
    RCPtr<LNotificationReceiver> mTarget;
    std::int32_t mSeparatorHeight = 0;
    std::int32_t mSeparatorCount = 0;
};

} // namespace ZV
