#include "ZVFramework/Controls/TreeView.h"

#include "Controls/ListBoxTestSupport.h"
#include "ZVFramework/Controls/TreeViewItem.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

struct Node
{
    const char* text;
    std::int32_t parent;
};

// "tree" (100 x 50, five rows 10 high) whose rows have 8 x 8 expanders, so
// that each level indents a row by 8 pixels. The sample tree:
//     0 A / 1 A1 / 2 A11 (under A1) / 3 A2 / 4 B
class TreeView : public ListBoxKit
{
protected:
    RCPtr<LTreeView> MakeTree(const std::vector<Node>& nodes = {
                                  {"A", -1}, {"A1", 0}, {"A11", 1}, {"A2", 0}, {"B", -1}})
    {
        Make(KitSkin(Control("Framework.TreeView", "tree", At(0, 0, 100, 50),
                             VerticalBar() + CheckedRow("Framework.TreeViewItem"), "", "Plain")));
        mTree = Get<LTreeView>("tree");
        if (!mTree)
            return mTree;
        for (const Node& node : nodes)
        {
            const std::int32_t item =
                mTree->InsertItem(mTree->GetItemCount(), LListBox::MakeTextObject(String(node.text)));
            EXPECT_EQ(mTree->SetItemParent(item, node.parent), item) << node.text;
        }
        Move({150, 90});
        for (const char16_t* name :
             {u"NID_ITEM_CHECK_CHANGE", u"NID_ITEM_CHECKBOX_CLICKED", u"NID_SELECTION_CHANGE"})
            mChecks->RegisterHandler(mTree, name, 0);
        return mTree;
    }
    RCPtr<LButton> Expander(std::int32_t row) { return mTree->GetRowControl(row)->GetCheckBox(); }
    void ClickExpander(std::int32_t row) { Click(WindowPoint(*Expander(row), {4, 4})); }
    std::vector<std::int32_t> Parents()
    {
        std::vector<std::int32_t> parents;
        for (std::int32_t i = 0; i < mTree->GetItemCount(); ++i)
            parents.push_back(mTree->GetItemParent(i));
        return parents;
    }
    // The texts of the rows that show an item.
    Strings Shown()
    {
        Strings shown;
        for (const std::string& text : RowTexts(*mTree))
            if (!text.empty())
                shown.push_back(text);
        return shown;
    }

    RCPtr<LTreeView> mTree;
    const RCPtr<CheckRecorder> mChecks = MakeRC<CheckRecorder>();
    using ParentList = std::vector<std::int32_t>;
};

TEST_F(TreeView, IsMadeWithTreeRowsFromItsTypeNames)
{
    ASSERT_TRUE(MakeTree());
    EXPECT_TRUE(mTree->GetRowControl(0));
    EXPECT_FALSE(mTree->GetRowControl(mTree->GetRowCount()));
    EXPECT_EQ(Texts(*mTree), (Strings{"A", "A1", "A11", "A2", "B"}));
    EXPECT_EQ(Parents(), (ParentList{-1, 0, 1, 0, -1}));
    // Giving an item a child expanded the parent.
    EXPECT_TRUE(mTree->IsItemChecked(0));
    EXPECT_TRUE(mTree->IsItemChecked(1));
    EXPECT_EQ(mTree->GetCheckedCount(), 2);
}

struct StructureCase
{
    std::int32_t item;
    std::int32_t parent;
    std::int32_t depth;
    std::int32_t descendants;
};

TEST_F(TreeView, AnswersParentDepthAndDescendants)
{
    MakeTree();
    const StructureCase cases[] = {{0, -1, 0, 3}, {1, 0, 1, 1},  {2, 1, 2, 0},  {3, 0, 1, 0},
                                   {4, -1, 0, 0}, {5, -1, 0, 0}, {-1, -1, 0, 0}};
    for (const StructureCase& c : cases)
    {
        EXPECT_EQ(mTree->GetItemParent(c.item), c.parent) << c.item;
        EXPECT_EQ(mTree->GetItemDepth(c.item), c.depth) << c.item;
        EXPECT_EQ(mTree->GetDescendantCount(c.item), c.descendants) << c.item;
    }
    EXPECT_TRUE(mTree->IsAncestor(0, 2));
    EXPECT_TRUE(mTree->IsAncestor(1, 2));
    EXPECT_FALSE(mTree->IsAncestor(2, 2));
    EXPECT_FALSE(mTree->IsAncestor(3, 2));
    EXPECT_FALSE(mTree->IsAncestor(0, 4));
    EXPECT_FALSE(mTree->IsAncestor(0, 9));
}

