#include "ZVFramework/Controls/ComboBox.h"
#include "Controls/ListBoxTestSupport.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/Scrollbar.h"
#include "ZVFramework/Controls/TextBox.h"

#include <functional>

namespace
{

using namespace ZV;
using namespace ZVTest;

// The editor's shape of a combo box in the kit's 200 x 100 window: "combo"
// (80 x 20) whose hidden, unclipped "listBox" hangs below it as wide as it,
// with rows 10 high; its items come from its string table "Framework.Panel|combo".
class ComboBox : public ControlKit
{
protected:
    static std::string ListBox()
    {
        return Control("Framework.ListBox", "listBox",
                       "XPositionToControl=\"Parent\" XPositionRel=\"0\" YPositionToControl=\"Parent\" "
                       "YPositionRel=\"1\" XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" "
                       "YSizeAbs=\"80\" ClipToParent=\"False\" IsVisible=\"False\"",
                       VerticalBar() + TemplateRow(), "", "Plain");
    }
    // The combo box at y with the items as its string table and the extra
    // children and create parameters; a text box "other" takes the focus elsewhere.
    RCPtr<LComboBox> MakeCombo(std::initializer_list<const char*> items, int y = 10,
                               const std::string& type = "Framework.ComboBox",
                               const std::string& children = "", const std::string& params = "")
    {
        std::vector<std::array<const char*, 3>> rows;
        static const char* const keys[] = {"ITEM.00", "ITEM.01", "ITEM.02", "ITEM.03", "ITEM.04", "ITEM.05"};
        int i = 0;
        for (const char* item : items)
            rows.push_back({"Framework.Panel|combo", keys[i++], item});
        if (!rows.empty())
            LoadStringRows(rows);
        Make(KitSkin(Control(type, "combo", At(10, y, 80, 20), ListBox() + children, params, "States7") +
                     Control("Framework.Button", "other", At(150, 70, 40, 20), "", "", "States14")));
        mCombo = Get<LComboBox>("combo");
        if (mCombo)
        {
            mList = mCombo->GetListBox();
            Record(mCombo, {u"NID_SELECTION_CHANGE", u"NID_DROPDOWN_OPENING", u"NID_TEXTBOX_TEXT_CHANGE",
                            u"NID_TEXTBOX_VALIDATING", u"NID_TEXTBOX_VALIDATED"});
        }
        return mCombo;
    }
    void LoadStringRows(const std::vector<std::array<const char*, 3>>& rows)
    {
        const String application = mFolder.WriteUtf16("StringTables.xml", StringTableDocument(rows));
        const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
        ASSERT_EQ(mFactory->LoadStringTables(application, framework, 0x0409), S_OK);
    }
    std::string Shown() const { return Narrow(mCombo->GetText()); }
    std::vector<std::uint32_t> ListSelection() const { return mList->GetSelectedIndices(); }
    // The window rectangle of the list as "x,y wxh".
    std::string ListPlace() const
    {
        const PointT<std::int32_t> corner = WindowPoint(*mList);
        return std::to_string(corner.x) + "," + std::to_string(corner.y) + " " +
               std::to_string(static_cast<int>(mList->GetRect().width)) + "x" +
               std::to_string(static_cast<int>(mList->GetRect().height));
    }
    PointT<std::int32_t> OnItemRow(std::int32_t row) const
    {
        return WindowPoint(*mList->GetRowControl(row), {5, 5});
    }

