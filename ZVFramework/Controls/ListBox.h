#pragma once
// The framework's list box: a scroll view that keeps its items as plain
// records (text object, value, mark, blank, hidden) and shows them through a
// small pool of rows (LListBoxItem) made from its skin child "templateItem":
// one row per visible line, never one per item. The rows stay in view (docked
// vertically, the first at the client's top, each next below the last);
// scrolling moves by whole rows and changes which items they show, so the
// vertical offset is always (shown items above the first shown item) x row
// height. Row r shows the r-th shown item from the first shown item; rows past
// the last item show an empty, disabled row.
//
// Selection lives in the item values (selected from 0.5) with an anchor and a
// caret; keys and presses select one item exclusively, SelectRange without
// exclusivity adds. Notifications go out at once: "NID_SELECTION_CHANGE" (not
// in hover-select lists), "NID_ITEM_ACTIVATED", "NID_ITEM_DOUBLE_CLICKED",
// "NID_ITEM_RIGHT_CLICK" (LHolder<int> item), "NID_ITEM_HOVER_CONDITION_CHANGE"
// and "NID_ITEM_LEFT_DRAG_CONDITION_CHANGE" (LItemConditionsParam).
// A hover-select list (the drop-down of a combo box, menu rows) selects the
// item under the pointer, activates on release and fits its height to its
// items. Items may come from a string table ("ITEM.nn").
//
// Derived lists with larger records override GetItemCount, SwapItems,
// GetItemRecord, InsertItemRecord and EraseItemRecord together.
// User-interface thread only.

#include "ZVFramework/Controls/ListBoxItem.h"
#include "ZVFramework/Controls/ScrollView.h"

#include <vector>

namespace ZV
{

class LListBox : public LScrollView
{
public:
    struct ItemRecord
    {
        // The item's text is its string form; null gives the empty text.
        ConstRCPtr<LRefCountedObject> Text;
        double Value = 0.0;
        bool Mark = false;
        bool Blank = false;
        bool Hidden = false;
    };

    // Indexes read from a string table above this are ignored.
    static constexpr std::int32_t MaxTableItemIndex = 4096;

    LListBox(const RCPtr<LControl>& parent, const String& name) : LScrollView(parent, name) {}

    // Asks the list's handler table before the scroll view's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    // Base operations the list takes part in.
    void OnLookMetricsChanged() override;
    // Moves the first shown item to the row the vertical offset names.
    void ScrollCachedContent(const PointT<double>& oldOffset, const PointT<double>& newOffset) override;
    void OnChildRectChanged(const RCPtr<LControl>& child) override;
    // Looks: 0 normal, 1 disabled, 2 focused (0 when the look list lacks it).
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    void OnChildRemoved(const RCPtr<LControl>& child, std::uint32_t formerIndex) override;
    ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) override;
    // A skin child handed over again: none with "templateItem" makes that the
    // row template (a row made, measured, closed), none with another name is
    // refused (E_FAIL); a ready-made row "itemN" keeps its pool place; a null
    // descriptor leaves the child as it is (0).
    std::int32_t AttachChild(const RCPtr<LControl>& child,
                             const ConstRCPtr<LControlDescriptor>& descriptor) override;
    // Hover-select lists: a release over an item activates it.
    void OnLeftButtonUp(const RCPtr<LMouseButtonParam>& param) override;
    // Hover-select lists: while dragging, selects the item under the pointer.
    void OnPointerMove(const RCPtr<LPointWithModifiersParam>& param) override;
    // Up, Down, Enter and the scrolling keys; 0 when taken, 1 to pass the key on.
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override;
    ZVRESULT Initialize() override;
    void OnScrollBarShown(std::int32_t axis) override;

