// LControl: the focus model (who may hold the focus, how it moves down into
// containers and up out of them) and the key road from the focused control
// through its own hot keys, its hook, Tab moves, sibling keys and the global
// hot keys.

#include "ZVFramework/ControlBase/Control.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"

namespace ZV
{

namespace
{

constexpr const char16_t* kSiblingKey = u"NID_SIBLING_KEY";

const RCPtr<LControl>& NoControl()
{
    return ConstRCPtrArray<LControl, 1, 0>::GetNull();
}

// The pressing of Tab, whatever the modifiers.
bool IsTabKey(const KeyCode& key)
{
    const std::uint32_t code = key.GetCode();
    return (code & KeyCode::KeyDown) != 0 && (code & KeyCode::NoKey) == 0 && key.GetVirtualKey() == 9;
}

RCPtr<LControl> LastOnRoute(const LKeyParam& param)
{
    const RCPtrArray<LControl, 1, 0>& route = param.GetRoute();
    return route.GetCount() != 0 ? *route.GetAtConst(route.GetCount() - 1) : RCPtr<LControl>();
}

std::int32_t FocusPosition(const LControl& parent, const LControl* child)
{
    const LControl::ChildControlList& children = parent.GetChildren();
    for (std::uint32_t i = children.GetCount(); i-- > 0;)
        if (children.GetAt(i, LControl::ChildControlList::FocusOrder).Get() == child)
            return static_cast<std::int32_t>(i);
    return -1;
}

bool CanFocusInto(LControl& control)
{
    return control.CanTakeFocus() || control.IsFocusable();
}

} // namespace

// Focus scopes

bool LControl::IsInsideNotFocusableScope() const
{
    if (!mParent || mFocusIgnoresParent)
        return false;
    for (const LControl* ancestor = mParent.Get(); ancestor; ancestor = ancestor->mParent.Get())
    {
        if (ancestor->mNotFocusable)
            return true;
        if (ancestor->mFocusIgnoresParent)
            return false;
    }
    return false;
}

bool LControl::CanTakeFocus()
{
    return TakesPointerInput() && !mNotFocusable && !IsInsideNotFocusableScope() && !IsFocusable();
}

bool LControl::IsFocusable()
{
    if (!TakesPointerInput() || mNotFocusable)
        return false;
    for (std::uint32_t i = mChildren.GetCount(); i-- > 0;)
    {
        const RCPtr<LControl> child = mChildren.GetAt(i, ChildControlList::StorageOrder);
        if (CanFocusInto(*child))
            return true;
    }
    return false;
}

// Finding children

RCPtr<LControl> LControl::GetFocusedChild() const
{
    for (std::uint32_t i = mChildren.GetCount(); i-- > 0;)
    {
        const RCPtr<LControl>& child = mChildren.GetAt(i, ChildControlList::StorageOrder);
        if (child->mHasFocus || child->mContainsFocus)
            return child;
    }
    return nullptr;
}

const RCPtr<LControl>& LControl::GetNextChild(const RCPtr<LControl>& from, bool reverse)
{
    const std::int32_t position = FocusPosition(*this, from.Get());
    if (position < 0)
        return NoControl();
    const auto count = static_cast<std::int32_t>(mChildren.GetCount());
    for (std::int32_t step = 1; step < count; ++step)
    {
        const std::int32_t index = ((reverse ? position - step : position + step) % count + count) % count;
        const RCPtr<LControl>& child =
            mChildren.GetAt(static_cast<std::uint32_t>(index), ChildControlList::FocusOrder);
        if (child->TakesPointerInput())
            return child;
    }
    if (count == 1 && from->TakesPointerInput())
        return mChildren.GetAt(0, ChildControlList::FocusOrder);
    return NoControl();
}

// Steps at most once round the children: a walk that skips hidden ones may never meet its start again.
RCPtr<LControl> LControl::FindFocusableChild(bool last)
{
    const std::uint32_t count = mChildren.GetCount();
    if (count == 0)
        return nullptr;
    const RCPtr<LControl> start = mChildren.GetAt(last ? count - 1 : 0, ChildControlList::FocusOrder);
    RCPtr<LControl> candidate = start;
    for (std::uint32_t step = 0; candidate && step < count; ++step)
    {
        if (CanFocusInto(*candidate))
            return candidate;
        candidate = GetNextChild(candidate, last);
        if (candidate == start)
            break;
    }
    return nullptr;
}

RCPtr<LControl> LControl::GetFirstFocusableChild()
{
    return FindFocusableChild(false);
}

RCPtr<LControl> LControl::GetLastFocusableChild()
{
    return FindFocusableChild(true);
}

// Moving the focus

std::int32_t LControl::SetFocus(bool forward)
{
    const RCPtr<LControl> self = KeepAlive();
    const RCPtr<LRootWindow> root = GetRootWindow();
    if (!mHasFocus && root)
        if (const RCPtr<LControl> focused = root->GetFocusControl();
            focused && !static_cast<UITarget&>(*focused).CanReleaseFocus())
            return E_FAIL;
    const bool canTake = CanTakeFocus();
    if (mHasFocus && canTake)
        return S_OK;
    if (IsFocusable())
    {
        if (mContainsFocus)
        {
            const RCPtr<LControl> focused = GetFocusedChild();
            if (!focused)
                return E_FAIL;
            if (CanFocusInto(*focused))
                return focused->SetFocus(forward);
        }
        const RCPtr<LControl> target = forward ? GetFirstFocusableChild() : GetLastFocusableChild();
        return target ? target->SetFocus(forward) : E_FAIL;
    }
    if (canTake)
    {
        std::int32_t result = S_OK;
        mHasFocus = true;
        if (mContainsFocus)
        {
            mContainsFocus = false;
            const RCPtr<LControl> focused = GetFocusedChild();
            result = focused ? static_cast<UITarget&>(*focused).KillFocus() : E_FAIL;
        }
        else if (mParent)
        {
            result = RCPtr<LControl>(mParent)->ChildTookFocus(*this) ? S_OK : E_FAIL;
        }
        if (root)
            root->SetFocusedControl(RCPtr<LControl>(this));
        UpdateConditions();
        return result;
    }
    if (mHasFocus)
        return E_FAIL;
    const RCPtr<LControl> top = GetTopLevelControl();
    if (!top->mHasFocus && !top->mContainsFocus)
        return S_FALSE;
    // A top-level control that can hold no focus itself would only ask itself again.
    return top.Get() == this ? E_FAIL : top->SetFocus(true);
}

bool LControl::ChildTookFocus(LControl& child)
{
    if (mContainsFocus)
    {
        for (std::uint32_t i = mChildren.GetCount(); i-- > 0;)
        {
            const RCPtr<LControl> other = mChildren.GetAt(i, ChildControlList::StorageOrder);
            if (other.Get() != &child && (other->mHasFocus || other->mContainsFocus))
                return static_cast<UITarget&>(*other).KillFocus() >= 0;
        }
        return false;
    }
    mContainsFocus = true;
    if (mHasFocus)
    {
        mHasFocus = false;
        UpdateConditions();
        return true;
    }
    const bool result = mParent ? RCPtr<LControl>(mParent)->ChildTookFocus(*this) : true;
    UpdateConditions();
    return result;
}

std::int32_t LControl::KillFocus()
{
    const RCPtr<LControl> self = KeepAlive();
    if (mHasFocus)
    {
        mHasFocus = false;
        UpdateConditions();
        if (const RCPtr<LRootWindow> root = GetRootWindow())
            root->ClearFocusedControl();
        return S_FALSE;
    }
    mContainsFocus = false;
    const RCPtr<LControl> focused = GetFocusedChild();
    const std::int32_t result = focused ? static_cast<UITarget&>(*focused).KillFocus() : E_FAIL;
    UpdateConditions();
    return result >= 0 ? 1 : 0;
}

bool LControl::CanReleaseFocus()
{
    return true;
}

std::int32_t LControl::RequestFocus(const RCPtr<LControl>&)
{
    if (!mNotFocusable && !IsInsideNotFocusableScope())
        SetFocus(true);
    else if (mParent)
        RCPtr<LControl>(mParent)->RequestFocus(RCPtr<LControl>(this));
    return S_OK;
}

void LControl::SetEnabled(bool enabled)
{
    if (GetLayout().IsEnabled == enabled)
        return;
    const RCPtr<LControl> self = KeepAlive();
    GetWritableLayout().IsEnabled = enabled;
    if (!enabled && (mHasFocus || mContainsFocus) && mParent)
        RCPtr<LControl>(mParent)->SetFocus(true);
    if (CanFocusInto(*this) && mParent && mParent->mHasFocus)
        SetFocus(true);
    UpdateConditions();
    Invalidate({0, 0, mRect.width, mRect.height}, GetLayout().ClipToParent);
    InvalidateOverlays();
}

// Hot keys

bool LControl::HasHotKeyForNotification(const String& notificationName) const
{
    return mHotKeys.Contains(notificationName);
}

KeyCode LControl::GetKeyCodeForNotification(const String& notificationName) const
{
    return mHotKeys.GetFirstKeyCode(notificationName);
}

// Called by Initialize once the "LHK" bindings are loaded.
ZVRESULT LControl::RegisterSiblingKeyHandler()
{
    if (!mParent || mHotKeys.IsEmpty())
        return S_FALSE;
    const ZVRESULT onParent = mHandler->RegisterHandler(
        &LControl::OnSiblingKey, RCPtr<LNotificationDistributor>(mParent), kSiblingKey, 0);
    const ZVRESULT direct = mHandler->RegisterDirectHandler(&LControl::OnSiblingKey, kSiblingKey);
    return Failed(onParent) ? onParent : direct;
}

int LControl::OnSiblingKey(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification)
{
    const RCPtr<LSiblingKeyParam> sibling(dynamic_cast<LSiblingKeyParam*>(notification->GetPayload().Get()));
    if (!sibling || !TakesPointerInput())
        return 1;
    const String name = mHotKeys.FindNotification(sibling->GetKey());
    if (name.IsEmpty())
        return 1;
    sibling->SetResult(0);
    SendNotificationTo(RCPtr<LNotificationClient>(this), name.GetString(), sibling);
    return 1;
}

std::int32_t LControl::OfferToGlobalHotKeys(const RCPtr<LKeyParam>& param)
{
    if (const RCPtr<LRootWindow> root = GetRootWindow())
        if (root->GetHotKeyManager()->ProcessKey(param) != S_FALSE)
            return S_OK;
    IApplicationServices* application = GetApplicationServices();
    if (!application || !application->GetGlobalHotKeyManager())
        return S_FALSE;
    return application->GetGlobalHotKeyManager()->ProcessKey(param);
}

// The key road

void LControl::OnKey(const RCPtr<LKeyParam>& param)
{
    if (!param || !TakesPointerInput())
        return;
    const RCPtr<LControl> self(this);
    const RCPtr<LSiblingKeyParam> sibling = MakeRC<LSiblingKeyParam>(param->GetKey(), self);
    SendNotificationTo(self, kSiblingKey, sibling);
    if (sibling->GetResult() == 0 || OnKeyHook(param) != S_FALSE)
        return;
    param->GetRoute().Add(self);
    if (IsTabKey(param->GetKey()))
    {
        if (!mWantsTab)
            PassFocusMoveUp(param);
        return;
    }
    if (const RCPtr<LControl> parent = mParent)
        parent->ProcessKey(param);
    else
        OfferToGlobalHotKeys(param);
}

std::int32_t LControl::OnKeyHook(const RCPtr<LKeyParam>&)
{
    return S_FALSE;
}

std::int32_t LControl::ProcessKey(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    if (HandleSiblingKey(param) != S_FALSE)
        return S_OK;
    return OfferToGlobalHotKeys(param);
}

std::int32_t LControl::HandleSiblingKey(const RCPtr<LKeyParam>& param)
{
    const RCPtr<LNotificationClientPool> pool = FindClientPool(InternNotificationID(kSiblingKey));
    if (!pool || !param)
        return S_FALSE;
    RCPtrArray<LNotificationClient, 1, 0> clients;
    {
        CAutoLock lock(NotificationDetail::GetRegistrationLock());
        for (std::uint32_t i = 0; i < pool->GetRegistrationCount(); ++i)
            clients.Add(pool->GetRegistration(i)->mClient);
    }
    if (clients.GetCount() == 0)
        return S_FALSE;
    const RCPtr<LControl> self(this);
    ArrayBuffer<std::int32_t> order;
    OrderSiblingKeyClients(param, clients, order);
    const RCPtr<LControl> sender = LastOnRoute(*param);
    const RCPtr<LSiblingKeyParam> sibling = MakeRC<LSiblingKeyParam>(param->GetKey(), sender);
    const RCPtr<LNotification> notification = LNotification::Create(kSiblingKey, sibling);
    for (std::uint32_t i = order.GetCount(); i-- > 0;)
    {
        const RCPtr<LNotificationClient> client =
            *clients.GetAtConst(static_cast<std::uint32_t>(order.GetDataConst()[i]));
        if (client.Get() == static_cast<LNotificationClient*>(sender.Get()))
            continue;
        client->ReceiveNotification(RCPtr<LNotificationDistributor>(self), notification);
        if (sibling->GetResult() == 0)
            return S_OK;
    }
    return S_FALSE;
}

std::int32_t LControl::PassFocusMoveUp(const RCPtr<LKeyParam>& param)
{
    if (const RCPtr<LControl> parent = mParent)
        return parent->MoveFocus(param);
    if (const RCPtr<LRootWindow> root = GetRootWindow())
        root->FocusNextRootWindow(param);
    return S_OK;
}

std::int32_t LControl::MoveFocus(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    const RCPtr<LControl> self(this);
    const std::uint32_t code = param->GetKey().GetCode();
    const bool reverse = (code & KeyCode::Shift) != 0;
    if ((code & KeyCode::Ctrl) != 0)
    {
        // Ctrl+Tab leaves this group: a plain Tab, not from the keyboard, moves on from here.
        const RCPtr<LKeyParam> tab =
            LKeyParam::Create(KeyCode(char16_t(9), reverse ? KeyCode::ModShift : 0), false);
        tab->GetRoute().Add(self);
        return PassFocusMoveUp(tab);
    }
    RCPtr<LControl> from = LastOnRoute(*param);
    RCPtr<LControl> next = GetNextChild(from, reverse);
    for (;;)
    {
        bool passUp = !next || next == from;
        if (passUp && param->IsKeyboardOrigin())
            return S_FALSE;
        if (!passUp && !param->IsKeyboardOrigin())
        {
            const std::int32_t fromPosition = FocusPosition(*this, from.Get());
            const std::int32_t nextPosition = FocusPosition(*this, next.Get());
            passUp = reverse ? fromPosition <= nextPosition : fromPosition >= nextPosition;
        }
        if (passUp)
        {
            param->GetRoute().Add(self);
            return PassFocusMoveUp(param);
        }
        if (CanFocusInto(*next))
            return next->SetFocus(!reverse);
        if (!from->TakesPointerInput())
            from = next;
        next = GetNextChild(next, reverse);
    }
}

} // namespace ZV
