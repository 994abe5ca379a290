#include "ZVFramework/Controls/CheckedListBox.h"

#include "ZVFramework/ControlBase/LookDescriptor.h"
#include "ZVFramework/ControlBase/VisualPart.h"
#include "ZVFramework/Controls/IndexedDataParam.h"

#include <algorithm>
#include <typeinfo>

namespace ZV
{

namespace
{

// The look whose non-client parts are a plain checked list's icon strip.
constexpr std::int32_t kIconLook = 3;

} // namespace

int LCheckedListBox::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                         const RCPtr<LNotification>& notification)
{
    if (mCheckHandler && IsCreated())
        if (const int handled = mCheckHandler->Dispatch(sender, notification))
            return handled;
    return LListBox::ReceiveNotification(sender, notification);
}

int LCheckedListBox::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                            NotificationID id)
{
    if (mCheckHandler)
        mCheckHandler->UnregisterHandler(distributor.Get(), id);
    return LListBox::UnregisterNotification(distributor, id);
}

ZVRESULT LCheckedListBox::Initialize()
{
    // Rows made while the list box initialises subscribe through this handler.
    mCheckHandler = MakeRC<LNotificationHandler<LCheckedListBox>>(this);
    const ZVRESULT result = LListBox::Initialize();
    // Menus and tree views use their fourth look otherwise.
    if (typeid(*this) == typeid(LCheckedListBox))
        TakeIconsFromLook();
    return result;
}

void LCheckedListBox::TakeIconsFromLook()
{
    if (GetLookCount() <= static_cast<std::uint32_t>(kIconLook) || !GetLook(kIconLook))
        return;
    const ConstRCPtr<LLookDescriptor>& descriptor = GetLook(kIconLook)->GetDescriptor();
    const RCPtrArray<LDockedPart, 1, 0>* parts = descriptor ? &descriptor->GetNonClientParts() : nullptr;
    for (std::uint32_t i = 0; parts && i < parts->GetCount(); ++i)
    {
        const RCPtr<LVisualPart> part = parts->GetDataConst()[i]->GetVisualPart();
        if (part && part->GetBitmap())
            mIcons.push_back(part->GetBitmap());
    }
    SetCheckBoxesDisplayOnly(true);
}

// Records

std::int32_t LCheckedListBox::GetItemCount() const
{
    return static_cast<std::int32_t>(mRecords.size());
}

LListBox::ItemRecord& LCheckedListBox::GetItemRecord(std::int32_t index)
{
    return GetCheckedItemInfo(index);
}

LCheckedListBox::ItemInfo& LCheckedListBox::GetCheckedItemInfo(std::int32_t index)
{
    return mRecords[static_cast<std::size_t>(index)];
}

void LCheckedListBox::InsertItemRecord(std::int32_t index)
{
    mRecords.insert(mRecords.begin() + index, ItemInfo{});
}

void LCheckedListBox::EraseItemRecord(std::int32_t index)
{
    if (mRecords[static_cast<std::size_t>(index)].Checked)
        --mCheckedCount;
    mRecords.erase(mRecords.begin() + index);
}

ZVRESULT LCheckedListBox::SwapItems(std::int32_t first, std::int32_t second)
{
    std::swap(GetCheckedItemInfo(first), GetCheckedItemInfo(second));
    return S_OK;
}

std::int32_t LCheckedListBox::SetItemCount(std::int32_t count)
{
    const std::int32_t result = LListBox::SetItemCount(count);
    RecountChecked();
    return result;
}

void LCheckedListBox::RecountChecked()
{
    // Through the record access, so that lists with records of their own are counted.
    mCheckedCount = 0;
    for (std::int32_t i = GetItemCount(); i-- > 0;)
        mCheckedCount += GetCheckedItemInfo(i).Checked ? 1 : 0;
}

// Checked flags and icons

bool LCheckedListBox::IsItemChecked(std::int32_t index)
{
    return IsValidIndex(index) && GetCheckedItemInfo(index).Checked;
}

void LCheckedListBox::SetItemChecked(std::int32_t index, bool checked)
{
    if (!IsValidIndex(index) || GetCheckedItemInfo(index).Checked == checked)
        return;
    GetCheckedItemInfo(index).Checked = checked;
    mCheckedCount += checked ? 1 : -1;
    std::int32_t row;
    RefreshItemRow(index, row);
}

ConstRCPtr<LBitmap> LCheckedListBox::GetItemIcon(std::int32_t index)
{
    if (!IsValidIndex(index))
        return nullptr;
    if (!mIcons.empty())
        return mIcons[static_cast<std::size_t>(index) % mIcons.size()];
    return GetCheckedItemInfo(index).Icon;
}

// Rows

RCPtr<LCheckedListBoxItem> LCheckedListBox::GetItemControl(std::int32_t row)
{
    return RCPtr<LCheckedListBoxItem>(dynamic_cast<LCheckedListBoxItem*>(GetRowControl(row).Get()));
}