    RCPtr<LComboBox> mCombo;
    RCPtr<LListBox> mList;
};

using Indices = std::vector<std::uint32_t>;

struct InitialCase
{
    const char* index;
    std::int32_t selected;
    const char* text;
};

class ComboBoxStart : public ComboBox, public testing::WithParamInterface<InitialCase>
{
};

TEST_P(ComboBoxStart, ShowsTheInitialItemOfItsStringTableWithoutNotifying)
{
    const InitialCase& c = GetParam();
    ASSERT_TRUE(MakeCombo({"one", "two", "three"}, 10, "Framework.ComboBox", "",
                          *c.index ? Param("INITIAL_SELECTED_INDEX", c.index) : ""));
    EXPECT_EQ(mList->GetItemCount(), 3);
    EXPECT_EQ(mCombo->GetSelectedIndex(), c.selected);
    EXPECT_EQ(Shown(), c.text);
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    EXPECT_TRUE(mList->IsHoverSelect());
    EXPECT_TRUE(Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Indexes, ComboBoxStart,
                         testing::Values(InitialCase{"", 0, "one"}, InitialCase{"2", 2, "three"},
                                         InitialCase{"7", -1, ""}, InitialCase{"-1", -1, ""}));

TEST_F(ComboBox, SetSelectedIndexShowsTheItemAndNotifiesOnlyAChange)
{
    MakeCombo({"one", "two", "three", "four"});
    EXPECT_EQ(mCombo->SetSelectedIndex(3), 3);
    EXPECT_EQ(Shown(), "four");
    mCombo->LControl::SetText(String(u"scribbled"));
    EXPECT_EQ(mCombo->SetSelectedIndex(3), 3);
    EXPECT_EQ(Shown(), "four"); // written again
    EXPECT_EQ(ListSelection(), (Indices{3}));
    EXPECT_EQ(Take(), Strings({"combo:NID_SELECTION_CHANGE"}));

    EXPECT_EQ(mCombo->SetSelectedIndex(-1), -1);
    EXPECT_EQ(mCombo->GetSelectedIndex(), -1);
    EXPECT_TRUE(ListSelection().empty());
    EXPECT_EQ(Shown(), "four");
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComboBox, AnIndexPastTheItemsChangesNothing)
{
    MakeCombo({"one", "two", "three"});
    mCombo->SetSelectedIndex(1);
    Take();
    for (const std::int32_t index : {3, 4, 255})
    {
        EXPECT_EQ(mCombo->SetSelectedIndex(index), -1) << index;
        EXPECT_EQ(mCombo->GetSelectedIndex(), 1);
        EXPECT_EQ(Shown(), "two");
        EXPECT_EQ(ListSelection(), (Indices{1}));
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComboBox, SetTextFindsTheItemWithoutRegardToCase)
{
    MakeCombo({"one", "Two", "three", "two"});
    EXPECT_EQ(mCombo->SetText(String(u"TWO")), 0);
    EXPECT_EQ(mCombo->GetSelectedIndex(), 3); // the search runs from the last item
    EXPECT_EQ(Shown(), "two");
    EXPECT_EQ(Take(), Strings({"combo:NID_SELECTION_CHANGE"}));
    EXPECT_EQ(mCombo->SetText(String(u"two")), 1);
    EXPECT_EQ(mCombo->SetText(String(u"none of them")), 0);
    EXPECT_EQ(mCombo->GetSelectedIndex(), -1);
    EXPECT_EQ(Shown(), "none of them");
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComboBox, PressDragReleaseChoosesAnItemInOneGesture)
{
    MakeCombo({"one", "two", "three", "four"});
    Press({30, 20});
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(Captured(), RCPtr<LControl>(mList));
    EXPECT_EQ(Take(), Strings({"combo:NID_DROPDOWN_OPENING"}));
    Move(OnItemRow(1));
    Move(OnItemRow(2));
    EXPECT_EQ(ListSelection(), (Indices{2}));
    Release(OnItemRow(2));
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mCombo->GetSelectedIndex(), 2);
    EXPECT_EQ(Shown(), "three");
    EXPECT_EQ(Take(), Strings({"combo:NID_SELECTION_CHANGE"}));
}

TEST_F(ComboBox, TheListTakesOverTheCurrentPressInItsOwnCoordinates)
{
    MakeCombo({"one", "two", "three", "four"});
    // The list hangs at the combo box's bottom-left: a press at combo point
    // (x, y) is (x, y - 20) for the list, whose press point is kept in the
    // combo box's coordinates (its parent's).
    for (const PointT<std::int32_t> press : {PointT<std::int32_t>{30, 20}, PointT<std::int32_t>{75, 12}})
    {
        Press(press);
        ASSERT_TRUE(mCombo->IsDropDownOpen());
        EXPECT_EQ(mList->GetPressPoint().x, press.x - 10);
        EXPECT_EQ(mList->GetPressPoint().y, press.y - 10);
        Release({150, 5}); // outside: the list closes, nothing is chosen
        EXPECT_FALSE(mCombo->IsDropDownOpen());
    }
    EXPECT_EQ(mCombo->GetSelectedIndex(), 0);
}

struct PlacementCase
{
    int y;
    const char* place;
};

class ComboBoxPlacement : public ComboBox, public testing::WithParamInterface<PlacementCase>
{
};

// Four rows of 10 need 40; 5 pixels stay free at the window's edges.
TEST_P(ComboBoxPlacement, OpensBelowOrAboveByTheRoomInTheWindow)
{
    ASSERT_TRUE(MakeCombo({"one", "two", "three", "four"}, GetParam().y));
    mCombo->SetDropDownOpen(true);
    EXPECT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(ListPlace(), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ComboBoxPlacement,
                         testing::Values(PlacementCase{10, "10,30 80x40"}, // 65 below
                                         PlacementCase{70, "10,30 80x40"}, // 5 below, 65 above: above
                                         PlacementCase{45, "10,5 80x40"},  // 30 below, 40 above: above
                                         PlacementCase{40,
                                                       "10,60 80x30"})); // 35 each way: below, cut to rows

// Fills the combo box's list when it opens, as a screen may.
class ListFiller final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>&) override
    {
        LComboBox& combo = dynamic_cast<LComboBox&>(*sender);
        for (const char16_t* text : {u"a", u"b", u"c"})
            combo.AddItem(String(text));
        return 0;
    }
};

TEST_F(ComboBox, TheListIsMeasuredAfterTheOpeningSubscribersAndAgainWhenItsCountChanges)
{
    MakeCombo({});
    const auto filler = MakeRC<ListFiller>();
    filler->RegisterHandler(mCombo, u"NID_DROPDOWN_OPENING", 0);
    mCombo->SetDropDownOpen(true);
    EXPECT_EQ(ListPlace(), "10,30 80x30");
    EXPECT_EQ(ListSelection(), (Indices{0}));
    filler->UnregisterHandler(mCombo, u"NID_DROPDOWN_OPENING");
    mCombo->SetSelectedIndex(2);
    EXPECT_EQ(mCombo->SetItemCount(2), 2);
    EXPECT_EQ(mCombo->GetSelectedIndex(), -1);
    EXPECT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(ListPlace(), "10,30 80x20");
}

TEST_F(ComboBox, OpeningPreSelectsTheLowestItemOfTheShownTextExactly)
{
    MakeCombo({"one", "Two", "two", "two"});
    mCombo->LControl::SetText(String(u"two"));
    mCombo->SetDropDownOpen(true);
    EXPECT_EQ(ListSelection(), (Indices{2}));
    mCombo->SetDropDownOpen(false);
    mCombo->LControl::SetText(String(u"TWO"));
    mCombo->SetDropDownOpen(true);
    EXPECT_EQ(ListSelection(), (Indices{0}));
}

// Keys reach the focused combo box; the open list has the focus, its own keys
// move the caret and Enter chooses, Escape reaches the combo box.
TEST_F(ComboBox, DownOrEnterOpenEscapeClosesAndEnterInTheListChooses)
{
    MakeCombo({"one", "two", "three"});
    mCombo->SetFocus(true);
    KeyDown(kVirtualDown);
    EXPECT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(Focused(), RCPtr<LControl>(mList));
    KeyDown(kVirtualEscape);
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    KeyDown(kVirtualEscape); // closed: the key processing hides the hidden list again
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    KeyDown(kVirtualEnter);
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(ListSelection(), (Indices{0}));

    EXPECT_EQ(Focused(), RCPtr<LControl>(mList));
    KeyDown(kVirtualDown);
    KeyDown(kVirtualDown);
    KeyDown(kVirtualEnter);
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mCombo->GetSelectedIndex(), 2);
    EXPECT_EQ(Shown(), "three");
    EXPECT_EQ(Take(), Strings({"combo:NID_DROPDOWN_OPENING", "combo:NID_DROPDOWN_OPENING",
                               "combo:NID_SELECTION_CHANGE"}));
}

