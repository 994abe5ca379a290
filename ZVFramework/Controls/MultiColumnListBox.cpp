#include "ZVFramework/Controls/MultiColumnListBox.h"

#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/ListBox.h"

#include <algorithm>

namespace ZV
{

namespace
{

const char16_t* const kSelectionChange = u"NID_SELECTION_CHANGE";

RaiseSite SortSite(int line)
{
    return {"ZV::LMultiColumnListBox::PerformSort", "Controls\\MultiColumnListBox", line};
}

char16_t LowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Negative, 0 or positive, comparing code units with only A-Z folded, so that
// the order never depends on the process locale.
int CompareIgnoringAsciiCase(const String& a, const String& b)
{
    const char16_t* x = a.GetString();
    const char16_t* y = b.GetString();
    for (; LowerAscii(*x) == LowerAscii(*y); ++x, ++y)
        if (*x == 0)
            return 0;
    return LowerAscii(*x) < LowerAscii(*y) ? -1 : 1;
}

// The child named by the pattern with the number k, as T; null when missing or of another class.
template <class T>
RCPtr<T> NumberedChild(const LControl& parent, const char16_t* pattern, std::int32_t k)
{
    return RCPtr<T>(dynamic_cast<T*>(parent.FindChild(String::Format(pattern, k)).Get()));
}

// Docks the control on the Y axis, keeping the rest of its placement.
void DockVertically(LControl& control)
{
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    const RCPtr<LLayoutDescriptor>& layout = control.GetLayoutDescriptor();
    if (!layout || Failed(layout->GetPlacement(1, position, size)))
        return;
    position.IsDocked = true;
    control.SetPlacement(1, position, size);
}

} // namespace

int LMultiColumnListBox::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                             const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LPanel::ReceiveNotification(sender, notification);
}

int LMultiColumnListBox::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                                NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LPanel::UnregisterNotification(distributor, id);
}

// Creation

ZVRESULT LMultiColumnListBox::Initialize()
{
    const ZVRESULT result = LPanel::Initialize();
    mHandler = MakeRC<LNotificationHandler<LMultiColumnListBox>>(this);
    for (std::int32_t k = 1;; ++k)
    {
        const RCPtr<LListBox> column = NumberedChild<LListBox>(*this, u"listboxNoScroll%d", k);
        if (!column)
            break;
        mHandler->RegisterHandler(&LMultiColumnListBox::OnColumnItemHover, column,
                                  u"NID_ITEM_HOVER_CONDITION_CHANGE", 0);
        mHandler->RegisterHandler(&LMultiColumnListBox::OnColumnSelectionChange, column, kSelectionChange, 0);
        mHandler->RegisterHandler(&LMultiColumnListBox::OnColumnItemActivated, column, u"NID_ITEM_ACTIVATED",
                                  0);
        mHandler->RegisterHandler(&LMultiColumnListBox::OnColumnItemDoubleClicked, column,
                                  u"NID_ITEM_DOUBLE_CLICKED", 0);
        if (k == 1)
        {
            mHandler->RegisterHandler(&LMultiColumnListBox::OnFirstColumnScroll, column,
                                      u"NID_SCROLL_OFFSET_CHANGE", 0);
            mHandler->RegisterHandler(&LMultiColumnListBox::OnFirstColumnExtentChange, column,
                                      u"NID_CLIENT_EXTENT_CHANGE", 0);
        }
        DockVertically(*column);
        mColumns.push_back(column);
    }
    for (std::int32_t k = 1;; ++k)
    {
        const RCPtr<LButton> header = NumberedChild<LButton>(*this, u"buttonColumnHeader%d", k);
        if (!header)
            break;
        mHandler->RegisterHandler(&LMultiColumnListBox::OnHeaderClick, header, u"NID_LEFT_CLICK", 0);
        DockVertically(*header);
        mHeaders.push_back(header);
    }
    mSortAscending.assign(mColumns.size(), true);
    SetScrollParameters(0, 0, 0);
    // Line units on the vertical axis; the step is the first column's row height (PostInitialize).
    SetStepScrolling(false, 0, true, 0);
    if (Failed(result) || mHeaders.empty())
        return result;
    return mHeaders.size() == mColumns.size() ? S_FALSE : S_OK;
}

