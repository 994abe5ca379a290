#include "Controls/ListBoxTestSupport.h"

#include "ZVFramework/Utilities/Debug/DebugStreams.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

class ListBox : public ListBoxKit
{
protected:
    // Scrolls as the bar does: its value is in whole rows.
    static void ScrollBarTo(LListBox& list, double rows)
    {
        const RCPtr<LScrollbar>& bar = list.GetVerticalBar();
        bar->SetValue(bar->ValueToNormalized(rows));
    }
};

TEST_F(ListBox, MeasuresTheTemplateAndClosesIt)
{
    const RCPtr<LListBox> list = MakeListOf(0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetRowHeight(), 10);
    EXPECT_EQ(list->GetRowTextMargin(), 100); // as wide as the client while the bar is hidden
    EXPECT_FALSE(list->FindChild(String(u"templateItem")));
}

TEST_F(ListBox, ATemplateWithoutHeightGivesRowsOf14Pixels)
{
    const RCPtr<LListBox> list = MakeList(VerticalBar() + TemplateRow(0));
    EXPECT_EQ(list->GetRowHeight(), 14);
}

TEST_F(ListBox, AHundredItemsInFiveLinesTakeAFewRowsThatScrollToTheEnd)
{
    const RCPtr<LListBox> list = MakeListOf(100);
    ASSERT_GE(list->GetRowCount(), 5);
    ASSERT_LE(list->GetRowCount(), 6);
    EXPECT_EQ(Narrow(list->GetRowControl(0)->GetName()), "ItemControl1");
    EXPECT_EQ(list->GetRowControl(1)->GetRect().y, 10);
    const RCPtr<LListBoxItem> first = list->GetRowControl(0);
    EXPECT_EQ(list->GetClientExtent().height, 1000);
    EXPECT_EQ(list->EnsureItemVisible(99), S_OK);
    EXPECT_EQ(list->GetFirstShownItem(), 95);
    EXPECT_EQ(list->GetScrollOffset().y, 950);
    EXPECT_EQ(list->GetRowControl(0), first);
    EXPECT_EQ(RowTexts(*list)[0], "item 95");
    EXPECT_EQ(RowTexts(*list)[4], "item 99");
    EXPECT_EQ(list->GetItemIndexOfRow(list->GetRowControl(4).Get()), 99);
}

TEST_F(ListBox, ScrollsByWholeRowsFromTheBar)
{
    const RCPtr<LListBox> list = MakeListOf(20);
    ScrollBarTo(*list, 7.6);
    EXPECT_EQ(list->GetScrollOffset().y, 70);
    EXPECT_EQ(list->GetFirstShownItem(), 7);
    EXPECT_EQ(RowTexts(*list)[0], "item 7");
    EXPECT_EQ(list->GetRowIndexOfItem(9), 2);
    EXPECT_EQ(list->GetRowIndexOfItem(6), -1);
    EXPECT_EQ(list->GetItemRect(9).y, 90); // rows stay in view: their rectangles follow the offset
}

TEST_F(ListBox, RowsPastTheLastItemAreEmptyAndDisabled)
{
    const RCPtr<LListBox> list = MakeListOf(2);
    ASSERT_GE(list->GetRowCount(), 5);
    const RCPtr<LListBoxItem> row = list->GetRowControl(3);
    EXPECT_TRUE(row->GetText().IsEmpty());
    EXPECT_FALSE(row->IsEnabled(false));
    EXPECT_EQ(row->GetActiveLookIndex(), 6);
    EXPECT_EQ(list->GetItemIndexOfRow(row.Get()), -1);
    EXPECT_TRUE(list->GetRowControl(1)->IsEnabled(false));
}