TEST_F(ComboBox, TheStateLookFollowsFocusHoverAndTheList)
{
    MakeCombo({"one", "two"});
    const RCPtr<LControl> other = Get("other");
    const auto look = [this] { return mCombo->GetActiveLookIndex(); };
    other->SetFocus(true);
    EXPECT_EQ(look(), LComboBox::LookClosed);
    mCombo->SetFocus(true);
    EXPECT_EQ(look(), LComboBox::LookClosed + 1);
    Move({30, 20});
    EXPECT_EQ(look(), LComboBox::LookClosedHover + 1);
    other->SetFocus(true);
    EXPECT_EQ(look(), LComboBox::LookClosedHover);
    Press({30, 20});
    EXPECT_EQ(look(), LComboBox::LookOpenHover);
    Release({150, 5});
    Move({150, 5});
    other->SetFocus(true);
    EXPECT_EQ(look(), LComboBox::LookClosed);
    mCombo->SetDropDownOpen(true);
    EXPECT_EQ(Focused(), RCPtr<LControl>(mList));
    EXPECT_EQ(look(), LComboBox::LookOpen);
    mCombo->SetEnabled(false);
    EXPECT_EQ(look(), LComboBox::LookDisabled);
}

TEST_F(ComboBox, InsertedItemsKeepTheSelectionAndMayMatchTheShownText)
{
    MakeCombo({});
    EXPECT_EQ(mCombo->GetSelectedIndex(), -1);
    EXPECT_EQ(mCombo->InsertItem(0, nullptr), E_INVALIDARG);
    mCombo->LControl::SetText(String(u"b"));
    EXPECT_EQ(mCombo->AddItem(String(u"a")), 0);
    EXPECT_EQ(mCombo->GetSelectedIndex(), -1);
    EXPECT_EQ(mCombo->AddItem(String(u"b")), 1);
    EXPECT_EQ(mCombo->GetSelectedIndex(), 1);
    EXPECT_EQ(mCombo->InsertItem(0, LListBox::MakeTextObject(String(u"first"))), 0);
    EXPECT_EQ(mCombo->GetSelectedIndex(), 2);
    EXPECT_EQ(Narrow(mList->GetItemText(2)), "b");
    EXPECT_EQ(Take(), Strings({"combo:NID_SELECTION_CHANGE"}));

    EXPECT_EQ(mCombo->SetItemCount(2), 2);
    EXPECT_EQ(mCombo->GetSelectedIndex(), -1);
    EXPECT_EQ(Shown(), "b");
}

