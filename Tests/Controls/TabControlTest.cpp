#include "ZVFramework/Controls/TabControl.h"
#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Controls/Button.h"

namespace ZVTest
{
namespace
{

// Writes "NAME page" for each notification of the tab control, with the payload control's name ("-" for
// none).
class TabLog final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        const RCPtr<LControl> payload{notification->GetPayload()};
        Entries.push_back(GetNotificationName(notification->GetID()).ToNarrow().GetString() +
                          std::string(" ") + (payload ? Narrow(payload->GetName()) : std::string("-")));
        return 0;
    }
    void Listen(const RCPtr<LControl>& control)
    {
        for (const char16_t* name :
             {u"NID_TAB_BUTTON_CLICKED", u"NID_TAB_BECOMING_UNSELECTED", u"NID_TAB_SELECTED"})
            RegisterHandler(control, name, 0);
    }
    std::vector<std::string> Take() { return std::exchange(Entries, {}); }
    std::vector<std::string> Entries;
};

std::string TabButton(const std::string& name, int index, const std::string& more = "")
{
    return ZVTest::Control("Framework.Button", name, At(index * 40, 0, 40, 20) + more, "", "", "States14");
}

// A page with one focusable button "<name>.field".
std::string Page(const std::string& name)
{
    return ZVTest::Control("Framework.Panel", name, At(0, 0, 200, 80),
                           ZVTest::Control("Framework.Button", name + "field", At(5, 5, 30, 20), "",
                                           Param("NOT_FOCUSABLE", "false"), "States14"),
                           "", "Plain");
}

std::string Holder(const std::string& name, const std::string& children, int y)
{
    return ZVTest::Control("Framework.Panel", name, At(0, y, 200, y == 0 ? 20 : 80), children, "", "Plain");
}

// "tc" over the window: buttons one, two, three at y 0 and their pages below.
std::string ThreeTabs(const std::string& buttons = TabButton("one", 0) + TabButton("two", 1) +
                                                   TabButton("three", 2),
                      const std::string& pages = Page("p1") + Page("p2") + Page("p3"))
{
    return ZVTest::Control("Framework.TabControl", "tc", At(0, 0, 200, 100),
                           Holder("buttonHolder", buttons, 0) + Holder("pageHolder", pages, 20), "", "Plain");
}

class TabControlTest : public ControlKit
{
protected:
    RCPtr<LTabControl> MakeTabs(const std::string& tabs = ThreeTabs())
    {
        Make(KitSkin(tabs));
        mTabs = Get<LTabControl>("tc");
        if (mTabs)
            mLog->Listen(mTabs);
        return mTabs;
    }
    ~TabControlTest() override { mLog->UnregisterAll(); }

    // The names of the pages shown, in storage order.
    std::string Shown() const
    {
        std::string shown;
        for (std::int32_t i = 0; i < 3; ++i)
            if (const RCPtr<LControl> page = mTabs->GetPageAt(i); page && page->IsVisible(false))
                shown += Narrow(page->GetName());
        return shown;
    }

    const RCPtr<TabLog> mLog = MakeRC<TabLog>();
    RCPtr<LTabControl> mTabs;
};

TEST_F(TabControlTest, CreationSelectsTheFirstTabAndShowsOnlyItsPage)
{
    ASSERT_TRUE(MakeTabs());
    EXPECT_EQ(Narrow(mTabs->GetSelectedTabName()), "one");
    EXPECT_EQ(mTabs->GetSelectedIndex(), 0);
    EXPECT_EQ(mTabs->GetTabCount(), 3);
    EXPECT_EQ(Shown(), "p1");
    EXPECT_EQ(mTabs->GetSelectedPage(), Get("tc/pageHolder/p1"));
    EXPECT_EQ(mTabs->GetPage(String(u"three")), Get("tc/pageHolder/p3"));
    EXPECT_EQ(mTabs->GetTabButton(String(u"two")), Get("tc/buttonHolder/two"));
    EXPECT_EQ(mTabs->GetTabButtonAt(2), Get("tc/buttonHolder/three"));
    EXPECT_FALSE(mTabs->GetTabButtonAt(3));
    EXPECT_FALSE(mTabs->GetTabButtonAt(-1));
    EXPECT_FALSE(mTabs->GetPage(String(u"four")));
    EXPECT_EQ(mTabs->FindTab(String(u"four")), -1);
}

TEST_F(TabControlTest, TheFirstTabIsTheFirstOfTheButtonsFocusOrder)
{
    ASSERT_TRUE(
        MakeTabs(ThreeTabs(TabButton("one", 0, " TabStop=\"3\"") + TabButton("two", 1, " TabStop=\"1\"") +
                           TabButton("three", 2, " TabStop=\"2\""))));
    EXPECT_EQ(Narrow(mTabs->GetSelectedTabName()), "two");
    EXPECT_EQ(Shown(), "p2");
    // By focus order, not storage order.
    EXPECT_EQ(mTabs->SelectTabAt(1), S_OK);
    EXPECT_EQ(Narrow(mTabs->GetSelectedTabName()), "three");
    EXPECT_EQ(Shown(), "p3");
}

