#include "Controls/MenuTestSupport.h"
#include "Support/Controls/ControlTestKit.h"

#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/ControlBase/Clipboard.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/Controls/ComboMenu.h"
#include "ZVFramework/Controls/MainMenu.h"
#include "ZVFramework/Controls/PopupMenu.h"

#include <algorithm>
#include <array>

namespace
{

using namespace ZV;
using namespace ZVTest;

// A control that edits like a text box and logs the notifications it receives,
// with the activation's index when there is one; with ChangeStates it disables
// "NID_EXIT" and checks "NID_OPEN" when a menu asks.
class EditSink final : public LControl
{
public:
    using LControl::LControl;

    bool IsEditTarget() override { return true; }
    bool CanPerformEdit(std::int32_t) override { return true; }
    ZVRESULT PerformEdit(std::int32_t operation) override
    {
        Log.push_back("edit " + std::to_string(operation));
        return S_OK;
    }
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override
    {
        std::string entry = Narrow(GetNotificationName(notification->GetID()));
        if (const RCPtr<LMenuActivationParam> param{notification->GetPayload()})
            entry += " " + std::to_string(param->GetIndex()) + " of " + std::to_string(param->GetMenu()->GetItems().GetCount());
        Log.push_back(entry);
        return LControl::ReceiveNotification(sender, notification);
    }
    std::int32_t QueryMenuItemState(const RCPtr<LMenuDescriptor>&, std::int32_t, const String& command,
                                    LMenuItemDescriptor& item) override
    {
        if (command == String(u"NID_EXIT"))
            item.SetEnabled(0);
        if (command == String(u"NID_OPEN"))
            item.SetChecked(1);
        return S_OK;
    }