ZVRESULT LMultiColumnListBox::PostInitialize()
{
    LPanel::PostInitialize();
    for (std::size_t c = 1; c < mColumns.size(); ++c)
        mColumns[c]->SetNotFocusable(true);
    if (!mColumns.empty())
        SetStepScrolling(false, 0, true, mColumns.front()->GetRowHeight());
    UpdateScrollBars();
    UpdateColumnSizeLimits();
    SetClientExtentFromColumns();
    return S_OK;
}

void LMultiColumnListBox::UpdateColumnSizeLimits()
{
    for (std::size_t c = mColumns.size(); c-- > 0;)
    {
        LListBox& column = *mColumns[c];
        const RCPtr<LLayoutDescriptor>& layout = column.GetLayoutDescriptor();
        if (!layout)
            continue;
        LLayoutDescriptor::LimitSpec minimum;
        LLayoutDescriptor::LimitSpec maximum;
        layout->GetSizeLimits(0, minimum, maximum);
        if (maximum.Abs == 0.0)
        {
            maximum.Rel = 0.0f;
            column.SetSizeLimits(0, minimum, maximum);
        }
        layout->GetSizeLimits(1, minimum, maximum);
        if (minimum.Abs != 0.0 && maximum.Abs != 0.0)
            continue;
        // An unset minimum becomes one row, an unset maximum stays unlimited.
        if (minimum.Abs == 0.0)
            minimum = {minimum.ToNamedControl, minimum.ToControlName, 0.0f,
                       static_cast<double>(column.GetRowHeight())};
        if (maximum.Abs == 0.0)
            maximum.Rel = 0.0f;
        column.SetSizeLimits(1, minimum, maximum);
    }
}

// Geometry and scrolling

std::int32_t LMultiColumnListBox::GetRowCount() const
{
    std::int32_t rows = mColumns.empty() ? 0 : mColumns.front()->GetItemCount();
    for (const RCPtr<LListBox>& column : mColumns)
        rows = std::min(rows, column->GetItemCount());
    return rows;
}

std::int32_t LMultiColumnListBox::SetClientExtentFromColumns()
{
    if (mColumns.empty())
        return S_FALSE;
    const RectT<double>& last = mColumns.back()->GetRect();
    return SetClientExtent(last.x + last.width, mColumns.front()->GetClientExtent().height);
}

RectT<double>& LMultiColumnListBox::GetClientRect(RectT<double>& rect)
{
    if (mColumns.empty())
    {
        rect = {};
        return rect;
    }
    const LListBox& first = *mColumns.front();
    rect = {first.GetRect().x, first.GetRect().y,
            std::max(GetLookClientRect(-1).width - GetScrollBarSize().width, 0.0),
            first.GetLookClientRect(-1).height};
    return rect;
}

void LMultiColumnListBox::ScrollCachedContent(const PointT<double>& oldOffset,
                                              const PointT<double>& newOffset)
{
    if (!mColumns.empty() && mHandler)
    {
        CAutoNotificationDisabler<LMultiColumnListBox> quiet(mHandler, mColumns.front(),
                                                             u"NID_SCROLL_OFFSET_CHANGE");
        for (const RCPtr<LListBox>& column : mColumns)
            column->SetScrollOffset({column->GetScrollOffset().x, newOffset.y});
    }
    LPanel::ScrollCachedContent(oldOffset, newOffset);
}

void LMultiColumnListBox::OnChildRectChanged(const RCPtr<LControl>& child)
{
    if (!mColumns.empty() && child == RCPtr<LControl>(mColumns.back()))
        SetClientExtentFromColumns();
}

