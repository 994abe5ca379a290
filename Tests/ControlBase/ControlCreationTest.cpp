#include "ControlBase/EditorControlDoubles.h"

#include <array>

namespace
{

using namespace ZV;
using namespace ZVTest;

class Creation : public ControlTree
{
protected:
    Creation() { RegisterFrameworkControlTypes(*mFactory, kFrameworkControlTypes); }
};

TEST_F(Creation, ChildrenCompleteTheirWholeSequenceBeforeTheParentInitializes)
{
    Make(TreeSkin(
        Sub("top", At(0, 0, 100, 50), "Plain",
            Sub("a", At(0, 0, 10, 10), "", Sub("a1", At(0, 0, 5, 5), "")) + Sub("b", At(0, 0, 10, 10), ""))));
    EXPECT_EQ(TraceControl::Log(),
              (std::vector<std::string>{"top apply", "top children", "a apply", "a children", "a1 apply",
                                        "a1 children", "a1 initialize", "a1 post", "a initialize", "a post",
                                        "b apply", "b children", "b initialize", "b post", "top initialize",
                                        "top post"}));
    for (const char* path : {"a", "a/a1", "b"})
        EXPECT_TRUE(Find(path)->IsCreated()) << path;
    EXPECT_TRUE(mTop->IsCreated());
}

TEST_F(Creation, DeferredAndUnregisteredSubControlsAreSkipped)
{
    const auto deferred = [](const char* name, const char* value)
    {
        return std::string("<SubControl Name=\"") + name +
               "\" Class=\"Test.Trace\"><CreateParamList><CreateParam ID=\"DEFER_CREATE\">" + value +
               "</CreateParam></CreateParamList><Skin Name=\"s\"/></SubControl>";
    };
    Make(TreeSkin(
        Sub("top", At(0, 0, 100, 50), "Plain",
            deferred("later", " TRUE\n") + deferred("now", "yes") +
                "<SubControl Name=\"unknown\" Class=\"Test.Nobody\"><Skin Name=\"s\"/></SubControl>" +
                Sub("plain", "", ""))));
    EXPECT_EQ(Find("later"), nullptr);
    EXPECT_EQ(Find("unknown"), nullptr);
    EXPECT_NE(Find("now"), nullptr);
    EXPECT_NE(Find("plain"), nullptr);
    EXPECT_TRUE(LControl::IsDeferCreate(
        mFactory->FindSkinDescriptor(String(u"top"))->GetSubControls().GetDataConst()[0]));
}

// Moves its window to (5, 6, 70, 40) when asked, and answers with Answer(); every offer is kept.
class WindowRectControl final : public TraceControl
{
public:
    using TraceControl::TraceControl;

    std::int32_t AdjustInitialWindowRect(RectT<double>& rect) override
    {
        Offers().push_back(Narrow(GetName()) + " " + Format(rect));
        rect = {5, 6, 70, 40};
        return Answer();
    }
    static std::vector<std::string>& Offers()
    {
        static std::vector<std::string> offers;
        return offers;
    }
    static std::int32_t& Answer()
    {
        static std::int32_t answer = 0;
        return answer;
    }
};

class WindowRect : public Creation, public testing::WithParamInterface<std::int32_t>
{
protected:
    WindowRect()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.WindowRect"),
                                                &CreateControlInstance<WindowRectControl>);
        WindowRectControl::Offers().clear();
        WindowRectControl::Answer() = GetParam();
    }
    // A sub-control of that type.
    static std::string Adjusting(const char* name, const std::string& attributes, const std::string& children)
    {
        std::string sub = Sub(name, attributes, "Plain", children);
        sub.replace(sub.find("Test.Trace"), std::string("Test.Trace").size(), "Test.WindowRect");
        return sub;
    }
};

