// LListBox: items, the row pool, measuring and whole-row scrolling (sizing in ListBoxSizing.cpp).

#include "ZVFramework/Controls/ListBox.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/Utilities/Storage/CaseMapping.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"

#include <algorithm>

namespace ZV
{

namespace
{

const char16_t* const kTemplateName = u"templateItem";
// Tall and deep letters, so that the measured row holds any text.
const char16_t* const kMeasuringText = u"{WXyg|}";
constexpr std::int32_t kFallbackRowHeight = 14;
constexpr std::int32_t kTextExpand = 1;

} // namespace

int LListBox::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                  const RCPtr<LNotification>& notification)
{
    if (mListHandler && IsCreated())
        if (const int handled = mListHandler->Dispatch(sender, notification))
            return handled;
    return LScrollView::ReceiveNotification(sender, notification);
}

int LListBox::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mListHandler)
        mListHandler->UnregisterHandler(distributor.Get(), id);
    return LScrollView::UnregisterNotification(distributor, id);
}

// Creation

ZVRESULT LListBox::Initialize()
{
    const ZVRESULT result = LScrollView::Initialize();
    if (Failed(result))
        return result;
    mListHandler = MakeRC<LNotificationHandler<LListBox>>(this);
    SetScrollParameters(0, 0, 0);
    const RCPtr<LListBoxItem> row(dynamic_cast<LListBoxItem*>(FindChild(String(kTemplateName)).Get()));
    if (!row)
    {
        AdoptReadyMadeRows();
        return result;
    }
    mRowTemplate = row->GetControlDescriptor();
    MeasureRowTemplate(row);
    row->Close();
    SetStepScrolling(true, 1, true, mRowHeight);
    UpdateScrollBars();
    RCPtr<LStringTable> table;
    LoadItemsFromStringTable(GetStringTable(table));
    // An empty list shows its empty rows as well.
    EnsureRowsFillView();
    return result;
}

// Skins without a template name their rows "item1", "item2", ...: each is a
// ready-made row with an item of its own text.
void LListBox::AdoptReadyMadeRows()
{
    for (std::int32_t n = 1;; ++n)
    {
        const RCPtr<LListBoxItem> row(
            dynamic_cast<LListBoxItem*>(FindChild(String::Format(u"item%d", n)).Get()));
        if (!row)
            break;
        if (n == 1)
            MeasureRowTemplate(row);
        if (const std::int32_t index = StorageIndexOf(row); index >= 0)
            mRowPool.push_back(static_cast<std::uint32_t>(index));
        InsertItemRecord(GetItemCount());
        GetItemRecord(GetItemCount() - 1).Text = MakeTextObject(row->GetText());
        SubscribeToRow(row);
        row->SetHoverSelect(mHoverSelect);
        row->SetDragThreshold(mRowOption);
    }
    RefreshItemRowsFrom(0);
    FitHeightToItems();
    // The rows take the widest item's width: measure before laying them out.
    UpdateWidestItemWidth();
    LayoutItemControls();
}

ZVRESULT LListBox::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    mApplyingDescriptor = true;
    mRowTemplate = nullptr;
    // Applied again (a skin change), the template comes back through AttachChild.
    const ZVRESULT result = LScrollView::ApplyDescriptor(descriptor);
    mApplyingDescriptor = false;
    // The rows already made are the old template's: they take the new one, height and looks.
    if (IsCreated())
        ReapplyRowTemplate();
    EnsureRowsFillView();
    RefreshItemRowsFrom(mFirstShownItem);
    if (IsCreated())
        UpdateWidestItemWidth();
    return result;
}