// Cells and sorting

String LMultiColumnListBox::GetCellText(std::int32_t column, std::int32_t item)
{
    if (column < 0 || column >= static_cast<std::int32_t>(mColumns.size()))
        return String();
    return mColumns[static_cast<std::size_t>(column)]->GetItemText(item);
}

ZVRESULT LMultiColumnListBox::PerformSort(std::int32_t column)
{
    struct SortRecord
    {
        std::int32_t Index;
        String Text;
    };
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t rows = GetRowCount();
    std::vector<SortRecord> records;
    std::vector<bool> marks;
    for (std::int32_t i = 0; i < rows; ++i)
    {
        records.push_back({i, GetCellText(column, i)});
        marks.push_back(mColumns.front()->GetItemMark(i));
    }
    const bool known = column >= 0 && column < static_cast<std::int32_t>(mColumns.size());
    const std::vector<std::uint32_t> selected =
        known ? mColumns[static_cast<std::size_t>(column)]->GetSelectedIndices()
              : std::vector<std::uint32_t>();

    // The box does not hear the columns' selection while it rebuilds it.
    for (std::size_t c = mColumns.size(); c-- > 0;)
        CheckResult(mHandler->UnregisterHandler(mColumns[c].Get(), kSelectionChange) ? S_OK : E_FAIL,
                    SortSite(708));
    for (std::size_t c = mColumns.size(); c-- > 0;)
        mColumns[c]->ClearSelection();

    // A header without a column sorts by empty texts and has no direction to flip.
    const bool ascending = !known || mSortAscending[static_cast<std::size_t>(column)];
    std::stable_sort(records.begin(), records.end(),
                     [ascending](const SortRecord& a, const SortRecord& b)
                     {
                         const int order = CompareIgnoringAsciiCase(a.Text, b.Text);
                         return ascending ? order < 0 : order > 0;
                     });
    if (known)
        mSortAscending[static_cast<std::size_t>(column)] = !ascending;

    for (std::size_t c = mColumns.size(); c-- > 0;)
    {
        LListBox& list = *mColumns[c];
        std::vector<ConstRCPtr<LRefCountedObject>> texts;
        for (std::int32_t i = 0; i < rows; ++i)
            texts.push_back(list.GetItemTextObject(i));
        for (std::int32_t i = rows; i-- > 0;)
            list.SetItemTextObject(
                i, texts[static_cast<std::size_t>(records[static_cast<std::size_t>(i)].Index)]);
    }
    for (std::int32_t i = rows; i-- > 0;)
    {
        const std::int32_t from = records[static_cast<std::size_t>(i)].Index;
        for (std::size_t c = mColumns.size(); c-- > 0;)
            mColumns[c]->SetItemMark(i, marks[static_cast<std::size_t>(from)]);
        if (!std::binary_search(selected.begin(), selected.end(), static_cast<std::uint32_t>(from)))
            continue;
        for (std::size_t c = mColumns.size(); c-- > 0;)
            if (mColumns[c]->SelectRange(i, i, false) < 0)
                break;
    }

    for (std::size_t c = mColumns.size(); c-- > 0;)
        CheckResult(mHandler->RegisterHandler(&LMultiColumnListBox::OnColumnSelectionChange, mColumns[c],
                                              kSelectionChange, 0),
                    SortSite(751));
    return S_OK;
}

// Notifications

template <class Function>
void LMultiColumnListBox::ForOtherColumns(const LListBox* sender, Function function)
{
    for (std::size_t c = mColumns.size(); c-- > 0;)
        if (mColumns[c].Get() != sender)
            function(*mColumns[c]);
}

