#include "ZVFramework/Controls/MultiColumnListBox.h"

#include "Controls/ListBoxTestSupport.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ControlHelpers.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

// "table" (150 x 80) with a 16-pixel vertical bar, columns 60 wide below
// 10-pixel headers, rows 10 high: five rows show in each column.
class MultiColumnListBox : public ListBoxKit
{
protected:
    static std::string ColumnSkin(int k)
    {
        return Control("Framework.listboxNoScroll", "listboxNoScroll" + std::to_string(k),
                       At(60 * (k - 1), 10, 60, 50), TemplateRow(), "", "Plain");
    }
    static std::string HeaderSkin(int k)
    {
        return Control("Framework.Button", "buttonColumnHeader" + std::to_string(k),
                       At(60 * (k - 1), 0, 60, 10), "", "", "States14");
    }
    // The table with that many columns and headers, filled with the rows.
    RCPtr<LMultiColumnListBox> MakeTable(const std::vector<Strings>& rows, int columns = 2, int headers = 2)
    {
        std::string children = VerticalBar();
        for (int k = 1; k <= columns; ++k)
            children += ColumnSkin(k);
        for (int k = 1; k <= headers; ++k)
            children += HeaderSkin(k);
        Make(KitSkin(
            Control("Framework.listbox2ColumnSortable", "table", At(0, 0, 150, 80), children, "", "Plain")));
        mTable = Get<LMultiColumnListBox>("table");
        for (int k = 1; k <= columns; ++k)
        {
            const RCPtr<LListBox> column = Get<LListBox>("table/listboxNoScroll" + std::to_string(k));
            for (std::size_t i = 0; i < rows.size(); ++i)
                column->InsertItem(
                    static_cast<std::int32_t>(i),
                    LListBox::MakeTextObject(String(rows[i][static_cast<std::size_t>(k - 1)].c_str())));
            mColumns.push_back(column);
        }
        Move({190, 95});
        Record(mTable, {u"NID_SELECTION_CHANGE", u"NID_ITEM_ACTIVATED", u"NID_ITEM_DOUBLE_CLICKED"});
        return mTable;
    }
    // n rows "r0".."r<n-1>" with a second column "c0"...
    RCPtr<LMultiColumnListBox> MakeTableOf(int n)
    {
        std::vector<Strings> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({"r" + std::to_string(i), "c" + std::to_string(i)});
        return MakeTable(rows);
    }
    Strings Column(std::size_t c) { return Texts(*mColumns[c]); }
    void ClickHeader(int k)
    {
        Click(WindowPoint(*Get<LButton>("table/buttonColumnHeader" + std::to_string(k)), {5, 5}));
    }

    RCPtr<LMultiColumnListBox> mTable;
    std::vector<RCPtr<LListBox>> mColumns;
};

TEST_F(MultiColumnListBox, IsMadeFromItsTypeNameWithItsColumnsInPlace)
{
    ASSERT_TRUE(MakeTableOf(3));
    EXPECT_EQ(Narrow(mTable->GetCellText(1, 2)), "c2");
    EXPECT_TRUE(mColumns[0]->GetLayoutDescriptor()->YIsDocked);
    EXPECT_TRUE(Get<LButton>("table/buttonColumnHeader2")->GetLayoutDescriptor()->YIsDocked);
    EXPECT_FALSE(mColumns[0]->IsNotFocusable());
    EXPECT_TRUE(mColumns[1]->IsNotFocusable());
    // The table is as wide as its last column reaches and as high as its rows.
    EXPECT_EQ(mTable->GetClientExtent().width, 120.0);
    EXPECT_EQ(mTable->GetClientExtent().height, 30.0);
    // A column without a height minimum keeps at least one row.
    EXPECT_EQ(mColumns[1]->GetLayoutDescriptor()->YMinSize.Abs, 10.0);
}

TEST_F(MultiColumnListBox, TheLastColumnsWidthSetsTheExtent)
{
    MakeTableOf(3);
    SetAxisSize(*mColumns[0], 0, 40);
    EXPECT_EQ(mTable->GetClientExtent().width, 120.0);
    SetAxisSize(*mColumns[1], 0, 90);
    EXPECT_EQ(mTable->GetClientExtent().width, 150.0);
}