TEST_F(ListBox, HiddenItemsTakeNoRowAndNoSpace)
{
    const RCPtr<LListBox> list = MakeListOf(20);
    const std::int32_t rows = list->GetRowCount();
    for (const int i : {1, 2, 4})
        EXPECT_EQ(list->SetItemHidden(i, true), S_OK);
    EXPECT_EQ(list->SetItemHidden(4, true), S_FALSE);
    EXPECT_EQ(list->SetItemHidden(20, true), E_INVALIDARG);
    EXPECT_EQ(list->GetRowCount(), rows);
    EXPECT_EQ(list->GetContentHeight(), 170);
    EXPECT_EQ(list->GetClientExtent().height, 170);
    EXPECT_EQ(RowTexts(*list)[0], "item 0");
    EXPECT_EQ(RowTexts(*list)[1], "item 3");
    EXPECT_EQ(RowTexts(*list)[2], "item 5");
    EXPECT_EQ(list->GetRowIndexOfItem(2), -1);
    EXPECT_EQ(list->SetItemHidden(2, false), S_OK);
    EXPECT_EQ(RowTexts(*list)[1], "item 2");
}

TEST_F(ListBox, HidingTheFirstShownItemWithNoneAboveShowsTheNextOne)
{
    const RCPtr<LListBox> list = MakeListOf(10);
    list->SelectRange(0, -1, true);
    EXPECT_EQ(list->SetItemHidden(0, true), S_OK);
    EXPECT_EQ(list->GetFirstShownItem(), 1);
    EXPECT_EQ(RowTexts(*list)[0], "item 1");
    EXPECT_EQ(RowTexts(*list)[1], "item 2");
    EXPECT_EQ(list->GetScrollOffset().y, 0);
    EXPECT_EQ(list->GetSelectedCount(), 0);
}

TEST_F(ListBox, HidingTheFirstShownItemWhileScrolledKeepsTheRowsFilled)
{
    const RCPtr<LListBox> list = MakeListOf(20);
    ScrollBarTo(*list, 5);
    ASSERT_EQ(list->GetFirstShownItem(), 5);
    EXPECT_EQ(list->SetItemHidden(5, true), S_OK);
    // The view settles on the shown neighbour before the hidden item.
    EXPECT_EQ(list->GetFirstShownItem(), 4);
    EXPECT_EQ(list->GetScrollOffset().y, 40);
    EXPECT_EQ(RowTexts(*list)[0], "item 4");
    EXPECT_EQ(RowTexts(*list)[1], "item 6");
}

TEST_F(ListBox, SetItemCountAppendsEmptyItemsAndRemovesFromTheEnd)
{
    const RCPtr<LListBox> list = MakeListOf(3);
    EXPECT_EQ(list->SetItemCount(5), 5);
    EXPECT_EQ(Texts(*list), (Strings{"item 0", "item 1", "item 2", "", ""}));
    EXPECT_EQ(list->SetItemCount(2), 2);
    EXPECT_EQ(Texts(*list), (Strings{"item 0", "item 1"}));
    EXPECT_EQ(list->SetItemCount(2), 2);
    EXPECT_EQ(list->SetItemCount(-1), E_INVALIDARG);
    EXPECT_EQ(list->GetClientExtent().height, 20);
}

struct RemoveCase
{
    std::int32_t Anchor;
    std::int32_t Caret;
    std::int32_t Removed;
    std::int32_t NewAnchor;
    std::int32_t NewCaret;
};

TEST_F(ListBox, RemovingAnItemMovesOrResetsAnchorAndCaret)
{
    const RemoveCase cases[] = {
        {5, 7, 2, 4, 6},   // below both: both follow their items
        {5, 7, 6, -1, -1}, // between them
        {5, 7, 8, 5, 7},   // above both
        {3, 3, 3, -1, -1}, // the only selected item, under the caret
    };
    for (const RemoveCase& c : cases)
    {
        const RCPtr<LListBox> list = MakeListOf(10);
        list->SelectRange(c.Anchor, c.Caret, true);
        EXPECT_EQ(list->RemoveItem(c.Removed), 9);
        EXPECT_EQ(list->GetAnchor(), c.NewAnchor) << c.Removed;
        EXPECT_EQ(list->GetCaret(), c.NewCaret) << c.Removed;
    }
}