int LMultiColumnListBox::OnColumnItemHover(const RCPtr<LNotificationDistributor>& sender,
                                           const RCPtr<LNotification>& notification)
{
    const RCPtr<LItemConditionsParam> param{notification->GetPayload()};
    const auto* source = dynamic_cast<const LListBox*>(sender.Get());
    if (mColumns.empty() || !param || !source)
        return 1;
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t item = param->GetItemIndex();
    if (ConditionTurnedOn(*param, Condition::HoverOrChildHover))
    {
        // Only the row under the pointer spreads its hover: a mirrored hover
        // echoing back would keep the pointer's row hovered after it left.
        if (param->GetNewConditions() & Condition::Hover)
            ForOtherColumns(source, [item](LListBox& column) { column.SetItemControlHover(item, true); });
    }
    else if (ConditionTurnedOff(*param, Condition::HoverOrChildHover))
        ForOtherColumns(source, [item](LListBox& column) { column.SetItemControlHover(item, false); });
    else
        ForOtherColumns(source, [item, look = param->GetLookIndex()](LListBox& column)
                        { column.SetItemControlLook(item, look); });
    return 1;
}

int LMultiColumnListBox::OnColumnSelectionChange(const RCPtr<LNotificationDistributor>& sender,
                                                 const RCPtr<LNotification>&)
{
    LListBox* const source = dynamic_cast<LListBox*>(sender.Get());
    if (!source || mColumns.empty())
        return 1;
    const RCPtr<LControl> self = KeepAlive();
    const bool exclusive = !mColumns.front()->IsMultiSelect();
    for (std::int32_t i = GetRowCount(); i-- > 0;)
    {
        const bool selected = source->IsItemSelected(i);
        for (std::size_t c = mColumns.size(); c-- > 0;)
        {
            const RCPtr<LListBox>& column = mColumns[c];
            if (column.Get() == source || column->IsItemSelected(i) == selected)
                continue;
            CAutoNotificationDisabler<LMultiColumnListBox> quiet(mHandler, column, kSelectionChange);
            if (selected)
                column->SelectRange(i, i, exclusive);
            else
                column->DeselectItem(i);
        }
    }
    SendNotification(kSelectionChange, nullptr);
    return 1;
}

int LMultiColumnListBox::OnColumnItemActivated(const RCPtr<LNotificationDistributor>&,
                                               const RCPtr<LNotification>&)
{
    const RCPtr<LControl> self = KeepAlive();
    SendNotification(u"NID_ITEM_ACTIVATED", nullptr);
    return 1;
}

int LMultiColumnListBox::OnColumnItemDoubleClicked(const RCPtr<LNotificationDistributor>&,
                                                   const RCPtr<LNotification>&)
{
    const RCPtr<LControl> self = KeepAlive();
    SendNotification(u"NID_ITEM_DOUBLE_CLICKED", nullptr);
    return 1;
}

int LMultiColumnListBox::OnFirstColumnScroll(const RCPtr<LNotificationDistributor>&,
                                             const RCPtr<LNotification>&)
{
    // The box keeps its own horizontal offset: the columns scroll sideways with it.
    if (!mColumns.empty())
        SetScrollOffset({GetScrollOffset().x, mColumns.front()->GetScrollOffset().y});
    return 1;
}

int LMultiColumnListBox::OnFirstColumnExtentChange(const RCPtr<LNotificationDistributor>&,
                                                   const RCPtr<LNotification>&)
{
    if (mColumns.empty())
        return 1;
    SetStepScrolling(false, 0, true, mColumns.front()->GetRowHeight());
    UpdateScrollBars();
    SetClientExtentFromColumns();
    return 1;
}

int LMultiColumnListBox::OnHeaderClick(const RCPtr<LNotificationDistributor>& sender,
                                       const RCPtr<LNotification>&)
{
    for (std::size_t k = mHeaders.size(); k-- > 0;)
        if (mHeaders[k].Get() == sender.Get())
        {
            PerformSort(static_cast<std::int32_t>(k));
            break;
        }
    return 1;
}

} // namespace ZV
