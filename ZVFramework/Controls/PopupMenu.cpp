#include "ZVFramework/Controls/PopupMenu.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/ControlParams.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/Look.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Controls/ComboMenu.h"
#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/MainMenu.h"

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

constexpr std::uint32_t kLeft = 0x20250000;
constexpr std::uint32_t kRight = 0x20270000;
constexpr std::uint32_t kEscape = 0x201b0000;

std::uint32_t Now()
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetMilliseconds() : 0;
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
    if (const IApplicationServices* application = GetApplicationServices();
        application && application->GetGlobalHotKeyManager())
        return application->GetGlobalHotKeyManager()->GetBindings().GetFirstKeyCode(command);
    return KeyCode();
}

} // namespace

ZVRESULT LPopupMenu::Initialize()
{
    if (LCheckedListBox::Initialize() < 0)
        return E_FAIL;
    mHandler = MakeRC<LNotificationHandler<LPopupMenu>>(this);
    for (std::int32_t r = 0; r < GetRowCount(); ++r)
        SubscribeToRow(GetRowControl(r));
    ApplyOwnSizeLimits();
    SetFocusIgnoresParent(true);
    SetHoverSelect(true);
    SetCheckBoxesDisplayOnly(true);
    RCPtr<LStringTable> table;
    if (!GetStringTable(table))
        return S_FALSE;
    StringPairArray pairs;
    table->GetAllStrings(pairs);
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromPairs(pairs);
    return menu ? SetMenuDescriptor(menu) : S_OK;
}

ZVRESULT LPopupMenu::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    const ZVRESULT result = LCheckedListBox::ApplyDescriptor(descriptor);
    if (Succeeded(result) && mMenu)
    {
        ClearSelection();
        Relayout();
    }
    return result;
}

ZVRESULT LPopupMenu::PostInitialize()
{
    SetClipToParent(false);
    SetVisible(false);
    ApplyOwnSizeLimits();
    return S_OK;
}

void LPopupMenu::ApplyOwnSizeLimits()
{
    // Never narrower than the skin made the menu, never lower than one row.
    ApplySkinSizeLimits(std::trunc(GetRect().width));
    mRowOverhead = -1;
}

ZVRESULT LPopupMenu::SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu)
{
    if (!menu)
        return E_INVALIDARG;
    CloseSubmenus();
    mMenu = menu->Clone();
    FillHotKeyTexts(mMenu);
    return Relayout();
}

int LPopupMenu::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LCheckedListBox::ReceiveNotification(sender, notification);
}

int LPopupMenu::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LCheckedListBox::UnregisterNotification(distributor, id);
}

ZVRESULT LPopupMenu::AddItemControl()
{
    const ZVRESULT result = LCheckedListBox::AddItemControl();
    if (Succeeded(result))
        SubscribeToRow(GetRowControl(GetRowCount() - 1));
    return result;
}

void LPopupMenu::SubscribeToRow(const RCPtr<LListBoxItem>& row)
{
    if (mHandler && row)
        mHandler->RegisterHandler(&LPopupMenu::OnRowHoverChange, row, u"NID_HOVER_CONDITION_CHANGE", 0);
}

int LPopupMenu::OnRowHoverChange(const RCPtr<LNotificationDistributor>& sender,
                                 const RCPtr<LNotification>& notification)
{
    const RCPtr<LConditionsParam> conditions{notification ? notification->GetPayload() : nullptr};
    IApplicationServices* application = GetApplicationServices();
    if (!conditions || !application)
        return 0;
    if (ConditionTurnedOn(*conditions, Condition::HoverOrChildHover))
    {
        const RCPtr<LMenuItemDescriptor> item = GetMenuItem(GetItemIndexOfRow(dynamic_cast<LControl*>(sender.Get())));
        if (item && !item->GetHelp().IsEmpty())
            application->SetStatusText(item->GetHelp(), false);
    }
    else if (ConditionTurnedOff(*conditions, Condition::HoverOrChildHover))
    {
        application->ResetStatusText(false);
    }
    return 0;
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
    std::int32_t widest = 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const RCPtr<LMenuItemDescriptor> item = GetMenuItem(i);
        const bool separator = item->IsSeparator() != 0;
        SetItem(i, ConstRCPtr<LRefCountedObject>(item), 0.0, item->GetItems().GetCount() != 0, separator);
        SetItemChecked(i, item->IsChecked() != 0);
        SetItemBlank(i, separator);
        mSeparatorCount += separator ? 1 : 0;
        widest = std::max(widest, GetItemWidth(i));
    }
    SetWidestItemWidth(widest);
    SetWidthForContent(Whole(GetScrollBarSize().width) + widest);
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
    // The hot-key text takes the colour of the row's own text in its state, greyed when disabled.
    if (const RCPtr<LLook>& look = control->GetLook(-1))
        control->SetHotKeyTextPart(look->GetTextForegroundPart());
    return result;
}