    Strings Log;
};

using Row = std::array<const char*, 3>;

// The bar's string table: "File" (a submenu of two programs, a separator, Open
// and Exit) and "Help" (About).
const std::vector<Row> kEditorMenus = {
    Row{"Framework.Panel|bar", "MENU_LABEL.00", "File"},
    Row{"Framework.Panel|bar", "MENU_LABEL.01", "Help"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.00.GET.", "Get Program | Get a program"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.GET.0.NID_GET1", "Program 1"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.GET.1.NID_GET2", "Program 2"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.01.-", "-"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.02.NID_OPEN", "Open Program"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.03.NID_EXIT", "Exit"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU1.00.NID_ABOUT", "About"},
};

class MainMenuKit : public ControlKit
{
protected:
    MainMenuKit()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.EditSink"), &CreateControlInstance<EditSink>);
        KeyCode key(String(u"Ctrl+VKEY_O"));
        GetApplication()->GetGlobalHotKeyManager()->GetBindings().AddBinding(key, String(u"NID_OPEN"));
    }

    // The bar "bar" (200 x 16) with its template title (40 x 16, popup below it)
    // and any fixed titles, over the edit sink "box" unless told otherwise; the string table's rows first.
    RCPtr<LMainMenu> MakeBar(const std::vector<Row>& rows, const std::string& fixedTitles = "", bool withBox = true)
    {
        std::string strings = StringTableDocument(std::span<const Row>(rows.data(), rows.size()));
        const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
        EXPECT_EQ(mFactory->LoadStringTables(mFolder.WriteUtf16("StringTables.xml", strings), framework, 0x0409),
                  S_OK);
        Make(KitSkin((withBox ? Control("Test.EditSink", "box", At(100, 70, 60, 20), "", "", "Plain") : "") +
                     Control("Framework.MainMenu", "bar", At(0, 0, 200, 16), TitleSkin("templateMenu") + fixedTitles,
                             "", "Plain")));
        mBox = Get<EditSink>("box");
        return Get<LMainMenu>("bar");
    }

    // A title of the bar with its popup menu below it.
    static std::string TitleSkin(const std::string& name)
    {
        const std::string popup = Control("Framework.PopupMenu", "popupMenu",
                                          "IsVisible=\"False\" ClipToParent=\"False\" Z_Order=\"10\" "
                                          "YPositionToControl=\"Parent\" YPositionRel=\"1\" XSizeAbs=\"80\" "
                                          "YSizeAbs=\"60\"",
                                          MenuRow(), "", "Plain");
        return Control("Framework.ComboMenu", name, At(0, 0, 40, 16), popup, "", "States7");
    }

    RCPtr<LComboMenu> Title(const char* name) const { return Get<LComboMenu>(std::string("bar/") + name); }
    RCPtr<LPopupMenu> Popup(const char* title) const { return Title(title)->GetPopupMenu(); }
    static std::string Labels(LPopupMenu& popup)
    {
        std::string labels;
        for (std::int32_t i = 0; i < popup.GetItemCount(); ++i)
            labels += (i ? "," : "") + Narrow(popup.GetItemText(i));
        return labels;
    }
    PointT<std::int32_t> OnItem(LPopupMenu& popup, std::int32_t item) const
    {
        return WindowPoint(*popup.GetRowControl(popup.GetRowIndexOfItem(item)), {5, 2});
    }
    PointT<std::int32_t> OnTitle(const char* name) const { return WindowPoint(*Title(name), {5, 5}); }
    std::int32_t Look(const LControl& control) const { return control.GetActiveLookIndex(); }

    // Opens "File" with a click and rests on "Get Program" until its submenu opens.
    RCPtr<LPopupMenu> OpenGetProgram()
    {
        Click(OnTitle("File"));
        const RCPtr<LPopupMenu> file = Popup("File");
        Move(OnItem(*file, 0));
        Advance(LPopupMenu::kSubmenuDelay + 40);
        return file->GetOpenSubmenu();
    }

    RCPtr<EditSink> mBox;
};

TEST_F(MainMenuKit, TheStringTableGivesOneTitleAfterTheOtherNamedAfterItsLabel)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetFixedMenuCount(), 0u);
    EXPECT_FALSE(bar->FindChild(String(u"templateMenu")));
    const RCPtr<LComboMenu> file = bar->GetMenuAt(0);
    const RCPtr<LComboMenu> help = bar->GetMenuAt(1);
    EXPECT_EQ(Narrow(file->GetName()), "File");
    EXPECT_EQ(Narrow(file->GetText()), "File");
    EXPECT_EQ(Narrow(help->GetName()), "Help");
    EXPECT_FALSE(bar->GetMenuAt(2));
    // "File" keeps the template's place, "Help" sits on its right edge.
    EXPECT_EQ(file->GetRect().x, 0);
    EXPECT_EQ(help->GetRect().x, file->GetRect().x + file->GetRect().width);
    EXPECT_EQ(bar->FindMenu(String(u"Help")), 1);
    EXPECT_EQ(bar->IndexOfMenu(String(u"File")), 0);
    EXPECT_EQ(bar->IndexOfMenu(String(u"Edit")), -1);
    EXPECT_EQ(Narrow(bar->GetMenuName(1)), "Help");
    EXPECT_EQ(Narrow(bar->GetMenuName(2)), "");
    // The titles are focus-scope boundaries in a bar that takes no focus itself.
    EXPECT_TRUE(bar->IsNotFocusable());
    EXPECT_TRUE(file->GetFocusIgnoresParent());
}

TEST_F(MainMenuKit, AMenuShowsNestingSeparatorsHotKeysAndTheTargetsStates)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    const RCPtr<LPopupMenu> file = Popup("File");
    EXPECT_EQ(Labels(*file), "Get Program ,,Open Program,Exit");
    EXPECT_EQ(Narrow((*file->GetMenuDescriptor()->GetItems().GetAtConst(0))->GetHelp()), " Get a program");
    EXPECT_TRUE(file->GetItemMark(0));
    EXPECT_EQ(file->GetSeparatorCount(), 1);
    EXPECT_FALSE(file->IsItemSelectable(1));
    EXPECT_EQ(Narrow(file->GetMenuRow(file->GetRowIndexOfItem(2))->GetHotKeyText()), "Ctrl+O");
    EXPECT_EQ(Narrow(file->GetMenuRow(file->GetRowIndexOfItem(3))->GetHotKeyText()), "");
    EXPECT_EQ(Labels(*Popup("Help")), "About");

    // Without a command target the items stay as the texts define them.
    Click(OnTitle("File"));
    EXPECT_TRUE(file->IsItemSelectable(3));
    EXPECT_FALSE(file->IsItemChecked(2));
    EXPECT_EQ(bar->QueryMenuItemState(file->GetMenuDescriptor(), 3, String(u"NID_EXIT"),
                                      *LMenuItemDescriptor::Create(u"Exit", u"NID_EXIT", 1, 0)),
              1);
    Click(OnTitle("File"));
    EXPECT_FALSE(Title("File")->IsDropDownOpen());

    EXPECT_FALSE(bar->SetCommandTarget(mBox->GetMenuItemUpdater()));
    EXPECT_TRUE(bar->SetCommandTarget(mBox->GetMenuItemUpdater()));
    Click(OnTitle("File"));
    ASSERT_TRUE(Title("File")->IsDropDownOpen());
    EXPECT_FALSE(file->IsItemSelectable(3));
    EXPECT_TRUE(file->IsItemChecked(2));
}

