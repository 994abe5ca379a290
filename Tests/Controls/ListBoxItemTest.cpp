#include "Controls/ListBoxTestSupport.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

class ListBoxItem : public ListBoxTree
{
protected:
    // A lone row "row" (10 x 10 at 10,60) beside the list.
    RCPtr<LListBoxItem> MakeRow(const std::string& lookList = "Rows")
    {
        MakeList(ListDocument(VerticalBar() + TemplateRow(), "Framework.ListBox",
                              Control("Framework.ListBoxItem", "row", At(10, 60, 10, 10), "", "", lookList)));
        return RCPtr<LListBoxItem>(dynamic_cast<LListBoxItem*>(mListTop->FindChild(String(u"row")).Get()));
    }
};

enum class Pointer
{
    None,
    Hover,
    Pressed,
    PressedOutside
};

struct LookCase
{
    Pointer State;
    bool Marked;
    bool Selected;
    std::int32_t Look;
};

TEST_F(ListBoxItem, TurnsPointerStateMarkAndSelectionIntoTheLookIndex)
{
    const LookCase cases[] = {
        {Pointer::None, false, false, 0},          {Pointer::Hover, false, false, 1},
        {Pointer::Pressed, false, false, 2},       {Pointer::PressedOutside, false, false, 1},
        {Pointer::None, true, false, 3},           {Pointer::Hover, true, false, 4},
        {Pointer::Pressed, true, false, 5},        {Pointer::None, false, true, 7},
        {Pointer::Hover, false, true, 8},          {Pointer::Pressed, false, true, 9},
        {Pointer::None, true, true, 10},           {Pointer::Hover, true, true, 11},
        {Pointer::Pressed, true, true, 12},        {Pointer::PressedOutside, true, true, 11},
    };
    for (const LookCase& c : cases)
    {
        const RCPtr<LListBoxItem> row = MakeRow();
        ASSERT_TRUE(row);
        row->SetMarked(c.Marked);
        row->SetValue(c.Selected ? 1.0 : 0.0);
        UITarget& target = *row;
        if (c.State != Pointer::None)
            target.OnMouseEnter();
        if (c.State == Pointer::Pressed || c.State == Pointer::PressedOutside)
            Press(*row, InputMask::LeftButton, {2, 2}); // the press shows at once, without a move
        if (c.State == Pointer::PressedOutside)
            target.OnMouseLeave();
        row->RefreshLook();
        EXPECT_EQ(row->GetActiveLookIndex(), c.Look)
            << "state " << int(c.State) << " marked " << c.Marked << " selected " << c.Selected;
        Release(*row, InputMask::LeftButton, {2, 2});
        mListTop->SetRootWindow(nullptr);
        mListTop = nullptr;
    }
}

TEST_F(ListBoxItem, ADisabledRowIgnoresItsMarkAndHover)
{
    const RCPtr<LListBoxItem> row = MakeRow();
    row->SetMarked(true);
    static_cast<UITarget&>(*row).OnMouseEnter();
    row->SetEnabled(false);
    EXPECT_EQ(row->GetActiveLookIndex(), 6);
    row->SetValue(1.0);
    EXPECT_EQ(row->GetActiveLookIndex(), 13);
}

TEST_F(ListBoxItem, ABlankRowShowsLook13AndLosesItsTextForGood)
{
    const RCPtr<LListBoxItem> row = MakeRow();
    row->SetText(String(u"text"));
    row->SetValue(1.0);
    static_cast<UITarget&>(*row).OnMouseEnter();
    row->SetBlank(true);
    EXPECT_EQ(row->GetActiveLookIndex(), 13);
    EXPECT_TRUE(row->GetText().IsEmpty());
    row->SetBlank(false);
    EXPECT_EQ(row->GetActiveLookIndex(), 8);
    EXPECT_TRUE(row->GetText().IsEmpty());
}

TEST_F(ListBoxItem, AnIndexTheLookListLacksKeepsTheCurrentLook)
{
    const RCPtr<LListBoxItem> row = MakeRow("Plain"); // two looks
    static_cast<UITarget&>(*row).OnMouseEnter();
    EXPECT_EQ(row->GetActiveLookIndex(), 1);
    row->SetValue(1.0); // 8 is missing
    EXPECT_EQ(row->GetActiveLookIndex(), 1);
}

TEST_F(ListBoxItem, NeverTakesTheFocusAndShowsItsClippedTextAsTooltip)
{
    const RCPtr<LListBoxItem> row = MakeRow();
    EXPECT_TRUE(row->IsNotFocusable());
    row->SetText(String(u"far too long for ten pixels"));
    EXPECT_EQ(Narrow(row->GetToolTipText()), "far too long for ten pixels");
}

TEST_F(ListBoxItem, WithHoverSelectTheListTakesTheCaptureOfAPress)
{
    const RCPtr<LListBox> list = MakeListOf(3);
    list->SetHoverSelect(true);
    const RCPtr<LListBoxItem> row = list->GetRowControl(1);
    Press(*row, InputMask::LeftButton, {5, 5});
    EXPECT_EQ(mWindow->GetCaptureControl(), RCPtr<LControl>(list));
    EXPECT_TRUE(list->HasCapture());
    EXPECT_FALSE(row->HasCapture());
    EXPECT_EQ(list->GetPressPoint(), (PointT<double>{5, 15})); // in the list's parent: the row is 10 lower
}

TEST_F(ListBoxItem, RegisteredUnderBothTypeNames)
{
    MakeList(ListDocument(VerticalBar() + TemplateRow(), "Framework.listboxNoScroll",
                          Control("Framework.OverlayButton", "overlay", At(0, 60, 10, 10))));
    EXPECT_TRUE(dynamic_cast<LListBox*>(mListTop->FindChild(String(u"list")).Get()));
    EXPECT_TRUE(dynamic_cast<LListBoxItem*>(mListTop->FindChild(String(u"overlay")).Get()));
}

} // namespace