std::int32_t LPopupMenu::MeasureRowOverhead()
{
    if (mRowOverhead >= 0)
        return mRowOverhead;
    const RCPtr<LMenuListBoxItem> row = GetMenuRow(GetRowCount() - 1);
    if (!row)
        return 0;
    const RCPtr<LControl>& box = row->FindChild(String(u"checkBox"));
    const RCPtr<LLabel> label = row->GetHotKeyLabel();
    const double before = box ? box->GetRect().x + box->GetRect().width : 0.0;
    const double after = label ? row->GetRect().width - (label->GetRect().x + label->GetRect().width) : 0.0;
    // The space before the label, the space after the hot-key text and a gap between the two texts.
    mRowOverhead = static_cast<std::int32_t>(before) + static_cast<std::int32_t>(after) + 20;
    return mRowOverhead;
}

std::int32_t LPopupMenu::GetItemWidth(std::int32_t index)
{
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    const RCPtr<LMenuListBoxItem> row = GetMenuRow(GetRowCount() - 1);
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LRenderer> renderer = application ? application->GetRenderer() : nullptr;
    if (!item || !row || !renderer)
        return 0;
    RectT<float> label;
    renderer->MeasureText(label, item->GetLabel(), row->GetFont());
    RectT<float> hotKey;
    const RCPtr<LLabel> hotKeyLabel = row->GetHotKeyLabel();
    if (hotKeyLabel && !item->GetExtraText().IsEmpty())
        renderer->MeasureText(hotKey, item->GetExtraText(), hotKeyLabel->GetFont());
    return Whole(static_cast<double>(label.width) + static_cast<double>(hotKey.width)) + MeasureRowOverhead();
}

ZVRESULT LPopupMenu::SwapItems(std::int32_t, std::int32_t)
{
    return E_NOTIMPL;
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
    if (!item)
        return false;
    // An item with sub-items opens its submenu and the menu stays open.
    if (item->GetItems().GetCount() != 0)
    {
        if (item.Get() != mOpenSubmenuItem.Get() && OpenSubmenu(GetCaret()) == S_OK && mOpenSubmenu)
            mOpenSubmenu->SelectRange(0, -1, true);
        return false;
    }
    ActivateItem(*item);
    return true;
}

ZVRESULT LPopupMenu::ActivateItem(const LMenuItemDescriptor& item)
{
    const RCPtr<LControl> self(this);
    RestoreFocusBeforeMenuBar();
    const bool closes = mCloseOnFocus && !mClosing;
    if (closes)
        SetVisible(false);
    if (const RCPtr<LNotificationReceiver> target = GetNotificationTarget())
    {
        const std::int32_t index = GetCaret() < GetItemCount() ? GetCaret() : -1;
        SendNotification(u"NID_ITEM_ACTIVATED", nullptr);
        const auto param = MakeRC<LMenuActivationParam>(mMenu, index);
        target->ReceiveNotification(nullptr, LNotification::Create(item.GetCommand().GetString(), param));
    }
    if (closes)
        CloseMenuChain();
    else
        CloseMenuBarTitle();
    return S_OK;
}

void LPopupMenu::RestoreFocusBeforeMenuBar()
{
    for (RCPtr<LControl> control = GetParent(); control && control->GetParent(); control = control->GetParent())
        if (auto* bar = dynamic_cast<LMainMenu*>(control.Get()))
        {
            if (const RCPtr<LControl> focus = bar->GetRememberedFocus(); focus && focus->GetRootWindow())
                focus->SetFocus(true);
            return;
        }
}

RCPtr<LComboMenu> LPopupMenu::GetMenuBarTitle() const
{
    return RCPtr<LComboMenu>(dynamic_cast<LComboMenu*>(GetTargetControl().Get()));
}

void LPopupMenu::CloseMenuBarTitle()
{
    // The root's own choice reaches the title as "NID_ITEM_ACTIVATED"; a submenu's does not.
    if (GetParentMenu())
        if (const RCPtr<LComboMenu> title = GetMenuBarTitle())
            title->SetDropDownOpen(false);
}