TEST_F(MainMenuKit, TheMenusWidthFollowsItsWidestLabelAndHotKey)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    const RCPtr<LPopupMenu> file = Popup("File");
    const RCPtr<LPopupMenu> help = Popup("Help");
    // 7 pixels a character: "Open Program" and "Ctrl+O" against "About" alone.
    EXPECT_EQ(file->GetWidestItemWidth() - help->GetWidestItemWidth(), (12 + 6 - 5) * 7);
    EXPECT_EQ(file->GetRect().width - help->GetRect().width, (12 + 6 - 5) * 7);
}

TEST_F(MainMenuKit, LabelIndexesOutOfRangeAreIgnored)
{
    std::vector<Row> rows = kEditorMenus;
    rows.push_back(Row{"Framework.Panel|bar", "MENU_LABEL.-1", "Minus"});
    rows.push_back(Row{"Framework.Panel|bar", "MENU_LABEL.4097", "Huge"});
    rows.push_back(Row{"Framework.Panel|bar", "MENU_LABEL.99999999999", "Huger"});
    const RCPtr<LMainMenu> bar = MakeBar(rows);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(Narrow(bar->GetMenuAt(0)->GetText()), "File");
    EXPECT_EQ(Narrow(bar->GetMenuAt(1)->GetText()), "Help");
}

TEST_F(MainMenuKit, LabelsThatDoNotPairWithTheMenusBuildNoMenu)
{
    // Labels 0 and 2 make three places for two menus.
    const RCPtr<LMainMenu> bar = MakeBar({Row{"Framework.Panel|bar", "MENU_LABEL.00", "File"},
                                          Row{"Framework.Panel|bar", "MENU_LABEL.02", "Help"},
                                          Row{"Framework.Panel|bar", "CONTEXT_MENU0.00.NID_OPEN", "Open"},
                                          Row{"Framework.Panel|bar", "CONTEXT_MENU1.00.NID_ABOUT", "About"}});
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetMenuCount(), 0u);
}

TEST_F(MainMenuKit, GroupNamesSortAsTextSoGroupTenPairsWithTheSecondLabel)
{
    const RCPtr<LMainMenu> bar = MakeBar({Row{"Framework.Panel|bar", "MENU_LABEL.0", "A"},
                                          Row{"Framework.Panel|bar", "MENU_LABEL.1", "B"},
                                          Row{"Framework.Panel|bar", "MENU_LABEL.2", "C"},
                                          Row{"Framework.Panel|bar", "CONTEXT_MENU1.00.NID_ONE", "One"},
                                          Row{"Framework.Panel|bar", "CONTEXT_MENU10.00.NID_TEN", "Ten"},
                                          Row{"Framework.Panel|bar", "CONTEXT_MENU2.00.NID_TWO", "Two"}});
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(Labels(*bar->GetMenuAt(1)->GetPopupMenu()), "Ten");
}

