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

class LComboMenu;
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

    // Shows the menu its own string table describes, when it has one; 1 without a table.
    ZVRESULT Initialize() override;
    // Also takes the menu's own size limits from the skin.
    ZVRESULT PostInitialize() override;
    // A new skin descriptor lays the menu out again.
    ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) override;
    // Taking the focus back from outside the chain closes it.
    std::int32_t SetFocus(bool forward) override;
    // A root menu that loses the focus closes its chain.
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Left closes this submenu, Right opens the caret's, Escape closes the chain (a menu-bar
    // chain through its title, the focus going back to where it was before the bar).
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override;
    // The submenu timer: opens the caret's submenu after a rest.
    void OnIdle() override;
    void OnSelectionChanged() override;
    // The menu takes the focus only when it is shown.
    std::int32_t RequestFocus(const RCPtr<LControl>&) override { return 0; }
    // Plain items complete the activation; an item with sub-items does not.
    bool OnItemActivated() override;
    ZVRESULT RefreshItemRow(std::int32_t index, std::int32_t& row) override;
    // Every new row tells the menu when the pointer comes onto it (the item's help text).
    ZVRESULT AddItemControl() override;
    // The measured width of the item's label and hot-key text with the row's fixed parts.
    std::int32_t GetItemWidth(std::int32_t index) override;
    // While the left button is held outside the menu, another menu of the chain or a
    // menu-bar title under the pointer takes the press over.
    void OnPointerMove(const RCPtr<LPointWithModifiersParam>& param) override;
    std::int32_t GetContentHeight() override;
    bool IsItemSelectable(std::int32_t index) override;
    // A menu keeps the order of its items: E_NOTIMPL, so sorting it changes nothing.
    ZVRESULT SwapItems(std::int32_t first, std::int32_t second) override;

    // Stores a clone of the menu with its hot-key texts filled and lays it out; E_INVALIDARG for null.
    ZVRESULT SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu) override;
    ZVRESULT ShowAtPointer() override;

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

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
    // Whether choosing an item, Escape and a loss of the focus close the chain; a menu-bar
    // title clears it and does the closing itself. Submenus copy it when they open.
    void SetCloseOnFocus(bool closes) { mCloseOnFocus = closes; }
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
    // Whether the menu is one of this menu's open submenus at any depth or one of its ancestor menus.
    bool IsInMenuChain(const LPopupMenu& menu) const;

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
    void SubscribeToRow(const RCPtr<LListBoxItem>& row);
    // Sets or resets the status-bar text as the pointer comes onto a row or leaves it.
    int OnRowHoverChange(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    // The menu bar that owns the chain gives the focus back to the control that had it before.
    void RestoreFocusBeforeMenuBar();
    // The menu-bar title whose menu is the root of this chain; null outside a menu bar.
    RCPtr<LComboMenu> GetMenuBarTitle() const;
    // A plain item chosen in a submenu of a menu-bar chain closes the title's menu as well.
    void CloseMenuBarTitle();
    // Escape in a menu-bar chain: the focus goes back, the title closes its menu.
    void CloseMenuBarChain();
    // Where the skin leaves the limits open: at least the skin's width and one row high.
    void ApplyOwnSizeLimits();
    // The fixed width of a row beside its two texts, measured on the last row; -1 until measured.
    std::int32_t MeasureRowOverhead();

    RCPtr<LNotificationHandler<LPopupMenu>> mHandler;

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
    std::int32_t mRowOverhead = -1;
};

} // namespace ZV