void LPopupMenu::CloseMenuBarChain()
{
    const RCPtr<LComboMenu> title = GetMenuBarTitle();
    if (!title)
        return;
    const RCPtr<LControl> self(this);
    // As after a choice: the focus goes back first, then the title's menu closes with its submenus.
    RestoreFocusBeforeMenuBar();
    title->SetDropDownOpen(false);
}

// Navigation

std::int32_t LPopupMenu::SetFocus(bool forward)
{
    // Only a menu that is made can close its chain: building its rows moves the focus about.
    if (IsCreated() && (mHasFocus || mContainsFocus) && !mSuppressClose && mCloseOnFocus && !mClosing)
        CloseMenuChain();
    mSuppressClose = false;
    return LCheckedListBox::SetFocus(forward);
}

void LPopupMenu::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    LCheckedListBox::OnConditionsChanged(conditions);
    if (!conditions)
        return;
    const std::uint32_t focusBits = Condition::HasFocus | Condition::ContainsFocus;
    const std::uint32_t changed = conditions->GetOldConditions() ^ conditions->GetNewConditions();
    if ((changed & focusBits) != 0 && !GetParentMenu() && (conditions->GetNewConditions() & focusBits) == 0 &&
        IsVisible(false) && GetRect().width > 0 && GetRect().height > 0 && mCloseOnFocus && !mClosing)
        CloseMenuChain();
    // A menu that appears shows the items' current states; a root menu that hides closes its submenus.
    if (ConditionTurnedOn(*conditions, Condition::Visible))
        UpdateMenuItems();
    else if (ConditionTurnedOff(*conditions, Condition::Visible) && !GetParentMenu())
        CloseSubmenus();
}

void LPopupMenu::OnPointerMove(const RCPtr<LPointWithModifiersParam>& param)
{
    const RCPtr<LControl> self(this);
    LCheckedListBox::OnPointerMove(param);
    const RCPtr<LRootWindow> window = GetRootWindow();
    if (!mLeftDrag || !window)
        return;
    const PointT<std::int32_t> pointer = window->GetCursorPosition();
    const PointT<double> origin = GetWindowOrigin();
    const std::int32_t x = Whole(pointer.x - origin.x);
    const std::int32_t y = Whole(pointer.y - origin.y);
    if (x >= 0 && y >= 0 && x < GetRect().width && y < GetRect().height)
        return;
    RCPtr<LControl> found;
    window->FindControlAt(found, pointer, false);
    if (!found)
        return;
    // A menu-bar title or another menu of this chain under the pointer takes the press over.
    if (dynamic_cast<LComboMenu*>(found.Get()))
    {
        static_cast<UITarget&>(*found).OnDragBeginAt(InputMask::LeftButton, 0, 0);
        return;
    }
    for (RCPtr<LControl> control = found; control; control = control->GetParent())
        if (auto* menu = dynamic_cast<LPopupMenu*>(control.Get()))
        {
            if (menu != this && IsInMenuChain(*menu))
                static_cast<UITarget&>(*menu).OnDragBeginAt(InputMask::LeftButton, 0, 0);
            return;
        }
}

bool LPopupMenu::IsInMenuChain(const LPopupMenu& menu) const
{
    for (const LPopupMenu* submenu = mOpenSubmenu.Get(); submenu; submenu = submenu->mOpenSubmenu.Get())
        if (submenu == &menu)
            return true;
    for (RCPtr<LPopupMenu> parent = GetParentMenu(); parent; parent = parent->GetParentMenu())
        if (parent.Get() == &menu)
            return true;
    return false;
}

RCPtr<LMenuItemUpdater> LPopupMenu::GetMenuItemUpdater()
{
    if (!mUpdater && !mTarget)
        if (const RCPtr<LControl> control = GetTargetControl())
            mUpdater = control->GetMenuItemUpdater();
    return mUpdater;
}

ZVRESULT LPopupMenu::UpdateMenuItems()
{
    const RCPtr<LMenuItemUpdater> updater = GetMenuItemUpdater();
    if (!updater || !mMenu)
        return S_OK;
    const RCPtr<LControl> self(this);
    ClearSelection();
    for (std::int32_t i = GetItemCount() - 1; i >= 0; --i)
    {
        const RCPtr<LMenuItemDescriptor> item = GetMenuItem(i);
        if (!item || item->IsSeparator() || item->GetItems().GetCount() != 0)
            continue;
        const RCPtr<LMenuItemDescriptor> info =
            LMenuItemDescriptor::Create(item->GetLabel(), item->GetCommand(), item->IsEnabled(), item->IsChecked());
        if (const RCPtr<LControl>& control = updater->GetControl())
            control->QueryMenuItemState(mMenu, i, item->GetCommand(), *info);
        ApplyItemInfo(i, *info);
    }
    return S_OK;
}