TEST_F(ComboBox, WithoutAListBoxItHasNoDropDown)
{
    Make(KitSkin(Control("Framework.ComboBox", "combo", At(10, 10, 80, 20), "", "", "States7")));
    const RCPtr<LComboBox> combo = Get<LComboBox>("combo");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->SetSelectedIndex(0), -1);
    EXPECT_EQ(combo->SetDropDownOpen(true), E_FAIL);
    EXPECT_EQ(combo->SetItemCount(3), E_FAIL);
    EXPECT_EQ(combo->AddItem(String(u"a")), E_FAIL);
    EXPECT_FALSE(combo->IsDropDownOpen());
    Press({30, 20});
    EXPECT_FALSE(combo->IsDropDownOpen());
}

// The editor's shape of a drop-down list: a border 3 pixels high above and
// below the rows ("Framed"), and a vertical bar 12 wide sized to the "corner"
// (so hidden while the corner has no width) with step buttons 12 high at both
// ends and a channel between them holding a thumb.
class FramedComboBox : public ComboBox
{
protected:
    static constexpr const char* kNames[] = {"one", "two", "three", "four", "five", "six"};

    static std::string Bar()
    {
        const auto part = [](const char* name, const std::string& at, const std::string& children = "")
        { return Control("Framework.Button", name, at, children, "", "States14"); };
        const std::string channel =
            Control("Framework.ScrollChannel", "channel",
                    "XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" YPositionToControl=\"dec\" "
                    "YPositionRel=\"1\" "
                    "YSizeToControl=\"inc\" YSizeRel=\"0\" YSizeAbs=\"0\"",
                    part("thumb", "XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"20\""),
                    "", "Track");
        return Control(
                   "Framework.ScrollBar", "vBar",
                   "XPositionRel=\"1\" XPlacementAnchor=\"1\" XSizeToControl=\"corner\" XSizeRel=\"0\" "
                   "XSizeAbs=\"0\" YSizeToControl=\"corner\" YSizeRel=\"0\" YSizeAbs=\"0\" "
                   "XIsDocked=\"True\" "
                   "YIsDocked=\"True\"",
                   part("dec", "XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"12\"") +
                       part("inc",
                            "XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" YPositionRel=\"1\" "
                            "YPlacementAnchor=\"1\" YSizeAbs=\"12\"") +
                       channel,
                   "", "Plain") +
               Control("Framework.Panel", "corner",
                       "XPositionRel=\"1\" XPlacementAnchor=\"1\" YPositionRel=\"1\" YPlacementAnchor=\"1\" "
                       "XSizeAbs=\"12\" YSizeAbs=\"0\" XIsDocked=\"True\" YIsDocked=\"True\"",
                       "", "", "Plain");
    }
    // The combo box at 10,10 (80 x 20) in the 200 x 100 window, 65 pixels free
    // below it, with the items "one", "two", ... (at most six).
    RCPtr<LComboBox> MakeFramed(int count)
    {
        static const char* const keys[] = {"ITEM.00", "ITEM.01", "ITEM.02", "ITEM.03", "ITEM.04", "ITEM.05"};
        std::vector<std::array<const char*, 3>> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({"Framework.Panel|combo", keys[i], kNames[i]});
        LoadStringRows(rows);
        const std::string list =
            Control("Framework.ListBox", "listBox",
                    "XPositionToControl=\"Parent\" XPositionRel=\"0\" "
                    "YPositionToControl=\"Parent\" YPositionRel=\"1\" "
                    "XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"80\" "
                    "ClipToParent=\"False\" IsVisible=\"False\"",
                    Bar() + TemplateRow(), "", "Framed");
        Make(KitSkin(Control("Framework.ComboBox", "combo", At(10, 10, 80, 20), list, "", "States7")));
        mCombo = Get<LComboBox>("combo");
        mList = mCombo ? mCombo->GetListBox() : nullptr;
        if (mList)
            mBar = mList->GetVerticalBar();
        return mCombo;
    }
    void KeysDown(std::initializer_list<std::uint32_t> keys)
    {
        for (const std::uint32_t key : keys)
            KeyDown(key);
    }
    // As the scroll view counts a bar shown: visible, with a width and a height.
    bool BarShown() const
    {
        return mBar && mBar->IsVisible(false) && mBar->GetRect().width > 0 && mBar->GetRect().height > 0;
    }
    // The rows wholly inside the list's client area.
    std::int32_t WholeRows() const { return mList->CountFullyVisibleRows(); }
    double ClientBottom() const
    {
        RectT<double> client;
        mList->GetClientRect(client);
        return client.y + client.height;
    }
    // Where a control's rectangle lies in the list, as "y+height".
    std::string InList(const LControl& control) const
    {
        PointT<double> corner{0, 0};
        mList->MapPointFromControl(control, corner);
        return std::to_string(RoundToInt32(corner.y)) + "+" +
               std::to_string(RoundToInt32(control.GetRect().height));
    }

