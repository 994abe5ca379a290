// LListBox: selection, activation, keys, pointer, notifications, sorting and
// items from a string table.

#include "ZVFramework/Controls/ListBox.h"

#include "ZVFramework/Controls/ControlKeys.h"
#include "ZVFramework/Utilities/Debug/DebugStreams.h"
#include "ZVFramework/Utilities/Storage/Holder.h"

#include <algorithm>
#include <ostream>

namespace ZV
{

namespace
{

const char16_t* const kItemPrefix = u"ITEM.";
constexpr int kItemPrefixLength = 5;

// The owners whose drop-down list stays open on a release over them.
bool IsDropDownOwner(const LControl& control)
{
    const ConstRCPtr<LControlDescriptor>& descriptor = control.GetControlDescriptor();
    if (!descriptor)
        return false;
    const String& type = descriptor->GetClass();
    return type == String(u"Framework.ComboBox") || type == String(u"Framework.ComboTextBox") ||
           type == String(u"Framework.ComboMenu");
}

} // namespace

// Selection

std::int32_t LListBox::SelectRange(std::int32_t first, std::int32_t last, bool exclusive)
{
    const std::int32_t count = GetItemCount();
    if (first < 0 || first >= count)
        return E_INVALIDARG;
    // The caret never rests past the last item.
    last = last < 0 ? first : std::min(last, count - 1);
    if (first == last && IsItemSelected(first) && (!exclusive || mSelectedCount == 1))
    {
        EnsureItemVisible(first);
        return first;
    }
    mAnchor = first;
    mCaret = last;
    const std::int32_t low = std::min(first, last);
    const std::int32_t high = std::max(first, last);
    bool changed = false;
    if (exclusive)
    {
        for (std::int32_t i = 0; i < count; ++i)
        {
            const bool inside = i >= low && i <= high;
            if (inside != IsItemSelected(i))
            {
                SetItemValue(i, inside ? 1.0 : 0.0);
                changed = true;
            }
        }
    }
    else
    {
        const std::int32_t step = first <= last ? 1 : -1;
        for (std::int32_t i = first;; i += step)
        {
            if (!IsItemSelected(i))
            {
                SetItemValue(i, 1.0);
                changed = true;
            }
            if (i == last)
                break;
        }
    }
    EnsureItemVisible(mCaret);
    if (changed)
        NotifySelectionChange();
    return first;
}

ZVRESULT LListBox::DeselectItem(std::int32_t index)
{
    if (!IsItemSelected(index))
        return S_FALSE;
    SetItemValue(index, 0.0);
    const std::int32_t next = index + 1;
    const std::int32_t previous = index - 1;
    if (mSelectedCount == 0)
    {
        mAnchor = -1;
        mCaret = -1;
    }
    else if (index == mAnchor && index != mCaret)
    {
        mAnchor = IsItemSelected(next) ? next : IsItemSelected(previous) ? previous : -1;
    }
    else if (index == mCaret)
    {
        const std::int32_t neighbour = IsItemSelected(next) ? next : IsItemSelected(previous) ? previous : -1;
        if (neighbour >= 0)
        {
            if (mAnchor == mCaret)
                mAnchor = neighbour;
            mCaret = neighbour;
        }
        else if (mAnchor == index || mAnchor >= GetItemCount())
        {
            std::int32_t lastSelected = GetItemCount() - 1;
            while (lastSelected >= 0 && !IsItemSelected(lastSelected))
                --lastSelected;
            mAnchor = lastSelected;
            mCaret = lastSelected;
            if (lastSelected < 0)
                mSelectedCount = 0;
        }
        else
        {
            mCaret = mAnchor;
        }
    }
    NotifySelectionChange();
    return S_OK;
}

void LListBox::ClearSelection()
{
    bool changed = false;
    for (std::int32_t i = GetItemCount(); i-- > 0;)
        if (IsItemSelected(i))
        {
            SetItemValue(i, 0.0);
            changed = true;
        }
    mAnchor = -1;
    mCaret = -1;
    if (changed)
        NotifySelectionChange();
}

const std::vector<std::uint32_t>& LListBox::GetSelectedIndices()
{
    mSelectedIndices.clear();
    for (std::int32_t i = 0; i < GetItemCount(); ++i)
        if (IsItemSelected(i))
            mSelectedIndices.push_back(static_cast<std::uint32_t>(i));
    return mSelectedIndices;
}

std::int32_t LListBox::FindNextItemByText(const String& text, std::int32_t start, bool caseSensitive)
{
    const std::int32_t count = GetItemCount();
    if (start < -1 || start >= count)
        start = -1;
    for (std::int32_t step = 1; step <= count; ++step)
    {
        const std::int32_t item = (start + step) % count;
        const String itemText = GetItemText(item);
        if (caseSensitive ? itemText == text : CompareIgnoringCase(itemText, text) == 0)
            return SelectRange(item, -1, true);
    }
    return -1;
}

void LListBox::NotifySelectionChange()
{
    const RCPtr<LControl> self(this);
    OnSelectionChanged();
    if (!mHoverSelect)
        SendNotification(u"NID_SELECTION_CHANGE", nullptr);
}

void LListBox::ActivateItem(std::int32_t index)
{
    if (!IsValidIndex(index) || !IsItemSelectable(index))
        return;
    const RCPtr<LControl> self(this);
    if (!OnItemActivated())
        return;
    if (mHoverSelect)
        SetVisible(false);
    if (GetParent())
        SendNotification(u"NID_ITEM_ACTIVATED", nullptr);
}

// Keys

void LListBox::HandToScrollBar(const RCPtr<LScrollbar>& bar, const RCPtr<LKeyParam>& param)
{
    if (bar)
        SendNotificationTo(RCPtr<LNotificationClient>(bar.Get()), u"NID_SIBLING_KEY",
                           MakeRC<LSiblingKeyParam>(param->GetKey(), RCPtr<LControl>(this)));
}

// The next selectable shown item up or down from the caret; with no caret
// going down starts at the first item, going up does nothing.
void LListBox::MoveCaret(bool down)
{
    if (!down && mCaret < 0)
        return;
    const std::int32_t step = down ? 1 : -1;
    for (std::int32_t i = mCaret + step; i >= 0 && i < GetItemCount(); i += step)
        if (!GetItemRecord(i).Hidden && IsItemSelectable(i))
        {
            SelectRange(i, -1, true);
            return;
        }
}

std::int32_t LListBox::OnKeyHook(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return S_FALSE;
    const RCPtr<LControl> self(this);
    switch (param->GetKey().GetCode())
    {
    case Key::Up:
    case Key::Up | KeyCode::Shift:
        MoveCaret(false);
        return S_OK;
    case Key::Down:
    case Key::Down | KeyCode::Shift:
        MoveCaret(true);
        return S_OK;
    case Key::Left:
    case Key::Right:
        HandToScrollBar(GetHorizontalBar(), param);
        return S_OK;
    case Key::PageUp:
    case Key::PageDown:
        HandToScrollBar(GetVerticalBar(), param);
        return S_OK;
    case Key::Home:
    case Key::End:
        HandToScrollBar(GetHorizontalBar(), param);
        HandToScrollBar(GetVerticalBar(), param);
        return S_OK;
    case Key::Enter:
        if (mCaret >= 0)
            ActivateItem(mCaret);
        return S_OK;
    default:
        return S_FALSE;
    }
}

// Pointer

std::int32_t LListBox::GetItemIndexAtPoint(const PointT<std::int32_t>& point)
{
    RectT<double> client;
    GetClientRect(client);
    const double x = point.x - client.x;
    const double y = point.y - client.y;
    if (x < 0 || y < 0 || x >= client.width || y >= client.height)
        return -1;
    const PointT<double> content{x + GetScrollOffset().x, y + GetScrollOffset().y};
    for (std::int32_t r = GetRowCount(); r-- > 0;)
    {
        const RCPtr<LListBoxItem> row = GetRowControl(r);
        const RectT<double>& rect = row ? row->GetRect() : RectT<double>{};
        if (content.x >= rect.x && content.y >= rect.y && content.x < rect.x + rect.width &&
            content.y < rect.y + rect.height)
            return GetItemIndexOfRow(row.Get());
    }
    return -1;
}

void LListBox::OnPointerMove(const RCPtr<LPointWithModifiersParam>& param)
{
    LScrollView::OnPointerMove(param);
    if (!mHoverSelect || !param || !mCapture || !(mLeftDrag || mLeftPressed))
        return;
    const std::int32_t item = GetItemIndexAtPoint(param->GetPoint());
    if (item < 0)
        ClearSelection();
    else if (IsItemSelectable(item))
        SelectRange(item, -1, true);
}

void LListBox::OnLeftButtonUp(const RCPtr<LMouseButtonParam>& param)
{
    LScrollView::OnLeftButtonUp(param);
    if (!mHoverSelect || !param)
        return;
    const RCPtr<LControl> self(this);
    const RCPtr<LControl> parent = GetParent();
    const std::int32_t item = GetItemIndexAtPoint(param->GetPoint());
    if (item >= 0 && parent)
    {
        ActivateItem(item);
        return;
    }
    if (!parent || !IsDropDownOwner(*parent))
        return;
    // A release over the owner keeps the list open; anywhere else closes it.
    const PointT<double> origin = GetPositionInParent();
    const double x = origin.x + param->GetPoint().x;
    const double y = origin.y + param->GetPoint().y;
    const RectT<double>& owner = parent->GetRect();
    const bool overOwner = x >= 0 && y >= 0 && x < owner.width && y < owner.height;
    if (!overOwner)
        SetVisible(false);
}

void LListBox::HandleItemPress(std::int32_t item, const RCPtr<LMouseButtonParam>& param)
{
    SelectRange(item, item, true);
    if (param->GetDoubleClick())
        SendNotification(u"NID_ITEM_DOUBLE_CLICKED", nullptr);
}

void LListBox::HandleItemRightPress(std::int32_t item, const RCPtr<LMouseButtonParam>& param)
{
    if (!param->GetDoubleClick())
        SendNotification(u"NID_ITEM_RIGHT_CLICK", LHolder<int>::Create(item));
}

int LListBox::OnRowMouseDown(const RCPtr<LNotificationDistributor>& sender,
                             const RCPtr<LNotification>& notification)
{
    const auto* row = dynamic_cast<const LListBoxItem*>(sender.Get());
    const RCPtr<LMouseButtonParam> press(notification->GetPayload());
    if (mHoverSelect || !row || !press)
        return 1;
    const std::int32_t item = GetItemIndexOfRow(row);
    if (item < 0)
        return 1;
    const RCPtr<LControl> self(this);
    const PointT<double> offset = row->GetPositionInParent();
    const RCPtr<LMouseButtonParam> param = LMouseButtonParam::Create(
        press->GetButton(),
        {press->GetPoint().x + RoundToInt32(offset.x), press->GetPoint().y + RoundToInt32(offset.y)},
        press->GetModifiers(), press->GetDoubleClick(), press->GetHeldButtons(), press->GetPointerIndex());
    if (param->GetButton() == InputMask::LeftButton)
        HandleItemPress(item, param);
    else if (param->GetButton() == InputMask::RightButton)
        HandleItemRightPress(item, param);
    return 1;
}

void LListBox::SendItemConditions(const char16_t* name, LListBoxItem& row, const LConditionsParam& conditions)
{
    SendNotification(name, LItemConditionsParam::Create(conditions, GetItemIndexOfRow(&row),
                                                        row.GetActiveLookIndex(), row.IsHovering()));
}

int LListBox::OnRowHoverConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                        const RCPtr<LNotification>& notification)
{
    const RCPtr<LListBoxItem> row(dynamic_cast<LListBoxItem*>(sender.Get()));
    const RCPtr<LConditionsParam> conditions(notification->GetPayload());
    if (!row || !conditions || !row->IsEnabled(true))
        return 1;
    const RCPtr<LControl> self(this);
    const bool started =
        (conditions->GetNewConditions() & ~conditions->GetOldConditions()) & Condition::HoverOrChildHover;
    const std::int32_t item = GetItemIndexOfRow(row.Get());
    if (mHoverSelect && started && item >= 0 && IsItemSelectable(item))
        SelectRange(item, -1, true);
    SendItemConditions(u"NID_ITEM_HOVER_CONDITION_CHANGE", *row, *conditions);
    return 1;
}