std::int32_t LListBox::AttachChild(const RCPtr<LControl>& child,
                                   const ConstRCPtr<LControlDescriptor>& descriptor)
{
    if (!descriptor)
        return S_OK;
    if (!child)
        return descriptor->GetName() == String(kTemplateName) ? TakeRowTemplate(descriptor) : E_FAIL;
    // A ready-made row keeps its place in the pool under its new child index.
    const String name = child->GetName();
    if (dynamic_cast<LListBoxItem*>(child.Get()) && name.Left(4) == String(u"item"))
    {
        const std::int32_t n = name.Mid(4).ToInt();
        const std::int32_t index = StorageIndexOf(child);
        if (n >= 1 && static_cast<std::size_t>(n) <= mRowPool.size() && index >= 0)
            mRowPool[static_cast<std::size_t>(n - 1)] = static_cast<std::uint32_t>(index);
    }
    return LScrollView::AttachChild(child, descriptor);
}

std::int32_t LListBox::StorageIndexOf(const RCPtr<LControl>& child) const
{
    const ChildControlList& children = GetChildren();
    for (std::uint32_t i = 0; i < children.GetCount(); ++i)
        if (children.GetAt(i, ChildControlList::StorageOrder) == child)
            return static_cast<std::int32_t>(i);
    return -1;
}

ZVRESULT LListBox::TakeRowTemplate(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    mRowTemplate = descriptor;
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    RCPtr<LControl> made;
    if (factory)
        factory->CreateControl(made, descriptor, KeepAlive());
    // Measured while it exists, then gone: the rows are made from the descriptor.
    if (const RCPtr<LListBoxItem> row(dynamic_cast<LListBoxItem*>(made.Get())); row)
        MeasureRowTemplate(row);
    if (made)
        made->Close();
    return S_OK;
}

ZVRESULT LListBox::MeasureRowTemplate(const RCPtr<LListBoxItem>& row)
{
    if (!row)
        return E_INVALIDARG;
    const String own = row->GetText();
    row->SetText(String());
    mRowTextMargin = RoundToInt32(row->GetRect().width);
    row->SetText(String(kMeasuringText));
    const std::int32_t height = RoundToInt32(row->GetRect().height);
    mRowHeight = height < 1 ? kFallbackRowHeight : height;
    row->SetText(own);
    if (mHoverSelect)
        SetListHeight(mRowHeight * std::max(GetItemCount(), 1));
    mMetricsKnown = true;
    return S_OK;
}

bool LListBox::TemplateExpands() const
{
    return mRowTemplate && mRowTemplate->GetLayoutDescriptor() &&
           mRowTemplate->GetLayoutDescriptor()->TextOverflowX == kTextExpand;
}

// Records

std::int32_t LListBox::GetItemCount() const
{
    return static_cast<std::int32_t>(mItems.size());
}

LListBox::ItemRecord& LListBox::GetItemRecord(std::int32_t index)
{
    return mItems[static_cast<std::size_t>(index)];
}

void LListBox::InsertItemRecord(std::int32_t index)
{
    mItems.insert(mItems.begin() + index, ItemRecord{});
}

void LListBox::EraseItemRecord(std::int32_t index)
{
    mItems.erase(mItems.begin() + index);
}

ZVRESULT LListBox::SwapItems(std::int32_t first, std::int32_t second)
{
    std::swap(GetItemRecord(first), GetItemRecord(second));
    return S_OK;
}

ConstRCPtr<LRefCountedObject> LListBox::MakeTextObject(const String& text)
{
    return ConstRCPtr<LRefCountedObject>(LWrapperStringable<String>::Create(text).Get());
}

ConstRCPtr<LRefCountedObject> LListBox::GetItemTextObject(std::int32_t index)
{
    return IsValidIndex(index) ? GetItemRecord(index).Text : ConstRCPtr<LRefCountedObject>();
}

String LListBox::GetItemText(std::int32_t index)
{
    const ConstRCPtr<LRefCountedObject> text = GetItemTextObject(index);
    return text ? text->ToString() : String();
}

double LListBox::GetItemValue(std::int32_t index)
{
    return IsValidIndex(index) ? GetItemRecord(index).Value : 0.0;
}