    RCPtr<LScrollbar> mBar;
};

class FramedComboBoxSizes : public FramedComboBox, public testing::WithParamInterface<int>
{
};

// Rows of 10 inside a border of 3 + 3: the list asks for its border as well.
TEST_P(FramedComboBoxSizes, AListShowsAllItsItemsWithTheLastRowWhole)
{
    const int count = GetParam();
    ASSERT_TRUE(MakeFramed(count));
    mCombo->SetDropDownOpen(true);
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mList->GetRect().height, 10.0 * count + 6);
    EXPECT_EQ(WholeRows(), count);
    EXPECT_EQ(ClientBottom(), 3.0 + 10 * count);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(mList->GetScrollOffset().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, FramedComboBoxSizes, testing::Values(1, 2, 5));

// A press on the combo box, a slow move down the list in 5-pixel steps and a
// release: every row under the pointer is the highlighted one, nothing
// scrolls, and the release chooses the row under the pointer.
TEST_F(FramedComboBox, HoverNeverScrollsAListShowingAllItsItemsAndTheClickTakesTheRowUnderThePointer)
{
    ASSERT_TRUE(MakeFramed(5));
    for (std::int32_t aim = 0; aim < 5; ++aim)
    {
        Press({30, 20});
        ASSERT_TRUE(mCombo->IsDropDownOpen());
        const PointT<std::int32_t> top = WindowPoint(*mList);
        for (std::int32_t y = top.y + 4; y < top.y + 3 + 10 * 5; y += 5)
        {
            Move({40, y});
            EXPECT_EQ(mList->GetScrollOffset().y, 0) << y;
            EXPECT_EQ(ListSelection(), (Indices{static_cast<std::uint32_t>((y - top.y - 3) / 10)})) << y;
        }
        const PointT<std::int32_t> target = WindowPoint(*mList->GetRowControl(aim), {20, 5});
        Move(target);
        Release(target);
        EXPECT_FALSE(mCombo->IsDropDownOpen());
        EXPECT_EQ(mCombo->GetSelectedIndex(), aim);
        EXPECT_EQ(Shown(), kNames[aim]);
    }
}