TEST_F(TreeView, RowsIndentByDepthAndOnlyParentsHaveAnExpander)
{
    MakeTree();
    const double indents[] = {0, 8, 16, 8, 0};
    const bool expanders[] = {true, true, false, false, false};
    for (std::int32_t row = 0; row < 5; ++row)
    {
        EXPECT_EQ(mTree->GetRowControl(row)->GetRect().x, indents[row]) << row;
        EXPECT_EQ(Expander(row)->IsEnabled(false), expanders[row]) << row;
    }
}

TEST_F(TreeView, CollapsingHidesTheSubtreeAndExpandingShowsWhatIsExpanded)
{
    MakeTree();
    ClickExpander(1); // A1, selected already since it was given its child
    EXPECT_EQ(Shown(), (Strings{"A", "A1", "A2", "B"}));
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_ITEM_CHECK_CHANGE 1 0"}));
    ClickExpander(0); // A: the selected A1 is hidden, which deselects it, then A is selected
    EXPECT_EQ(Shown(), (Strings{"A", "B"}));
    EXPECT_TRUE(mTree->IsItemHidden(2));
    EXPECT_EQ(mChecks->Take(),
              (Strings{"NID_SELECTION_CHANGE", "NID_SELECTION_CHANGE", "NID_ITEM_CHECK_CHANGE 0 0"}));
    ClickExpander(0);
    // A11 stays hidden under its collapsed parent.
    EXPECT_EQ(Shown(), (Strings{"A", "A1", "A2", "B"}));
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_ITEM_CHECK_CHANGE 0 1"}));
    EXPECT_EQ(mTree->GetCheckedCount(), 1);
    EXPECT_EQ(Selected(*mTree), (Indices{0}));
}

TEST_F(TreeView, ProgrammaticExpandAndCollapseFollowTheFlag)
{
    MakeTree();
    mTree->SetItemChecked(0, false);
    EXPECT_EQ(Shown(), (Strings{"A", "B"}));
    // Only the selected A1 was hidden and so deselected: no check change is reported.
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_SELECTION_CHANGE"}));
    mTree->ExpandItem(0);
    EXPECT_EQ(Shown(), (Strings{"A", "A1", "A11", "A2", "B"}));
    // Through the row's expander, as a click: selected and reported.
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_SELECTION_CHANGE", "NID_ITEM_CHECK_CHANGE 0 1"}));
}

TEST_F(TreeView, ALeafThatGetsAChildIsExpandedWithAnEnabledExpander)
{
    MakeTree();
    EXPECT_FALSE(Expander(4)->IsEnabled(false));
    const std::int32_t c = mTree->InsertItem(5, LListBox::MakeTextObject(String(u"C")));
    EXPECT_EQ(mTree->SetItemParent(c, 4), 5);
    EXPECT_TRUE(Expander(mTree->GetRowIndexOfItem(4))->IsEnabled(false));
    EXPECT_TRUE(mTree->IsItemChecked(4));
    EXPECT_EQ(mTree->GetItemDepth(5), 1);
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_SELECTION_CHANGE", "NID_ITEM_CHECK_CHANGE 4 1"}));
}

struct MoveCase
{
    const char* name;
    std::int32_t item;
    std::int32_t parent;
    std::int32_t answer;
    Strings texts;
    std::vector<std::int32_t> parents;
};