bool LListBox::GetItemMark(std::int32_t index)
{
    return IsValidIndex(index) && GetItemRecord(index).Mark;
}

bool LListBox::IsItemSelected(std::int32_t index)
{
    return GetItemValue(index) >= 0.5;
}

bool LListBox::IsItemHidden(std::int32_t index)
{
    return IsValidIndex(index) && GetItemRecord(index).Hidden;
}

// Items

// As the wide case-insensitive comparison does: code units after lower-casing.
int LListBox::CompareIgnoringCase(const String& a, const String& b)
{
    const char16_t* x = a.GetString();
    const char16_t* y = b.GetString();
    for (; CaseMapping::ToLower(*x) == CaseMapping::ToLower(*y); ++x, ++y)
        if (*x == 0)
            return 0;
    return CaseMapping::ToLower(*x) < CaseMapping::ToLower(*y) ? -1 : 1;
}

std::int32_t LListBox::SetItemCount(std::int32_t count)
{
    if (count < 0)
        return E_INVALIDARG;
    if (count == GetItemCount())
        return count;
    ++mBatchDepth;
    while (GetItemCount() < count && InsertItem(GetItemCount(), nullptr) >= 0)
    {
    }
    while (GetItemCount() > count && RemoveItem(GetItemCount() - 1) >= 0)
    {
    }
    --mBatchDepth;
    LayoutItemControls();
    UpdateWidestItemWidth();
    FitHeightToItems();
    return GetItemCount() == count ? count : -GetItemCount();
}

std::int32_t LListBox::InsertItem(std::int32_t index, const ConstRCPtr<LRefCountedObject>& text)
{
    if (index < 0 || index > GetItemCount())
        return E_INVALIDARG;
    InsertItemRecord(index);
    GetItemRecord(index).Text = text;
    EnsureRowsFillView();
    RefreshItemRowsFrom(index);
    LayoutItemControls();
    const std::int32_t width = GetItemWidth(index);
    if (width > mWidestItemWidth)
        SetWidestItemWidth(width);
    FitHeightToItems();
    return index;
}

std::int32_t LListBox::RemoveItem(std::int32_t index)
{
    if (!IsValidIndex(index))
        return E_INVALIDARG;
    const std::int32_t width = GetItemWidth(index);
    DeselectItem(index);
    EraseItemRecord(index);
    const bool belowCaret = index < mCaret;
    const bool belowAnchor = index < mAnchor;
    if (belowCaret && belowAnchor)
    {
        --mCaret;
        --mAnchor;
    }
    else if (belowCaret != belowAnchor)
    {
        mCaret = -1;
        mAnchor = -1;
    }
    EnsureRowsFillView();
    RefreshItemRowsFrom(index);
    LayoutItemControls();
    if (width == mWidestItemWidth)
        UpdateWidestItemWidth();
    FitHeightToItems();
    if (GetItemCount() > 0)
        EnsureItemVisible(std::min(mFirstShownItem, GetItemCount() - 1));
    return GetItemCount();
}

ZVRESULT LListBox::RemoveAllItems()
{
    if (GetItemCount() == 0)
        return S_FALSE;
    bool failed = false;
    for (std::int32_t i = GetItemCount(); i-- > 0 && !failed;)
        failed = RemoveItem(i) < 0;
    mAnchor = -1;
    mCaret = -1;
    return failed ? E_FAIL : S_OK;
}

ZVRESULT LListBox::SetItemTextObject(std::int32_t index, const ConstRCPtr<LRefCountedObject>& text)
{
    if (!IsValidIndex(index))
        return S_OK;
    const bool wasWidest = GetItemWidth(index) == mWidestItemWidth;
    GetItemRecord(index).Text = text;
    UpdateItemRow(index);
    if (wasWidest)
        UpdateWidestItemWidth();
    else if (const std::int32_t width = GetItemWidth(index); width > mWidestItemWidth)
        SetWidestItemWidth(width);
    return S_OK;
}