// Six rows do not fit below (65 pixels: five rows and the border): the list
// shows five whole rows and a bar along its client area, whose thumb covers
// five sixths of the channel and follows the rows.
TEST_F(FramedComboBox, TheScrollBarOfALongListFollowsItsRows)
{
    ASSERT_TRUE(MakeFramed(6));
    mCombo->SetDropDownOpen(true);
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mList->GetRect().height, 56);
    EXPECT_EQ(WholeRows(), 5);
    ASSERT_TRUE(BarShown());
    const RCPtr<LControl> inc = mBar->FindChild(u"inc");
    const RCPtr<LControl> channel = mBar->FindChild(u"channel");
    const RCPtr<LControl> thumb = mBar->GetThumb();
    // The bar spans the list's client height, the increment button at its bottom.
    EXPECT_EQ(InList(*mBar), "3+50");
    EXPECT_EQ(InList(*inc), "41+12");
    EXPECT_EQ(InList(*channel), "15+26");
    EXPECT_EQ(thumb->GetRect().height, 22); // 26 x 5/6, rounded
    EXPECT_EQ(InList(*thumb), "15+22");

    // The keys reach the list, not its bar.
    EXPECT_EQ(Focused(), RCPtr<LControl>(mList));
    KeysDown({kVirtualDown, kVirtualDown, kVirtualDown, kVirtualDown, kVirtualDown});
    EXPECT_EQ(ListSelection(), (Indices{5}));
    EXPECT_EQ(mList->GetScrollOffset().y, 10);
    EXPECT_EQ(Narrow(mList->GetRowControl(4)->GetText()), "six");
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(mBar->GetValue(), 1.0);
    EXPECT_EQ(InList(*mBar), "3+50");
    EXPECT_EQ(InList(*inc), "41+12");
    EXPECT_EQ(InList(*thumb), "19+22"); // at the channel's end

    KeysDown({kVirtualUp, kVirtualUp, kVirtualUp, kVirtualUp, kVirtualUp});
    EXPECT_EQ(ListSelection(), (Indices{0}));
    EXPECT_EQ(mList->GetScrollOffset().y, 0);
    EXPECT_EQ(InList(*thumb), "15+22");
    EXPECT_TRUE(BarShown());
}

// The keys in an open list: Up and Down move the highlight, Enter chooses,
// Escape closes and keeps the choice made before.
TEST_F(FramedComboBox, KeysInAnOpenList)
{
    ASSERT_TRUE(MakeFramed(4));
    Record(mCombo, {u"NID_SELECTION_CHANGE"});
    mCombo->SetFocus(true);
    KeyDown(kVirtualDown);
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    KeysDown({kVirtualDown, kVirtualDown, kVirtualUp});
    EXPECT_EQ(ListSelection(), (Indices{1}));
    KeyDown(kVirtualEnter);
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mCombo->GetSelectedIndex(), 1);
    EXPECT_EQ(Focused(), RCPtr<LControl>(mCombo));

    KeyDown(kVirtualEnter);
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(ListSelection(), (Indices{1}));
    KeysDown({kVirtualDown, kVirtualDown});
    EXPECT_EQ(ListSelection(), (Indices{3}));
    KeyDown(kVirtualEscape);
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mCombo->GetSelectedIndex(), 1);
    EXPECT_EQ(Shown(), "two");
    EXPECT_EQ(Focused(), RCPtr<LControl>(mCombo));
    EXPECT_EQ(Take(), Strings({"combo:NID_SELECTION_CHANGE"}));
}

