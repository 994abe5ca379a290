#pragma once
// A tree shown as a flat list: a checked list box whose records also name
// their parent item, kept in depth-first order (each item followed by its
// descendants). An item's checked flag is its expanded state: each row's
// "checkBox" (LTreeViewItem) is its expander, enabled only for items with
// children, and the rows of a collapsed item's subtree are hidden items.
// Items are added as top-level items through the list box operations and
// placed with SetItemParent, which moves the item with its whole subtree and
// refuses to make a cycle. Every operation that moves or inserts records
// renumbers the parent references, and every walk up a parent chain stops
// after as many steps as there are items, so the structure stays a tree and
// no walk can run forever. Removing an item removes its subtree. A tree is
// never sorted.
//
// Sends at once, from the rows' expanders, "NID_ITEM_CHECK_CHANGE" (toggling
// boxes, the default) or "NID_ITEM_CHECKBOX_CLICKED" with an
// LIndexedDataWithValueParam (no data, the item, the box's value), after the
// subtree was shown or hidden and the item selected. User-interface thread only.

#include "ZVFramework/Controls/CheckedListBox.h"

#include <vector>

namespace ZV
{

class LTreeViewItem;

class LTreeView final : public LCheckedListBox
{
public:
    struct ItemInfo : LCheckedListBox::ItemInfo
    {
        // The parent's index in the same vector; -1 for a top-level item.
        std::int32_t Parent = -1;
    };

    LTreeView(const RCPtr<LControl>& parent, const String& name) : LCheckedListBox(parent, name) {}

    std::int32_t GetItemCount() const override;
    // Removes the item with its subtree, one record at a time, so that the
    // list's selection and rows follow; the new count, or E_INVALIDARG.
    std::int32_t RemoveItem(std::int32_t index) override;
    // E_NOTIMPL: the order of a tree is its structure.
    ZVRESULT SortItems(std::int32_t start, std::int32_t count) override;
    // Also enables the row's expander for an item with children and indents the row by its depth.
    ZVRESULT RefreshItemRow(std::int32_t index, std::int32_t& row) override;
    // Exchanges the records and renumbers the references to both.
    ZVRESULT SwapItems(std::int32_t first, std::int32_t second) override;
    // The list box's record access reads the tree's records through this.
    LCheckedListBox::ItemInfo& GetCheckedItemInfo(std::int32_t index) override;
    // A blank top-level record; references past the place move along.
    void InsertItemRecord(std::int32_t index) override;
    // Erases the item with its subtree; nothing for a bad index.
    void EraseItemRecord(std::int32_t index) override;
    // Then shows or hides the item's subtree.
    void SetItemChecked(std::int32_t index, bool checked) override;

    // Places the item with its subtree under the new parent: directly below
    // a parent further down, after the subtree of a parent further up; a
    // negative parent makes it a top-level item after its former top-level
    // ancestor's subtree. The new parent is expanded. Answers the item's new
    // index; the index unchanged for a bad item, item 0, a bad parent, the
    // same parent, or a parent inside the item's own subtree.
    std::int32_t SetItemParent(std::int32_t index, std::int32_t parent);
    // -1 for a bad index.
    std::int32_t GetItemParent(std::int32_t index);
    // Steps up to a top-level item; 0 for a bad index.
    std::int32_t GetItemDepth(std::int32_t index);
    // The consecutive rows after the item that are deeper than it.
    std::int32_t GetDescendantCount(std::int32_t index);
    // Unchecked.
    ItemInfo& GetItemInfo(std::int32_t index);
    // Hides every descendant that has a collapsed ancestor and shows the others.
    void UpdateSubtreeVisibility(std::int32_t index);
    // Expands the item: through its row's expander when it has a row on screen
    // (so that it is selected and reported as a user's click would be).
    void ExpandItem(std::int32_t index);
    // Whether ancestor lies on the item's parent chain; false for bad indexes.
    bool IsAncestor(std::int32_t ancestor, std::int32_t item);
    // The row at that pool position; null past the end.
    RCPtr<LTreeViewItem> GetRowControl(std::int32_t row);

protected:
    void OnCheckBoxReported(std::int32_t item) override;

private:
    // Rearranges the records: order[k] is the former index of the record that
    // comes to lie at k; parent references follow their records.
    void Reorder(const std::vector<std::int32_t>& order);
    // The item itself when it is top-level.
    std::int32_t GetTopLevelAncestor(std::int32_t index);
    // Whether every ancestor of the item is expanded.
    bool AncestorsExpanded(std::int32_t index);
    // The last descendant without children of its own, or -1 when there is none.
    std::int32_t FindLastLeafBelow(std::int32_t index);
    // Where the item's subtree goes among the remaining rows (which exclude it).
    std::size_t FindPlaceUnder(const std::vector<std::int32_t>& rest, std::int32_t index,
                               std::int32_t parent);

    std::vector<ItemInfo> mTreeRecords;
};

} // namespace ZV
