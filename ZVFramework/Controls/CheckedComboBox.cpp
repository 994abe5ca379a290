#include "ZVFramework/Controls/CheckedComboBox.h"

#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/CheckedListBox.h"
#include "ZVFramework/Controls/ControlHelpers.h"

namespace ZV
{

namespace
{

// The looks while at least one item is checked lie this far above the plain ones.
constexpr std::int32_t kCheckedLookShift = 7;

} // namespace

int LCheckedComboBox::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                          const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LComboBox::ReceiveNotification(sender, notification);
}

int LCheckedComboBox::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                             NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LComboBox::UnregisterNotification(distributor, id);
}

RCPtr<LButton> LCheckedComboBox::GetCheckBox() const
{
    return FindChildAs<LButton>(*this, u"checkBox");
}

ZVRESULT LCheckedComboBox::Initialize()
{
    mList = RCPtr<LCheckedListBox>(dynamic_cast<LCheckedListBox*>(GetListBox().Get()));
    if (Failed(LComboBox::Initialize()) || !mList)
        return E_FAIL;
    if (const RCPtr<LButton> box = GetCheckBox())
        box->SetUseParentToolTip(true);
    mList->SetHoverSelect(true);
    if (mList->HasSharedIcons())
        SetIconMode(true);
    mHandler = MakeRC<LNotificationHandler<LCheckedComboBox>>(this);
    mHandler->RegisterHandler(&LCheckedComboBox::OnItemCheckChange, mList, u"NID_ITEM_CHECK_CHANGE", 0);
    return S_OK;
}

ZVRESULT LCheckedComboBox::PostInitialize()
{
    const std::int32_t selected = GetSelectedIndex();
    ShowIcon(selected >= 0 && mList ? mList->GetItemIcon(selected) : nullptr);
    return LComboBox::PostInitialize();
}

void LCheckedComboBox::SetIconMode(bool iconMode)
{
    mIconMode = iconMode;
    if (const RCPtr<LButton> box = GetCheckBox())
        box->SetDisplayOnly(iconMode);
}

void LCheckedComboBox::ShowIcon(const ConstRCPtr<LBitmap>& icon)
{
    if (const RCPtr<LButton> box = GetCheckBox())
        SetIconOnEveryLook(*box, icon);
}

std::int32_t LCheckedComboBox::SetItemCount(std::int32_t count)
{
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t result = LComboBox::SetItemCount(count);
    UpdateStateLook();
    return result;
}

std::int32_t LCheckedComboBox::SetSelectedIndex(std::int32_t index)
{
    const RCPtr<LControl> self = KeepAlive();
    if (const RCPtr<LButton> box = GetCheckBox())
    {
        ConstRCPtr<LBitmap> icon;
        if (mList && index >= 0 && index < mList->GetItemCount())
        {
            box->SetValue(mList->IsItemChecked(index) ? 1.0 : 0.0);
            icon = mList->GetItemIcon(index);
        }
        SetIconOnEveryLook(*box, icon);
    }
    return LComboBox::SetSelectedIndex(index);
}

ZVRESULT LCheckedComboBox::UpdateStateLook()
{
    const bool anyChecked = mList && mList->GetCheckedCount() > 0;
    SelectLook(ChooseStateLook() + (anyChecked ? kCheckedLookShift : 0));
    return S_OK;
}

int LCheckedComboBox::OnItemCheckChange(const RCPtr<LNotificationDistributor>&,
                                        const RCPtr<LNotification>& notification)
{
    const RCPtr<LControl> self = KeepAlive();
    // Only the first check and the last uncheck move the look between its two halves.
    if (mList && mList->GetCheckedCount() <= 1)
        UpdateStateLook();
    SendNotification(u"NID_ITEM_CHECK_CHANGE", notification->GetPayload());
    return 1;
}

} // namespace ZV