TEST_F(MainMenuKit, InsertingMovesMenusLabelsAndNamesOneTitleRight)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus, TitleSkin("fixed"));
    ASSERT_TRUE(bar);
    // The fixed title precedes the created menus and is no created menu.
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetFixedMenuCount(), 1u);
    EXPECT_EQ(bar->IndexOfMenu(String(u"fixed")), -1);
    EXPECT_EQ(bar->IndexOfMenu(String(u"Help")), 1);

    const RCPtr<LMenuDescriptor> edit = LMenuDescriptor::Create();
    edit->AddItem(0, u"Copy", u"NID_EDIT_COPY_REQ", 1, 0);
    EXPECT_EQ(bar->InsertMenu(String(u"File"), String(u"Edit"), String(u"Edit"), edit), 0);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Edit", "Copy"}, {"File", "Get Program ,,Open Program,Exit"}, {"Help", "About"}};
    for (std::uint32_t i = 0; i < expected.size(); ++i)
    {
        const RCPtr<LComboMenu> title = bar->GetMenuAt(i + 1);
        EXPECT_EQ(Narrow(title->GetName()), expected[i].first) << i;
        EXPECT_EQ(Narrow(title->GetText()), expected[i].first) << i;
        EXPECT_EQ(Labels(*title->GetPopupMenu()), expected[i].second) << i;
    }

    EXPECT_EQ(bar->InsertMenuAt(3, String(u"Last"), String(u"Last"), edit), 3);
    EXPECT_EQ(Narrow(bar->GetMenuName(3)), "Last");
    EXPECT_EQ(bar->InsertMenuAt(5, String(u"Past"), String(u"Past"), edit), E_INVALIDARG);
    EXPECT_EQ(bar->InsertMenu(String(u"fixed"), String(u"X"), String(u"X"), edit), E_INVALIDARG);
    EXPECT_EQ(bar->InsertMenu(String(u"Nothing"), String(u"X"), String(u"X"), edit), E_INVALIDARG);
    EXPECT_EQ(bar->CreateMenu(String(u"Help")), E_INVALIDARG);
    EXPECT_EQ(bar->GetMenuCount(), 5u);
}

// The state of "File", its submenu and the focus as the user goes through the bar on the manual clock.
TEST_F(MainMenuKit, ChoosingASubmenuItemPostsItsCommandAndClosesTheChain)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    mBox->RegisterHandler(RCPtr<LNotificationDistributor>(mWindow), u"NID_GET1", 0);
    mBox->SetFocus(true);
    ASSERT_EQ(Focused(), mBox);

    Click(OnTitle("File"));
    const RCPtr<LPopupMenu> file = Popup("File");
    ASSERT_TRUE(Title("File")->IsDropDownOpen());
    EXPECT_EQ(Look(*Title("File")), LComboMenu::LookOpen);
    EXPECT_EQ(Focused(), file);
    EXPECT_EQ(bar->GetRememberedFocus(), mBox);
    // Below its title.
    EXPECT_EQ(file->GetWindowOrigin().y, 16);

    Move(OnItem(*file, 0));
    Advance(LPopupMenu::kSubmenuDelay - 10);
    EXPECT_FALSE(file->GetOpenSubmenu());
    Advance(40);
    const RCPtr<LPopupMenu> submenu = file->GetOpenSubmenu();
    ASSERT_TRUE(submenu);
    EXPECT_EQ(Labels(*submenu), "Program 1,Program 2");

    Move(OnItem(*submenu, 0));
    EXPECT_TRUE(file->IsItemSelected(0)); // the parent keeps its item highlighted
    mBox->Log.clear();
    Click(OnItem(*submenu, 0));
    EXPECT_TRUE(mBox->Log.empty()); // queued, not yet delivered
    EXPECT_FALSE(Title("File")->IsDropDownOpen());
    EXPECT_EQ(Focused(), mBox);
    Idle();
    EXPECT_EQ(mBox->Log, (Strings{"NID_GET1 0 of 2"}));
    EXPECT_FALSE(file->GetOpenSubmenu());
    EXPECT_FALSE(submenu->GetParent());
    EXPECT_EQ(Look(*Title("File")), LComboMenu::LookClosed);
}