ZVRESULT LListBox::SetItemValue(std::int32_t index, double value)
{
    if (!IsValidIndex(index))
        return E_INVALIDARG;
    ItemRecord& record = GetItemRecord(index);
    mSelectedCount += (value >= 0.5 ? 1 : 0) - (record.Value >= 0.5 ? 1 : 0);
    record.Value = value;
    std::int32_t row;
    RefreshItemRow(index, row);
    return S_OK;
}

ZVRESULT LListBox::SetItemMark(std::int32_t index, bool mark)
{
    if (!IsValidIndex(index))
        return S_OK;
    GetItemRecord(index).Mark = mark;
    std::int32_t row;
    RefreshItemRow(index, row);
    return S_FALSE;
}

ZVRESULT LListBox::SetItemBlank(std::int32_t index, bool blank)
{
    if (!IsValidIndex(index))
        return S_OK;
    GetItemRecord(index).Blank = blank;
    std::int32_t row;
    RefreshItemRow(index, row);
    return S_FALSE;
}

ZVRESULT LListBox::SetItem(std::int32_t index, const ConstRCPtr<LRefCountedObject>& text, double value,
                           bool mark, bool blank)
{
    if (!IsValidIndex(index))
        return E_INVALIDARG;
    ItemRecord& record = GetItemRecord(index);
    // The selected count follows the value as SetItemValue keeps it.
    mSelectedCount += (value >= 0.5 ? 1 : 0) - (record.Value >= 0.5 ? 1 : 0);
    record.Text = text;
    record.Value = value;
    record.Mark = mark;
    record.Blank = blank;
    UpdateItemRow(index);
    return S_OK;
}

ZVRESULT LListBox::SetItemHidden(std::int32_t index, bool hidden)
{
    if (!IsValidIndex(index))
        return E_INVALIDARG;
    if (GetItemRecord(index).Hidden == hidden)
        return S_FALSE;
    if (hidden)
        DeselectItem(index);
    GetItemRecord(index).Hidden = hidden;
    // The first shown item, when hidden, hands its place to the next shown
    // item, so that the rows never go blank until the next scroll.
    if (hidden && index == mFirstShownItem)
        SetFirstShownItem(FirstShownForOffset(GetScrollOffset().y));
    LayoutItemControls();
    const std::int32_t shownAbove = CountShownBefore(mFirstShownItem);
    SetScrollOffset({GetScrollOffset().x, static_cast<double>(shownAbove) * mRowHeight});
    RefreshItemRowsFrom(mFirstShownItem);
    if (hidden)
        EnsureItemVisible(index);
    return S_OK;
}

std::int32_t LListBox::FindItemByText(const String& text, bool caseSensitive)
{
    for (std::int32_t i = GetItemCount(); i-- > 0;)
        if (caseSensitive ? GetItemText(i) == text : CompareIgnoringCase(GetItemText(i), text) == 0)
            return i;
    return -1;
}

std::int32_t LListBox::GetItemWidth(std::int32_t index)
{
    const RCPtr<LListBoxItem> row = GetRowControl(0);
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LRenderer> renderer = application ? application->GetRenderer() : nullptr;
    if (!IsValidIndex(index) || !row || !renderer)
        return 0;
    RectT<float> box;
    renderer->MeasureText(box, GetItemText(index), row->GetFont());
    return static_cast<std::int32_t>(static_cast<double>(box.width) + 0.5 + mRowTextMargin);
}

void LListBox::UpdateWidestItemWidth()
{
    if (IsBatching())
        return;
    std::int32_t widest = 0;
    for (std::int32_t i = 0; i < GetItemCount(); ++i)
        widest = std::max(widest, GetItemWidth(i));
    SetWidestItemWidth(widest);
}