TEST_P(WindowRect, OnlyATopLevelControlInAWindowIsAskedAndOneAppliesItsAnswer)
{
    // Made before it joins its window: nobody is asked.
    Make(TreeSkin(Adjusting("top", At(10, 20, 100, 50), Adjusting("child", At(1, 2, 30, 20), ""))));
    EXPECT_TRUE(WindowRectControl::Offers().empty());
    EXPECT_EQ(mTop->GetRect(), (RectT<double>{10, 20, 100, 50}));

    // A skin change applies the descriptor again, now in the window.
    EXPECT_EQ(mFactory->ReapplyDescriptor(mTop), S_OK);
    EXPECT_EQ(WindowRectControl::Offers(), std::vector<std::string>{"top 10,20,100,50"});
    const RectT<double> answered{5, 6, 70, 40};
    const RectT<double> placed{10, 20, 100, 50};
    EXPECT_EQ(mTop->GetRect(), GetParam() == 1 ? answered : placed);
    EXPECT_EQ(Find("child")->GetRect(), (RectT<double>{1, 2, 30, 20}));
}

INSTANTIATE_TEST_SUITE_P(Answers, WindowRect, testing::Values(0, 1));

struct ParamsCase
{
    const char* Name;
    std::string Params;
    int TabStop;
    bool NotFocusable;
    double Value;
    bool UseParentToolTip;
    bool WantsTab;
};

class CreateParams : public Creation, public testing::WithParamInterface<ParamsCase>
{
};

TEST_P(CreateParams, AreReadIntoTheControl)
{
    const ParamsCase& c = GetParam();
    const std::string list = c.Params.empty() ? "" : "<CreateParamList>" + c.Params + "</CreateParamList>";
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Plain",
                      "<SubControl Name=\"c\" Class=\"Test.Trace\" TabStop=\"" + std::to_string(c.TabStop) +
                          "\">" + list + "<Skin Name=\"s\"/></SubControl>")));
    const RCPtr<LControl> control = Find("c");
    EXPECT_EQ(control->IsNotFocusable(), c.NotFocusable);
    EXPECT_EQ(control->GetValue(), c.Value);
    EXPECT_EQ(control->GetUseParentToolTip(), c.UseParentToolTip);
    EXPECT_EQ(control->GetWantsTab(), c.WantsTab);
}

std::string Param(const char* id, const char* value)
{
    return std::string("<CreateParam ID=\"") + id + "\">" + value + "</CreateParam>";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreateParams,
    testing::Values(
        ParamsCase{"NoneFocusableByTabStop", "", 0, false, 0, false, false},
        ParamsCase{"NoneNegativeTabStop", "", -1, true, 0, false, false},
        ParamsCase{"TrueBetweenBlanks", Param("NOT_FOCUSABLE", " \tTrUe\r\n"), 0, true, 0, false, false},
        ParamsCase{"YesIsNotTrue", Param("NOT_FOCUSABLE", "yes"), -1, false, 0, false, false},
        ParamsCase{"OneIsNotTrue", Param("NOT_FOCUSABLE", "1"), -1, false, 0, false, false},
        ParamsCase{"OtherParamsKeepTheTabStopRule", Param("WANTS_TAB", "true"), -1, true, 0, false, true},
        ParamsCase{"LeadingNumber", Param("INITIAL_VALUE", "0.25abc"), 0, false, 0.25, false, false},
        ParamsCase{"ValueClamped", Param("INITIAL_VALUE", "7"), 0, false, 1, false, false},
        ParamsCase{"NoNumber", Param("INITIAL_VALUE", "x"), 0, false, 0, false, false},
        ParamsCase{"ParentToolTip", Param("USE_PARENT_TOOLTIP", "true"), 0, false, 0, true, false}),
    [](const testing::TestParamInfo<ParamsCase>& info) { return info.param.Name; });

TEST_F(Creation, LookSlotsStayAlignedWithTheLookListAndLookZeroIsSelected)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Gap")));
    ASSERT_EQ(mTop->GetLookCount(), 3u);
    EXPECT_NE(mTop->GetLook(0), nullptr);
    EXPECT_EQ(mTop->GetLook(1), nullptr);
    EXPECT_NE(mTop->GetLook(2), nullptr);
    EXPECT_EQ(mTop->GetLookWeight(0), 1.0f);
    EXPECT_EQ(mTop->GetLookWeight(2), 0.0f);
    EXPECT_EQ(mTop->GetActiveLookIndex(), 0);
    EXPECT_EQ(mTop->GetLook(0)->GetSize(), (SizeT<std::int32_t>{100, 50}));
}