TEST_F(MainMenuKit, ASubmenuChoiceClosesTheTitlesMenuWithNothingFocusedBefore)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus, "", false);
    ASSERT_TRUE(bar);
    const RCPtr<LPopupMenu> submenu = OpenGetProgram();
    ASSERT_TRUE(submenu);
    EXPECT_FALSE(bar->GetRememberedFocus());
    // Nor is there an edit target: the question goes on up the bar's parents.
    EXPECT_FALSE(Focused()->GetEditTarget());
    Click(OnItem(*submenu, 1));
    EXPECT_FALSE(Title("File")->IsDropDownOpen());
    EXPECT_FALSE(Popup("File")->GetOpenSubmenu());
    EXPECT_EQ(mWindow->GetCount(), 1u);
    Idle();
    EXPECT_EQ(mWindow->GetCount(), 0u);
}

TEST_F(MainMenuKit, EscapeClosesTheChainAndGivesTheFocusBack)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    mBox->SetFocus(true);
    const RCPtr<LPopupMenu> submenu = OpenGetProgram();
    ASSERT_TRUE(submenu);
    ASSERT_EQ(Focused(), submenu); // shown inside the focused menu, it took the focus
    const PointT<std::int32_t> corner = WindowPoint(*submenu);
    RectRegion left;
    // Within the window: it may reach past the window's right edge.
    left.AddRect(corner.x, corner.y, std::min(corner.x + RoundToInt32(submenu->GetRect().width), 200),
                 corner.y + RoundToInt32(submenu->GetRect().height));
    RectRegion dirty;
    mWindow->TakeInvalidRegion(dirty);
    KeyDown(0x1B);
    EXPECT_FALSE(Title("File")->IsDropDownOpen());
    EXPECT_FALSE(Popup("File")->GetOpenSubmenu());
    EXPECT_FALSE(submenu->IsVisible(false));
    EXPECT_EQ(Focused(), mBox);
    // The whole of the submenu's place is painted again.
    mWindow->TakeInvalidRegion(dirty);
    left.Subtract(dirty);
    EdgeRect bounds;
    EXPECT_FALSE(left.GetBounds(bounds));
    EXPECT_EQ(Look(*Title("File")), LComboMenu::LookClosed);
    Idle();
    EXPECT_FALSE(submenu->GetParent());

    // From the title's own menu, which then opens again as before.
    Click(OnTitle("Help"));
    ASSERT_TRUE(Title("Help")->IsDropDownOpen());
    KeyDown(0x1B);
    EXPECT_FALSE(Title("Help")->IsDropDownOpen());
    EXPECT_EQ(Focused(), mBox);
    EXPECT_EQ(Look(*Title("Help")), LComboMenu::LookHover);
    Click(OnTitle("Help"));
    EXPECT_TRUE(Title("Help")->IsDropDownOpen());
    EXPECT_EQ(Focused(), Popup("Help"));
}

TEST_F(MainMenuKit, EscapeWithNothingFocusedBeforeLeavesTheFocusOnTheTitle)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus, "", false);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(OpenGetProgram());
    KeyDown(0x1B);
    EXPECT_FALSE(Title("File")->IsDropDownOpen());
    EXPECT_FALSE(Popup("File")->GetOpenSubmenu());
    EXPECT_EQ(Focused(), Title("File"));
}

TEST_F(MainMenuKit, MovingOntoAnotherTitleSwitchesAnOpenMenuAndOnlyChangesLooksOtherwise)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    Move(OnTitle("File"));
    EXPECT_EQ(Look(*Title("File")), LComboMenu::LookHover);
    Move(OnTitle("Help"));
    EXPECT_EQ(Look(*Title("File")), LComboMenu::LookClosed);
    EXPECT_EQ(Look(*Title("Help")), LComboMenu::LookHover);
    EXPECT_FALSE(Title("Help")->IsDropDownOpen());

    Click(OnTitle("File"));
    Move(OnTitle("Help"));
    EXPECT_FALSE(Title("File")->IsDropDownOpen());
    EXPECT_EQ(Look(*Title("File")), LComboMenu::LookClosed);
    EXPECT_TRUE(Title("Help")->IsDropDownOpen());
    EXPECT_EQ(Look(*Title("Help")), LComboMenu::LookOpen);
    EXPECT_EQ(Focused(), Popup("Help"));

    // A disabled title neither switches nor shows anything but its disabled look.
    Title("File")->SetEnabled(false);
    Move(OnTitle("File"));
    EXPECT_TRUE(Title("Help")->IsDropDownOpen());
    EXPECT_EQ(Look(*Title("File")), LComboMenu::LookDisabled);
}

