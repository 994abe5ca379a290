#include "ZVFramework/Controls/CheckedComboBox.h"

#include "Controls/ListBoxTestSupport.h"
#include "ZVFramework/Controls/CheckedListBox.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

// "combo" (80 x 20, fourteen looks) whose hidden checked "listBox" hangs
// below it, rows 10 high with 8 x 8 check boxes, and a 16 x 16 "checkBox".
class CheckedComboBox : public ControlKit
{
protected:
    static std::string List(const std::string& type = "Framework.CheckedListBox")
    {
        return Control(type, "listBox",
                       "XPositionToControl=\"Parent\" XPositionRel=\"0\" YPositionToControl=\"Parent\" "
                       "YPositionRel=\"1\" XSizeToControl=\"Parent\" XSizeRel=\"1\" XSizeAbs=\"0\" "
                       "YSizeAbs=\"60\" ClipToParent=\"False\" IsVisible=\"False\"",
                       VerticalBar() + CheckedRow(), "", "Plain");
    }
    static std::string CheckBox()
    {
        return Control("Framework.Button", "checkBox", At(2, 2, 16, 16), "", Param("AUTO_VALUE_SET", "true"),
                       "States14");
    }
    RCPtr<LCheckedComboBox> MakeCombo(const std::string& children = List() + CheckBox(),
                                      const std::string& type = "Framework.CheckedComboBox")
    {
        Make(KitSkin(Control(type, "combo", At(10, 10, 80, 20), children, "", "States14")));
        mCombo = Get<LCheckedComboBox>("combo");
        mList = Get<LCheckedListBox>("combo/listBox");
        if (mCombo && mList)
        {
            for (const char* text : {"a", "b", "c", "d"})
                mCombo->AddItem(String(text));
            for (const char16_t* name : {u"NID_ITEM_CHECK_CHANGE", u"NID_SELECTION_CHANGE"})
                mChecks->RegisterHandler(mCombo, name, 0);
        }
        Move({150, 90});
        return mCombo;
    }
    RCPtr<LButton> Box() { return Get<LButton>("combo/checkBox"); }
    // The user's click on the check box of item (= row) i in the drop-down, as the button reports it.
    void CheckItem(std::int32_t i, bool checked)
    {
        mList->GetItemControl(i)->GetCheckBox()->SetValue(checked ? 1.0 : 0.0);
    }
    bool Subscribed()
    {
        int flags = 0;
        return mList->GetClientFlags(mCombo.Get(), u"NID_ITEM_CHECK_CHANGE", flags) == S_OK;
    }
    bool HasIcon(LControl& control)
    {
        for (std::int32_t look = 0; look < 14; ++look)
            if (!control.GetLook(look)->GetBitmapPart())
                return false;
        return true;
    }

    RCPtr<LCheckedComboBox> mCombo;
    RCPtr<LCheckedListBox> mList;
    const RCPtr<CheckRecorder> mChecks = MakeRC<CheckRecorder>();
};

TEST_F(CheckedComboBox, IsMadeUnderBothTypeNames)
{
    Make(KitSkin(
        Control("Framework.CheckedComboBox", "a", At(10, 10, 80, 20), List() + CheckBox(), "", "States14") +
        Control("Framework.ComboBoxWithIcons", "b", At(100, 10, 80, 20), List() + CheckBox(), "",
                "States14")));
    EXPECT_TRUE(Get<LCheckedComboBox>("a"));
    EXPECT_TRUE(Get<LCheckedComboBox>("b"));
}

TEST_F(CheckedComboBox, WiresItsListAndCheckBox)
{
    ASSERT_TRUE(MakeCombo());
    EXPECT_TRUE(Subscribed());
    EXPECT_TRUE(mList->IsHoverSelect());
    EXPECT_TRUE(Box()->GetUseParentToolTip());
    EXPECT_FALSE(mCombo->GetIconMode());
    EXPECT_FALSE(Box()->IsDisplayOnly());
    mCombo->SetIconMode(true);
    EXPECT_TRUE(Box()->IsDisplayOnly());
}