TEST_F(ListBox, RemoveAllItemsEmptiesTheListOnce)
{
    const RCPtr<LListBox> list = MakeListOf(4);
    list->SelectRange(1, 2, true);
    EXPECT_EQ(list->RemoveItem(4), E_INVALIDARG);
    EXPECT_EQ(list->RemoveAllItems(), S_OK);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetSelectedCount(), 0);
    EXPECT_EQ(list->GetCaret(), -1);
    EXPECT_EQ(list->RemoveAllItems(), S_FALSE);
    EXPECT_EQ(RowTexts(*list)[0], "");
}

TEST_F(ListBox, ItemRecordsReadAndWrite)
{
    const RCPtr<LListBox> list = MakeListOf(3);
    EXPECT_EQ(list->SetItemMark(1, true), S_FALSE);
    EXPECT_EQ(list->SetItemMark(3, true), S_OK);
    EXPECT_TRUE(list->GetItemMark(1));
    EXPECT_EQ(list->GetRowControl(1)->GetActiveLookIndex(), 3);
    EXPECT_EQ(list->SetItemBlank(2, true), S_FALSE);
    EXPECT_EQ(list->GetRowControl(2)->GetActiveLookIndex(), 13);
    list->SetItemTextObject(0, LListBox::MakeTextObject(String(u"renamed")));
    EXPECT_EQ(RowTexts(*list)[0], "renamed");
    EXPECT_EQ(list->GetItemValue(7), 0.0);
    EXPECT_EQ(list->FindItemByText(String(u"ITEM 1"), false), 1);
    EXPECT_EQ(list->FindItemByText(String(u"ITEM 1"), true), -1);
}

TEST_F(ListBox, SetItemKeepsTheSelectedCount)
{
    const RCPtr<LListBox> list = MakeListOf(3);
    const ConstRCPtr<LRefCountedObject> text = LListBox::MakeTextObject(String(u"x"));
    EXPECT_EQ(list->SetItem(1, text, 1.0, false, false), S_OK);
    EXPECT_EQ(list->SetItem(1, text, 0.9, false, false), S_OK);
    EXPECT_EQ(list->GetSelectedCount(), 1);
    EXPECT_EQ(list->GetRowControl(1)->GetValue(), 0.9);
    EXPECT_EQ(list->SetItem(1, text, 0.0, false, false), S_OK);
    EXPECT_EQ(list->GetSelectedCount(), 0);
    EXPECT_EQ(list->SetItem(3, text, 1.0, false, false), E_INVALIDARG);
}

TEST_F(ListBox, ItemWidthIsTheMeasuredTextPlusTheRowMargin)
{
    const RCPtr<LListBox> list = MakeListOf(2);
    list->InsertItem(2, LListBox::MakeTextObject(String(u"a longer item")));
    EXPECT_EQ(list->GetItemWidth(0), 6 * 7 + 100);
    EXPECT_EQ(list->GetWidestItemWidth(), 13 * 7 + 100);
    list->RemoveItem(2);
    EXPECT_EQ(list->GetWidestItemWidth(), 6 * 7 + 100);
    EXPECT_EQ(list->GetItemWidth(5), 0);
}

TEST_F(ListBox, LoadsItemsFromAStringTable)
{
    const RCPtr<LListBox> list = MakeListOf(2);
    list->SelectRange(1, -1, true);
    const auto table =
        MakeRC<LStringTable>(LStringTable::Entries{{String(u"ITEM.00"), String(u"zero")},
                                                   {String(u"ITEM.01"), String(u"one")},
                                                   {String(u"ITEM.03"), String(u"three")},
                                                   {String(u"LABEL"), String(u"not an item")}});
    EXPECT_EQ(list->LoadItemsFromStringTable(table), S_OK);
    EXPECT_EQ(Texts(*list), (Strings{"zero", "one", "", "three"}));
    EXPECT_EQ(list->GetSelectedCount(), 0);
    EXPECT_EQ(RowTexts(*list)[3], "three");
    EXPECT_EQ(list->GetClientExtent().height, 40);
    EXPECT_EQ(list->LoadItemsFromStringTable(nullptr), E_INVALIDARG);
}

// The list's own string table is named after its parent's class.
class ListBoxStrings : public ControlsTree
{
};

