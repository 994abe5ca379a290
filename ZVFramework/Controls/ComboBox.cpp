#include "ZVFramework/Controls/ComboBox.h"

#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/ControlKeys.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Controls/TextBox.h"
#include "ZVFramework/Utilities/Storage/NumberReader.h"

#include <cmath>

namespace ZV
{

namespace
{

void GetCurrentSizeLimits(const LControl& control, int axis, LLayoutDescriptor::LimitSpec& minimum,
                          LLayoutDescriptor::LimitSpec& maximum)
{
    if (const RCPtr<LLayoutDescriptor>& layout = control.GetLayoutDescriptor())
        layout->GetSizeLimits(axis, minimum, maximum);
}

} // namespace

LComboBox::~LComboBox()
{
    mListBox = nullptr;
    mHandler = nullptr;
}

// Children and creation

RCPtr<LListBox> LComboBox::GetListBox() const
{
    return FindChildAs<LListBox>(*this, u"listBox");
}

RCPtr<LTextBox> LComboBox::GetTextBox() const
{
    return FindChildAs<LTextBox>(*this, u"textBox");
}

ZVRESULT LComboBox::ReadCreateParams()
{
    const ZVRESULT result = LDropDownControl::ReadCreateParams();
    mInitialIndex = 0;
    const RCPtr<LStringTable> params =
        GetControlDescriptor() ? GetControlDescriptor()->GetCreateParams() : RCPtr<LStringTable>();
    String text;
    if (params && params->GetString(String(u"INITIAL_SELECTED_INDEX"), text))
        mInitialIndex = ReadInt(text.GetString());
    return result;
}

ZVRESULT LComboBox::Initialize()
{
    if (Failed(LDropDownControl::Initialize()))
        return E_FAIL;
    mListBox = GetListBox();
    if (!mListBox)
        return E_FAIL;
    mHandler = MakeRC<LNotificationHandler<LComboBox>>(this);
    mHandler->RegisterHandler(&LComboBox::OnListVisibilityChange, mListBox, u"NID_VISIBLITY_CONDITION_CHANGE",
                              0);
    mHandler->RegisterHandler(&LComboBox::OnListItemActivated, mListBox, u"NID_ITEM_ACTIVATED", 0);
    if (const RCPtr<LTextBox> textBox = GetTextBox())
    {
        mHandler->RegisterHandler(&LComboBox::OnTextBoxForward, textBox, u"NID_TEXTBOX_VALIDATING", 0);
        mHandler->RegisterHandler(&LComboBox::OnTextBoxValidated, textBox, u"NID_TEXTBOX_VALIDATED", 0);
        mHandler->RegisterHandler(&LComboBox::OnTextBoxForward, textBox, u"NID_TEXTBOX_TEXT_CHANGE", 0);
        mHandler->RegisterHandler(&LComboBox::OnTextBoxFocusChange, textBox,
                                  u"NID_HAS_FOCUS_CONDITION_CHANGE", 0);
    }
    mListBox->SetHoverSelect(true);
    mListBox->SetVisible(false);
    RCPtr<LStringTable> table;
    if (GetStringTable(table))
    {
        mListBox->LoadItemsFromStringTable(table);
        // The start shows the initial item quietly: nothing is sent, the text box is left alone.
        if (mInitialIndex >= 0 && mInitialIndex < mListBox->GetItemCount() &&
            mListBox->SelectRange(mInitialIndex, -1, true) >= 0)
        {
            LControl::SetText(ItemText(mInitialIndex));
            mSelectedIndex = mInitialIndex;
        }
    }
    return S_OK;
}

ZVRESULT LComboBox::PostInitialize()
{
    if (mListBox)
        mListBox->SetVisible(false);
    return ApplyListSizeLimits();
}

ZVRESULT LComboBox::ApplyListSizeLimits()
{
    if (!mListBox)
        return E_FAIL;
    // The list is at least as wide as the combo box.
    mListBox->ApplySkinSizeLimits(std::trunc(GetRect().width));
    LLayoutDescriptor::LimitSpec minimum;
    LLayoutDescriptor::LimitSpec maximum;
    GetCurrentSizeLimits(*mListBox, 1, minimum, maximum);
    if (maximum.Abs > 0.0)
        mListBox->SnapHeightLimitsToRows();
    return S_OK;
}

// Notifications

int LComboBox::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                   const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LDropDownControl::ReceiveNotification(sender, notification);
}

int LComboBox::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LDropDownControl::UnregisterNotification(distributor, id);
}

int LComboBox::OnListVisibilityChange(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    UpdateStateLook();
    return 0;
}

int LComboBox::OnListItemActivated(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    if (!mListBox)
        return 1;
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t caret = mListBox->GetCaret();
    SetSelectedIndex(caret < mListBox->GetItemCount() ? caret : -1);
    return 1;
}

int LComboBox::OnTextBoxFocusChange(const RCPtr<LNotificationDistributor>&,
                                    const RCPtr<LNotification>& notification)
{
    const RCPtr<LConditionsParam> conditions{notification->GetPayload()};
    if (mListBox && conditions && ConditionTurnedOn(*conditions, Condition::HasFocus))
        mListBox->SetVisible(false);
    return 0;
}

int LComboBox::OnTextBoxForward(const RCPtr<LNotificationDistributor>&,
                                const RCPtr<LNotification>& notification)
{
    const RCPtr<LControl> self = KeepAlive();
    SendNotification(GetNotificationName(notification->GetID()).GetString(), notification->GetPayload());
    return 0;
}

