#include "Controls/ListBoxTestSupport.h"

#include "ZVFramework/Controls/CheckedListBox.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

class CheckedListBox : public ListBoxKit
{
protected:
    RCPtr<LCheckedListBox> MakeChecked(int items, const std::string& type = "Framework.CheckedListBox",
                                       const std::string& lookList = "Plain")
    {
        Make(KitSkin(Control(type, "list", At(0, 0, 100, 50), VerticalBar() + CheckedRow(), "", lookList)));
        const RCPtr<LCheckedListBox> list = Get<LCheckedListBox>("list");
        if (!list)
            return list;
        list->SetItemCount(items);
        Move({150, 90});
        for (const char16_t* name :
             {u"NID_ITEM_CHECK_CHANGE", u"NID_ITEM_CHECKBOX_CLICKED", u"NID_SELECTION_CHANGE"})
            mChecks->RegisterHandler(list, name, 0);
        return list;
    }
    RCPtr<LButton> Box(LCheckedListBox& list, std::int32_t row)
    {
        return list.GetItemControl(row)->GetCheckBox();
    }
    PointT<std::int32_t> OnBox(LCheckedListBox& list, std::int32_t row)
    {
        return WindowPoint(*Box(list, row), {4, 4});
    }

    const RCPtr<CheckRecorder> mChecks = MakeRC<CheckRecorder>();
};

TEST_F(CheckedListBox, ClickingAToggleBoxChecksSelectsAndReportsTheItem)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(10);
    ASSERT_TRUE(list);
    Click(OnBox(*list, 2));
    EXPECT_EQ(Box(*list, 2)->GetValue(), 1.0);
    EXPECT_TRUE(list->IsItemChecked(2));
    EXPECT_EQ(list->GetCheckedCount(), 1);
    EXPECT_EQ(Selected(*list), (Indices{2}));
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_SELECTION_CHANGE", "NID_ITEM_CHECK_CHANGE 2 1"}));
    Click(OnBox(*list, 2));
    EXPECT_FALSE(list->IsItemChecked(2));
    EXPECT_EQ(list->GetCheckedCount(), 0);
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_ITEM_CHECK_CHANGE 2 0"}));
}

TEST_F(CheckedListBox, ANonTogglingBoxOnlyReportsTheClick)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(10);
    list->SetCheckBoxToggle(false);
    EXPECT_FALSE(Box(*list, 1)->GetAutoValueSet());
    Click(OnBox(*list, 1));
    EXPECT_EQ(Box(*list, 1)->GetValue(), 0.0);
    EXPECT_FALSE(list->IsItemChecked(1));
    EXPECT_EQ(list->GetCheckedCount(), 0);
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_SELECTION_CHANGE", "NID_ITEM_CHECKBOX_CLICKED 1 0"}));
    list->SetItemChecked(1, true);
    EXPECT_EQ(Box(*list, 1)->GetValue(), 1.0);
    list->SetCheckBoxToggle(true);
    Click(OnBox(*list, 1));
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_ITEM_CHECK_CHANGE 1 0"}));
}

TEST_F(CheckedListBox, ScrollingWritesTheBoxesWithoutReportingChanges)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(20);
    list->SetItemChecked(1, true);
    list->SetItemChecked(1, true); // unchanged: counted once
    EXPECT_EQ(list->GetCheckedCount(), 1);
    list->EnsureItemVisible(15);
    EXPECT_EQ(Box(*list, 1)->GetValue(), 0.0);
    list->EnsureItemVisible(0);
    EXPECT_EQ(Box(*list, 1)->GetValue(), 1.0);
    EXPECT_TRUE(mChecks->Take().empty());
}

TEST_F(CheckedListBox, ABoxOfARowWithoutAnItemIsHiddenAndIgnored)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(2);
    const RCPtr<LButton> box = Box(*list, 3);
    EXPECT_FALSE(box->IsVisible(false));
    EXPECT_TRUE(Box(*list, 1)->IsVisible(false));
    box->SetValue(1.0);
    EXPECT_EQ(list->GetCheckedCount(), 0);
    EXPECT_TRUE(mChecks->Take().empty());
}

TEST_F(CheckedListBox, TheCheckedCountFollowsRemovalsAndCounts)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(5);
    for (const int i : {0, 2, 4})
        list->SetItemChecked(i, true);
    EXPECT_EQ(list->GetCheckedCount(), 3);
    list->RemoveItem(2);
    EXPECT_EQ(list->GetCheckedCount(), 2);
    list->InsertItem(0, nullptr);
    list->Sort();
    EXPECT_EQ(list->GetCheckedCount(), 2);
    list->SetItemCount(0);
    EXPECT_EQ(list->GetCheckedCount(), 0);
    EXPECT_FALSE(list->IsItemChecked(0));
}