int LListBox::OnRowLeftDragConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                           const RCPtr<LNotification>& notification)
{
    const RCPtr<LListBoxItem> row(dynamic_cast<LListBoxItem*>(sender.Get()));
    const RCPtr<LConditionsParam> conditions(notification->GetPayload());
    if (row && conditions && row->IsEnabled(true))
        SendItemConditions(u"NID_ITEM_LEFT_DRAG_CONDITION_CHANGE", *row, *conditions);
    return 1;
}

// Looks

void LListBox::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    LScrollView::OnConditionsChanged(conditions);
    if (!conditions)
        return;
    const std::uint32_t changed = conditions->GetOldConditions() ^ conditions->GetNewConditions();
    if (!(changed & (Condition::Enabled | Condition::HasFocus)))
        return;
    std::int32_t look = !IsEnabled(true) ? 1 : (conditions->GetNewConditions() & Condition::HasFocus) ? 2 : 0;
    if (static_cast<std::uint32_t>(look) >= GetLookCount())
        look = 0;
    SelectLook(look);
}

// Sorting

bool LListBox::Sort()
{
    return !Failed(SortItems(0, GetItemCount()));
}

ZVRESULT LListBox::SortItems(std::int32_t start, std::int32_t count)
{
    if (count == 0)
        return S_FALSE;
    if (start < 0 || count < 0 || start + count > GetItemCount())
        return E_INVALIDARG;
    struct Entry
    {
        std::int32_t Index;
        String Text;
    };
    std::vector<Entry> entries;
    for (std::int32_t i = start; i < start + count; ++i)
        entries.push_back({i, GetItemText(i)});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return CompareIgnoringCase(a.Text, b.Text) < 0; });
    std::int32_t anchor = mAnchor;
    std::int32_t caret = mCaret;
    // where[p - start]: the entry whose item now lies at position p.
    std::vector<std::int32_t> where(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k)
    {
        if (entries[k].Index == mAnchor)
            anchor = start + k;
        if (entries[k].Index == mCaret)
            caret = start + k;
        where[static_cast<std::size_t>(entries[k].Index - start)] = k;
    }
    for (std::int32_t k = 0; k < count; ++k)
    {
        const std::int32_t target = start + k;
        const std::int32_t source = entries[k].Index;
        if (source == target)
            continue;
        // A list whose order is fixed refuses the first exchange: nothing has moved yet.
        if (const ZVRESULT swapped = SwapItems(target, source); Failed(swapped))
            return swapped;
        // The entry that still refers to the target position follows its item to the source.
        const std::int32_t displaced = where[static_cast<std::size_t>(k)];
        entries[displaced].Index = source;
        where[static_cast<std::size_t>(source - start)] = displaced;
    }
    mAnchor = anchor;
    mCaret = caret;
    RefreshItemRowsFrom(mFirstShownItem);
    if (mCaret >= 0)
        EnsureItemVisible(mCaret);
    return S_OK;
}