TEST_F(Creation, AnUnknownLookListCountsAsNoLooks)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Nope", Sub("a", At(0, 0, 10, 10), "Plain"))));
    EXPECT_EQ(mTop->GetLookCount(), 0u);
    EXPECT_EQ(mTop->GetLook(-1), nullptr);
    EXPECT_EQ(mTop->GetActiveLookIndex(), -1);
    EXPECT_EQ(Find("a")->GetRect(), (RectT<double>{0, 0, 10, 10}));
}

TEST_F(Creation, TheLabelAndTooltipComeFromTheControlsStringTable)
{
    LoadStrings({{"Kestrane|top", "LABEL", "Hello"}, {"Test.Trace|c", "TOOLTIP", "Tip"}});
    Make(
        TreeSkin(Sub("top", At(0, 0, 100, 50), "Text", Sub("c", At(0, 0, 10, 10), "")) +
                 "<SubControl Name=\"toolTip\" Class=\"Framework.ToolTip\"><Skin Name=\"t\"/></SubControl>"));
    EXPECT_EQ(Narrow(mTop->GetText()), "Hello");
    EXPECT_EQ(Narrow(mTop->GetLook(0)->GetText()->GetText()), "Hello");
    const RCPtr<LControl> c = Find("c");
    EXPECT_EQ(Narrow(c->GetToolTipText()), "Tip");

    EXPECT_EQ(c->ShowToolTip(true), S_OK);
    const auto* toolTip = dynamic_cast<LToolTip*>(c->FindChild(String(u"toolTip")).Get());
    ASSERT_NE(toolTip, nullptr);
    EXPECT_EQ(Narrow(toolTip->GetText()), "Tip");
    EXPECT_NE(toolTip->GetState(), LToolTip::Hidden) << "Show ran";
    EXPECT_EQ(c->ShowToolTip(false), S_OK);
    c->ClosePendingChildren();
    EXPECT_EQ(c->FindChild(String(u"toolTip")), nullptr);
    // Nothing to show: no tooltip is made.
    EXPECT_EQ(mTop->ShowToolTip(true), S_OK);
    EXPECT_EQ(mTop->FindChild(String(u"toolTip")), nullptr);
}

TEST_F(Creation, ASkinWithoutATooltipShowsNone)
{
    LoadStrings({{"Test.Trace|c", "TOOLTIP", "Tip"}});
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Plain", Sub("c", At(0, 0, 10, 10), ""))));
    EXPECT_EQ(Find("c")->ShowToolTip(true), S_OK);
    EXPECT_EQ(Find("c")->GetChildren().GetCount(), 0u);
}

class MenuOwner final : public TraceControl
{
public:
    using TraceControl::TraceControl;
    void PrepareContextMenu(const RCPtr<LControl>& popup) override
    {
        Log().push_back("prepare " + Narrow(popup->GetName()));
    }
};

TEST_F(Creation, AContextMenuIsAPopupGivenACopyOfItsMenuThenShown)
{
    mFactory->RegisterControlCreateFunction(String(u"Test.MenuOwner"), &CreateControlInstance<MenuOwner>);
    Make(TreeSkin(
        "<SubControl Name=\"top\" Class=\"Test.MenuOwner\" " + At(0, 0, 100, 50) +
        "><Skin Name=\"s\" LookList=\"Plain\"/></SubControl>"
        "<SubControl Name=\"contextMenu\" Class=\"Framework.PopupMenu\"><Skin Name=\"m\"/></SubControl>"));
    const RCPtr<LMenuDescriptor> menu = MakeRC<LMenuDescriptor>();
    menu->AddItem(0, u"Open", u"NID_OPEN", 1, 0);
    TraceControl::Log().clear();
    EXPECT_EQ(mTop->ShowContextMenu(menu), S_OK);
    EXPECT_EQ(TraceControl::Log(), (std::vector<std::string>{"prepare contextMenu"}));
    auto* popup = dynamic_cast<LPopupMenu*>(mTop->FindChild(String(u"contextMenu")).Get());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetMenuDescriptor());
    EXPECT_NE(popup->GetMenuDescriptor().Get(), menu.Get());
    EXPECT_EQ(popup->GetMenuDescriptor()->GetItems().GetCount(), 1u);
    EXPECT_TRUE(popup->IsVisible(false));
}