TEST_F(MainMenuKit, PressingATitleAndReleasingOnAnItemChoosesIt)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    mBox->RegisterHandler(RCPtr<LNotificationDistributor>(mWindow), u"NID_OPEN", 0);
    Press(OnTitle("File"));
    const RCPtr<LPopupMenu> file = Popup("File");
    ASSERT_TRUE(Title("File")->IsDropDownOpen());
    Move(OnItem(*file, 2));
    Release(OnItem(*file, 2));
    EXPECT_FALSE(Title("File")->IsDropDownOpen());
    Idle();
    EXPECT_EQ(mBox->Log, (Strings{"NID_OPEN 2 of 4"}));
    EXPECT_EQ(Look(*Title("File")), LComboMenu::LookClosed);
}

TEST_F(MainMenuKit, APressHeldInAMenuPassesToItsSubmenuAndToAnotherTitle)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    mBox->RegisterHandler(RCPtr<LNotificationDistributor>(mWindow), u"NID_GET2", 0);
    const RCPtr<LPopupMenu> submenu = OpenGetProgram();
    ASSERT_TRUE(submenu);
    const RCPtr<LPopupMenu> file = Popup("File");
    Press(OnItem(*file, 0));
    Move(OnItem(*submenu, 1));
    EXPECT_EQ(Captured(), submenu);
    Release(OnItem(*submenu, 1));
    Idle();
    EXPECT_EQ(mBox->Log, (Strings{"NID_GET2 1 of 2"}));

    // From the open "File" menu onto the "Help" title with the button held.
    Click(OnTitle("File"));
    Press(OnItem(*file, 2));
    Move(OnTitle("Help"));
    EXPECT_TRUE(Title("Help")->IsDropDownOpen());
    EXPECT_FALSE(Title("File")->IsDropDownOpen());
    // The title hands the press on to its own menu.
    EXPECT_EQ(Captured(), Popup("Help"));
    Release(OnTitle("Help"));
}

TEST_F(MainMenuKit, EditRequestsWhileAMenuIsOpenGoToTheControlThatHadTheFocus)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    mBox->SetFocus(true);
    Click(OnTitle("File"));
    ASSERT_EQ(Focused(), Popup("File"));
    EXPECT_EQ(Focused()->GetEditTarget(), mBox);
    // The clipboard service asks the focused control for its edit target.
    EXPECT_TRUE(mApplication->GetClipboard()->CanPerformEdit(2));
}

TEST_F(MainMenuKit, APopupWiderThanTheRoomRightOfItsTitleMovesLeft)
{
    const RCPtr<LMainMenu> bar = MakeBar(kEditorMenus);
    ASSERT_TRUE(bar);
    const struct
    {
        const char16_t* name;
        std::uint32_t before;
        const char16_t* label;
    } cases[] = {{u"Narrow", 2, u"A"}, {u"Wide", 3, u"Sixteen chars ok"}};
    for (const auto& c : cases)
    {
        const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
        menu->AddItem(0, c.label, u"NID_X", 1, 0);
        ASSERT_EQ(bar->InsertMenuAt(c.before, String(c.name), String(u"Title"), menu), static_cast<std::int32_t>(c.before));
    }
    Click(OnTitle("Narrow"));
    const RCPtr<LPopupMenu> narrow = Popup("Narrow");
    EXPECT_EQ(narrow->GetWindowOrigin().x, Title("Narrow")->GetWindowOrigin().x);
    Click(OnTitle("Narrow"));
    Click(OnTitle("Wide"));
    const RCPtr<LPopupMenu> popup = Popup("Wide");
    ASSERT_TRUE(Title("Wide")->IsDropDownOpen());
    ASSERT_LT(popup->GetRect().width, 200);
    EXPECT_EQ(popup->GetWindowOrigin().x + popup->GetRect().width, 200);
}

} // namespace