// Items from a string table

ZVRESULT LListBox::LoadItemsFromStringTable(const RCPtr<LStringTable>& table)
{
    if (!table)
        return E_INVALIDARG;
    RemoveAllItems();
    StringPairArray entries;
    table->GetEntriesWithPrefix(String(kItemPrefix), entries);
    std::vector<std::pair<std::int32_t, String>> items;
    std::int32_t count = 0;
    for (std::uint32_t i = 0; i < entries.GetCount(); ++i)
    {
        const StringPair& entry = entries.GetDataConst()[i];
        const std::int32_t index = entry.first.Mid(kItemPrefixLength).ToInt();
        // Tables may come from plain files: an index must not reach before the list or grow it without bound.
        if (index < 0 || index > MaxTableItemIndex)
        {
            DebugStreams::GetNarrowStream()
                << "LListBox: \"" << GetName().ToNarrow().GetString() << "\" ignores the string table key \""
                << entry.first.ToNarrow().GetString() << "\": item index out of range" << std::endl;
            continue;
        }
        items.emplace_back(index, entry.second);
        count = std::max(count, index + 1);
    }
    ++mBatchDepth;
    SetItemCount(count);
    for (const auto& [index, text] : items)
        SetItemTextObject(index, MakeTextObject(text));
    --mBatchDepth;
    LayoutItemControls();
    UpdateWidestItemWidth();
    FitHeightToItems();
    return S_OK;
}

} // namespace ZV
