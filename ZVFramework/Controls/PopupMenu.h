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
    // Taking the focus back from outside the chain closes it.
    std::int32_t SetFocus(bool forward) override;
    // A root menu that loses the focus closes its chain.
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Left closes this submenu, Right opens the caret's, Escape closes the chain.
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override;
    // The submenu timer: opens the caret's submenu after a rest.
    void OnIdle() override;
    void OnSelectionChanged() override;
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
    // The stored item-state source, else the target control's, which is then stored.
    RCPtr<LMenuItemUpdater> GetMenuItemUpdater();
    void SetMenuItemUpdater(const RCPtr<LMenuItemUpdater>& updater) { mUpdater = updater; }
    // Asks the item-state source about every plain item, from the last.
    ZVRESULT UpdateMenuItems();
    // 1 when the item already shows that state; E_INVALIDARG for a bad index.
    ZVRESULT ApplyItemInfo(std::int32_t index, const LMenuItemDescriptor& info);
    RCPtr<LMenuListBoxItem> GetMenuRow(std::int32_t row);

    // Opens the item's submenu beside its row as the child "submenu"; E_INVALIDARG without sub-items.
    ZVRESULT OpenSubmenu(std::int32_t index);
    // On a new submenu: shows the parent's item at that index.
    ZVRESULT ShowSubmenuItems(std::int32_t index);
    // Closes the open submenu, deeper levels first, and stops the submenu timer.
    ZVRESULT CloseSubmenus();
    // Closes every menu of the chain from its root.
    ZVRESULT CloseMenuChain();
    const RCPtr<LPopupMenu>& GetOpenSubmenu() const { return mOpenSubmenu; }

    // The rest on an item with sub-items that opens its submenu, in milliseconds.
    static constexpr std::uint32_t kSubmenuDelay = 250;
    std::int32_t GetSeparatorCount() const { return mSeparatorCount; }

private:
    // The nearest ancestor that is not a popup menu.
    RCPtr<LControl> GetTargetControl() const;
    RCPtr<LMenuItemDescriptor> GetMenuItem(std::int32_t index) const;
    ZVRESULT ActivateItem(const LMenuItemDescriptor& item);
    void RestartSubmenuTimer();
    void StopSubmenuTimer();
    void SyncSelectionWithOpenSubmenu();
    // Whether the pointer lies on the row that shows the item.
    bool PointerOnItemRow(std::int32_t index);
    void PlaceSubmenu(std::int32_t index);

    RCPtr<LMenuDescriptor> mMenu;
    RCPtr<LNotificationReceiver> mTarget;
    RCPtr<LMenuItemUpdater> mUpdater;
    RCPtr<LPopupMenu> mOpenSubmenu;
    RCPtr<LMenuItemDescriptor> mOpenSubmenuItem;
    bool mIdleRequested = false;
    std::uint32_t mHoverStart = 0;
    bool mSuppressClose = false;
    bool mCloseOnFocus = true;
    bool mClosing = false;
    std::int32_t mSeparatorHeight = 0;
    std::int32_t mSeparatorCount = 0;
};

} // namespace ZV