TEST_F(CheckedComboBox, APlainListFailsAndIsNotHeard)
{
    MakeCombo(List("Framework.ListBox") + CheckBox());
    ASSERT_TRUE(mCombo);
    EXPECT_FALSE(mList);
    EXPECT_EQ(mCombo->Initialize(), E_FAIL);
    int flags = 0;
    EXPECT_NE(Get<LListBox>("combo/listBox")->GetClientFlags(mCombo.Get(), u"NID_ITEM_CHECK_CHANGE", flags),
              S_OK);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 1); // focused
}

struct CheckStep
{
    std::int32_t item;
    bool checked;
    std::int32_t look;
};

TEST_F(CheckedComboBox, OnlyTheFirstCheckAndTheLastUncheckMoveTheLook)
{
    MakeCombo();
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 1); // it holds the window's focus
    // Look 3 stands for any look the combo box chose meanwhile: counts of two and more leave it.
    const CheckStep steps[] = {{0, true, 8}, {2, true, 3}, {0, false, 8}, {2, false, 1}};
    for (const CheckStep& step : steps)
    {
        mCombo->SelectLook(3);
        CheckItem(step.item, step.checked);
        EXPECT_EQ(mCombo->GetActiveLookIndex(), step.look) << step.item << step.checked;
        EXPECT_EQ(mChecks->Take(), (Strings{"NID_ITEM_CHECK_CHANGE " + std::to_string(step.item) + " " +
                                            (step.checked ? "1" : "0")}));
    }
}

TEST_F(CheckedComboBox, StateLooksMoveUpBySevenWhileSomethingIsChecked)
{
    MakeCombo();
    Move(WindowPoint(*mCombo, {60, 10}));
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 3); // hovered and focused
    CheckItem(1, true);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 10);
    mCombo->SetDropDownOpen(true);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 12);
    mCombo->SetDropDownOpen(false);
    mCombo->SetEnabled(false);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 13);
}

TEST_F(CheckedComboBox, TheCheckBoxMirrorsTheSelectedItem)
{
    MakeCombo();
    mList->GetCheckedItemInfo(1).Icon = LBitmap::CreateFilledBitmap({2, 2}, Color());
    mList->SetItemChecked(1, true);
    EXPECT_EQ(mCombo->SetSelectedIndex(1), 1);
    EXPECT_EQ(Box()->GetValue(), 1.0);
    EXPECT_TRUE(HasIcon(*Box()));
    // Outside the list the pictures go and the value stays.
    EXPECT_EQ(mCombo->SetSelectedIndex(-1), -1);
    EXPECT_EQ(Box()->GetValue(), 1.0);
    EXPECT_FALSE(Box()->GetLook(0)->GetBitmapPart());
    mCombo->SetSelectedIndex(0);
    EXPECT_EQ(Box()->GetValue(), 0.0);
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_SELECTION_CHANGE", "NID_SELECTION_CHANGE"}));
}

TEST_F(CheckedComboBox, WithoutACheckBoxChecksAreStillReported)
{
    MakeCombo(List());
    ASSERT_TRUE(mCombo);
    EXPECT_EQ(mCombo->SetSelectedIndex(2), 2);
    CheckItem(3, true);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 8);
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_SELECTION_CHANGE", "NID_ITEM_CHECK_CHANGE 3 1"}));
}

TEST_F(CheckedComboBox, ChangingTheItemCountReevaluatesTheLook)
{
    MakeCombo();
    mList->SetItemChecked(3, true);
    mCombo->UpdateStateLook();
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 8);
    mCombo->SetItemCount(2);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), 1);
}

TEST_F(CheckedComboBox, AUsersClickInTheOpenListChecksTheItem)
{
    MakeCombo();
    Click(WindowPoint(*mCombo, {60, 10}));
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    Click(WindowPoint(*mList->GetItemControl(2)->GetCheckBox(), {4, 4}));
    EXPECT_TRUE(mList->IsItemChecked(2));
    EXPECT_EQ(mChecks->Take(), (Strings{"NID_ITEM_CHECK_CHANGE 2 1"}));
}

} // namespace
