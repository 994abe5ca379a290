#pragma once
// One title of a menu bar: a drop-down control whose part is its child
// "popupMenu", the popup that shows the title's menu. It shows its label (its
// text), opens the popup below itself kept inside the top-level control, hands
// a press that opened it over to the popup, takes over an open menu of a
// sibling title when the pointer moves onto it, and closes its popup when an
// item is chosen. The popup posts the commands; the title builds nothing.
// Looks: 0 closed, 1 closed under the pointer, 2 open, 3 disabled.
// User-interface thread only.

#include "ZVFramework/Controls/DropDownControl.h"

namespace ZV
{

class LPopupMenu;

class LComboMenu final : public LDropDownControl
{
public:
    static constexpr std::int32_t LookClosed = 0;
    static constexpr std::int32_t LookHover = 1;
    static constexpr std::int32_t LookOpen = 2;
    static constexpr std::int32_t LookDisabled = 3;

    LComboMenu(const RCPtr<LControl>& parent, const String& name) : LDropDownControl(parent, name) {}
    ~LComboMenu() override;

    // Follows the state in its look; the pointer arriving while a sibling's menu is open switches to this one.
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // E_FAIL without the child "popupMenu" or when the drop-down control failed.
    ZVRESULT Initialize() override;
    // Reads the popup's horizontal offset as the skin gives it.
    ZVRESULT PostInitialize() override;
    // The popup is shown with a width and a height above 0.
    bool IsDropDownOpen() override;
    // Opening places the popup inside the top-level control, gives it the focus and hands it a held press.
    ZVRESULT SetDropDownOpen(bool open) override;

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    // The child "popupMenu"; null when missing or of another class.
    RCPtr<LPopupMenu> GetPopupMenu() const;
    RCPtr<LMenuDescriptor> GetMenuDescriptor() const;
    // The popup's item-state source; 0, E_FAIL without a popup.
    ZVRESULT SetMenuItemUpdater(const RCPtr<LMenuItemUpdater>& updater);

private:
    int OnPopupVisibilityChange(const RCPtr<LNotificationDistributor>& sender,
                                const RCPtr<LNotification>& notification);
    int OnPopupItemActivated(const RCPtr<LNotificationDistributor>& sender,
                             const RCPtr<LNotification>& notification);
    void ShowStateLook();
    // Closes the popup's submenus, then hides it.
    static void HidePopup(LPopupMenu& popup);
    // Another title of the same parent whose menu is open, or null.
    RCPtr<LComboMenu> FindOpenSibling() const;
    // The popup's x in this title's coordinates that keeps it inside the top-level control.
    double FitPopupOffset(const LPopupMenu& popup);

    RCPtr<LNotificationHandler<LComboMenu>> mHandler;
    double mPopupOffset = 0.0;
};

} // namespace ZV