ZVRESULT LPopupMenu::ApplyItemInfo(std::int32_t index, const LMenuItemDescriptor& info)
{
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    if (!item)
        return E_INVALIDARG;
    const bool sameLabel = item->GetLabel() == info.GetLabel();
    if (sameLabel && item->IsEnabled() == info.IsEnabled() && item->IsChecked() == info.IsChecked())
        return 1;
    if (!item->IsSeparator())
    {
        item->SetEnabled(info.IsEnabled());
        if (item->GetItems().GetCount() == 0)
            item->SetChecked(info.IsChecked());
    }
    if (!sameLabel)
    {
        item->SetLabel(info.GetLabel());
        Relayout();
    }
    SetItemChecked(index, item->IsChecked() != 0);
    std::int32_t row = -1;
    RefreshItemRow(index, row);
    return S_OK;
}

std::int32_t LPopupMenu::OnKeyHook(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return S_FALSE;
    const RCPtr<LControl> self(this);
    switch (param->GetKey().GetCode())
    {
    case kLeft:
        if (const RCPtr<LPopupMenu> parent = GetParentMenu())
            parent->CloseSubmenus();
        return S_OK;
    case kRight:
        if (OpenSubmenu(GetCaret()) == S_OK && mOpenSubmenu)
            mOpenSubmenu->SelectRange(0, -1, true);
        return S_OK;
    case kEscape:
        if (mClosing)
            return S_OK;
        if (mCloseOnFocus)
            CloseMenuChain();
        else
            CloseMenuBarChain();
        return S_OK;
    default:
        return LCheckedListBox::OnKeyHook(param);
    }
}

void LPopupMenu::OnSelectionChanged()
{
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(GetCaret());
    if (!item)
        return;
    if (const RCPtr<LPopupMenu> parent = GetParentMenu())
        parent->SyncSelectionWithOpenSubmenu();
    if (item->GetItems().GetCount() != 0)
    {
        if (item.Get() == mOpenSubmenuItem.Get())
            StopSubmenuTimer();
        else if (PointerOnItemRow(GetCaret()))
            RestartSubmenuTimer();
    }
    else if (mOpenSubmenu)
        RestartSubmenuTimer();
}

bool LPopupMenu::PointerOnItemRow(std::int32_t index)
{
    const RCPtr<LRootWindow>& window = GetRootWindow();
    const RCPtr<LListBoxItem> row = GetRowControl(GetRowIndexOfItem(index));
    if (!window || !row)
        return false;
    const PointT<std::int32_t> pointer = window->GetCursorPosition();
    const PointT<double> origin = row->GetWindowOrigin();
    const double x = pointer.x - origin.x;
    const double y = pointer.y - origin.y;
    return x >= 0 && y >= 0 && x < row->GetRect().width && y < row->GetRect().height;
}

void LPopupMenu::RestartSubmenuTimer()
{
    mHoverStart = Now();
    if (!mIdleRequested)
    {
        mIdleRequested = true;
        StartIdle();
    }
}

void LPopupMenu::StopSubmenuTimer()
{
    if (!mIdleRequested)
        return;
    mIdleRequested = false;
    StopIdle();
}

void LPopupMenu::OnIdle()
{
    if (!mIdleRequested || Now() - mHoverStart <= kSubmenuDelay)
        return;
    const RCPtr<LControl> self(this);
    CloseSubmenus();
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(GetCaret());
    if (item && item->GetItems().GetCount() != 0)
        OpenSubmenu(GetCaret());
}

void LPopupMenu::SyncSelectionWithOpenSubmenu()
{
    const RCPtr<LMenuItemDescriptor> caretItem = GetMenuItem(GetCaret());
    if (mOpenSubmenuItem && caretItem.Get() != mOpenSubmenuItem.Get())
        for (std::int32_t i = GetItemCount() - 1; i >= 0; --i)
            if (GetMenuItem(i).Get() == mOpenSubmenuItem.Get())
            {
                SelectRange(i, i, true);
                break;
            }
    StopSubmenuTimer();
}