TEST_F(CheckedListBox, SwappingMovesTheWholeRecord)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(0);
    for (const char16_t* text : {u"b", u"a"})
        list->InsertItem(list->GetItemCount(), LListBox::MakeTextObject(String(text)));
    list->SetItemChecked(0, true);
    list->GetCheckedItemInfo(0).Icon = LBitmap::CreateFilledBitmap({2, 2}, Color());
    list->Sort();
    EXPECT_EQ(Texts(*list), (Strings{"a", "b"}));
    EXPECT_TRUE(list->IsItemChecked(1));
    EXPECT_FALSE(list->IsItemChecked(0));
    EXPECT_TRUE(list->GetItemIcon(1));
    EXPECT_FALSE(list->GetItemIcon(0));
    EXPECT_FALSE(list->GetItemIcon(2));
}

TEST_F(CheckedListBox, AnItemsIconGoesOnEveryLookOfItsBox)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(3);
    list->GetCheckedItemInfo(1).Icon = LBitmap::CreateFilledBitmap({2, 2}, Color());
    std::int32_t row;
    list->RefreshItemRow(1, row);
    const RCPtr<LButton> box = Box(*list, 1);
    for (std::int32_t look = 0; look < 14; ++look)
        EXPECT_TRUE(box->GetLook(look)->GetBitmapPart()) << look;
    EXPECT_FALSE(Box(*list, 0)->GetLook(0)->GetBitmapPart());
}

TEST_F(CheckedListBox, TheRowKeepsItsHoverLookOnItsCheckBox)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(3);
    const RCPtr<LCheckedListBoxItem> row = list->GetItemControl(1);
    Move(WindowPoint(*row, {50, 5}));
    EXPECT_EQ(row->GetActiveLookIndex(), 1);
    Move(OnBox(*list, 1));
    EXPECT_EQ(Hovered(), RCPtr<LControl>(Box(*list, 1)));
    EXPECT_EQ(row->GetActiveLookIndex(), 1);
    EXPECT_TRUE(Box(*list, 1)->IsNotFocusable());
    EXPECT_TRUE(Box(*list, 1)->GetUseParentToolTip());
    Move({150, 90});
    EXPECT_EQ(row->GetActiveLookIndex(), 0);
}

TEST_F(CheckedListBox, WithoutAFourthLookTheBoxesAreButtons)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(5);
    EXPECT_FALSE(list->GetCheckBoxesDisplayOnly());
    EXPECT_FALSE(Box(*list, 0)->IsDisplayOnly());
}

TEST_F(CheckedListBox, AFourthLookMakesTheBoxesDisplayOnly)
{
    const RCPtr<LCheckedListBox> list = MakeChecked(5, "Framework.ListBoxWithIcons", "States7");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->GetCheckBoxesDisplayOnly());
    EXPECT_TRUE(Box(*list, 0)->IsDisplayOnly());
    Click(OnBox(*list, 0)); // the press goes to the row: the item is selected, not checked
    EXPECT_FALSE(list->IsItemChecked(0));
    EXPECT_EQ(Selected(*list), (Indices{0}));
}

TEST_F(CheckedListBox, TheParameterTextNamesIndexDataAndValue)
{
    EXPECT_EQ(Narrow(LIndexedDataWithValueParam(nullptr, 3, 1.0).ToString()),
              "LIndexedDataParam: Index = 3, Data =  Value = 1.000000");
    EXPECT_EQ(Narrow(LIndexedDataParam(LListBox::MakeTextObject(String(u"x")), 7).ToString()),
              "LIndexedDataParam: Index = 7, Data = x");
}

TEST_F(CheckedListBox, RegisteredUnderItsTypeNames)
{
    Make(KitSkin(Control("Framework.CheckedListBox", "a", At(0, 0, 100, 50), CheckedRow(), "", "Plain") +
                 Control("Framework.ListBoxWithIcons", "b", At(0, 50, 100, 50), CheckedRow(), "", "Plain")));
    EXPECT_TRUE(Get<LCheckedListBox>("a"));
    EXPECT_TRUE(Get<LCheckedListBox>("b"));
    EXPECT_TRUE(Get<LCheckedListBox>("b")->GetItemControl(0));
}

} // namespace
