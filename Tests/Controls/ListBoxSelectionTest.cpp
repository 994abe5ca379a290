#include "Controls/ListBoxTestSupport.h"

#include "ZVFramework/Utilities/Storage/Holder.h"

#include <algorithm>

namespace
{

using namespace ZV;
using namespace ZVTest;

class ListBoxSelection : public ListBoxKit
{
protected:
    RCPtr<LListBox> MakeRecorded(int items) { return MakeListOf(items); }
};

TEST_F(ListBoxSelection, SelectRangeExclusiveReplacesTheSelection)
{
    const RCPtr<LListBox> list = MakeRecorded(10);
    EXPECT_EQ(list->SelectRange(2, 4, true), 2);
    EXPECT_EQ(Selected(*list), (Indices{2, 3, 4}));
    EXPECT_EQ(list->SelectRange(6, 5, true), 6);
    EXPECT_EQ(Selected(*list), (Indices{5, 6}));
    EXPECT_EQ(list->GetAnchor(), 6);
    EXPECT_EQ(list->GetCaret(), 5);
    EXPECT_EQ(list->GetSelectedCount(), 2);
    EXPECT_EQ(mItems->Take(), (Strings{"NID_SELECTION_CHANGE", "NID_SELECTION_CHANGE"}));
    EXPECT_EQ(list->SelectRange(10, 10, true), E_INVALIDARG);
    EXPECT_EQ(list->SelectRange(-1, 2, true), E_INVALIDARG);
}

TEST_F(ListBoxSelection, SelectRangeWithoutExclusivityAdds)
{
    const RCPtr<LListBox> list = MakeRecorded(10);
    list->SelectRange(1, -1, true);
    list->SelectRange(5, 3, false);
    EXPECT_EQ(Selected(*list), (Indices{1, 3, 4, 5}));
    EXPECT_EQ(list->GetCaret(), 3);
    EXPECT_EQ(list->GetAnchor(), 5);
    mItems->Take();
    // The single item already selected: nothing changes and nothing is sent.
    EXPECT_EQ(list->SelectRange(4, -1, false), 4);
    EXPECT_EQ(list->GetCaret(), 3);
    EXPECT_TRUE(mItems->Take().empty());
}

TEST_F(ListBoxSelection, SelectRangeClampsALastIndexPastTheEnd)
{
    const RCPtr<LListBox> list = MakeRecorded(10);
    EXPECT_EQ(list->SelectRange(7, 10, true), 7);
    EXPECT_EQ(list->GetCaret(), 9);
    EXPECT_EQ(Selected(*list), (Indices{7, 8, 9}));
    EXPECT_EQ(list->SelectRange(8, 1000, false), 8);
    EXPECT_EQ(list->GetCaret(), 9);
}

TEST_F(ListBoxSelection, SelectingScrollsTheCaretIntoView)
{
    const RCPtr<LListBox> list = MakeRecorded(30);
    list->SelectRange(12, -1, true);
    EXPECT_EQ(list->GetFirstShownItem(), 8);
    list->SelectRange(3, -1, true);
    EXPECT_EQ(list->GetFirstShownItem(), 3);
    list->SelectRange(5, -1, true);
    EXPECT_EQ(list->GetFirstShownItem(), 3);
}

struct DeselectCase
{
    std::vector<std::int32_t> Selected;
    std::int32_t Anchor;
    std::int32_t Caret;
    std::int32_t Index;
    std::int32_t NewAnchor;
    std::int32_t NewCaret;
};

TEST_F(ListBoxSelection, DeselectingMovesAnchorAndCaretToSelectedNeighbours)
{
    const DeselectCase cases[] = {
        {{3}, 3, 3, 3, -1, -1},     // nothing selected any more
        {{2, 3, 4}, 2, 4, 3, 2, 4}, // neither anchor nor caret
        {{2, 3, 4}, 2, 4, 2, 3, 4}, // the anchor moves to the next item
        {{2, 3, 4}, 2, 4, 4, 2, 3}, // the caret moves to the previous item
        {{2, 3, 4}, 4, 4, 4, 3, 3}, // caret and anchor together
        {{1, 6}, 1, 6, 6, 1, 1},    // no selected neighbour: the caret goes to the anchor
        {{1, 6}, 6, 6, 6, 1, 1},    // the anchor was the index: the last selected item
    };
    for (const DeselectCase& c : cases)
    {
        const RCPtr<LListBox> list = MakeRecorded(10);
        // The range sets anchor and caret; the values then give the case's selection.
        list->SelectRange(c.Anchor, c.Caret, false);
        for (std::int32_t i = 0; i < 10; ++i)
            list->SetItemValue(i, std::count(c.Selected.begin(), c.Selected.end(), i) ? 1.0 : 0.0);
        ASSERT_EQ(list->GetAnchor(), c.Anchor);
        ASSERT_EQ(list->GetCaret(), c.Caret);
        mItems->Take();
        EXPECT_EQ(list->DeselectItem(c.Index), S_OK);
        EXPECT_EQ(list->GetAnchor(), c.NewAnchor) << "deselecting " << c.Index;
        EXPECT_EQ(list->GetCaret(), c.NewCaret) << "deselecting " << c.Index;
        EXPECT_EQ(mItems->Take(), (Strings{"NID_SELECTION_CHANGE"}));
        EXPECT_EQ(list->DeselectItem(c.Index), S_FALSE);
    }
}

TEST_F(ListBoxSelection, ClearSelectionSendsOnlyWhenSomethingChanged)
{
    const RCPtr<LListBox> list = MakeRecorded(5);
    list->ClearSelection();
    EXPECT_TRUE(mItems->Take().empty());
    list->SelectRange(1, 3, true);
    mItems->Take();
    list->ClearSelection();
    EXPECT_EQ(mItems->Take(), (Strings{"NID_SELECTION_CHANGE"}));
    EXPECT_TRUE(Selected(*list).empty());
    EXPECT_EQ(list->GetCaret(), -1);
}

TEST_F(ListBoxSelection, FindNextItemByTextWrapsRound)
{
    const RCPtr<LListBox> list = MakeRecorded(0);
    for (const char16_t* text : {u"Alpha", u"beta", u"alpha", u"gamma"})
        list->InsertItem(list->GetItemCount(), LListBox::MakeTextObject(String(text)));
    EXPECT_EQ(list->FindNextItemByText(String(u"ALPHA"), 0, false), 2);
    EXPECT_EQ(list->FindNextItemByText(String(u"alpha"), 2, false), 0);
    EXPECT_EQ(list->FindNextItemByText(String(u"alpha"), 2, true), 2);
    EXPECT_EQ(list->GetCaret(), 2);
    EXPECT_EQ(list->FindNextItemByText(String(u"delta"), 7, false), -1);
}

struct SelectionKeyCase
{
    std::int32_t CaretBefore; // -1: none
    std::uint32_t Code;
    std::int32_t Result;
    std::int32_t CaretAfter;
};

TEST_F(ListBoxSelection, KeysMoveTheSelectionOneItemAtATime)
{
    const SelectionKeyCase cases[] = {
        {-1, 0x20280000, S_OK, 0},   // Down with no caret: the first item
        {2, 0x20280000, S_OK, 3},    // Down
        {2, 0x22280000, S_OK, 3},    // Shift+Down
        {4, 0x20280000, S_OK, 4},    // Down on the last item
        {2, 0x20260000, S_OK, 1},    // Up
        {2, 0x22260000, S_OK, 1},    // Shift+Up
        {0, 0x20260000, S_OK, 0},    // Up on the first item: taken, nothing happens
        {-1, 0x20260000, S_OK, -1},  // Up with no caret
        {2, 0x21280000, S_FALSE, 2}, // Ctrl+Down is another key
        {2, 0x20410000, S_FALSE, 2}, // "A"
        {2, 0x00280000, S_FALSE, 2}, // a release
    };
    for (const SelectionKeyCase& c : cases)
    {
        const RCPtr<LListBox> list = MakeRecorded(5);
        if (c.CaretBefore >= 0)
            list->SelectRange(c.CaretBefore, -1, true);
        mItems->Take();
        EXPECT_EQ(Key(*list, c.Code), c.Result) << std::hex << c.Code;
        EXPECT_EQ(list->GetCaret(), c.CaretAfter) << std::hex << c.Code;
        const Strings expected = c.CaretAfter != c.CaretBefore ? Strings{"NID_SELECTION_CHANGE"} : Strings{};
        EXPECT_EQ(mItems->Take(), expected) << std::hex << c.Code;
    }
}

TEST_F(ListBoxSelection, KeysSkipHiddenItems)
{
    const RCPtr<LListBox> list = MakeRecorded(5);
    list->SetItemHidden(1, true);
    list->SelectRange(0, -1, true);
    Key(*list, 0x20280000);
    EXPECT_EQ(list->GetCaret(), 2);
}

TEST_F(ListBoxSelection, EnterActivatesTheCaretItem)
{
    const RCPtr<LListBox> list = MakeRecorded(5);
    EXPECT_EQ(Key(*list, 0x200d0000), S_OK);
    EXPECT_TRUE(mItems->Take().empty());
    list->SelectRange(3, -1, true);
    mItems->Take();
    EXPECT_EQ(Key(*list, 0x200d0000), S_OK);
    EXPECT_EQ(mItems->Take(), (Strings{"NID_ITEM_ACTIVATED"}));
    EXPECT_TRUE(list->IsVisible(false));
}

TEST_F(ListBoxSelection, ScrollingKeysGoToTheBarsByWholeRows)
{
    const RCPtr<LListBox> list = MakeRecorded(30);
    const struct
    {
        std::uint32_t Code;
        double Offset;
    } keys[] = {{0x20220000, 50}, {0x20220000, 100}, {0x20230000, 250},
                {0x20240000, 0},  {0x20270000, 0},   {0x20250000, 0}};
    for (const auto& key : keys)
    {
        EXPECT_EQ(Key(*list, key.Code), S_OK) << std::hex << key.Code;
        EXPECT_EQ(list->GetScrollOffset().y, key.Offset) << std::hex << key.Code;
        EXPECT_EQ(list->GetFirstShownItem(), key.Offset / 10) << std::hex << key.Code;
    }
    // Page Up from the end lands exactly one page above, not a row short of it.
    Key(*list, 0x20230000);
    EXPECT_EQ(Key(*list, 0x20210000), S_OK);
    EXPECT_EQ(list->GetScrollOffset().y, 200);
    EXPECT_EQ(list->GetFirstShownItem(), 20);
    EXPECT_EQ(Key(*list, 0x21220000), S_FALSE); // Ctrl+Page Down is another key
    EXPECT_TRUE(mItems->Take().empty());
}

TEST_F(ListBoxSelection, PressingARowSelectsItsItemOnce)
{
    const RCPtr<LListBox> list = MakeRecorded(10);
    Click(OnRow(*list, 2));
    EXPECT_EQ(Selected(*list), (Indices{2}));
    EXPECT_EQ(list->GetRowControl(2)->GetActiveLookIndex(), 8); // selected, hover
    Click(OnRow(*list, 2));
    Click(OnRow(*list, 4));
    EXPECT_EQ(Selected(*list), (Indices{4}));
    EXPECT_EQ(mItems->TakeActions(), (Strings{"NID_SELECTION_CHANGE", "NID_SELECTION_CHANGE"}));
}

TEST_F(ListBoxSelection, ADoubleClickSelectsThenReportsTheDoubleClick)
{
    const RCPtr<LListBox> list = MakeRecorded(10);
    DoubleClick(OnRow(*list, 1));
    EXPECT_EQ(mItems->TakeActions(), (Strings{"NID_SELECTION_CHANGE", "NID_ITEM_DOUBLE_CLICKED"}));
}

TEST_F(ListBoxSelection, ARightPressReportsTheItemWithoutSelectingIt)
{
    const RCPtr<LListBox> list = MakeRecorded(10);
    list->SelectRange(0, -1, true);
    mItems->Take();
    Click(OnRow(*list, 3), InputMask::RightButton);
    DoubleClick(OnRow(*list, 3), InputMask::RightButton);
    EXPECT_EQ(mItems->TakeActions(), (Strings{"NID_ITEM_RIGHT_CLICK 3", "NID_ITEM_RIGHT_CLICK 3"}));
    EXPECT_EQ(Selected(*list), (Indices{0}));
}

TEST_F(ListBoxSelection, PressesOnRowsWithoutAnItemDoNothing)
{
    const RCPtr<LListBox> list = MakeRecorded(2);
    Click(OnRow(*list, 3));
    EXPECT_TRUE(mItems->Take().empty());
    EXPECT_TRUE(Selected(*list).empty());
}

TEST_F(ListBoxSelection, RowConditionChangesAreReportedWithTheirItem)
{
    const RCPtr<LListBox> list = MakeRecorded(10);
    list->SelectRange(1, -1, true);
    mItems->Take();
    Drag(OnRow(*list, 1), OnRow(*list, 1, {7, 5}));
    Move({150, 90});
    list->GetRowControl(4)->SetEnabled(false);
    Move(OnRow(*list, 4)); // disabled rows are not reported
    EXPECT_EQ(mItems->Take(), (Strings{"NID_ITEM_HOVER_CONDITION_CHANGE item 1 look 8 hover",
                                       "NID_ITEM_LEFT_DRAG_CONDITION_CHANGE item 1 look 9 hover",
                                       "NID_ITEM_LEFT_DRAG_CONDITION_CHANGE item 1 look 9 hover",
                                       "NID_ITEM_LEFT_DRAG_CONDITION_CHANGE item 1 look 8 hover",
                                       "NID_ITEM_HOVER_CONDITION_CHANGE item 1 look 7"}));
}

TEST_F(ListBoxSelection, AHoverSelectListSelectsUnderThePointerAndActivatesOnRelease)
{
    const RCPtr<LListBox> list = MakeRecorded(10);
    list->SetHoverSelect(true);
    Move(OnRow(*list, 1));
    EXPECT_EQ(Selected(*list), (Indices{1}));
    Press(OnRow(*list, 1));
    ASSERT_EQ(Captured(), RCPtr<LControl>(list));
    Move({5, 35});
    EXPECT_EQ(Selected(*list), (Indices{3}));
    Move({150, 90}); // outside every row
    EXPECT_TRUE(Selected(*list).empty());
    Move({5, 45});
    Release({5, 45});
    EXPECT_EQ(mItems->TakeActions(), (Strings{"NID_ITEM_ACTIVATED"}));
    EXPECT_EQ(Selected(*list), (Indices{4}));
    EXPECT_FALSE(list->IsVisible(false));
}

TEST_F(ListBoxSelection, TheRowUnderThePointerTakesItsHoverAnewWhenItShowsAnotherItem)
{
    const RCPtr<LListBox> list = MakeRecorded(20);
    Move(OnRow(*list, 0));
    mItems->Take();
    const RCPtr<LScrollbar>& bar = list->GetVerticalBar();
    bar->SetValue(bar->ValueToNormalized(3));
    EXPECT_EQ(RowTexts(*list)[0], "item 3");
    EXPECT_EQ(Hovered(), RCPtr<LControl>(list->GetRowControl(0)));
    EXPECT_EQ(mItems->Take(), (Strings{"NID_ITEM_HOVER_CONDITION_CHANGE item 3 look 0",
                                       "NID_ITEM_HOVER_CONDITION_CHANGE item 3 look 1 hover"}));
}

// A drop-down list of an owner registered under the combo box's type name.
class DropDownList : public ListBoxKit
{
protected:
    RCPtr<LListBox> MakeDropDown()
    {
        mFactory->RegisterControlCreateFunction(String(u"Framework.ComboBox"),
                                                &CreateControlInstance<LPanel>);
        Make(KitSkin(Control("Framework.ComboBox", "combo", At(0, 0, 100, 20),
                             Control("Framework.ListBox", "list",
                                     "XSizeAbs=\"100\" YSizeAbs=\"50\" YPositionToControl=\"Parent\" "
                                     "YPositionRel=\"1\" ClipToParent=\"False\"",
                                     VerticalBar() + TemplateRow(), "", "Plain"),
                             "", "Plain")));
        const RCPtr<LListBox> list = Get<LListBox>("combo/list");
        list->SetItemCount(3);
        list->SetHoverSelect(true);
        mItems->RegisterHandler(list, u"NID_ITEM_ACTIVATED", 0);
        return list;
    }
};

TEST_F(DropDownList, AReleaseOverTheOwnerKeepsTheListOpen)
{
    const RCPtr<LListBox> list = MakeDropDown();
    ASSERT_TRUE(list);
    ASSERT_EQ(WindowPoint(*list).y, 20);
    Press(OnRow(*list, 0));
    Release({50, 10});
    EXPECT_TRUE(list->IsVisible(false));
    EXPECT_TRUE(mItems->Take().empty());
}

TEST_F(DropDownList, AReleaseElsewhereHidesTheListWithoutActivating)
{
    const RCPtr<LListBox> list = MakeDropDown();
    Press(OnRow(*list, 0));
    Release({150, 90});
    EXPECT_FALSE(list->IsVisible(false));
    EXPECT_TRUE(mItems->Take().empty());
}

TEST_F(ListBoxSelection, ItemIndexAtPointCountsShownItemsFromTheFirst)
{
    const RCPtr<LListBox> list = MakeRecorded(20);
    list->SetItemHidden(1, true);
    list->EnsureItemVisible(10);
    const std::int32_t first = list->GetFirstShownItem();
    EXPECT_EQ(list->GetItemIndexAtPoint({5, 5}), first);
    EXPECT_EQ(list->GetItemIndexAtPoint({5, 15}), first + 1);
    EXPECT_EQ(list->GetItemIndexAtPoint({5, 55}), -1);
    EXPECT_EQ(list->GetItemIndexAtPoint({-1, 5}), -1);
}

} // namespace