void LListBox::SetWidestItemWidth(std::int32_t width)
{
    if (width == mWidestItemWidth)
        return;
    mWidestItemWidth = width;
    LayoutItemControls();
    if (TemplateExpands())
        SetWidthForContent(RoundToInt32(GetScrollBarSize().width) + mWidestItemWidth);
}

// Shown items

std::int32_t LListBox::ShownItemAt(std::int32_t position)
{
    for (std::int32_t i = 0; i < GetItemCount(); ++i)
        if (!GetItemRecord(i).Hidden && position-- == 0)
            return i;
    return -1;
}

std::int32_t LListBox::CountShownBefore(std::int32_t index)
{
    std::int32_t shown = 0;
    for (std::int32_t i = 0; i < std::min(index, GetItemCount()); ++i)
        shown += GetItemRecord(i).Hidden ? 0 : 1;
    return shown;
}

std::int32_t LListBox::GetContentHeight()
{
    return CountShownBefore(GetItemCount()) * mRowHeight;
}

std::int32_t LListBox::ItemOfRow(std::int32_t row)
{
    std::int32_t item = mFirstShownItem;
    for (std::int32_t r = 0;; ++item)
    {
        if (item < GetItemCount() && GetItemRecord(item).Hidden)
            continue;
        if (r++ == row)
            return item;
    }
}

std::int32_t LListBox::RowOfItem(std::int32_t index)
{
    if (index < mFirstShownItem || (index < GetItemCount() && GetItemRecord(index).Hidden))
        return -1;
    // Counts shown items (and places past the last item) only as far as the rows reach.
    std::int32_t row = 0;
    for (std::int32_t i = mFirstShownItem; i < index && row < GetRowCount(); ++i)
        if (i >= GetItemCount() || !GetItemRecord(i).Hidden)
            ++row;
    return row < GetRowCount() ? row : -1;
}

std::int32_t LListBox::StepBackShown(std::int32_t index, std::int32_t steps)
{
    std::int32_t item = index;
    for (std::int32_t i = index - 1; i >= 0 && steps > 0; --i)
        if (!GetItemRecord(i).Hidden)
        {
            item = i;
            --steps;
        }
    return steps > 0 ? std::max(ShownItemAt(0), 0) : item;
}

std::int32_t LListBox::FirstShownForOffset(double offsetY)
{
    const std::int32_t k = mRowHeight > 0 ? static_cast<std::int32_t>(std::trunc(offsetY / mRowHeight)) : 0;
    const std::int32_t shown = CountShownBefore(GetItemCount());
    if (shown == 0)
        return GetItemCount();
    return ShownItemAt(std::clamp(k, 0, shown - 1));
}

void LListBox::SetFirstShownItem(std::int32_t item)
{
    if (item == mFirstShownItem)
        return;
    mFirstShownItem = item;
    RefreshItemRowsFrom(item);
}

// Rows

RCPtr<LListBoxItem> LListBox::GetRowControl(std::int32_t row)
{
    if (row < 0 || row >= GetRowCount() ||
        mRowPool[static_cast<std::size_t>(row)] >= GetChildren().GetCount())
        return nullptr;
    return RCPtr<LListBoxItem>(dynamic_cast<LListBoxItem*>(
        GetChildren().GetAt(mRowPool[static_cast<std::size_t>(row)], ChildControlList::StorageOrder).Get()));
}

std::int32_t LListBox::GetItemIndexOfRow(const LControl* row)
{
    for (std::int32_t r = GetRowCount(); r-- > 0;)
        if (GetRowControl(r).Get() == row)
        {
            const std::int32_t item = ItemOfRow(r);
            return item < GetItemCount() ? item : -1;
        }
    return -1;
}

std::int32_t LListBox::GetRowIndexOfItem(std::int32_t index)
{
    return IsValidIndex(index) ? RowOfItem(index) : -1;
}

RectT<double> LListBox::GetItemRect(std::int32_t index)
{
    const RCPtr<LListBoxItem> row = GetRowControl(GetRowIndexOfItem(index));
    return row ? row->GetRect() : RectT<double>{};
}

