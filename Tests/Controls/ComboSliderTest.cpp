#include "ZVFramework/Controls/ComboSlider.h"
#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/Slider.h"

#include <gmock/gmock.h>

namespace ZVTest
{
namespace
{

std::string Marker(const std::string& name, int x)
{
    return ZVTest::Control("Framework.Button", name, At(x, 0, 10, 10), "", "", "States14");
}

// A slider "slider" over the whole panel, its track from 0,0 to 100,0.
std::string PanelSlider()
{
    return ZVTest::Control("Framework.Slider", "slider", At(0, 0, 120, 40),
                           Marker("thumbStart", 0) + Marker("thumbEnd", 100), "", "Track");
}

// The drop-down panel below its combo slider, at the skin's X offset.
std::string DropDownPanel(int x, int width, const std::string& children = PanelSlider())
{
    return ZVTest::Control("Framework.ComboSlider.DropDownPanel", "dropDownPanel",
                           "XPositionAbs=\"" + std::to_string(x) +
                               "\" YPositionToControl=\"Parent\" YPositionRel=\"1\" XSizeAbs=\"" +
                               std::to_string(width) + "\" YSizeAbs=\"40\" ClipToParent=\"False\"",
                           children, "", "Plain");
}

std::string ComboSlider(const std::string& name, int x, const std::string& panel = DropDownPanel(0, 120),
                        const std::string& params = "")
{
    return ZVTest::Control("Framework.ComboSlider", name, At(x, 10, 60, 20), panel,
                           Param("NOT_FOCUSABLE", "false") + params, "States7");
}

class ComboSliderTest : public ControlKit
{
protected:
    RCPtr<LComboSlider> MakeCombo(const std::string& controls)
    {
        Make(KitSkin(controls));
        mCombo = Get<LComboSlider>("cs");
        if (mCombo)
            mCombo->SetValueRange(0, 100, 0);
        return mCombo;
    }
    std::string Text(const char* name = "cs") const { return Narrow(Get(name)->GetText()); }
    std::int32_t PanelWindowX(const char* name) const
    {
        return WindowPoint(*Get<LComboSlider>(name)->GetPanel()).x;
    }

