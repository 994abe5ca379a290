#include "ZVFramework/Controls/Panel.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"

namespace ZV
{

namespace
{

const RCPtr<LControl>& NoControl()
{
    return ConstRCPtrArray<LControl, 1, 0>::GetNull();
}

// The position in focus order, or -1 for a control that is not a child.
std::int32_t FocusPosition(const LControl& parent, const LControl* child)
{
    const LControl::ChildControlList& children = parent.GetChildren();
    for (std::uint32_t i = children.GetCount(); i-- > 0;)
        if (children.GetAt(i, LControl::ChildControlList::FocusOrder).Get() == child)
            return static_cast<std::int32_t>(i);
    return -1;
}

RCPtr<LControl> LastOnRoute(const LKeyParam& param)
{
    const RCPtrArray<LControl, 1, 0>& route = param.GetRoute();
    return route.GetCount() != 0 ? *route.GetAtConst(route.GetCount() - 1) : RCPtr<LControl>();
}

} // namespace

int LPanel::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LScrollView::ReceiveNotification(sender, notification);
}

ZVRESULT LPanel::Initialize()
{
    const ZVRESULT result = LScrollView::Initialize();
    if (Failed(result) || !GetParent())
        return result;
    mHandler = MakeRC<LNotificationHandler<LPanel>>(this);
    const ZVRESULT registered = mHandler->RegisterHandler(&LPanel::OnSiblingKey, GetParent(), u"NID_SIBLING_KEY", 0);
    return Failed(registered) ? E_FAIL : S_OK;
}

int LPanel::OnSiblingKey(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification)
{
    const RCPtr<LSiblingKeyParam> sibling(dynamic_cast<LSiblingKeyParam*>(notification->GetPayload().Get()));
    if (!sibling)
        return 1;
    sibling->SetResult(HandleSiblingKey(LKeyParam::Create(sibling->GetKey(), true)));
    return 1;
}

const RCPtr<LControl>& LPanel::GetNextChild(const RCPtr<LControl>& from, bool reverse)
{
    const RCPtr<LControl>& next = LScrollView::GetNextChild(from, reverse);
    if (!GetParent() || !next)
        return next;
    const std::int32_t fromPosition = FocusPosition(*this, from.Get());
    const std::int32_t nextPosition = FocusPosition(*this, next.Get());
    const bool onward = reverse ? nextPosition < fromPosition : nextPosition > fromPosition;
    return onward ? next : NoControl();
}

std::int32_t LPanel::ProcessKey(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    const std::int32_t handled = HandleSiblingKey(param);
    if (handled != S_FALSE)
        return handled;
    const RCPtr<LControl> parent = GetParent();
    if (!parent)
    {
        // Only the application's hot keys: a top-level panel skips its window's.
        IApplicationServices* application = GetApplicationServices();
        return application && application->GetGlobalHotKeyManager()
                   ? application->GetGlobalHotKeyManager()->ProcessKey(param)
                   : S_FALSE;
    }
    param->GetRoute().Add(RCPtr<LControl>(this));
    return parent->ProcessKey(param);
}

std::int32_t LPanel::MoveFocus(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    const std::uint32_t code = param->GetKey().GetCode();
    const bool backward = (code & KeyCode::Shift) != 0;
    if (!(code & KeyCode::Ctrl))
    {
        RCPtr<LControl> start = LastOnRoute(*param);
        for (RCPtr<LControl> next = GetNextChild(start, backward); next && next != start;
             next = GetNextChild(next, backward))
        {
            if (next->CanTakeFocus() || next->IsFocusable())
            {
                next->SetFocus(!backward);
                return S_OK;
            }
            // A hidden or disabled start would never come round again.
            if (!start || !start->IsVisible(true) || !start->IsEnabled(true))
                start = next;
        }
    }
    param->GetRoute().Add(RCPtr<LControl>(this));
    const RCPtr<LControl> parent = GetParent();
    return parent ? parent->MoveFocus(param) : S_FALSE;
}

} // namespace ZV