TEST_F(TabControlTest, SelectingATabNotifiesAndShowsItsPage)
{
    ASSERT_TRUE(MakeTabs());
    struct Case
    {
        const char16_t* Name;
        Strings Notifications;
        std::string Shown;
        std::int32_t Index;
    };
    const Case cases[] = {
        {u"two", {"NID_TAB_BECOMING_UNSELECTED p1", "NID_TAB_SELECTED p2"}, "p2", 1},
        // The tab already selected: nothing is left, the selection is announced again.
        {u"two", {"NID_TAB_SELECTED p2"}, "p2", 1},
        {u"three", {"NID_TAB_BECOMING_UNSELECTED p2", "NID_TAB_SELECTED p3"}, "p3", 2},
        // A name of no tab hides every page and announces no page.
        {u"nothing", {"NID_TAB_BECOMING_UNSELECTED p3", "NID_TAB_SELECTED -"}, "", -1},
        {u"nothing", {"NID_TAB_SELECTED -"}, "", -1},
        {u"one", {"NID_TAB_SELECTED p1"}, "p1", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mTabs->SelectTab(String(c.Name)), S_OK);
        EXPECT_EQ(mLog->Take(), c.Notifications) << Narrow(String(c.Name));
        EXPECT_EQ(Shown(), c.Shown) << Narrow(String(c.Name));
        EXPECT_EQ(mTabs->GetSelectedIndex(), c.Index);
        EXPECT_EQ(Narrow(mTabs->GetSelectedTabName()), Narrow(String(c.Name)));
    }
}

TEST_F(TabControlTest, ClickingATabButtonAnnouncesTheClickFirstAndFocusesThePage)
{
    ASSERT_TRUE(MakeTabs());
    Click({50, 10});
    EXPECT_EQ(mLog->Take(), Strings({"NID_TAB_BUTTON_CLICKED two", "NID_TAB_BECOMING_UNSELECTED p1",
                                     "NID_TAB_SELECTED p2"}));
    EXPECT_EQ(Shown(), "p2");
    EXPECT_EQ(Focused(), Get("tc/pageHolder/p2/p2field"));
    Click({50, 10});
    EXPECT_EQ(mLog->Take(), Strings({"NID_TAB_BUTTON_CLICKED two", "NID_TAB_SELECTED p2"}));
}

TEST_F(TabControlTest, SelectingByPositionRefusesWhatIsNoButton)
{
    ASSERT_TRUE(
        MakeTabs(ThreeTabs(TabButton("one", 0) +
                           ZVTest::Control("Framework.Panel", "gap", At(40, 0, 40, 20), "", "", "Plain"))));
    EXPECT_EQ(mTabs->SelectTabAt(1), E_FAIL);
    EXPECT_EQ(mTabs->SelectTabAt(2), E_FAIL);
    EXPECT_EQ(mTabs->SelectTabAt(-1), E_FAIL);
    EXPECT_EQ(Narrow(mTabs->GetSelectedTabName()), "one");
    // A child that is no button is still a tab by name.
    EXPECT_EQ(mTabs->SelectTab(String(u"gap")), S_OK);
    EXPECT_EQ(Shown(), "p2");
}

TEST_F(TabControlTest, TabsWithoutAPageShowNone)
{
    ASSERT_TRUE(
        MakeTabs(ThreeTabs(TabButton("one", 0) + TabButton("two", 1) + TabButton("three", 2), Page("p1"))));
    EXPECT_FALSE(mTabs->GetPageAt(1));
    EXPECT_EQ(mTabs->SelectTab(String(u"three")), S_OK);
    EXPECT_EQ(mLog->Take(), Strings({"NID_TAB_BECOMING_UNSELECTED p1", "NID_TAB_SELECTED -"}));
    EXPECT_FALSE(Get("tc/pageHolder/p1")->IsVisible(false));
    Click({90, 10});
    EXPECT_EQ(mLog->Take(), Strings({"NID_TAB_BUTTON_CLICKED three", "NID_TAB_SELECTED -"}));
}

TEST_F(TabControlTest, WithoutAHolderOrAButtonItFailsToInitialise)
{
    struct Case
    {
        bool ButtonHolder, Button, PageHolder;
    };
    for (const Case c : {Case{false, false, true}, Case{true, true, false}, Case{true, false, true}})
    {
        const auto tabs = MakeRC<LTabControl>(nullptr, String(u"loose"));
        if (c.ButtonHolder)
        {
            const auto buttons = MakeRC<LPanel>(tabs, String(u"buttonHolder"));
            if (c.Button)
                MakeRC<LButton>(buttons, String(u"one"));
        }
        if (c.PageHolder)
            MakeRC<LPanel>(tabs, String(u"pageHolder"));
        EXPECT_EQ(tabs->Initialize(), E_FAIL) << c.ButtonHolder << c.Button << c.PageHolder;
        // Selecting needs both holders only.
        EXPECT_EQ(tabs->SelectTab(String(u"one")), c.ButtonHolder && c.PageHolder ? S_OK : E_FAIL);
        tabs->ReleaseBackReferences();
    }
}

TEST_F(TabControlTest, AReappliedSkinShowsTheSelectedTabAgain)
{
    ASSERT_TRUE(MakeTabs());
    mTabs->SelectTab(String(u"three"));
    mLog->Take();
    Get("tc/pageHolder/p3")->SetVisible(false);
    mTabs->ApplyDescriptor(mTabs->GetControlDescriptor());
    EXPECT_EQ(Shown(), "p3");
    EXPECT_EQ(mLog->Take(), Strings({"NID_TAB_SELECTED p3"}));
}

} // namespace
} // namespace ZVTest