class TreeViewMoves : public TreeView, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(TreeViewMoves, MoveTheItemWithItsSubtree)
{
    MakeTree();
    const MoveCase& c = GetParam();
    EXPECT_EQ(mTree->SetItemParent(c.item, c.parent), c.answer);
    EXPECT_EQ(Texts(*mTree), c.texts);
    EXPECT_EQ(Parents(), c.parents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeViewMoves,
    testing::Values(
        MoveCase{"DownBelowALaterParent", 1, 4, 3, {"A", "A2", "B", "A1", "A11"}, {-1, 0, -1, 2, 3}},
        MoveCase{"UpAfterTheParentsSubtree", 4, 1, 3, {"A", "A1", "A11", "B", "A2"}, {-1, 0, 1, 1, 0}},
        MoveCase{"OutToTheTopLevel", 2, -1, 3, {"A", "A1", "A2", "A11", "B"}, {-1, 0, 0, -1, -1}},
        MoveCase{"IntoItsOwnSubtreeIsRefused", 1, 2, 1, {"A", "A1", "A11", "A2", "B"}, {-1, 0, 1, 0, -1}},
        MoveCase{"ItemZeroStays", 0, 4, 0, {"A", "A1", "A11", "A2", "B"}, {-1, 0, 1, 0, -1}},
        MoveCase{"ToAParentPastTheEndIsRefused", 3, 5, 3, {"A", "A1", "A11", "A2", "B"}, {-1, 0, 1, 0, -1}},
        MoveCase{"ToTheSameParentChangesNothing", 3, 0, 3, {"A", "A1", "A11", "A2", "B"}, {-1, 0, 1, 0, -1}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(TreeView, RemovingAnItemRemovesItsSubtreeAndKeepsTheCounts)
{
    MakeTree();
    mTree->SelectRange(2, 2, true);
    EXPECT_EQ(mTree->RemoveItem(1), 3);
    EXPECT_EQ(Texts(*mTree), (Strings{"A", "A2", "B"}));
    EXPECT_EQ(Parents(), (ParentList{-1, 0, -1}));
    EXPECT_EQ(mTree->GetSelectedCount(), 0);
    EXPECT_EQ(mTree->GetCheckedCount(), 1);
    EXPECT_EQ(Shown(), (Strings{"A", "A2", "B"}));
    EXPECT_EQ(mTree->RemoveItem(3), E_INVALIDARG);
    EXPECT_EQ(mTree->RemoveAllItems(), S_OK);
    EXPECT_EQ(mTree->GetItemCount(), 0);
}

TEST_F(TreeView, ErasingARecordTakesItsSubtreeAlong)
{
    MakeTree();
    mTree->EraseItemRecord(0);
    EXPECT_EQ(mTree->GetItemCount(), 1);
    EXPECT_EQ(Parents(), (ParentList{-1}));
    EXPECT_EQ(mTree->GetCheckedCount(), 0);
}

TEST_F(TreeView, InsertingInTheMiddleRenumbersTheParents)
{
    MakeTree();
    mTree->InsertItem(1, LListBox::MakeTextObject(String(u"X")));
    EXPECT_EQ(Texts(*mTree), (Strings{"A", "X", "A1", "A11", "A2", "B"}));
    EXPECT_EQ(Parents(), (ParentList{-1, -1, 0, 2, 0, -1}));
}

TEST_F(TreeView, SwappingRenumbersTheParentsSoTheTreeStaysATree)
{
    MakeTree();
    mTree->SwapItems(0, 1);
    EXPECT_EQ(Texts(*mTree), (Strings{"A1", "A", "A11", "A2", "B"}));
    EXPECT_EQ(Parents(), (ParentList{1, -1, 0, 1, -1}));
    EXPECT_EQ(mTree->GetItemDepth(2), 2);
    EXPECT_TRUE(mTree->IsAncestor(1, 2));
    EXPECT_FALSE(mTree->IsAncestor(0, 1));
}

TEST_F(TreeView, WalksUpAChainThatGoesRoundStop)
{
    MakeTree();
    // Records written from outside may still form a ring.
    mTree->GetItemInfo(1).Parent = 2;
    EXPECT_LE(mTree->GetItemDepth(2), mTree->GetItemCount());
    EXPECT_FALSE(mTree->IsAncestor(0, 2));
    EXPECT_TRUE(mTree->IsAncestor(2, 1));
    mTree->UpdateSubtreeVisibility(1);
    mTree->SetItemChecked(1, false);
    EXPECT_EQ(mTree->GetDescendantCount(0), 3);
}

TEST_F(TreeView, ATreeIsNeverSorted)
{
    MakeTree({{"b", -1}, {"a", -1}});
    EXPECT_FALSE(mTree->Sort());
    EXPECT_EQ(mTree->SortItems(0, 2), E_NOTIMPL);
    EXPECT_EQ(Texts(*mTree), (Strings{"b", "a"}));
}

TEST_F(TreeView, NonTogglingExpandersOnlyReportTheClick)
{
    MakeTree();
    mTree->SetCheckBoxToggle(false);
    ClickExpander(0);
    EXPECT_TRUE(mTree->IsItemChecked(0));
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_SELECTION_CHANGE", "NID_ITEM_CHECKBOX_CLICKED 0 1"}));
    mTree->SetItemChecked(0, false);
    EXPECT_EQ(Shown(), (Strings{"A", "B"}));
    mTree->ExpandItem(0);
    EXPECT_EQ(Shown(), (Strings{"A", "A1", "A11", "A2", "B"}));
}

TEST_F(TreeView, RefreshingRowsReportsNothing)
{
    std::vector<Node> nodes;
    for (int i = 0; i < 12; ++i)
        nodes.push_back({i % 2 ? "child" : "parent", i % 2 ? i - 1 : -1});
    MakeTree(nodes);
    mTree->EnsureItemVisible(11);
    mTree->EnsureItemVisible(0);
    EXPECT_TRUE(Expander(0)->GetValue() == 1.0);
    EXPECT_TRUE(mChecks->Take().empty());
}

TEST_F(TreeView, KeepsTheIdleRequestsOfOthers)
{
    MakeTree();
    mTree->StartIdle();
    Idle(3);
    EXPECT_EQ(mTree->GetIdleRequests(), 1);
    mTree->StopIdle();
    Idle(2);
    EXPECT_EQ(mTree->GetIdleRequests(), 0);
}

} // namespace
