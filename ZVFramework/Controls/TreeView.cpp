#include "ZVFramework/Controls/TreeView.h"

#include "ZVFramework/Controls/TreeViewItem.h"

#include <algorithm>

namespace ZV
{

// Records

std::int32_t LTreeView::GetItemCount() const
{
    return static_cast<std::int32_t>(mTreeRecords.size());
}

LTreeView::ItemInfo& LTreeView::GetItemInfo(std::int32_t index)
{
    return mTreeRecords[static_cast<std::size_t>(index)];
}

LCheckedListBox::ItemInfo& LTreeView::GetCheckedItemInfo(std::int32_t index)
{
    return GetItemInfo(index);
}

void LTreeView::InsertItemRecord(std::int32_t index)
{
    for (ItemInfo& record : mTreeRecords)
        if (record.Parent >= index)
            ++record.Parent;
    mTreeRecords.insert(mTreeRecords.begin() + index, ItemInfo{});
}

void LTreeView::EraseItemRecord(std::int32_t index)
{
    if (!IsValidIndex(index))
        return;
    std::vector<std::int32_t> kept;
    for (std::int32_t i = 0; i < GetItemCount(); ++i)
        if (i != index && !IsAncestor(index, i))
            kept.push_back(i);
    Reorder(kept);
    RecountChecked();
}

ZVRESULT LTreeView::SwapItems(std::int32_t first, std::int32_t second)
{
    std::swap(GetItemInfo(first), GetItemInfo(second));
    for (ItemInfo& record : mTreeRecords)
        if (record.Parent == first)
            record.Parent = second;
        else if (record.Parent == second)
            record.Parent = first;
    return S_OK;
}

void LTreeView::Reorder(const std::vector<std::int32_t>& order)
{
    std::vector<std::int32_t> moved(mTreeRecords.size(), -1);
    for (std::size_t k = 0; k < order.size(); ++k)
        moved[static_cast<std::size_t>(order[k])] = static_cast<std::int32_t>(k);
    std::vector<ItemInfo> records;
    records.reserve(order.size());
    for (const std::int32_t from : order)
    {
        records.push_back(std::move(mTreeRecords[static_cast<std::size_t>(from)]));
        std::int32_t& parent = records.back().Parent;
        parent = parent >= 0 && parent < static_cast<std::int32_t>(moved.size())
                     ? moved[static_cast<std::size_t>(parent)]
                     : -1;
    }
    mTreeRecords = std::move(records);
}

ZVRESULT LTreeView::SortItems(std::int32_t, std::int32_t)
{
    return E_NOTIMPL;
}

std::int32_t LTreeView::RemoveItem(std::int32_t index)
{
    if (!IsValidIndex(index))
        return E_INVALIDARG;
    for (std::int32_t leaf = FindLastLeafBelow(index); leaf >= 0; leaf = FindLastLeafBelow(index))
    {
        LCheckedListBox::RemoveItem(leaf);
        if (leaf < index)
            --index;
    }
    return LCheckedListBox::RemoveItem(index);
}

std::int32_t LTreeView::FindLastLeafBelow(std::int32_t index)
{
    std::vector<bool> hasChild(static_cast<std::size_t>(GetItemCount()), false);
    for (const ItemInfo& record : mTreeRecords)
        if (record.Parent >= 0 && record.Parent < GetItemCount())
            hasChild[static_cast<std::size_t>(record.Parent)] = true;
    for (std::int32_t i = GetItemCount(); i-- > 0;)
        if (!hasChild[static_cast<std::size_t>(i)] && IsAncestor(index, i))
            return i;
    return -1;
}

// Structure. Every walk up a parent chain takes at most as many steps as
// there are items, so that even a chain that went round cannot hold it.

std::int32_t LTreeView::GetItemParent(std::int32_t index)
{
    return IsValidIndex(index) ? GetItemInfo(index).Parent : -1;
}

std::int32_t LTreeView::GetItemDepth(std::int32_t index)
{
    std::int32_t depth = 0;
    for (std::int32_t parent = GetItemParent(index); IsValidIndex(parent) && depth < GetItemCount();
         parent = GetItemParent(parent))
        ++depth;
    return depth;
}

bool LTreeView::IsAncestor(std::int32_t ancestor, std::int32_t item)
{
    if (!IsValidIndex(ancestor) || !IsValidIndex(item))
        return false;
    std::int32_t steps = 0;
    for (std::int32_t parent = GetItemParent(item); IsValidIndex(parent) && steps < GetItemCount();
         parent = GetItemParent(parent), ++steps)
        if (parent == ancestor)
            return true;
    return false;
}

bool LTreeView::AncestorsExpanded(std::int32_t index)
{
    std::int32_t steps = 0;
    for (std::int32_t parent = GetItemParent(index); IsValidIndex(parent) && steps < GetItemCount();
         parent = GetItemParent(parent), ++steps)
        if (!GetItemInfo(parent).Checked)
            return false;
    return true;
}

std::int32_t LTreeView::GetTopLevelAncestor(std::int32_t index)
{
    std::int32_t steps = 0;
    while (IsValidIndex(GetItemParent(index)) && steps++ < GetItemCount())
        index = GetItemParent(index);
    return index;
}

std::int32_t LTreeView::GetDescendantCount(std::int32_t index)
{
    if (!IsValidIndex(index))
        return 0;
    const std::int32_t depth = GetItemDepth(index);
    std::int32_t count = 0;
    for (std::int32_t i = index + 1; i < GetItemCount() && GetItemDepth(i) > depth; ++i)
        ++count;
    return count;
}

// Expanding and collapsing

void LTreeView::UpdateSubtreeVisibility(std::int32_t index)
{
    for (std::int32_t i = 0; i < GetItemCount(); ++i)
        if (IsAncestor(index, i))
            SetItemHidden(i, !AncestorsExpanded(i));
}

void LTreeView::SetItemChecked(std::int32_t index, bool checked)
{
    LCheckedListBox::SetItemChecked(index, checked);
    UpdateSubtreeVisibility(index);
}

void LTreeView::ExpandItem(std::int32_t index)
{
    const RCPtr<LCheckedListBoxItem> row = GetItemControl(GetRowIndexOfItem(index));
    const RCPtr<LButton> box = row ? row->GetCheckBox() : nullptr;
    // A box that does not toggle itself would not report a value it is given.
    if (box && GetCheckBoxToggle())
        box->SetValue(1.0);
    else
        SetItemChecked(index, true);
}

void LTreeView::OnCheckBoxReported(std::int32_t item)
{
    UpdateSubtreeVisibility(item);
    RefreshItemRowsFrom(item);
    LayoutItemControls();
}

std::size_t LTreeView::FindPlaceUnder(const std::vector<std::int32_t>& rest, std::int32_t index,
                                      std::int32_t parent)
{
    const auto at = [&rest](std::int32_t item)
    { return static_cast<std::size_t>(std::find(rest.begin(), rest.end(), item) - rest.begin()); };
    // A parent further down takes the item as its first child.
    if (parent > index)
        return at(parent) + 1;
    // Otherwise the item follows the subtree of the parent, or of its own top-level ancestor.
    const std::int32_t owner = parent >= 0 ? parent : GetTopLevelAncestor(index);
    std::size_t place = std::min(at(owner) + 1, rest.size());
    for (std::size_t k = place; k < rest.size(); ++k)
        if (IsAncestor(owner, rest[k]))
            place = k + 1;
    return place;
}

std::int32_t LTreeView::SetItemParent(std::int32_t index, std::int32_t parent)
{
    if (!IsValidIndex(index) || index == 0 || index == parent || GetItemParent(index) == parent ||
        parent >= GetItemCount() || IsAncestor(index, parent))
        return index;
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t former = index;
    std::vector<std::int32_t> subtree;
    std::vector<std::int32_t> rest;
    for (std::int32_t i = 0; i < GetItemCount(); ++i)
        (i == index || IsAncestor(index, i) ? subtree : rest).push_back(i);
    const std::size_t place = FindPlaceUnder(rest, index, parent);
    std::vector<std::int32_t> order(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(place));
    order.insert(order.end(), subtree.begin(), subtree.end());
    order.insert(order.end(), rest.begin() + static_cast<std::ptrdiff_t>(place), rest.end());
    Reorder(order);

    index = static_cast<std::int32_t>(place);
    const std::int32_t newParent =
        parent < 0 ? -1
                   : static_cast<std::int32_t>(std::find(order.begin(), order.end(), parent) - order.begin());
    GetItemInfo(index).Parent = newParent;
    if (newParent >= 0)
    {
        ExpandItem(newParent);
        UpdateSubtreeVisibility(newParent);
    }
    else
    {
        SetItemHidden(index, false);
        UpdateSubtreeVisibility(index);
    }
    RefreshItemRowsFrom(std::max(std::min(former, index) - 1, 0));
    return index;
}

// Rows

RCPtr<LTreeViewItem> LTreeView::GetRowControl(std::int32_t row)
{
    return RCPtr<LTreeViewItem>(dynamic_cast<LTreeViewItem*>(LListBox::GetRowControl(row).Get()));
}

ZVRESULT LTreeView::RefreshItemRow(std::int32_t index, std::int32_t& row)
{
    const ZVRESULT result = LCheckedListBox::RefreshItemRow(index, row);
    if (Failed(result) || row < 0)
        return result;
    const RCPtr<LTreeViewItem> control = GetRowControl(row);
    if (!control)
        return result;
    if (const RCPtr<LButton> box = control->GetCheckBox())
        box->SetEnabled(GetDescendantCount(index) != 0);
    control->SetIndentLevel(static_cast<std::uint32_t>(GetItemDepth(index)));
    return result;
}

} // namespace ZV
