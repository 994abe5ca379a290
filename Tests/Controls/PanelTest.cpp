#include "Controls/ControlsTestSupport.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"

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

// The top-level panel "top" holds the panel "outer" (tab stop 1, with a and b)
// and c (tab stop 2); the window's and the application's hot keys both bind F5.
class PanelKeys : public Panel
{
protected:
    PanelKeys()
    {
        Make(TreeSkin(Control("Framework.Panel", "top", At(0, 0, 200, 100),
                              Control("Framework.Panel", "outer", At(0, 0, 150, 80) + " TabStop=\"1\"",
                                      Sub("a", At(0, 0, 10, 10) + " TabStop=\"1\"") +
                                          Sub("b", At(20, 0, 10, 10) + " TabStop=\"2\"")) +
                                  Sub("c", At(160, 0, 10, 10) + " TabStop=\"2\""))));
        mRootWindow->GetHotKeyManager()->GetBindings().AddBinding(kF5, u"NID_PANEL_WINDOW_KEY");
        mApplication->GetGlobalHotKeyManager()->GetBindings().AddBinding(kF5, u"NID_PANEL_APPLICATION_KEY");
        for (const char16_t* name : {u"NID_PANEL_WINDOW_KEY", u"NID_PANEL_APPLICATION_KEY"})
            mCounter->RegisterHandler(Centre(), name, 0);
    }
    ~PanelKeys() override
    {
        mCounter->UnregisterNotification(Centre(), nullptr);
        mApplication->GetGlobalHotKeyManager()->GetBindings().Clear();
    }
    static RCPtr<LNotificationDistributor> Centre()
    {
        return RCPtr<LNotificationDistributor>(GetApplicationNotificationCenter());
    }
    void Press(const KeyCode& key) { mRootWindow->RouteKey(LKeyParam::Create(key, true)); }
    std::string TabFrom(const std::string& path, std::int32_t modifiers)
    {
        Find(path)->SetFocus(true);
        EXPECT_EQ(NameOf(mRootWindow->GetFocusControl()), path.substr(path.rfind('/') + 1));
        Press(KeyCode(0x09, true, false, modifiers));
        return NameOf(mRootWindow->GetFocusControl());
    }

    class Counter final : public LNotificationClient
    {
    public:
        int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                                const RCPtr<LNotification>& n) override
        {
            Names.push_back(Narrow(String(n->GetID())));
            return 0;
        }
        std::vector<std::string> Names;
    };

    const KeyCode kF5{0x74, true, false, 0};
    RCPtr<Counter> mCounter = MakeRC<Counter>();
};

TEST_F(PanelKeys, TabLeavesANestedPanelAtItsEndsAndWrapsInTheTopLevelOne)
{
    const struct
    {
        const char* from;
        std::int32_t modifiers;
        const char* to;
    } cases[] = {
        {"outer/a", 0, "b"},
        {"outer/b", 0, "c"},
        {"c", 0, "a"},
        {"outer/a", KeyCode::ModShift, "c"},
        {"c", KeyCode::ModShift, "b"},
        {"outer/b", KeyCode::ModShift, "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TabFrom(c.from, c.modifiers), c.to) << c.from << " " << c.modifiers;
}

TEST_F(PanelKeys, HiddenAndDisabledChildrenAreSkipped)
{
    Find("outer/b")->SetVisible(false);
    EXPECT_EQ(TabFrom("outer/a", 0), "c");
    Find("c")->SetEnabled(false);
    EXPECT_EQ(TabFrom("outer/a", 0), "a");
}

TEST_F(PanelKeys, AKeyNobodyTakesReachesOnlyTheApplicationsHotKeysOnce)
{
    Find("outer/a")->SetFocus(true);
    Press(kF5);
    mApplication->ProcessIdle(true);
    EXPECT_EQ(mCounter->Names, std::vector<std::string>{"NID_PANEL_APPLICATION_KEY"});
}

} // namespace
