#include "ZVFramework/Controls/CheckedListBoxItem.h"

#include "ZVFramework/Controls/ControlHelpers.h"

namespace ZV
{

namespace
{

const char16_t* const kCheckBoxName = u"checkBox";

} // namespace

int LCheckedListBoxItem::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                             const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LListBoxItem::ReceiveNotification(sender, notification);
}

int LCheckedListBoxItem::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                                NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LListBoxItem::UnregisterNotification(distributor, id);
}

ZVRESULT LCheckedListBoxItem::Initialize()
{
    const ZVRESULT result = LListBoxItem::Initialize();
    mHandler = MakeRC<LNotificationHandler<LCheckedListBoxItem>>(this);
    if (const RCPtr<LButton> box = GetCheckBox())
    {
        mHandler->RegisterHandler(&LCheckedListBoxItem::OnCheckBoxHoverChange, box,
                                  u"NID_HOVER_CONDITION_CHANGE", 0);
        box->SetNotFocusable(true);
        box->SetUseParentToolTip(true);
    }
    return result;
}

bool LCheckedListBoxItem::SelectLookWithCheckBox(std::int32_t index, bool)
{
    return index >= 0 && SetLookWeight(static_cast<std::uint32_t>(index), 1.0f, true) == S_OK;
}

RCPtr<LButton> LCheckedListBoxItem::GetCheckBox() const
{
    return RCPtr<LButton>(dynamic_cast<LButton*>(FindChild(String(kCheckBoxName)).Get()));
}

void LCheckedListBoxItem::SetCheckBoxValue(bool checked)
{
    if (const RCPtr<LButton> box = GetCheckBox())
        box->SetValue(checked ? 1.0 : 0.0);
}

void LCheckedListBoxItem::SetCheckBoxVisible(bool visible)
{
    if (const RCPtr<LButton> box = GetCheckBox())
        box->SetVisible(visible);
}

void LCheckedListBoxItem::SetCheckBoxIcon(const ConstRCPtr<LBitmap>& icon)
{
    if (const RCPtr<LButton> box = GetCheckBox())
        SetIconOnEveryLook(*box, icon);
}

ZVRESULT LCheckedListBoxItem::SetCheckBoxLook(std::int32_t index, bool)
{
    const RCPtr<LButton> box = GetCheckBox();
    if (!IsCreated() || !box)
        return S_FALSE;
    return box->SelectLook(index);
}

// The row keeps its hover look while the pointer is on its check box.
int LCheckedListBoxItem::OnCheckBoxHoverChange(const RCPtr<LNotificationDistributor>&,
                                               const RCPtr<LNotification>& notification)
{
    const RCPtr<LConditionsParam> conditions(notification->GetPayload());
    if (!conditions)
        return 1;
    const bool entered = (conditions->GetNewConditions() & Condition::Hover) &&
                         !(conditions->GetOldConditions() & Condition::Hover);
    SetChildHover(entered);
    return 1;
}

} // namespace ZV