TEST_F(Creation, ASkinWithoutAPopupMenuOpensNoContextMenu)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Plain")));
    EXPECT_EQ(mTop->ShowContextMenu(MakeRC<LMenuDescriptor>()), E_FAIL);
    EXPECT_EQ(mTop->GetChildren().GetCount(), 0u);
}

// Fonts: "top" has Arial 10 plain; its children inherit as their attributes say.
class Fonts : public Creation
{
protected:
    Fonts()
    {
        Make(TreeSkin("<SubControl Name=\"top\" Class=\"Test.Trace\" FontName=\"Arial\" FontSize=\"10\" "
                      "FontStyle=\"0\" " +
                      At(0, 0, 100, 50) + "><Skin Name=\"s\" LookList=\"Text\">" +
                      Child("all", "FontInheritsFromParent=\"True\"") +
                      Child("relative",
                            "FontInheritsFromParent=\"True\" FontSizeIsRelative=\"True\" FontSize=\"1.5\"") +
                      Child("face", "FontInheritsFromParent=\"True\" FontSize=\"8\" FontStyle=\"1\"") +
                      Child("own", "FontName=\"Arial\" FontSize=\"7\" FontStyle=\"0\"") +
                      "</Skin></SubControl>"));
    }

    static std::string Child(const char* name, const char* attributes)
    {
        return std::string("<SubControl Name=\"") + name + "\" Class=\"Test.Trace\" " + attributes +
               "><Skin Name=\"s\" LookList=\"Text\"/></SubControl>";
    }

    const LFont& FontOf(const char* path) { return *Find(path)->GetFont(); }
};

TEST_F(Fonts, FollowTheParentWhereTheyInherit)
{
    EXPECT_EQ(Find("all")->GetFont().Get(), mTop->GetFont().Get());
    EXPECT_EQ(FontOf("relative").GetSize(), 15.0f);
    EXPECT_EQ(Find("relative")->GetFontSizeFactor(), 1.5f);
    EXPECT_EQ(FontOf("face").GetSize(), 8.0f);
    EXPECT_EQ(FontOf("own").GetSize(), 7.0f);

    EXPECT_EQ(mTop->ApplyFontSettings(String(u"Courier"), 12.0f, 0, false), S_OK);
    EXPECT_EQ(Find("all")->GetFont().Get(), mTop->GetFont().Get());
    EXPECT_EQ(FontOf("relative").GetSize(), 18.0f);
    EXPECT_EQ(Find("relative")->GetFontSizeFactor(), 1.5f);
    EXPECT_EQ(Narrow(FontOf("face").GetFaceName()), "Courier");
    EXPECT_EQ(FontOf("face").GetSize(), 8.0f);
    EXPECT_EQ(FontOf("face").GetStyle(), 1);
    EXPECT_EQ(Narrow(FontOf("own").GetFaceName()), "Arial");
    EXPECT_EQ(FontOf("own").GetSize(), 7.0f);
}

TEST_F(Fonts, SettingTheSameFontAnswersOneAndStillReachesTheLooks)
{
    const RCPtr<LFontText>& text = mTop->GetLook(0)->GetText();
    text->SetFont(LFont::FindOrCreate(String(u"Arial"), 20.0f, 0));
    EXPECT_EQ(mTop->SetFont(mTop->GetFont()), S_FALSE);
    EXPECT_EQ(text->GetFont().Get(), mTop->GetFont().Get());
    EXPECT_EQ(mTop->SetFont(nullptr), E_INVALIDARG);
}

} // namespace