ZVRESULT LPopupMenu::OpenSubmenu(std::int32_t index)
{
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    if (!item || item->GetItems().GetCount() == 0)
        return E_INVALIDARG;
    const RCPtr<LControl> self(this);
    CloseSubmenus();
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    if (!factory || !GetControlDescriptor())
        return E_FAIL;
    // A submenu looks and is laid out like the menu that opens it.
    const RCPtr<LLayoutDescriptor> layout = GetLayoutDescriptor() ? GetLayoutDescriptor()->Clone() : nullptr;
    RCPtr<LControlDescriptor> descriptor;
    factory->CloneControlDescriptor(descriptor, GetControlDescriptor(), layout, String(u"submenu"));
    ClosePendingChildren();
    // A new child hides itself and the focus it may have held comes back here.
    mSuppressClose = true;
    RCPtr<LControl> control;
    factory->CreateControl(control, descriptor, self);
    mSuppressClose = false;
    mOpenSubmenu = RCPtr<LPopupMenu>(dynamic_cast<LPopupMenu*>(control.Get()));
    if (!mOpenSubmenu)
        return E_FAIL;
    mOpenSubmenuItem = item;
    mOpenSubmenu->mTarget = mTarget;
    mOpenSubmenu->mCloseOnFocus = mCloseOnFocus;
    mOpenSubmenu->ShowSubmenuItems(index);
    PlaceSubmenu(index);
    // Asked about its items as it appears, like the menu that opens it.
    mOpenSubmenu->mUpdater = mUpdater;
    mOpenSubmenu->SetVisible(true);
    return S_OK;
}

void LPopupMenu::PlaceSubmenu(std::int32_t index)
{
    const RCPtr<LRootWindow>& window = GetRootWindow();
    if (!window)
        return;
    const RectT<double> row = GetItemRect(index);
    const SizeT<double> client = window->GetClientSize();
    const PointT<double> corner = GetWindowOrigin();
    const std::int32_t rowX = static_cast<std::int32_t>(row.x);
    const std::int32_t rowY = static_cast<std::int32_t>(row.y);
    const std::int32_t rowRight = rowX + static_cast<std::int32_t>(row.width);
    const std::int32_t w = Whole(mOpenSubmenu->GetRect().width);
    const std::int32_t h = Whole(mOpenSubmenu->GetRect().height);
    const std::int32_t x = Whole(corner.x);
    const std::int32_t y = Whole(corner.y);
    const std::int32_t width = Whole(client.width);
    const std::int32_t height = Whole(client.height);
    // Right of the row, else left of the menu, else right again when neither fits.
    std::int32_t a = rowRight;
    if (x + a + w > width)
        a = -w;
    if (x + a < 0)
        a = rowRight;
    std::int32_t b = rowY;
    if (y + b + h > height)
        b = height - y - h;
    if (y + b < 0)
        b = 0;
    const std::int32_t positions[2] = {a, b};
    for (int axis = 0; axis < 2; ++axis)
    {
        LLayoutDescriptor::Placement position;
        LLayoutDescriptor::SizeSpec size;
        if (const RCPtr<LLayoutDescriptor>& layout = mOpenSubmenu->GetLayoutDescriptor())
            layout->GetPlacement(axis, position, size);
        position.Position.Rel = 0.0f;
        position.Position.Abs = positions[axis];
        mOpenSubmenu->SetPlacement(axis, position, size);
    }
}

ZVRESULT LPopupMenu::ShowSubmenuItems(std::int32_t index)
{
    const RCPtr<LPopupMenu> parent = GetParentMenu();
    const RCPtr<LMenuItemDescriptor> item = parent ? parent->GetMenuItem(index) : nullptr;
    if (!item || item->GetItems().GetCount() == 0)
        return E_INVALIDARG;
    CloseSubmenus();
    mMenu = item;
    FillHotKeyTexts(mMenu);
    return Relayout();
}

ZVRESULT LPopupMenu::CloseSubmenus()
{
    StopSubmenuTimer();
    if (mOpenSubmenu)
    {
        // The focus coming back here must not close the chain.
        mSuppressClose = true;
        const RCPtr<LPopupMenu> submenu = std::move(mOpenSubmenu);
        submenu->CloseSubmenus();
        submenu->SetVisible(false);
        CloseChildDeferred(submenu);
    }
    mOpenSubmenuItem = nullptr;
    return S_OK;
}

ZVRESULT LPopupMenu::CloseMenuChain()
{
    mClosing = true;
    if (const RCPtr<LPopupMenu> parent = GetParentMenu())
    {
        parent->CloseMenuChain();
        return S_OK;
    }
    const RCPtr<LControl> self(this);
    CloseSubmenus();
    const RCPtr<LControl>& owner = GetParent();
    return owner ? owner->CloseChildDeferred(self) : S_OK;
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