TEST_F(MultiColumnListBox, CellsOutsideTheTableAreEmpty)
{
    MakeTableOf(3);
    for (const auto& [column, item] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, -1}, {0, 3}})
        EXPECT_TRUE(mTable->GetCellText(column, item).IsEmpty()) << column << " " << item;
}

TEST_F(MultiColumnListBox, HeaderClicksSortAllRowsAlternatelyUpAndDown)
{
    MakeTable({{"b", "1"}, {"A", "2"}, {"c", "3"}});
    ClickHeader(1);
    EXPECT_EQ(Column(0), (Strings{"A", "b", "c"}));
    EXPECT_EQ(Column(1), (Strings{"2", "1", "3"}));
    ClickHeader(1);
    EXPECT_EQ(Column(0), (Strings{"c", "b", "A"}));
    EXPECT_EQ(Column(1), (Strings{"3", "1", "2"}));
    // Each column keeps its own direction: the second starts ascending.
    ClickHeader(2);
    EXPECT_EQ(Column(1), (Strings{"1", "2", "3"}));
    EXPECT_EQ(Column(0), (Strings{"b", "A", "c"}));
    EXPECT_EQ(RowTexts(*mColumns[0])[0], "b");
}

TEST_F(MultiColumnListBox, SortingFoldsOnlyAsciiLetters)
{
    MakeTable({{"b", "1"}, {"\xc3\xa4", "2"}, {"_x", "3"}, {"\xc3\x84", "4"}, {"A", "5"}});
    ClickHeader(1);
    // '_' lies between 'Z' and 'a': below every letter once they are folded to lower case.
    EXPECT_EQ(Column(1), (Strings{"3", "5", "1", "4", "2"}));
}

TEST_F(MultiColumnListBox, SelectedRowsAndMarksMoveWithTheirRows)
{
    MakeTable({{"b", "1"}, {"A", "2"}, {"c", "3"}});
    mColumns[0]->SetItemMark(1, true); // "A"
    Click(OnRow(*mColumns[1], 0));     // "b"
    EXPECT_EQ(Take(), (Strings{"table:NID_SELECTION_CHANGE"}));
    ClickHeader(1);
    for (const RCPtr<LListBox>& column : mColumns)
    {
        EXPECT_EQ(Selected(*column), (Indices{1}));
        EXPECT_TRUE(column->GetItemMark(0));
        EXPECT_FALSE(column->GetItemMark(1));
    }
    EXPECT_TRUE(Take().empty());
    // The box hears the columns again after sorting.
    Click(OnRow(*mColumns[0], 2));
    EXPECT_EQ(Selected(*mColumns[1]), (Indices{2}));
    EXPECT_EQ(Take(), (Strings{"table:NID_SELECTION_CHANGE"}));
}

TEST_F(MultiColumnListBox, SelectingInOneColumnSelectsTheRowInAllAndNotifiesOnce)
{
    MakeTableOf(4);
    Click(OnRow(*mColumns[1], 2));
    EXPECT_EQ(Selected(*mColumns[0]), (Indices{2}));
    EXPECT_EQ(Selected(*mColumns[1]), (Indices{2}));
    EXPECT_EQ(Take(), (Strings{"table:NID_SELECTION_CHANGE"}));
    mColumns[0]->SetFocus(true);
    KeyDown(kVirtualDown);
    EXPECT_EQ(Selected(*mColumns[1]), (Indices{3}));
    EXPECT_EQ(Take(), (Strings{"table:NID_SELECTION_CHANGE"}));
    mColumns[0]->DeselectItem(3);
    EXPECT_TRUE(Selected(*mColumns[1]).empty());
}

TEST_F(MultiColumnListBox, ActivationAndDoubleClicksArePassedOn)
{
    MakeTableOf(4);
    DoubleClick(OnRow(*mColumns[1], 1));
    EXPECT_EQ(Take(), (Strings{"table:NID_SELECTION_CHANGE", "table:NID_ITEM_DOUBLE_CLICKED"}));
    mColumns[0]->SetFocus(true);
    KeyDown(kVirtualEnter);
    EXPECT_EQ(Take(), (Strings{"table:NID_ITEM_ACTIVATED"}));
}