    // The list's own operations, for derived lists to override.
    virtual std::int32_t GetItemCount() const;
    // Grows with empty items or removes from the end; count, or minus the count reached.
    virtual std::int32_t SetItemCount(std::int32_t count);
    // The new count, or E_INVALIDARG.
    virtual std::int32_t RemoveItem(std::int32_t index);
    // 1 when already empty, E_FAIL when a removal failed, else 0.
    virtual ZVRESULT RemoveAllItems();
    // Case-insensitive by text; true unless sorting failed.
    virtual bool Sort();
    // Takes the row height and the text margin from a template row.
    virtual ZVRESULT MeasureRowTemplate(const RCPtr<LListBoxItem>& row);
    virtual void OnSelectionChanged() {}
    // Whether the activation completes: the hover-select list hides and "NID_ITEM_ACTIVATED" goes out.
    virtual bool OnItemActivated() { return true; }
    // The item a row shows; -1 for a row outside the pool or past the last item.
    virtual std::int32_t GetItemIndexOfRow(const LControl* row);
    // E_INVALIDARG for a bad index, 1 when unchanged, else 0.
    virtual ZVRESULT SetItemHidden(std::int32_t index, bool hidden);
    // Makes the next row below the last one; 0, or E_FAIL.
    virtual ZVRESULT AddItemControl();
    // Writes an item's state into its row; 1 (row -1) when the item has no row.
    virtual ZVRESULT RefreshItemRow(std::int32_t index, std::int32_t& row);
    // -1 when the item is above the first shown item, hidden, or below the last row.
    virtual std::int32_t GetRowIndexOfItem(std::int32_t index);
    // The measured text width plus the row's text margin; 0 without rows.
    virtual std::int32_t GetItemWidth(std::int32_t index);
    virtual std::int32_t GetContentHeight();
    virtual bool IsItemSelectable(std::int32_t) { return true; }
    // 0; a list whose order is fixed refuses (E_NOTIMPL) and keeps both records.
    virtual ZVRESULT SwapItems(std::int32_t first, std::int32_t second);
    // 1 for an empty range, E_INVALIDARG past the end, the exchange's failure when the
    // list refuses to reorder (nothing moves), else 0.
    virtual ZVRESULT SortItems(std::int32_t start, std::int32_t count);
    // Unchecked.
    virtual ItemRecord& GetItemRecord(std::int32_t index);
    virtual void InsertItemRecord(std::int32_t index);
    virtual void EraseItemRecord(std::int32_t index);

    // Items.
    // The index, or E_INVALIDARG outside 0..count.
    std::int32_t InsertItem(std::int32_t index, const ConstRCPtr<LRefCountedObject>& text);
    static ConstRCPtr<LRefCountedObject> MakeTextObject(const String& text);
    ConstRCPtr<LRefCountedObject> GetItemTextObject(std::int32_t index);
    String GetItemText(std::int32_t index);
    double GetItemValue(std::int32_t index);
    bool GetItemMark(std::int32_t index);
    bool IsItemSelected(std::int32_t index);
    bool IsItemHidden(std::int32_t index);
    // 0, also for a bad index.
    ZVRESULT SetItemTextObject(std::int32_t index, const ConstRCPtr<LRefCountedObject>& text);
    // Keeps the selected count; sends nothing. E_INVALIDARG for a bad index.
    ZVRESULT SetItemValue(std::int32_t index, double value);
    // 1, or 0 for a bad index.
    ZVRESULT SetItemMark(std::int32_t index, bool mark);
    ZVRESULT SetItemBlank(std::int32_t index, bool blank);
    // All four at once, keeping the selected count; E_INVALIDARG for a bad index.
    ZVRESULT SetItem(std::int32_t index, const ConstRCPtr<LRefCountedObject>& text, double value, bool mark,
                     bool blank);
    // From the last item; -1 when none matches.
    std::int32_t FindItemByText(const String& text, bool caseSensitive);
    void UpdateWidestItemWidth();
    void SetWidestItemWidth(std::int32_t width);

    // Rows.
    // The row of pool entry r; empty beyond the pool.
    RCPtr<LListBoxItem> GetRowControl(std::int32_t row);
    std::int32_t GetRowCount() const { return static_cast<std::int32_t>(mRowPool.size()); }
    // The rectangle of the item's row; zero when it has none.
    RectT<double> GetItemRect(std::int32_t index);
    ZVRESULT RefreshItemRowsFrom(std::int32_t index);
    ZVRESULT UpdateItemRow(std::int32_t index);
    // 1 when the item has no row (or the row lacks the look).
    ZVRESULT SetItemControlHover(std::int32_t index, bool hover);
    ZVRESULT SetItemControlLook(std::int32_t index, std::int32_t look);
    ZVRESULT SetHoverSelect(bool hoverSelect);
    bool IsHoverSelect() const { return mHoverSelect; }
    bool IsMultiSelect() const { return mMultiSelect; }
    // The item under a point in the list's coordinates, or -1.
    std::int32_t GetItemIndexAtPoint(const PointT<std::int32_t>& point);

    // Sizing and scrolling.
    // The list's whole height for a client area that tall: the border and a
    // horizontal bar's room are added.
    std::int32_t HeightForContent(std::int32_t contentHeight);
    void SetListHeight(std::int32_t contentHeight);
    void SnapHeightLimitsToRows();
    // Where the skin leaves the width's minimum or maximum open (0), the current width limits are
    // stored again, an open minimum becoming minimumWidth; the same for the height, an open minimum
    // becoming one row.
    void ApplySkinSizeLimits(double minimumWidth);
    void SetWidthForContent(std::int32_t width);
    // E_INVALIDARG for a bad index; 1 when nothing is shown.
    ZVRESULT EnsureItemVisible(std::int32_t index);
    ZVRESULT EnsureRowsFillView();
    std::int32_t CountFullyVisibleRows();
    void LayoutItemControls();
    std::int32_t GetRowHeight() const { return mRowHeight; }
    std::int32_t GetRowTextMargin() const { return mRowTextMargin; }
    std::int32_t GetWidestItemWidth() const { return mWidestItemWidth; }
    std::int32_t GetFirstShownItem() const { return mFirstShownItem; }