    RCPtr<LComboSlider> mCombo;
};

TEST_F(ComboSliderTest, CreationHidesThePanelAndFindsItsSlider)
{
    ASSERT_TRUE(MakeCombo(ComboSlider("cs", 20, DropDownPanel(0, 120), Param("INITIAL_VALUE", "0.75"))));
    ASSERT_TRUE(mCombo->GetPanel());
    EXPECT_FALSE(mCombo->GetPanel()->IsVisible(false));
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    ASSERT_TRUE(RCPtr<LSlider>(mCombo->GetSlider()));
    EXPECT_EQ(mCombo->GetValue(), 0.75);
    EXPECT_EQ(mCombo->GetSlider()->GetValue(), 0.75);
}

TEST_F(ComboSliderTest, TheControlAndItsSliderKeepOneValueShownAsAWholeNumber)
{
    ASSERT_TRUE(MakeCombo(ComboSlider("cs", 20)));
    const RCPtr<LControl> slider = mCombo->GetSlider();
    Record(mCombo, {u"NID_VALUE_CHANGE"});
    Record(slider, {u"NID_VALUE_CHANGE"});
    EXPECT_EQ(mCombo->SetValue(0.25), 0.25);
    EXPECT_EQ(slider->GetValue(), 0.25);
    EXPECT_EQ(Text(), "25");
    EXPECT_EQ(Take(), Strings({"slider:NID_VALUE_CHANGE", "cs:NID_VALUE_CHANGE"}));
    slider->SetValue(0.5);
    EXPECT_EQ(mCombo->GetValue(), 0.5);
    EXPECT_EQ(Text(), "50");
    // Each sends one change; which listener hears of the slider's first is the distributor's affair.
    EXPECT_THAT(Take(), testing::UnorderedElementsAre("cs:NID_VALUE_CHANGE", "slider:NID_VALUE_CHANGE"));
    for (const auto& [value, text] : {std::pair{0.3333, "33"}, {0.996, "100"}, {0.0, "0"}})
    {
        mCombo->SetValue(value);
        EXPECT_EQ(Text(), text) << value;
    }
}

TEST_F(ComboSliderTest, ThePanelOpensAtTheSkinsOffsetUnlessItWouldStickOutOnTheRight)
{
    Make(KitSkin(ComboSlider("fits", 20) + ComboSlider("offset", 20, DropDownPanel(10, 120)) +
                 ComboSlider("right", 120) + ComboSlider("wide", 60, DropDownPanel(0, 250))));
    for (const auto& [name, x] : {std::pair{"fits", 20}, {"offset", 30}, {"right", 80}, {"wide", 0}})
    {
        const RCPtr<LComboSlider> combo = Get<LComboSlider>(name);
        ASSERT_TRUE(combo) << name;
        EXPECT_EQ(combo->SetDropDownOpen(true), S_OK) << name;
        EXPECT_TRUE(combo->IsDropDownOpen()) << name;
        EXPECT_EQ(PanelWindowX(name), x) << name;
        combo->SetDropDownOpen(false);
        EXPECT_FALSE(combo->IsDropDownOpen()) << name;
    }
    // Once there is room again the skin's offset comes back.
    const RCPtr<LComboSlider> right = Get<LComboSlider>("right");
    SetAxisPosition(*right, 0, 20);
    right->SetDropDownOpen(true);
    EXPECT_EQ(PanelWindowX("right"), 20);
}

TEST_F(ComboSliderTest, APressOpensThePanelAndTheLooksFollow)
{
    ASSERT_TRUE(
        MakeCombo(ComboSlider("cs", 20) + ZVTest::Control("Framework.Button", "other", At(150, 70, 40, 20),
                                                          "", Param("NOT_FOCUSABLE", "false"), "States14")));
    Click({170, 80});
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboSlider::LookClosed);
    Move({30, 15});
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboSlider::LookClosedHover);
    Press({30, 15});
    EXPECT_TRUE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboSlider::LookOpenHover);
    Release({30, 15});
    Move({150, 20});
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboSlider::LookOpen);
    Click({170, 80});
    EXPECT_FALSE(mCombo->IsDropDownOpen());
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboSlider::LookClosed);
    mCombo->SetEnabled(false);
    EXPECT_EQ(mCombo->GetActiveLookIndex(), LComboSlider::LookDisabled);
}

TEST_F(ComboSliderTest, DraggingTheSliderInTheOpenPanelSetsTheValueAndText)
{
    ASSERT_TRUE(MakeCombo(ComboSlider("cs", 20)));
    Click({30, 15});
    ASSERT_TRUE(mCombo->IsDropDownOpen());
    // The thumb lies at the slider's corner, the panel's, at 20,30 in the window.
    Press({25, 35});
    Move({75, 35});
    Release({75, 35});
    EXPECT_EQ(mCombo->GetValue(), 0.5);
    EXPECT_EQ(Text(), "50");
    EXPECT_TRUE(mCombo->IsDropDownOpen());
}

TEST_F(ComboSliderTest, WithoutAPanelOrASliderOnlyTheValueAndTextRemain)
{
    Make(KitSkin(ComboSlider("bare", 20, "") + ComboSlider("empty", 100, DropDownPanel(0, 120, ""))));
    for (const char* name : {"bare", "empty"})
    {
        const RCPtr<LComboSlider> combo = Get<LComboSlider>(name);
        ASSERT_TRUE(combo) << name;
        EXPECT_FALSE(combo->GetSlider()) << name;
        combo->SetValueRange(0, 10, 0);
        EXPECT_EQ(combo->SetValue(0.5), 0.5) << name;
        EXPECT_EQ(Text(name), "5") << name;
    }
    EXPECT_EQ(Get<LComboSlider>("bare")->SetDropDownOpen(true), E_FAIL);
    EXPECT_FALSE(Get<LComboSlider>("bare")->IsDropDownOpen());
    EXPECT_EQ(Get<LComboSlider>("empty")->SetDropDownOpen(true), S_OK);
    EXPECT_TRUE(Get<LComboSlider>("empty")->IsDropDownOpen());
}

} // namespace
} // namespace ZVTest
