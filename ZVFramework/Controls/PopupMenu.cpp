#include "ZVFramework/Controls/PopupMenu.h"

#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/RootWindow.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

// The position on one axis that keeps an extent inside the window, never before its start.
std::int32_t KeepInside(std::int32_t position, std::int32_t extent, std::int32_t window)
{
    if (position + extent > window)
        position = window - extent;
    return std::max(position, 0);
}

std::int32_t Whole(double value)
{
    return static_cast<std::int32_t>(std::lround(value));
}

// The first key bound to the command in the control's own keys, its window's, then the application's.
KeyCode FindHotKey(const LControl* control, const LRootWindow* window, const String& command)
{
    if (control)
        if (const KeyCode key = control->GetKeyCodeForNotification(command); !key.IsEmpty())
            return key;
    if (window)
        if (const KeyCode key = window->GetHotKeyManager()->GetBindings().GetFirstKeyCode(command); !key.IsEmpty())
            return key;
    if (const LFrameworkApp* application = GetApplication())
        return application->GetGlobalHotKeyManager()->GetBindings().GetFirstKeyCode(command);
    return KeyCode();
}

} // namespace

ZVRESULT LPopupMenu::Initialize()
{
    if (LCheckedListBox::Initialize() < 0)
        return E_FAIL;
    SetFocusIgnoresParent(true);
    SetHoverSelect(true);
    SetCheckBoxesDisplayOnly(true);
    return S_OK;
}

ZVRESULT LPopupMenu::PostInitialize()
{
    SetClipToParent(false);
    SetVisible(false);
    return S_OK;
}

ZVRESULT LPopupMenu::SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu)
{
    if (!menu)
        return E_INVALIDARG;
    mMenu = menu->Clone();
    FillHotKeyTexts(mMenu);
    return Relayout();
}

RCPtr<LMenuItemDescriptor> LPopupMenu::GetMenuItem(std::int32_t index) const
{
    if (!mMenu || index < 0 || static_cast<std::uint32_t>(index) >= mMenu->GetItems().GetCount())
        return nullptr;
    return *mMenu->GetItems().GetAtConst(static_cast<std::uint32_t>(index));
}

ZVRESULT LPopupMenu::Relayout()
{
    if (!mMenu)
        return S_OK;
    const auto count = static_cast<std::int32_t>(mMenu->GetItems().GetCount());
    SetItemCount(count);
    if (GetRowCount() == 0)
        return 1;
    // A separator row is as high as a blank row with no text.
    const RCPtr<LMenuListBoxItem> last = GetMenuRow(GetRowCount() - 1);
    if (last)
    {
        last->SetBlank(true);
        last->SetText(String());
        last->UpdatePlacement();
        mSeparatorHeight = static_cast<std::int32_t>(last->GetRect().height);
        last->SetBlank(false);
    }
    mSeparatorCount = 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const RCPtr<LMenuItemDescriptor> item = GetMenuItem(i);
        const bool separator = item->IsSeparator() != 0;
        SetItem(i, ConstRCPtr<LRefCountedObject>(item), 0.0, item->GetItems().GetCount() != 0, separator);
        SetItemChecked(i, item->IsChecked() != 0);
        SetItemBlank(i, separator);
        mSeparatorCount += separator ? 1 : 0;
    }
    RefreshItemRowsFrom(0);
    return S_OK;
}

ZVRESULT LPopupMenu::FillHotKeyTexts(const RCPtr<LMenuDescriptor>& menu)
{
    if (!menu)
        return E_FAIL;
    // Keys of the target control and its window count only when the commands go to it.
    const RCPtr<LControl> control = mTarget ? nullptr : GetTargetControl();
    const RCPtr<LRootWindow>& ownWindow = GetRootWindow();
    const bool toOwnWindow = mTarget && ownWindow && mTarget.Get() == ownWindow->GetPostingReceiver().Get();
    const LRootWindow* window = control ? control->GetRootWindow().Get() : (toOwnWindow ? ownWindow.Get() : nullptr);
    const auto& items = menu->GetItems();
    for (std::uint32_t i = 0; i != items.GetCount(); ++i)
    {
        const RCPtr<LMenuItemDescriptor>& item = *items.GetAtConst(i);
        if (item->GetItems().GetCount() != 0)
            FillHotKeyTexts(item);
        else if (item->GetExtraText().IsEmpty() && !item->GetCommand().IsEmpty())
            if (const KeyCode key = FindHotKey(control.Get(), window, item->GetCommand()); !key.IsEmpty())
                item->SetExtraText(key.ToDisplayString());
    }
    return S_OK;
}

