#pragma once
// A table made of ordinary list boxes standing side by side: the skin's
// children "listboxNoScroll1", "listboxNoScroll2", ... are the columns and
// "buttonColumnHeader1", ... their optional header buttons. Item i of every
// column belongs to row i; rows past the end of the shortest column are
// neither sorted nor mirrored, so a short column never loses a text.
// The box keeps the columns together: hover, selection and vertical scrolling
// in one column are mirrored in the others, and the box's own vertical bar
// scrolls them all by whole rows (each keeps its horizontal offset). A click
// on header k sorts every row by the texts of column k, ascending first and
// then alternately descending, comparing case-insensitively in ASCII.
//
// Sends at once: "NID_SELECTION_CHANGE" after a column's selection has been
// mirrored, and passes on "NID_ITEM_ACTIVATED" and "NID_ITEM_DOUBLE_CLICKED"
// from any column, all without payload. User-interface thread only.

#include "ZVFramework/Controls/Panel.h"

#include <vector>

namespace ZV
{

class LButton;
class LListBox;

class LMultiColumnListBox final : public LPanel
{
public:
    LMultiColumnListBox(const RCPtr<LControl>& parent, const String& name) : LPanel(parent, name) {}

    // Asks the box's handler table first, then the panel's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

    // Every column takes the new vertical offset and keeps its horizontal one.
    void ScrollCachedContent(const PointT<double>& oldOffset, const PointT<double>& newOffset) override;
    // Only the last column's rectangle matters: it sets the client extent.
    void OnChildRectChanged(const RCPtr<LControl>& child) override;
    // What the box scrolls: from the first column's corner, the box's width
    // less its bars by the first column's height; empty without columns.
    RectT<double>& GetClientRect(RectT<double>& rect) override;
    // Finds columns and headers. With headers: 1 when there are as many as
    // columns, 0 when not; without, the panel's result. A failed panel
    // initialisation is answered as it is.
    ZVRESULT Initialize() override;
    // Only the first column takes the focus; the box scrolls by its rows. 0.
    ZVRESULT PostInitialize() override;

    // Sorts every row by the texts of the column, flipping that column's
    // direction. Selected rows of that column and the first column's marks
    // move with their rows. Raises "Failed Result" when the box cannot stop
    // or resume listening to a column's selection. 0.
    ZVRESULT PerformSort(std::int32_t column);
    // The column's item text; empty outside the table.
    String GetCellText(std::int32_t column, std::int32_t item);
    void UpdateColumnSizeLimits();

private:
    // The shortest column's item count.
    std::int32_t GetRowCount() const;
    // Width to the last column's right edge, height of the first column's content.
    std::int32_t SetClientExtentFromColumns();
    // Each column that is not the sender, from the last.
    template <class Function>
    void ForOtherColumns(const LListBox* sender, Function function);

    int OnColumnItemHover(const RCPtr<LNotificationDistributor>& sender,
                          const RCPtr<LNotification>& notification);
    int OnColumnSelectionChange(const RCPtr<LNotificationDistributor>& sender,
                                const RCPtr<LNotification>& notification);
    int OnColumnItemActivated(const RCPtr<LNotificationDistributor>& sender,
                              const RCPtr<LNotification>& notification);
    int OnColumnItemDoubleClicked(const RCPtr<LNotificationDistributor>& sender,
                                  const RCPtr<LNotification>& notification);
    int OnFirstColumnScroll(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification);
    int OnFirstColumnExtentChange(const RCPtr<LNotificationDistributor>& sender,
                                  const RCPtr<LNotification>& notification);
    int OnHeaderClick(const RCPtr<LNotificationDistributor>& sender,
                      const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LMultiColumnListBox>> mHandler;
    std::vector<RCPtr<LListBox>> mColumns;
    std::vector<RCPtr<LButton>> mHeaders;
    // One per column: true when its next sort is ascending.
    std::vector<bool> mSortAscending;
};

} // namespace ZV