// The text-box variant: "textBox" fills the combo box's left part.
class ComboTextBox : public ComboBox
{
protected:
    void MakeTextCombo()
    {
        MakeCombo({"one", "Two", "three"}, 10, "Framework.ComboTextBox",
                  Control("Framework.TextBox", "textBox", At(0, 0, 60, 20), "", "", "Plain"));
        mText = mCombo->GetTextBox();
        ASSERT_TRUE(mText);
    }
    // A subscriber of the combo box's "NID_TEXTBOX_VALIDATING" that changes the record.
    class Validator final : public LNotificationClient
    {
    public:
        int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                                const RCPtr<LNotification>& notification) override
        {
            if (const RCPtr<LTextValidationParams> params{notification->GetPayload()})
                mChange(*params);
            return 0;
        }
        std::function<void(LTextValidationParams&)> mChange;
    };
    void Validate(const std::u16string& typed)
    {
        mText->SetEditText(String(typed.c_str()), true);
        Take();
        mText->Validate();
    }

    RCPtr<LTextBox> mText;
};

TEST_F(ComboTextBox, TheTextBoxShowsTheSelectedText)
{
    MakeTextCombo();
    EXPECT_EQ(Narrow(mText->GetText()), ""); // the start leaves the text box alone
    mCombo->SetSelectedIndex(2);
    EXPECT_EQ(Narrow(mText->GetText()), "three");
    EXPECT_EQ(Take(), Strings({"combo:NID_TEXTBOX_TEXT_CHANGE", "combo:NID_SELECTION_CHANGE"}));
}

TEST_F(ComboTextBox, AValidatedTextSelectsItsItemAndTheNotificationsComeInOrder)
{
    MakeTextCombo();
    Validate(u"two");
    EXPECT_EQ(mCombo->GetSelectedIndex(), 1);
    EXPECT_EQ(Shown(), "Two");
    EXPECT_EQ(Narrow(mText->GetText()), "Two");
    EXPECT_EQ(Take(), Strings({"combo:NID_TEXTBOX_VALIDATING", "combo:NID_TEXTBOX_TEXT_CHANGE",
                               "combo:NID_SELECTION_CHANGE", "combo:NID_TEXTBOX_VALIDATED"}));

    Validate(u"seven");
    EXPECT_EQ(mCombo->GetSelectedIndex(), -1);
    EXPECT_TRUE(ListSelection().empty());
    EXPECT_EQ(Take(), Strings({"combo:NID_TEXTBOX_VALIDATING", "combo:NID_TEXTBOX_VALIDATED"}));
}

TEST_F(ComboTextBox, ASubscriberCorrectsOrRefusesTheText)
{
    MakeTextCombo();
    const auto validator = MakeRC<Validator>();
    validator->RegisterHandler(mCombo, u"NID_TEXTBOX_VALIDATING", 0);

    validator->mChange = [](LTextValidationParams& params) { params.SetProposedText(String(u"three")); };
    Validate(u"thre");
    EXPECT_EQ(mCombo->GetSelectedIndex(), 2);
    EXPECT_EQ(Narrow(mText->GetText()), "three");

    validator->mChange = [](LTextValidationParams& params) { params.SetAccepted(false); };
    Validate(u"one");
    EXPECT_EQ(mCombo->GetSelectedIndex(), 2);
    EXPECT_EQ(Shown(), "three");
    EXPECT_EQ(Take(), Strings({"combo:NID_TEXTBOX_VALIDATING"}));
}

TEST_F(ComboTextBox, TheTextBoxTakingTheFocusClosesTheList)
{
    MakeTextCombo();
    mCombo->SetDropDownOpen(true);
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    mText->SetFocus(true);
    EXPECT_EQ(Focused(), RCPtr<LControl>(mText));
    EXPECT_FALSE(mCombo->IsDropDownOpen());
}

} // namespace