ZVRESULT LListBox::RefreshItemRow(std::int32_t index, std::int32_t& row)
{
    row = RowOfItem(index);
    const RCPtr<LListBoxItem> control = GetRowControl(row);
    if (!control)
    {
        row = -1;
        return S_FALSE;
    }
    const bool exists = IsValidIndex(index);
    const ItemRecord empty;
    const ItemRecord& record = exists ? GetItemRecord(index) : empty;
    control->SetText(record.Text ? record.Text->ToString() : String());
    control->SetValue(record.Value);
    if (control->SetMarked(record.Mark))
        control->RefreshLook();
    control->SetEnabled(exists);
    control->SetBlank(record.Blank);
    return S_OK;
}

ZVRESULT LListBox::RefreshItemRowsFrom(std::int32_t index)
{
    if (mRowPool.empty())
        return S_FALSE;
    const std::int32_t last = ItemOfRow(GetRowCount() - 1);
    for (std::int32_t i = std::max(index, mFirstShownItem); i <= last; ++i)
    {
        std::int32_t row;
        if (Failed(RefreshItemRow(i, row)))
            return E_FAIL;
    }
    return S_OK;
}

ZVRESULT LListBox::UpdateItemRow(std::int32_t index)
{
    if (const RCPtr<LListBoxItem> row = GetRowControl(GetRowIndexOfItem(index)))
    {
        row->SetText(GetItemText(index));
        std::int32_t refreshed;
        RefreshItemRow(index, refreshed);
    }
    if (mHoverSelect)
    {
        LayoutItemControls();
        FitHeightToItems();
    }
    return S_OK;
}

ZVRESULT LListBox::SetItemControlHover(std::int32_t index, bool hover)
{
    const RCPtr<LListBoxItem> row = GetRowControl(GetRowIndexOfItem(index));
    if (!row)
        return S_FALSE;
    row->SetChildHover(hover);
    return S_OK;
}

ZVRESULT LListBox::SetItemControlLook(std::int32_t index, std::int32_t look)
{
    const RCPtr<LListBoxItem> row = GetRowControl(GetRowIndexOfItem(index));
    if (!row || look < 0 || static_cast<std::uint32_t>(look) >= row->GetLookCount() || !row->GetLook(look))
        return S_FALSE;
    return row->SelectLook(look);
}

ZVRESULT LListBox::SetHoverSelect(bool hoverSelect)
{
    for (std::int32_t r = 0; r < GetRowCount(); ++r)
        if (const RCPtr<LListBoxItem> row = GetRowControl(r))
            row->SetHoverSelect(hoverSelect);
    mHoverSelect = hoverSelect;
    return S_OK;
}

void LListBox::SubscribeToRow(const RCPtr<LListBoxItem>& row)
{
    mListHandler->RegisterHandler(&LListBox::OnRowMouseDown, row, u"NID_MOUSE_DOWN", 0);
    mListHandler->RegisterHandler(&LListBox::OnRowLeftDragConditionChange, row,
                                  u"NID_LEFT_DRAG_CONDITION_CHANGE", 0);
    mListHandler->RegisterHandler(&LListBox::OnRowHoverConditionChange, row, u"NID_HOVER_CONDITION_CHANGE",
                                  0);
}

RCPtr<LControlDescriptor> LListBox::MakeRowDescriptor(std::int32_t row, const String& name)
{
    RCPtr<LControlDescriptor> descriptor;
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    if (!mRowTemplate || !factory)
        return descriptor;
    const RCPtr<LLayoutDescriptor>& shared = mRowTemplate->GetLayoutDescriptor();
    const RCPtr<LLayoutDescriptor> layout = shared ? shared->Clone() : LLayoutDescriptor::Create();
    layout->YIsDocked = true;
    layout->YPosition.PlacementAnchor = 0.0f;
    layout->YPosition.Abs = 0.0;
    layout->TextOverflowX = 0;
    if (const RCPtr<LListBoxItem> above = GetRowControl(row - 1))
        layout->YPosition = {0.0f, 2, above->GetName(), 1.0f, 0.0};
    else
        layout->YPosition = {0.0f, 1, String(), 0.0f, 0.0};
    factory->CloneControlDescriptor(descriptor, mRowTemplate, layout, name);
    return descriptor;
}

