#include "Controls/ListBoxTestSupport.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

class ListBoxItem : public ListBoxKit
{
protected:
    // A lone row "row" (20 x 10 at 10,60) below the list.
    RCPtr<LListBoxItem> MakeRow(const std::string& lookList = "States14")
    {
        MakeList(VerticalBar() + TemplateRow(), "Framework.ListBox",
                 Control("Framework.ListBoxItem", "row", At(10, 60, 20, 10), "", "", lookList));
        return Get<LListBoxItem>("row");
    }
};

enum class Pointer
{
    Away,
    Over,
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
        {Pointer::Away, false, false, 0},    {Pointer::Over, false, false, 1},
        {Pointer::Pressed, false, false, 2}, {Pointer::PressedOutside, false, false, 1},
        {Pointer::Away, true, false, 3},     {Pointer::Over, true, false, 4},
        {Pointer::Pressed, true, false, 5},  {Pointer::Away, false, true, 7},
        {Pointer::Over, false, true, 8},     {Pointer::Pressed, false, true, 9},
        {Pointer::Away, true, true, 10},     {Pointer::Over, true, true, 11},
        {Pointer::Pressed, true, true, 12},  {Pointer::PressedOutside, true, true, 11},
    };
    for (const LookCase& c : cases)
    {
        const RCPtr<LListBoxItem> row = MakeRow();
        ASSERT_TRUE(row);
        if (row->SetMarked(c.Marked))
            row->RefreshLook();
        row->SetValue(c.Selected ? 1.0 : 0.0);
        Move({150, 90});
        if (c.State != Pointer::Away)
            Move(WindowPoint(*row, {2, 2}));
        if (c.State == Pointer::Pressed || c.State == Pointer::PressedOutside)
            Press(WindowPoint(*row, {2, 2})); // the pressed look shows at once, without a move
        if (c.State == Pointer::PressedOutside)
            Move({150, 90});
        EXPECT_EQ(row->GetActiveLookIndex(), c.Look)
            << "state " << int(c.State) << " marked " << c.Marked << " selected " << c.Selected;
        if (mServices.Buttons)
            Release({150, 90});
    }
}

TEST_F(ListBoxItem, ADisabledRowIgnoresItsMarkAndHover)
{
    const RCPtr<LListBoxItem> row = MakeRow();
    row->SetMarked(true);
    Move(WindowPoint(*row, {2, 2}));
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
    Move(WindowPoint(*row, {2, 2}));
    row->SetBlank(true);
    EXPECT_EQ(row->GetActiveLookIndex(), 13);
    EXPECT_TRUE(row->GetText().IsEmpty());
    row->SetBlank(false);
    EXPECT_EQ(row->GetActiveLookIndex(), 8);
    EXPECT_TRUE(row->GetText().IsEmpty());
}

TEST_F(ListBoxItem, AnIndexTheLookListLacksKeepsTheCurrentLook)
{
    const RCPtr<LListBoxItem> row = MakeRow("States7");
    Move(WindowPoint(*row, {2, 2}));
    EXPECT_EQ(row->GetActiveLookIndex(), 1);
    row->SetValue(1.0); // 8 is missing
    EXPECT_EQ(row->GetActiveLookIndex(), 1);
}

TEST_F(ListBoxItem, NeverTakesTheFocusAndShowsItsClippedTextAsTooltip)
{
    const RCPtr<LListBoxItem> row = MakeRow();
    EXPECT_TRUE(row->IsNotFocusable());
    row->SetText(String(u"far too long for twenty pixels"));
    EXPECT_EQ(Narrow(row->GetToolTipText()), "far too long for twenty pixels");
}

TEST_F(ListBoxItem, WithHoverSelectTheListTakesTheCaptureOfAPress)
{
    const RCPtr<LListBox> list = MakeListOf(3);
    list->SetHoverSelect(true);
    const RCPtr<LListBoxItem> row = list->GetRowControl(1);
    Press(OnRow(*list, 1));
    EXPECT_EQ(Captured(), RCPtr<LControl>(list));
    EXPECT_FALSE(row->HasCapture());
    EXPECT_EQ(list->GetPressPoint(), (PointT<double>{5, 15})); // in the list's parent: the row is 10 lower
}

TEST_F(ListBoxItem, RegisteredUnderBothTypeNames)
{
    MakeList(VerticalBar() + TemplateRow(), "Framework.listboxNoScroll",
             Control("Framework.OverlayButton", "overlay", At(0, 60, 10, 10)));
    EXPECT_TRUE(Get<LListBox>("list"));
    EXPECT_TRUE(Get<LListBoxItem>("overlay"));
}

} // namespace