void LCheckedListBox::SetCheckBoxesDisplayOnly(bool displayOnly)
{
    mCheckBoxesDisplayOnly = displayOnly;
    for (std::int32_t r = 0; r < GetRowCount(); ++r)
        if (const RCPtr<LCheckedListBoxItem> row = GetItemControl(r))
            if (const RCPtr<LButton> box = row->GetCheckBox())
                box->SetDisplayOnly(displayOnly);
}

void LCheckedListBox::SubscribeToCheckBox(const RCPtr<LButton>& box)
{
    if (mCheckBoxesToggle)
        mCheckHandler->RegisterHandler(&LCheckedListBox::OnRowCheckValueChange, box, u"NID_VALUE_CHANGE", 0);
    else
        mCheckHandler->RegisterHandler(&LCheckedListBox::OnRowCheckClick, box, u"NID_LEFT_CLICK", 0);
}

ZVRESULT LCheckedListBox::AddItemControl()
{
    const ZVRESULT result = LListBox::AddItemControl();
    const RCPtr<LCheckedListBoxItem> row = GetItemControl(GetRowCount() - 1);
    const RCPtr<LButton> box = Failed(result) || !row ? nullptr : row->GetCheckBox();
    if (box && mCheckHandler)
    {
        box->SetDisplayOnly(mCheckBoxesDisplayOnly);
        box->SetAutoValueSet(mCheckBoxesToggle);
        SubscribeToCheckBox(box);
    }
    return result;
}

void LCheckedListBox::SetCheckBoxToggle(bool toggle)
{
    if (toggle == mCheckBoxesToggle)
        return;
    mCheckBoxesToggle = toggle;
    for (std::int32_t r = GetRowCount(); r-- > 0;)
    {
        const RCPtr<LCheckedListBoxItem> row = GetItemControl(r);
        const RCPtr<LButton> box = row ? row->GetCheckBox() : nullptr;
        if (!box)
            continue;
        box->SetAutoValueSet(toggle);
        const char16_t* const former = toggle ? u"NID_LEFT_CLICK" : u"NID_VALUE_CHANGE";
        UnregisterHandler(box, former);
        mCheckHandler->UnregisterHandler(box.Get(), former);
        SubscribeToCheckBox(box);
    }
}

void LCheckedListBox::WriteCheckBoxValue(LCheckedListBoxItem& row, bool checked)
{
    const RCPtr<LButton> box = row.GetCheckBox();
    LNotificationHandler<LCheckedListBox>::Function function = nullptr;
    int flags = 0;
    if (mCheckBoxesToggle && mCheckHandler &&
        mCheckHandler->GetRegistration(box.Get(), u"NID_VALUE_CHANGE", function, flags) == S_OK)
    {
        CAutoNotificationDisabler<LCheckedListBox> quiet(mCheckHandler, box, u"NID_VALUE_CHANGE");
        row.SetCheckBoxValue(checked);
        return;
    }
    row.SetCheckBoxValue(checked);
}

ZVRESULT LCheckedListBox::RefreshItemRow(std::int32_t index, std::int32_t& row)
{
    const ZVRESULT result = LListBox::RefreshItemRow(index, row);
    if (Failed(result) || row < 0)
        return result;
    const RCPtr<LCheckedListBoxItem> control = GetItemControl(row);
    if (!control || !control->GetCheckBox())
        return result;
    const bool exists = IsValidIndex(index);
    WriteCheckBoxValue(*control, exists && GetCheckedItemInfo(index).Checked);
    control->SetCheckBoxIcon(exists ? GetItemIcon(index) : nullptr);
    control->SetCheckBoxVisible(exists);
    return result;
}

// Check-box notifications

void LCheckedListBox::ReportCheckBox(const RCPtr<LNotificationDistributor>& sender, bool updateFlag,
                                     const char16_t* notification)
{
    const auto* box = dynamic_cast<const LButton*>(sender.Get());
    const std::int32_t item = box ? GetItemIndexOfRow(box->GetParent().Get()) : -1;
    if (item < 0)
        return;
    const RCPtr<LControl> self(this);
    const double value = box->GetValue();
    const auto param = MakeRC<LIndexedDataWithValueParam>(nullptr, item, value);
    // Only a real change of the flag moves the count.
    if (updateFlag && GetCheckedItemInfo(item).Checked != (value >= 0.5))
    {
        GetCheckedItemInfo(item).Checked = value >= 0.5;
        mCheckedCount += value >= 0.5 ? 1 : -1;
    }
    OnCheckBoxReported(item);
    SelectRange(item, item, !IsMultiSelect());
    SendNotification(notification, param);
}

int LCheckedListBox::OnRowCheckValueChange(const RCPtr<LNotificationDistributor>& sender,
                                           const RCPtr<LNotification>&)
{
    ReportCheckBox(sender, true, u"NID_ITEM_CHECK_CHANGE");
    return 1;
}

int LCheckedListBox::OnRowCheckClick(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>&)
{
    ReportCheckBox(sender, false, u"NID_ITEM_CHECKBOX_CLICKED");
    return 1;
}

} // namespace ZV
