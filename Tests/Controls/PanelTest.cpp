#include "Controls/ControlsTestSupport.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

class Panel : public ControlsTree
{
protected:
    // "top" holds the panel "outer", which holds the panel "inner" with a child "c".
    void MakeNested()
    {
        Make(TreeSkin(Control(
            "Framework.Panel", "top", At(0, 0, 200, 100),
            Control("Framework.Panel", "outer", At(0, 0, 150, 80),
                    Control("Framework.Panel", "inner", At(0, 0, 100, 60), Sub("c", At(0, 0, 10, 10)))))));
    }
    static std::vector<std::string> Route(const LKeyParam& param)
    {
        std::vector<std::string> names;
        for (std::uint32_t i = 0; i < param.GetRoute().GetCount(); ++i)
            names.push_back(Narrow((*param.GetRoute().GetAtConst(i))->GetName()));
        return names;
    }
};

TEST_F(Panel, AKeyNobodyTakesClimbsThroughEveryPanelToTheTop)
{
    MakeNested();
    const auto key = LKeyParam::Create(KeyCode(0x41, true, false, 0), true);
    EXPECT_EQ(Find("outer/inner")->ProcessKey(key), S_FALSE);
    EXPECT_EQ(Route(*key), (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Panel, CtrlTabLeavesThePanelAndMovesAtTheParentsLevel)
{
    MakeNested();
    const auto key = LKeyParam::Create(KeyCode(0x09, true, false, InputMask::Ctrl), true);
    key->GetRoute().Add(Find("outer/inner/c"));
    EXPECT_EQ(Find("outer/inner")->MoveFocus(key), S_FALSE);
    EXPECT_EQ(Route(*key), (std::vector<std::string>{"c", "inner", "outer", "top"}));
}

TEST_F(Panel, ANestedPanelListensToItsParentsSiblingKeysAndATopLevelOneToNobody)
{
    MakeNested();
    const auto registrations = [](const RCPtr<LControl>& control)
    { return static_cast<const LNotificationClient&>(*control).GetRegistrationCount(); };
    EXPECT_EQ(registrations(Find("outer")), 1);
    EXPECT_EQ(registrations(Find("outer/inner")), 1);
    EXPECT_EQ(registrations(mTop), 0);
}

} // namespace