ZVRESULT LPopupMenu::RefreshItemRow(std::int32_t index, std::int32_t& row)
{
    const ZVRESULT result = LCheckedListBox::RefreshItemRow(index, row);
    if (result < 0 || row < 0)
        return result;
    const RCPtr<LMenuListBoxItem> control = GetMenuRow(row);
    if (!control)
        return result;
    if (const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index))
    {
        control->SetHotKeyText(item->GetExtraText());
        control->SetBlank(item->IsSeparator() != 0);
        control->SetEnabled(item->IsEnabled() != 0);
        const RCPtr<LConditionsParam>& conditions = control->GetConditionsParam();
        const bool hovered = conditions && (conditions->GetNewConditions() & Condition::Hover) != 0;
        control->SetCheckBoxLook(item->IsChecked() ? (hovered ? 8 : 7) : 0, true);
    }
    else
    {
        control->SetHotKeyText(String());
        control->SetEnabled(false);
        control->SelectLookWithCheckBox(0, true);
        control->SetCheckBoxLook(0, true);
    }
    return result;
}

std::int32_t LPopupMenu::GetContentHeight()
{
    return mSeparatorCount * mSeparatorHeight + (GetItemCount() - mSeparatorCount) * GetRowHeight();
}

bool LPopupMenu::IsItemSelectable(std::int32_t index)
{
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    return item && item->IsEnabled() && !item->IsSeparator();
}

bool LPopupMenu::OnItemActivated()
{
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(GetCaret());
    // An item with sub-items opens its submenu and the menu stays open.
    if (!item || item->GetItems().GetCount() != 0)
        return false;
    ActivateItem(*item);
    return true;
}

ZVRESULT LPopupMenu::ActivateItem(const LMenuItemDescriptor& item)
{
    const RCPtr<LControl> self(this);
    SetVisible(false);
    const RCPtr<LNotificationReceiver> target = GetNotificationTarget();
    if (!target)
        return S_OK;
    const std::int32_t index = GetCaret() < GetItemCount() ? GetCaret() : -1;
    SendNotification(u"NID_ITEM_ACTIVATED", nullptr);
    const auto param = MakeRC<LMenuActivationParam>(mMenu, index);
    target->ReceiveNotification(nullptr, LNotification::Create(item.GetCommand().GetString(), param));
    return S_OK;
}

ZVRESULT LPopupMenu::SetNotificationQueue(const RCPtr<LNotificationQueue>& queue)
{
    if (!queue)
        return E_INVALIDARG;
    if (mTarget)
        return E_FAIL;
    mTarget = queue->GetPostingReceiver();
    if (mMenu)
    {
        FillHotKeyTexts(mMenu);
        Relayout();
    }
    return S_OK;
}

RCPtr<LControl> LPopupMenu::GetTargetControl() const
{
    RCPtr<LControl> control = GetParent();
    while (control && dynamic_cast<LPopupMenu*>(control.Get()))
        control = control->GetParent();
    return control;
}

RCPtr<LNotificationReceiver> LPopupMenu::GetNotificationTarget() const
{
    if (mTarget)
        return mTarget;
    return RCPtr<LNotificationReceiver>(GetTargetControl().Get());
}

RCPtr<LPopupMenu> LPopupMenu::GetParentMenu() const
{
    return RCPtr<LPopupMenu>(dynamic_cast<LPopupMenu*>(GetParent().Get()));
}

RCPtr<LMenuListBoxItem> LPopupMenu::GetMenuRow(std::int32_t row)
{
    return RCPtr<LMenuListBoxItem>(dynamic_cast<LMenuListBoxItem*>(GetRowControl(row).Get()));
}

ZVRESULT LPopupMenu::ShowAtPointer()
{
    const RCPtr<LRootWindow>& window = GetRootWindow();
    const RCPtr<LControl>& parent = GetParent();
    if (!window || !parent)
        return S_OK;
    const PointT<std::int32_t> pointer = window->GetCursorPosition();
    const SizeT<double> client = window->GetClientSize();
    const std::int32_t positions[2] = {KeepInside(pointer.x, Whole(GetRect().width), Whole(client.width)),
                                       KeepInside(pointer.y, Whole(GetRect().height), Whole(client.height))};
    // The exact inverse of GetWindowOrigin: the parent's content origin in window coordinates.
    const PointT<double> origin = parent->GetWindowOrigin();
    const RectT<double> clientRect = parent->GetLookClientRect(-1);
    const PointT<double>& scroll = parent->GetScrollOffset();
    const double origins[2] = {origin.x + clientRect.x - scroll.x, origin.y + clientRect.y - scroll.y};
    for (int axis = 0; axis < 2; ++axis)
    {
        LLayoutDescriptor::Placement position;
        LLayoutDescriptor::SizeSpec size;
        if (const RCPtr<LLayoutDescriptor>& layout = GetLayoutDescriptor())
            layout->GetPlacement(axis, position, size);
        position.Position.Rel = 0.0f;
        position.IsDocked = true;
        position.Position.Abs = positions[axis] - origins[axis];
        SetPlacement(axis, position, size);
    }
    SetVisible(true);
    if (!mHasFocus)
        SetFocus(true);
    return S_OK;
}

} // namespace ZV