void LListBox::ReapplyRowTemplate()
{
    if (!mRowTemplate)
        return;
    SetStepScrolling(true, 1, true, mRowHeight);
    // Rows are placed again one by one: the view is filled once they all stand.
    mApplyingDescriptor = true;
    const std::int32_t rows = GetRowCount();
    for (std::int32_t row = 0; row < rows; ++row)
        if (const RCPtr<LListBoxItem> control = GetRowControl(row))
            if (const RCPtr<LControlDescriptor> descriptor = MakeRowDescriptor(row, control->GetName()))
            {
                control->ApplyDescriptor(descriptor);
                // The descriptor put the first look back: the row's state picks its look again.
                control->RefreshLook();
            }
    mApplyingDescriptor = false;
    LayoutItemControls();
}

ZVRESULT LListBox::AddItemControl()
{
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    if (!mRowTemplate || !factory || !mListHandler)
        return E_FAIL;
    const RCPtr<LControlDescriptor> descriptor =
        MakeRowDescriptor(GetRowCount(), String::Format(u"ItemControl%d", GetRowCount() + 1));
    RCPtr<LControl> created;
    factory->CreateControl(created, descriptor, RCPtr<LControl>(this));
    const RCPtr<LListBoxItem> row(dynamic_cast<LListBoxItem*>(created.Get()));
    if (!row)
    {
        if (created)
            created->Close();
        return E_FAIL;
    }
    SubscribeToRow(row);
    row->SetHoverSelect(mHoverSelect);
    row->SetDragThreshold(mRowOption);
    const ChildControlList& children = GetChildren();
    for (std::uint32_t i = children.GetCount(); i-- > 0;)
        if (children.GetAt(i, ChildControlList::StorageOrder) == created)
        {
            mRowPool.push_back(i);
            break;
        }
    std::int32_t refreshed;
    RefreshItemRow(ItemOfRow(GetRowCount() - 1), refreshed);
    return S_OK;
}

void LListBox::OnChildRemoved(const RCPtr<LControl>& child, std::uint32_t formerIndex)
{
    const auto entry = std::find(mRowPool.begin(), mRowPool.end(), formerIndex);
    if (entry != mRowPool.end())
        mRowPool.erase(entry);
    for (std::uint32_t& index : mRowPool)
        if (index > formerIndex)
            --index;
    LScrollView::OnChildRemoved(child, formerIndex);
}

double LListBox::ViewBottom()
{
    RectT<double> client;
    GetClientRect(client);
    return client.height + GetScrollOffset().y;
}

ZVRESULT LListBox::EnsureRowsFillView()
{
    if (mFillingView || mApplyingDescriptor)
        return S_OK;
    if (!mMetricsKnown || !mRowTemplate)
        return S_FALSE;
    mFillingView = true;
    const RCPtr<LControl> self(this);
    const auto lastBottom = [this]
    {
        const RCPtr<LListBoxItem> last = GetRowControl(GetRowCount() - 1);
        return last ? last->GetRect().y + last->GetRect().height : 0.0;
    };
    // A row without height would never fill the view.
    for (double bottom = lastBottom(); bottom < ViewBottom();)
    {
        if (Failed(AddItemControl()) || lastBottom() <= bottom)
            break;
        bottom = lastBottom();
    }
    mFillingView = false;
    return S_OK;
}

