#include "ZVFramework/Controls/ComboMenu.h"

#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/PopupMenu.h"

#include <algorithm>

namespace ZV
{

LComboMenu::~LComboMenu()
{
    mHandler = nullptr;
}

RCPtr<LPopupMenu> LComboMenu::GetPopupMenu() const
{
    return FindChildAs<LPopupMenu>(*this, u"popupMenu");
}

RCPtr<LMenuDescriptor> LComboMenu::GetMenuDescriptor() const
{
    const RCPtr<LPopupMenu> popup = GetPopupMenu();
    return popup ? popup->GetMenuDescriptor() : nullptr;
}

ZVRESULT LComboMenu::SetMenuItemUpdater(const RCPtr<LMenuItemUpdater>& updater)
{
    const RCPtr<LPopupMenu> popup = GetPopupMenu();
    if (!popup)
        return E_FAIL;
    popup->SetMenuItemUpdater(updater);
    return S_OK;
}

ZVRESULT LComboMenu::Initialize()
{
    if (Failed(LDropDownControl::Initialize()))
        return E_FAIL;
    const RCPtr<LPopupMenu> popup = GetPopupMenu();
    if (!popup)
        return E_FAIL;
    mHandler = MakeRC<LNotificationHandler<LComboMenu>>(this);
    mHandler->RegisterHandler(&LComboMenu::OnPopupVisibilityChange, popup, u"NID_VISIBLITY_CONDITION_CHANGE", 0);
    mHandler->RegisterHandler(&LComboMenu::OnPopupItemActivated, popup, u"NID_ITEM_ACTIVATED", 0);
    // The title and the drop-down rules do the closing, not the popup's focus rules.
    popup->SetCloseOnFocus(false);
    return S_OK;
}

ZVRESULT LComboMenu::PostInitialize()
{
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    if (const RCPtr<LPopupMenu> popup = GetPopupMenu())
        if (const RCPtr<LLayoutDescriptor>& layout = popup->GetLayoutDescriptor();
            layout && Succeeded(layout->GetPlacement(0, position, size)))
            mPopupOffset = position.Position.Abs;
    ShowStateLook();
    return S_OK;
}

int LComboMenu::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LDropDownControl::ReceiveNotification(sender, notification);
}

int LComboMenu::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LDropDownControl::UnregisterNotification(distributor, id);
}

bool LComboMenu::IsDropDownOpen()
{
    const RCPtr<LPopupMenu> popup = GetPopupMenu();
    return popup && popup->IsVisible(false) && popup->GetRect().width > 0 && popup->GetRect().height > 0;
}

double LComboMenu::FitPopupOffset(const LPopupMenu& popup)
{
    const RCPtr<LControl> top = GetTopLevelControl();
    PointT<double> corner{mPopupOffset, 0.0};
    top->MapPointFromControl(*this, corner);
    const double width = popup.GetRect().width;
    const double room = top->GetRect().width;
    if (corner.x + width <= room)
        return mPopupOffset;
    PointT<double> fitted{std::max(room - width, 0.0), 0.0};
    MapPointFromControl(*top, fitted);
    return fitted.x;
}

ZVRESULT LComboMenu::SetDropDownOpen(bool open)
{
    const RCPtr<LPopupMenu> popup = GetPopupMenu();
    if (!popup)
        return E_FAIL;
    const RCPtr<LControl> self = KeepAlive();
    if (open)
    {
        const double offset = FitPopupOffset(*popup);
        LLayoutDescriptor::Placement position;
        LLayoutDescriptor::SizeSpec size;
        if (const RCPtr<LLayoutDescriptor>& layout = popup->GetLayoutDescriptor();
            layout && Succeeded(layout->GetPlacement(0, position, size)) && position.Position.Abs != offset)
        {
            position.Position.Abs = offset;
            popup->SetPlacement(0, position, size);
        }
    }
    if (!open)
    {
        HidePopup(*popup);
        ShowStateLook();
        return S_OK;
    }
    popup->SetVisible(true);
    popup->SetFocus(true);
    SelectLook(LookOpen);
    HandPressTo(*popup);
    return S_OK;
}

void LComboMenu::HidePopup(LPopupMenu& popup)
{
    // The submenus first: one hidden inside a hidden menu would stay on the screen, its area never repainted.
    popup.CloseSubmenus();
    popup.SetVisible(false);
}

void LComboMenu::ShowStateLook()
{
    if (!IsEnabled(true))
        SelectLook(LookDisabled);
    else if (IsDropDownOpen())
        SelectLook(LookOpen);
    else
        SelectLook(mHover ? LookHover : LookClosed);
}

RCPtr<LComboMenu> LComboMenu::FindOpenSibling() const
{
    const RCPtr<LControl>& parent = GetParent();
    if (!parent)
        return nullptr;
    const ChildControlList& siblings = parent->GetChildren();
    for (std::uint32_t i = siblings.GetCount(); i-- > 0;)
    {
        const RCPtr<LControl>& sibling = siblings.GetAt(i, ChildControlList::StorageOrder);
        if (auto* title = dynamic_cast<LComboMenu*>(sibling.Get()); title && title->IsDropDownOpen())
            return title == this ? nullptr : RCPtr<LComboMenu>(title);
    }
    return nullptr;
}

void LComboMenu::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    const RCPtr<LControl> self = KeepAlive();
    ShowStateLook();
    if (conditions && IsEnabled(true) && mHover && ConditionTurnedOn(*conditions, Condition::Hover))
        if (const RCPtr<LComboMenu> open = FindOpenSibling())
        {
            if (const RCPtr<LPopupMenu> popup = open->GetPopupMenu())
                HidePopup(*popup);
            open->ShowStateLook();
            SetDropDownOpen(true);
        }
    LDropDownControl::OnConditionsChanged(conditions);
}

int LComboMenu::OnPopupVisibilityChange(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    ShowStateLook();
    return 0;
}

int LComboMenu::OnPopupItemActivated(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    const RCPtr<LControl> self = KeepAlive();
    if (const RCPtr<LPopupMenu> popup = GetPopupMenu())
        HidePopup(*popup);
    ShowStateLook();
    return 1;
}

} // namespace ZV
