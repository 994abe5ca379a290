#include "ZVFramework/Controls/TabControl.h"

#include "ZVFramework/Controls/Button.h"

namespace ZV
{

namespace
{

using Children = LControl::ChildControlList;

// The holder's child at a storage position, or null past its end.
RCPtr<LControl> ChildAt(const RCPtr<LControl>& holder, std::int32_t index)
{
    if (!holder || index < 0 || static_cast<std::uint32_t>(index) >= holder->GetChildren().GetCount())
        return nullptr;
    return holder->GetChildren().GetAt(static_cast<std::uint32_t>(index), Children::StorageOrder);
}

} // namespace

ZVRESULT LTabControl::Initialize()
{
    if (Failed(LPanel::Initialize()))
        return E_FAIL;
    mButtonHolder = FindChild(u"buttonHolder");
    mPageHolder = FindChild(u"pageHolder");
    const ZVRESULT selected = SelectTabAt(0);
    if (Failed(selected))
        return selected;
    mHandler = MakeRC<LNotificationHandler<LTabControl>>(this);
    const Children& buttons = mButtonHolder->GetChildren();
    for (std::uint32_t i = 0; i < buttons.GetCount(); ++i)
    {
        const RCPtr<LControl>& child = buttons.GetAt(i, Children::StorageOrder);
        if (dynamic_cast<LButton*>(child.Get()))
            mHandler->RegisterHandler(&LTabControl::OnTabButtonClick, child, u"NID_LEFT_CLICK", 0);
    }
    return selected;
}

ZVRESULT LTabControl::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    const ZVRESULT result = LPanel::ApplyDescriptor(descriptor);
    if (IsCreated())
    {
        const String selected = mSelectedName;
        SelectTab(selected);
    }
    return result;
}

int LTabControl::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LPanel::ReceiveNotification(sender, notification);
}

int LTabControl::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LPanel::UnregisterNotification(distributor, id);
}

// Queries

std::int32_t LTabControl::GetTabCount() const
{
    return mButtonHolder ? static_cast<std::int32_t>(mButtonHolder->GetChildren().GetCount()) : 0;
}

std::int32_t LTabControl::FindTab(const String& name) const
{
    for (std::int32_t i = GetTabCount(); i-- > 0;)
        if (ChildAt(mButtonHolder, i)->GetName() == name)
            return i;
    return -1;
}

std::int32_t LTabControl::GetSelectedIndex() const
{
    return FindTab(mSelectedName);
}

RCPtr<LControl> LTabControl::GetSelectedPage() const
{
    return ChildAt(mPageHolder, GetSelectedIndex());
}

RCPtr<LControl> LTabControl::GetPage(const String& name) const
{
    return GetPageAt(FindTab(name));
}

RCPtr<LControl> LTabControl::GetPageAt(std::int32_t index) const
{
    // A page holder with fewer pages than buttons leaves the last tabs without a page.
    return index < GetTabCount() ? ChildAt(mPageHolder, index) : nullptr;
}

RCPtr<LControl> LTabControl::GetTabButton(const String& name) const
{
    return GetTabButtonAt(FindTab(name));
}

RCPtr<LControl> LTabControl::GetTabButtonAt(std::int32_t index) const
{
    return ChildAt(mButtonHolder, index);
}

// Selection

ZVRESULT LTabControl::SelectTab(const String& name)
{
    if (!mButtonHolder || !mPageHolder)
        return E_FAIL;
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t previous = GetSelectedIndex();
    const std::int32_t selected = FindTab(name);
    if (previous >= 0 && previous != selected)
        SendNotification(u"NID_TAB_BECOMING_UNSELECTED", GetSelectedPage());
    for (std::int32_t i = GetTabCount(); i-- > 0;)
        if (i != selected)
            if (const RCPtr<LControl> page = GetPageAt(i))
                page->SetVisible(false);
    mSelectedName = name;
    OnTabSelected(selected);
    if (const RCPtr<LControl> page = GetPageAt(selected))
        page->SetVisible(true);
    SendNotification(u"NID_TAB_SELECTED", GetSelectedPage());
    return S_OK;
}

ZVRESULT LTabControl::SelectTabAt(std::int32_t index)
{
    if (!mButtonHolder || index < 0 ||
        static_cast<std::uint32_t>(index) >= mButtonHolder->GetChildren().GetCount())
        return E_FAIL;
    const RCPtr<LControl>& child =
        mButtonHolder->GetChildren().GetAt(static_cast<std::uint32_t>(index), Children::FocusOrder);
    if (!dynamic_cast<LButton*>(child.Get()))
        return E_FAIL;
    const String name = child->GetName();
    return SelectTab(name);
}

void LTabControl::OnTabSelected(std::int32_t) {}

int LTabControl::OnTabButtonClick(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&)
{
    const RCPtr<LControl> button(dynamic_cast<LControl*>(sender.Get()));
    if (!button)
        return 1;
    const RCPtr<LControl> self = KeepAlive();
    const String name = button->GetName();
    const std::int32_t index = FindTab(name);
    if (index >= 0)
        SendNotification(u"NID_TAB_BUTTON_CLICKED", button);
    SelectTab(name);
    if (index >= 0)
        if (const RCPtr<LControl> page = GetPageAt(index))
            page->SetFocus(true);
    return 1;
}

} // namespace ZV