TEST_F(MultiColumnListBox, HoveringARowHoversItInEveryColumn)
{
    MakeTableOf(4);
    const RCPtr<LListBoxItem> left = mColumns[0]->GetRowControl(1);
    const RCPtr<LListBoxItem> right = mColumns[1]->GetRowControl(1);
    Move(OnRow(*mColumns[0], 1));
    EXPECT_TRUE(right->IsHovering());
    EXPECT_EQ(right->GetActiveLookIndex(), LListBoxItem::LookHover);
    // Straight across to the same row of the other column, then away.
    Move(OnRow(*mColumns[1], 1));
    EXPECT_TRUE(left->IsHovering());
    EXPECT_TRUE(right->IsHovering());
    Move({190, 95});
    EXPECT_FALSE(left->IsHovering());
    EXPECT_FALSE(right->IsHovering());
    EXPECT_EQ(left->GetActiveLookIndex(), LListBoxItem::LookNormal);
    EXPECT_EQ(right->GetActiveLookIndex(), LListBoxItem::LookNormal);
}

enum class ScrollInput
{
    Wheel,
    Bar,
    Keys
};

struct ScrollCase
{
    const char* name;
    ScrollInput input;
    double offset;
};

class MultiColumnScrolling : public MultiColumnListBox, public testing::WithParamInterface<ScrollCase>
{
};

TEST_P(MultiColumnScrolling, EveryColumnFollowsByWholeRows)
{
    MakeTableOf(20);
    mColumns[1]->SetScrollOffset({3, 0});
    switch (GetParam().input)
    {
    case ScrollInput::Wheel: // over a row of the second column, which has no bar
        for (int i = 0; i < 2; ++i)
            mWindow->OnMouseWheelEvent(OnRow(*mColumns[1], 1), 0, WheelTowardsUser);
        break;
    case ScrollInput::Bar:
        mTable->GetVerticalBar()->SetValue(mTable->GetVerticalBar()->ValueToNormalized(7));
        break;
    case ScrollInput::Keys:
        mColumns[0]->SetFocus(true);
        for (int i = 0; i < 8; ++i)
            KeyDown(kVirtualDown);
        break;
    }
    EXPECT_EQ(mTable->GetScrollOffset().y, GetParam().offset);
    for (const RCPtr<LListBox>& column : mColumns)
        EXPECT_EQ(column->GetScrollOffset().y, GetParam().offset);
    EXPECT_EQ(mColumns[0]->GetScrollOffset().x, 0.0);
    EXPECT_EQ(mColumns[1]->GetScrollOffset().x, 3.0);
    EXPECT_EQ(RowTexts(*mColumns[1])[0], "c" + std::to_string(static_cast<int>(GetParam().offset) / 10));
}

INSTANTIATE_TEST_SUITE_P(Inputs, MultiColumnScrolling,
                         testing::Values(ScrollCase{"WheelOverASecondColumnRow", ScrollInput::Wheel, 20.0},
                                         ScrollCase{"TheBoxBar", ScrollInput::Bar, 70.0},
                                         ScrollCase{"KeysInTheFirstColumn", ScrollInput::Keys, 30.0}),
                         [](const testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

TEST_F(MultiColumnListBox, ColumnsWithoutHeadersAreSortedAlongWithTheOthers)
{
    MakeTable({{"b", "1", "x"}, {"a", "2", "y"}}, 3, 2);
    ClickHeader(1);
    EXPECT_EQ(Texts(*mColumns[2]), (Strings{"y", "x"}));
}

TEST_F(MultiColumnListBox, RowsPastTheShortestColumnAreNeitherSortedNorMirrored)
{
    MakeTable({{"b", "1"}, {"a", "2"}});
    mColumns[1]->RemoveItem(1);
    ClickHeader(1);
    EXPECT_EQ(Column(0), (Strings{"b", "a"}));
    EXPECT_EQ(Column(1), (Strings{"1"}));
    Click(OnRow(*mColumns[0], 1));
    EXPECT_EQ(Selected(*mColumns[0]), (Indices{1}));
    EXPECT_TRUE(Selected(*mColumns[1]).empty());
    EXPECT_EQ(Narrow(mTable->GetCellText(0, 1)), "a");
}

} // namespace