TEST_F(ListBoxStrings, TheListLoadsItsOwnTableWhenItIsMade)
{
    LoadStrings({{"Test.Trace|list", "ITEM.00", "zero"}, {"Test.Trace|list", "ITEM.02", "two"}});
    Make(TreeSkin(Sub(
        "top", At(0, 0, 200, 100), "Plain",
        Control("Framework.ListBox", "list", At(0, 0, 100, 50), VerticalBar() + TemplateRow(10, "Plain")))));
    const RCPtr<LListBox> list = Get<LListBox>("list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(Narrow(list->GetRowControl(2)->GetText()), "two");
}

TEST_F(ListBox, IgnoresStringTableIndexesOutOfRangeWithATraceLine)
{
    std::string trace;
    static std::string* sink = nullptr;
    sink = &trace;
    DebugStreams::SetDebuggerOutput([](std::string_view text) { *sink += text; });
    const RCPtr<LListBox> list = MakeListOf(0);
    const auto table = MakeRC<LStringTable>(LStringTable::Entries{{String(u"ITEM.-1"), String(u"before")},
                                                                  {String(u"ITEM.99999999"), String(u"huge")},
                                                                  {String(u"ITEM.4096"), String(u"last")},
                                                                  {String(u"ITEM.1"), String(u"one")}});
    EXPECT_EQ(list->LoadItemsFromStringTable(table), S_OK);
    DebugStreams::GetNarrowStream().flush();
    DebugStreams::SetDebuggerOutput(nullptr);
    EXPECT_EQ(list->GetItemCount(), 4097);
    EXPECT_EQ(Narrow(list->GetItemText(1)), "one");
    EXPECT_EQ(Narrow(list->GetItemText(4096)), "last");
    EXPECT_NE(trace.find("ITEM.-1"), std::string::npos) << trace;
    EXPECT_NE(trace.find("ITEM.99999999"), std::string::npos) << trace;
}

TEST_F(ListBox, SortsCaseInsensitivelyAndTheCaretFollowsItsItem)
{
    const RCPtr<LListBox> list = MakeListOf(0);
    for (const char16_t* text : {u"b", u"A", u"c"})
        list->InsertItem(list->GetItemCount(), LListBox::MakeTextObject(String(text)));
    list->SelectRange(2, -1, true);
    EXPECT_TRUE(list->Sort());
    EXPECT_EQ(Texts(*list), (Strings{"A", "b", "c"}));
    EXPECT_EQ(list->GetCaret(), 2);
    EXPECT_TRUE(list->IsItemSelected(2));
    EXPECT_EQ(RowTexts(*list)[0], "A");
    EXPECT_EQ(list->SortItems(2, 2), E_INVALIDARG);
    EXPECT_EQ(list->SortItems(0, 0), S_FALSE);
}

TEST_F(ListBox, SortingALongListPlacesEveryItem)
{
    const RCPtr<LListBox> list = MakeListOf(0);
    for (const char16_t* text : {u"d", u"F", u"a", u"e", u"C", u"b", u"g"})
        list->InsertItem(list->GetItemCount(), LListBox::MakeTextObject(String(text)));
    list->SelectRange(4, 1, true); // anchor on "C", caret on "F"
    EXPECT_EQ(list->SortItems(1, 5), S_OK);
    EXPECT_EQ(Texts(*list), (Strings{"d", "a", "b", "C", "e", "F", "g"}));
    EXPECT_EQ(list->GetAnchor(), 3);
    EXPECT_EQ(list->GetCaret(), 5);
}

TEST_F(ListBox, AHoverSelectListFitsItsHeightToItsItems)
{
    const RCPtr<LListBox> list = MakeListOf(0);
    list->SetHoverSelect(true);
    list->SetItemCount(3);
    EXPECT_EQ(list->GetRect().height, 30);
    EXPECT_TRUE(list->GetRowControl(0)->GetHoverSelect());
}

} // namespace