int LComboBox::OnTextBoxValidated(const RCPtr<LNotificationDistributor>&,
                                  const RCPtr<LNotification>& notification)
{
    const RCPtr<LControl> self = KeepAlive();
    if (const RCPtr<LTextValidationParams> params{notification->GetPayload()}; params && mListBox)
        SetSelectedIndex(mListBox->FindNextItemByText(params->GetProposedText(), -1, false));
    SendNotification(u"NID_TEXTBOX_VALIDATED", notification->GetPayload());
    return 0;
}

// Text and selection

String LComboBox::ItemText(std::int32_t index)
{
    // The item's text object, empty without one.
    return mListBox ? mListBox->GetItemText(index) : String();
}

std::int32_t LComboBox::SetText(const String& text)
{
    if (LDropDownControl::SetText(text) == 1)
        return 1;
    const RCPtr<LControl> self = KeepAlive();
    SetSelectedIndex(mListBox ? mListBox->FindItemByText(text, false) : -1);
    return 0;
}

std::int32_t LComboBox::SetSelectedIndex(std::int32_t index)
{
    if (!mListBox)
    {
        mSelectedIndex = -1;
        return -1;
    }
    if (index < 0)
    {
        mSelectedIndex = -1;
        mListBox->ClearSelection();
        return -1;
    }
    // An index that is no item changes nothing: the screens read the selected
    // index back, and a stale one must not become "none".
    if (index >= mListBox->GetItemCount())
        return -1;
    const std::int32_t selected = mListBox->SelectRange(index, index, true);
    if (selected < 0)
        return -1;
    const bool changed = selected != mSelectedIndex;
    mSelectedIndex = selected;
    const RCPtr<LControl> self = KeepAlive();
    const String text = ItemText(selected);
    LDropDownControl::SetText(text);
    if (const RCPtr<LTextBox> textBox = GetTextBox())
        textBox->SetText(text);
    if (changed)
        SendNotification(u"NID_SELECTION_CHANGE", nullptr);
    return mSelectedIndex;
}

std::int32_t LComboBox::SetItemCount(std::int32_t count)
{
    if (!mListBox)
        return E_FAIL;
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t result = mListBox->SetItemCount(count);
    if (mSelectedIndex >= count)
        SetSelectedIndex(-1);
    if (IsDropDownOpen())
        SetDropDownOpen(true);
    return result;
}

std::int32_t LComboBox::InsertItem(std::int32_t index, const ConstRCPtr<LRefCountedObject>& text)
{
    if (!text)
        return E_INVALIDARG;
    if (!mListBox)
        return E_FAIL;
    const std::int32_t inserted = mListBox->InsertItem(index, text);
    if (inserted < 0)
        return inserted;
    if (mSelectedIndex >= inserted)
        ++mSelectedIndex;
    else if (mSelectedIndex == -1 && ItemText(inserted) == GetText())
        SetSelectedIndex(inserted);
    return inserted;
}

std::int32_t LComboBox::AddItem(const String& text)
{
    return InsertItem(mListBox ? mListBox->GetItemCount() : 0, LListBox::MakeTextObject(text));
}

ConstRCPtr<LRefCountedObject> LComboBox::GetItemTextObject(std::int32_t index)
{
    return mListBox ? mListBox->GetItemTextObject(index) : ConstRCPtr<LRefCountedObject>();
}

// The drop-down

bool LComboBox::IsDropDownOpen()
{
    return mListBox && mListBox->IsVisible(false) && mListBox->GetRect().width > 0 &&
           mListBox->GetRect().height > 0;
}

ZVRESULT LComboBox::SetDropDownOpen(bool open)
{
    if (!mListBox)
        return E_FAIL;
    const RCPtr<LControl> self = KeepAlive();
    const RCPtr<LListBox> list = mListBox;
    if (open && GetParent())
        PrepareListForOpening();
    list->SetVisible(open);
    if (open)
    {
        if (list->IsHoverSelect())
            HandPressTo(*list);
        list->SetFocus(true);
    }
    return S_OK;
}

void LComboBox::PrepareListForOpening()
{
    SendNotification(u"NID_DROPDOWN_OPENING", nullptr);
    const std::int32_t count = mListBox->GetItemCount();
    // The rows inside the list's border: a list asked for the rows alone would
    // come out one row short and scroll.
    PlaceDropDownPart(*mListBox, mListBox->HeightForContent(mListBox->GetContentHeight()));
    mListBox->SnapHeightLimitsToRows();
    const std::int32_t shown = FindShownItem(count, [this](std::int32_t i) { return ItemText(i); });
    const std::int32_t item = shown >= 0 ? shown : 0;
    mListBox->SelectRange(item, -1, true);
    mListBox->EnsureItemVisible(item);
}

// Input and looks

void LComboBox::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    const RCPtr<LControl> self = KeepAlive();
    LDropDownControl::OnConditionsChanged(conditions);
    UpdateStateLook();
}

std::int32_t LComboBox::OnKeyHook(const RCPtr<LKeyParam>& param)
{
    return HandleDropDownKey(param);
}

std::int32_t LComboBox::ProcessKey(const RCPtr<LKeyParam>& param)
{
    if (!param || param->GetKey().GetCode() != Key::Escape || !mListBox)
        return S_FALSE;
    mListBox->SetVisible(false);
    return S_OK;
}

ZVRESULT LComboBox::UpdateStateLook()
{
    SelectLook(ChooseStateLook());
    return S_OK;
}

String LComboBox::GetToolTipText()
{
    return IsTextClipped() ? GetText() : LDropDownControl::GetToolTipText();
}

} // namespace ZV