std::int32_t LListBox::CountFullyVisibleRows()
{
    const double bottom = ViewBottom();
    std::int32_t rows = 0;
    for (RCPtr<LListBoxItem> row = GetRowControl(0);
         row && row->GetRect().y + row->GetRect().height <= bottom; row = GetRowControl(++rows))
    {
    }
    return rows;
}

void LListBox::LayoutItemControls()
{
    if (IsBatching())
        return;
    const RCPtr<LLayoutDescriptor> layout = mRowTemplate ? mRowTemplate->GetLayoutDescriptor() : nullptr;
    // A row sized by itself keeps the widest item's width, centred.
    const bool selfSized = !mRowTemplate || (layout && layout->XSize.ToControlKind == 2);
    SetClientExtent(selfSized ? mWidestItemWidth : 0, GetContentHeight());
    if (!selfSized)
        return;
    const LLayoutDescriptor::Placement position{{0.5f, 1, String(), 0.5f, 0.0}, false};
    const LLayoutDescriptor::SizeSpec size{2, String(), 0.0f, static_cast<double>(mWidestItemWidth)};
    for (std::int32_t r = 0; r < GetRowCount(); ++r)
        if (const RCPtr<LListBoxItem> row = GetRowControl(r))
            row->SetPlacement(0, position, size);
}

// Scrolling

ZVRESULT LListBox::EnsureItemVisible(std::int32_t index)
{
    if (!IsValidIndex(index))
        return E_INVALIDARG;
    std::int32_t target = index;
    while (target >= 0 && GetItemRecord(target).Hidden)
        --target;
    if (target < 0)
        for (target = index; target < GetItemCount() && GetItemRecord(target).Hidden; ++target)
        {
        }
    if (target >= GetItemCount() || mRowPool.empty())
        return S_FALSE;
    const std::int32_t c = std::max(CountFullyVisibleRows() - 1, 0);
    const std::int32_t lastPageTop = StepBackShown(ShownItemAt(CountShownBefore(GetItemCount()) - 1), c);
    std::int32_t top;
    if (lastPageTop < target)
        top = lastPageTop;
    else if (target < mFirstShownItem)
        top = target;
    else if (ItemOfRow(c) >= target)
        return S_OK;
    else
        top = StepBackShown(target, c);
    SetScrollOffset({GetScrollOffset().x, static_cast<double>(CountShownBefore(top)) * mRowHeight});
    return S_OK;
}

void LListBox::ScrollCachedContent(const PointT<double>& oldOffset, const PointT<double>& newOffset)
{
    if (newOffset.y != oldOffset.y)
    {
        const std::int32_t first = FirstShownForOffset(newOffset.y);
        if (first != mFirstShownItem)
        {
            SetFirstShownItem(first);
            // The row under the pointer now shows another item: its hover is taken anew.
            const RCPtr<LRootWindow>& root = GetRootWindow();
            const RCPtr<LControl> hovered = root ? root->GetHoverControl() : nullptr;
            if (hovered && hovered->GetParent().Get() == this && dynamic_cast<LListBoxItem*>(hovered.Get()))
            {
                UITarget& row = *hovered;
                row.OnMouseLeave();
                row.OnMouseEnter();
            }
        }
    }
    LScrollView::ScrollCachedContent(oldOffset, newOffset);
}

void LListBox::OnLookMetricsChanged()
{
    LScrollView::OnLookMetricsChanged();
    EnsureRowsFillView();
    if (IsValidIndex(mFirstShownItem))
        EnsureItemVisible(mFirstShownItem);
}

void LListBox::OnChildRectChanged(const RCPtr<LControl>& child)
{
    LScrollView::OnChildRectChanged(child);
    EnsureRowsFillView();
}

void LListBox::OnScrollBarShown(std::int32_t axis)
{
    if (axis == 1 && TemplateExpands())
        SetWidthForContent(RoundToInt32(GetScrollBarSize().width) + mWidestItemWidth);
}

} // namespace ZV