namespace
{

using namespace ZV;
using namespace ZVTest;

class ListBoxLayout : public ListBoxKit
{
};

TEST_F(ListBoxLayout, WithoutATemplateTheNumberedRowsAreTheItems)
{
    std::string rows;
    for (int n = 1; n <= 3; ++n)
        rows += Control("Framework.ListBoxItem", "item" + std::to_string(n), At(0, 10 * (n - 1), 80, 10), "",
                        "", "States14");
    const std::string document =
        KitSkin(Control("Framework.ListBox", "list", At(0, 0, 100, 50), rows, "", "Plain"));
    Make(document);
    const RCPtr<LListBox> list = Get<LListBox>("list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(list->GetRowHeight(), 10);
    Click(OnRow(*list, 2));
    EXPECT_EQ(list->GetCaret(), 2);
    EXPECT_EQ(list->GetRowControl(2)->GetActiveLookIndex(), 8);
}

TEST_F(ListBoxLayout, AWheelStepScrollsOneRow)
{
    const RCPtr<LListBox> list = MakeListOf(20);
    EXPECT_EQ(list->OnWheel(LMouseWheelParam::Create({5, 5}, 0, WheelTowardsUser)), S_OK);
    EXPECT_EQ(list->GetScrollOffset().y, 10);
    EXPECT_EQ(list->GetFirstShownItem(), 1);
    EXPECT_EQ(RowTexts(*list)[0], "item 1");
}

TEST_F(ListBoxLayout, HeightsSnapToWholeRows)
{
    const RCPtr<LListBox> list = MakeListOf(20);
    list->SetPlacement(1, {}, {2, String(), 0.0f, 47.0});
    list->SetSizeLimits(1, {false, String(), 0.0f, 25.0}, {false, String(), 0.0f, 0.0});
    list->SnapHeightLimitsToRows();
    EXPECT_EQ(list->GetRect().height, 40);
    LLayoutDescriptor::LimitSpec minimum;
    LLayoutDescriptor::LimitSpec maximum;
    list->GetLayoutDescriptor()->GetSizeLimits(1, minimum, maximum);
    EXPECT_EQ(minimum.Abs, 20);
    EXPECT_EQ(maximum.Abs, 0);
}

TEST_F(ListBoxLayout, TheListLookFollowsEnabledAndFocus)
{
    Make(KitSkin(Control("Framework.ListBox", "list", At(0, 0, 100, 50), VerticalBar() + TemplateRow(), "",
                         "States7")));
    const RCPtr<LListBox> list = Get<LListBox>("list");
    list->SetEnabled(false);
    EXPECT_EQ(list->GetActiveLookIndex(), 1);
    list->SetEnabled(true);
    EXPECT_EQ(list->GetActiveLookIndex(), 0);
}

TEST_F(ListBoxLayout, RowsSizedByThemselvesTakeTheWidestItemsWidth)
{
    const std::string row = Control("Framework.ListBoxItem", "templateItem",
                                    "XSizeAbs=\"30\" YSizeAbs=\"10\"", "", "", "States14");
    const RCPtr<LListBox> list = MakeList(VerticalBar() + row);
    ASSERT_EQ(list->GetRowTextMargin(), 30);
    list->InsertItem(0, LListBox::MakeTextObject(String(u"abcdef")));
    EXPECT_EQ(list->GetWidestItemWidth(), 6 * 7 + 30);
    EXPECT_EQ(list->GetClientExtent().width, 72);
    EXPECT_EQ(list->GetRowControl(0)->GetRect().width, 72);
}

TEST_F(ListBoxLayout, ATallerViewGetsMoreRowsAndAShorterOneKeepsThem)
{
    const RCPtr<LListBox> list = MakeListOf(30);
    const std::int32_t rows = list->GetRowCount();
    list->SetPlacement(1, {}, {2, String(), 0.0f, 90.0});
    EXPECT_GE(list->GetRowCount(), 9);
    const std::int32_t tall = list->GetRowCount();
    list->SetPlacement(1, {}, {2, String(), 0.0f, 30.0});
    EXPECT_EQ(list->GetRowCount(), tall);
    EXPECT_GT(tall, rows);
    EXPECT_EQ(RowTexts(*list)[8], "item 8");
}

} // namespace