    // Selection (ListBoxSelection.cpp).
    // First, or E_INVALIDARG when first is not an item; a negative last means
    // first, a last past the end means the last item.
    std::int32_t SelectRange(std::int32_t first, std::int32_t last, bool exclusive);
    // 1 when the index is bad or the item is not selected.
    ZVRESULT DeselectItem(std::int32_t index);
    void ClearSelection();
    const std::vector<std::uint32_t>& GetSelectedIndices();
    std::int32_t GetSelectedCount() const { return mSelectedCount; }
    std::int32_t GetAnchor() const { return mAnchor; }
    std::int32_t GetCaret() const { return mCaret; }
    // Selects the next item after start with that text, wrapping round; -1 when none.
    std::int32_t FindNextItemByText(const String& text, std::int32_t start, bool caseSensitive);
    void NotifySelectionChange();
    void ActivateItem(std::int32_t index);
    // Removes every item and reads "ITEM.nn" entries; E_INVALIDARG without a table.
    ZVRESULT LoadItemsFromStringTable(const RCPtr<LStringTable>& table);

protected:
    bool IsValidIndex(std::int32_t index) const { return index >= 0 && index < GetItemCount(); }

private:
    // Negative, 0 or positive, comparing lower-cased code units.
    static int CompareIgnoringCase(const String& a, const String& b);
    bool IsBatching() const { return mBatchDepth > 0; }
    bool TemplateExpands() const;
    // The n-th shown item (0-based), or -1 past the last one.
    std::int32_t ShownItemAt(std::int32_t position);
    std::int32_t CountShownBefore(std::int32_t index);
    // The item row r shows: an index at or past the count for rows past the last item.
    std::int32_t ItemOfRow(std::int32_t row);
    // The row of an item (an index past the count included), or -1.
    std::int32_t RowOfItem(std::int32_t index);
    // The shown item n shown items before the index, or the first shown item.
    std::int32_t StepBackShown(std::int32_t index, std::int32_t steps);
    // The first shown item that the vertical offset names.
    std::int32_t FirstShownForOffset(double offsetY);
    void SetFirstShownItem(std::int32_t item);
    void FitHeightToItems();
    void SubscribeToRow(const RCPtr<LListBoxItem>& row);
    void AdoptReadyMadeRows();
    ZVRESULT TakeRowTemplate(const ConstRCPtr<LControlDescriptor>& descriptor);
    // The row template's descriptor for the row of that index and name: docked under the row above.
    RCPtr<LControlDescriptor> MakeRowDescriptor(std::int32_t row, const String& name);
    // A skin change: the rows already made take the new template.
    void ReapplyRowTemplate();
    // The child's place in storage order; -1 when it is not a child.
    std::int32_t StorageIndexOf(const RCPtr<LControl>& child) const;
    // The bottom of the view in the rows' scrolled coordinates.
    double ViewBottom();
    void HandToScrollBar(const RCPtr<LScrollbar>& bar, const RCPtr<LKeyParam>& param);
    void MoveCaret(bool down);
    void HandleItemPress(std::int32_t item, const RCPtr<LMouseButtonParam>& param);
    void HandleItemRightPress(std::int32_t item, const RCPtr<LMouseButtonParam>& param);
    void SendItemConditions(const char16_t* name, LListBoxItem& row, const LConditionsParam& conditions);
    int OnRowMouseDown(const RCPtr<LNotificationDistributor>& sender,
                       const RCPtr<LNotification>& notification);
    int OnRowHoverConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                  const RCPtr<LNotification>& notification);
    int OnRowLeftDragConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LListBox>> mListHandler;
    std::int32_t mRowTextMargin = 0;
    std::int32_t mWidestItemWidth = 0;
    std::vector<ItemRecord> mItems;
    // For each row, its index in the child list (storage order).
    std::vector<std::uint32_t> mRowPool;
    // Kept after the template control itself is closed.
    ConstRCPtr<LControlDescriptor> mRowTemplate;
    std::int32_t mAnchor = -1;
    std::int32_t mCaret = -1;
    // Nothing sets it here; derived lists read it when they select.
    bool mMultiSelect = false;
    bool mHoverSelect = false;
    std::int32_t mRowHeight = 14;
    std::vector<std::uint32_t> mSelectedIndices;
    std::int32_t mSelectedCount = 0;
    // The drag threshold every new row gets.
    std::int32_t mRowOption = 1;
    std::int32_t mFirstShownItem = 0;
    bool mFillingView = false;
    bool mApplyingDescriptor = false;
    bool mMetricsKnown = false;
    std::int32_t mBatchDepth = 0;
};

} // namespace ZV
