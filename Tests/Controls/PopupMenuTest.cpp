#include "Controls/MenuTestSupport.h"
#include "Support/Controls/ControlTestKit.h"

#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/Look.h"
#include "ZVFramework/Controls/PopupMenu.h"

#include <algorithm>
#include <array>
#include <functional>

namespace
{

using namespace ZV;
using namespace ZVTest;

// The control that owns the menu: it logs every notification it receives,
// with the activation's index when there is one.
class CommandSink final : public LControl
{
public:
    using LControl::LControl;

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override
    {
        std::string entry = Narrow(GetNotificationName(notification->GetID()));
        if (const RCPtr<LMenuActivationParam> param{notification->GetPayload()})
            entry += " " + std::to_string(param->GetIndex());
        Log.push_back(entry);
        return LControl::ReceiveNotification(sender, notification);
    }
    // With ChangeStates: disables "NID_OPEN" and "NID_INNER" and renames and unchecks "NID_CHECKED".
    std::int32_t QueryMenuItemState(const RCPtr<LMenuDescriptor>&, std::int32_t, const String& command,
                                    LMenuItemDescriptor& item) override
    {
        if (!ChangeStates)
            return S_FALSE;
        if (command == String(u"NID_OPEN") || command == String(u"NID_INNER"))
            item.SetEnabled(0);
        if (command == String(u"NID_CHECKED"))
        {
            item.SetChecked(0);
            item.SetLabel(u"Renamed");
        }
        return S_OK;
    }

    Strings Log;
    bool ChangeStates = false;
};

class PopupMenuKit : public ControlKit
{
protected:
    PopupMenuKit()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.CommandSink"), &CreateControlInstance<CommandSink>);
        KeyCode key(String(u"Ctrl+VKEY_O"));
        GetApplication()->GetGlobalHotKeyManager()->GetBindings().AddBinding(key, String(u"NID_OPEN"));
        mMenu->AddItem(0, u"Open", u"NID_OPEN", 1, 0);
        mMenu->AddSeparator(1);
        mMenu->AddItem(2, u"Checked", u"NID_CHECKED", 1, 1);
        mMenu->AddItem(3, u"Off", u"NID_OFF", 0, 0);
        const RCPtr<LMenuItemDescriptor> more = LMenuItemDescriptor::Create(u"More", String(), 1, 0);
        more->AddItem(0, u"Inner", u"NID_INNER", 1, 0);
        mMenu->InsertItem(4, more);
    }

    // The popup "menu" (80 x 60) under the sink "owner" at (ownerX, ownerY), given mMenu.
    RCPtr<LPopupMenu> MakeMenu(int ownerX = 0, int ownerY = 0, const std::string& ownerLooks = "Plain",
                               const std::string& row = MenuRow())
    {
        Make(WithRowTextLooks(KitSkin(Control(
            "Test.CommandSink", "owner", At(ownerX, ownerY, 150, 80),
            Control("Framework.PopupMenu", "menu", At(0, 0, 80, 60), row, "", "Plain"), "", ownerLooks))));
        mOwner = Get<CommandSink>("owner");
        const RCPtr<LPopupMenu> popup = Get<LPopupMenu>("owner/menu");
        if (popup)
        {
            popup->SetMenuDescriptor(mMenu);
            mOwner->RegisterHandler(popup, u"NID_ITEM_ACTIVATED", 0);
        }
        return popup;
    }
    // A queue that delivers to the owner, for the popup's target.
    RCPtr<LNotificationQueue> QueueOnOwner() const
    {
        const auto queue = MakeRC<LNotificationQueue>();
        queue->Attach(RCPtr<LNotificationDistributor>(mOwner));
        return queue;
    }
    // Shows the popup at the pointer and moves the caret down n times.
    void ShowAndMove(LPopupMenu& popup, int downs)
    {
        mServices.Pointer = {5, 5};
        popup.ShowAtPointer();
        for (int i = 0; i < downs; ++i)
            KeyDown(kVirtualDown);
    }

    // A window point on the row of item i (rows are not scrolled here).
    PointT<std::int32_t> OnItem(LPopupMenu& popup, std::int32_t item) const
    {
        return WindowPoint(*popup.GetRowControl(item), {5, 2});
    }

    const RCPtr<LMenuDescriptor> mMenu = LMenuDescriptor::Create();
    RCPtr<CommandSink> mOwner;
};

TEST_F(PopupMenuKit, RestingOnAnItemWithSubItemsOpensItsSubmenuAfterTheDelayAndLeavingClosesIt)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    ShowAndMove(*popup, 0);
    Move(OnItem(*popup, 4));
    EXPECT_EQ(popup->GetCaret(), 4);
    Advance(LPopupMenu::kSubmenuDelay - 10);
    EXPECT_FALSE(popup->GetOpenSubmenu());
    Advance(20);
    const RCPtr<LPopupMenu> submenu = popup->GetOpenSubmenu();
    ASSERT_TRUE(submenu);
    EXPECT_TRUE(submenu->IsVisible(false));
    ASSERT_EQ(submenu->GetItemCount(), 1);
    EXPECT_EQ(Narrow(submenu->GetItemText(0)), "Inner");
    // Beside the row: its left edge at the menu's right edge.
    EXPECT_EQ(submenu->GetWindowOrigin().x, popup->GetWindowOrigin().x + popup->GetItemRect(4).width);

    Move(OnItem(*popup, 0));
    Advance(LPopupMenu::kSubmenuDelay + 20);
    EXPECT_FALSE(popup->GetOpenSubmenu());
    EXPECT_FALSE(submenu->IsVisible(false));
    EXPECT_TRUE(popup->IsVisible(false));
}

TEST_F(PopupMenuKit, RightOpensLeftClosesTheSubmenuAndEscapeClosesTheChain)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    ShowAndMove(*popup, 3);
    KeyDown(kVirtualRight);
    ASSERT_TRUE(popup->GetOpenSubmenu());
    EXPECT_EQ(popup->GetOpenSubmenu()->GetCaret(), 0);
    EXPECT_EQ(
        popup->GetOpenSubmenu()->OnKeyHook(LKeyParam::Create(KeyCode(kVirtualLeft, true, false, 0), true)),
        S_OK);
    EXPECT_FALSE(popup->GetOpenSubmenu());
    EXPECT_TRUE(popup->IsVisible(false));
    KeyDown(kVirtualRight);
    KeyDown(kVirtualEscape);
    Idle(2);
    EXPECT_FALSE(popup->GetParent()); // closed at the idle pass
    EXPECT_EQ(std::count(mOwner->Log.begin(), mOwner->Log.end(), "NID_ITEM_ACTIVATED"), 0);
}

TEST_F(PopupMenuKit, ClickingAnItemOfASubmenuHandsItsCommandToTheOwnerAndClosesTheChain)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    ShowAndMove(*popup, 3);
    KeyDown(kVirtualRight);
    const RCPtr<LPopupMenu> submenu = popup->GetOpenSubmenu();
    ASSERT_TRUE(submenu);
    mOwner->Log.clear();
    Click(OnItem(*submenu, 0));
    EXPECT_EQ(mOwner->Log, (Strings{"NID_INNER 0"}));
    Idle(2);
    EXPECT_FALSE(popup->GetParent()); // closed at the idle pass
}

TEST_F(PopupMenuKit, RowsShowLabelsHotKeysSeparatorsChecksAndSubmenuMarks)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsVisible(false));
    ASSERT_EQ(popup->GetItemCount(), 5);
    EXPECT_EQ(Narrow(popup->GetItemText(0)), "Open");
    EXPECT_EQ(Narrow(popup->GetMenuRow(0)->GetHotKeyText()), "Ctrl+O");
    EXPECT_EQ(Narrow(popup->GetMenuRow(2)->GetHotKeyText()), "");
    // The popup shows a copy: the caller's menu keeps its empty hot-key text.
    EXPECT_TRUE((*mMenu->GetItems().GetAtConst(0))->GetExtraText().IsEmpty());
    EXPECT_TRUE(popup->IsItemChecked(2));
    EXPECT_FALSE(popup->IsItemChecked(0));
    EXPECT_TRUE(popup->GetItemMark(4));
    EXPECT_FALSE(popup->GetItemMark(0));
    EXPECT_EQ(popup->GetSeparatorCount(), 1);
    const std::vector<bool> selectable = {true, false, true, false, true};
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(popup->IsItemSelectable(i), selectable[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(popup->GetMenuRow(3)->IsEnabled(false));
    EXPECT_EQ(popup->SetMenuDescriptor(nullptr), E_INVALIDARG);
    EXPECT_EQ(popup->GetItemCount(), 5);
}

TEST_F(PopupMenuKit, AppearingAsksTheOwnerAboutTheItemsStates)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    mOwner->ChangeStates = true;
    ShowAndMove(*popup, 0);
    EXPECT_FALSE(popup->IsItemSelectable(0));
    EXPECT_FALSE(popup->GetMenuRow(0)->IsEnabled(false));
    EXPECT_FALSE(popup->IsItemChecked(2));
    EXPECT_EQ(Narrow(popup->GetItemText(2)), "Renamed");
    // Already in that state: nothing to apply.
    EXPECT_EQ(popup->ApplyItemInfo(2, *LMenuItemDescriptor::Create(u"Renamed", u"NID_CHECKED", 1, 0)), 1);
    EXPECT_EQ(popup->ApplyItemInfo(9, *LMenuItemDescriptor::Create(u"x", u"NID_X", 1, 0)), E_INVALIDARG);
}

TEST_F(PopupMenuKit, EnterOnAPlainItemHandsItsCommandToTheOwnerInOrderAndHides)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    ShowAndMove(*popup, 2); // "Open", then over the separator to "Checked"
    ASSERT_TRUE(popup->IsVisible(false));
    EXPECT_EQ(popup->GetCaret(), 2);
    mOwner->Log.clear();
    KeyDown(kVirtualEnter);
    EXPECT_EQ(mOwner->Log, (Strings{"NID_ITEM_ACTIVATED", "NID_CHECKED 2", "NID_ITEM_ACTIVATED"}));
    EXPECT_FALSE(popup->IsVisible(false));
}

TEST_F(PopupMenuKit, EnterOnAnItemWithSubItemsNeitherHidesTheMenuNorReportsAnActivation)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    ShowAndMove(*popup, 3); // "Open", "Checked", then "More" past the disabled item
    EXPECT_EQ(popup->GetCaret(), 4);
    mOwner->Log.clear();
    KeyDown(kVirtualEnter);
    EXPECT_TRUE(mOwner->Log.empty());
    EXPECT_TRUE(popup->IsVisible(false));
    ASSERT_TRUE(popup->GetOpenSubmenu());
    EXPECT_TRUE(popup->GetOpenSubmenu()->IsVisible(false));
    EXPECT_EQ(popup->GetOpenSubmenu()->GetCaret(), 0);
}

TEST_F(PopupMenuKit, AQueueTargetTakesTheCommandsAndOnlyTheFirstQueueCounts)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    const RCPtr<LNotificationQueue> queue = QueueOnOwner();
    EXPECT_EQ(popup->SetNotificationQueue(nullptr), E_INVALIDARG);
    EXPECT_EQ(popup->SetNotificationQueue(queue), S_OK);
    const auto second = MakeRC<LNotificationQueue>();
    EXPECT_EQ(popup->SetNotificationQueue(second), E_FAIL);
    second->Detach();
    ShowAndMove(*popup, 1);
    mOwner->Log.clear();
    KeyDown(kVirtualEnter);
    EXPECT_EQ(queue->GetCount(), 1u);
    EXPECT_EQ(mOwner->Log, (Strings{"NID_ITEM_ACTIVATED", "NID_ITEM_ACTIVATED"}));
    queue->Clear();
    queue->Detach();
}

// The popup's window corner for a pointer: at the pointer, shifted inside the
// 200 x 100 window, whatever the owner's offset; -1 stands for "window size
// minus the popup's size". The owner's "Framed" looks put its client area 2, 3 off its corner.
TEST_F(PopupMenuKit, ShowAtPointerKeepsTheMenuInsideTheWindow)
{
    struct Case
    {
        PointT<std::int32_t> pointer;
        PointT<double> corner;
    };
    for (const Case& c : {Case{{50, 30}, {50, 30}}, Case{{190, 95}, {-1, -1}}, Case{{-5, -5}, {0, 0}}})
    {
        const RCPtr<LPopupMenu> popup = MakeMenu(30, 20, "Framed");
        ASSERT_TRUE(popup);
        ASSERT_EQ(mOwner->GetLookClientRect(-1).x, 2);
        mServices.Pointer = c.pointer;
        EXPECT_EQ(popup->ShowAtPointer(), S_OK);
        EXPECT_TRUE(popup->IsVisible(false));
        const PointT<double> corner = popup->GetWindowOrigin();
        EXPECT_EQ(corner.x, c.corner.x < 0 ? 200 - popup->GetRect().width : c.corner.x) << c.pointer.x;
        EXPECT_EQ(corner.y, c.corner.y < 0 ? 100 - popup->GetRect().height : c.corner.y) << c.pointer.y;
    }
}

} // namespace

namespace
{

using namespace ZV;
using namespace ZVTest;

TEST_F(PopupMenuKit, APopupWithItsOwnStringTableShowsTheMenuItDescribes)
{
    const std::array<std::array<const char*, 3>, 3> rows = {{{"Test.CommandSink|menu", "00.NID_A", "Alpha"},
                                                            {"Test.CommandSink|menu", "01.-", "-"},
                                                            {"Test.CommandSink|menu", "02.NID_B", "Beta | Help"}}};
    const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
    ASSERT_EQ(mFactory->LoadStringTables(mFolder.WriteUtf16("StringTables.xml", StringTableDocument(rows)), framework,
                                         0x0409),
              S_OK);
    Make(KitSkin(Control("Test.CommandSink", "owner", At(0, 0, 150, 80),
                         Control("Framework.PopupMenu", "menu", At(0, 0, 80, 60), MenuRow(), "", "Plain"), "",
                         "Plain")));
    const RCPtr<LPopupMenu> popup = Get<LPopupMenu>("owner/menu");
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetItemCount(), 3);
    EXPECT_EQ(Narrow(popup->GetItemText(0)), "Alpha");
    EXPECT_EQ(popup->GetSeparatorCount(), 1);
    EXPECT_EQ(Narrow(popup->GetItemText(2)), "Beta ");
}

} // namespace

namespace
{

using namespace ZV;
using namespace ZVTest;

// The chain's state after each step of a user on the manual clock: which item's
// submenu is open (-1 none) and whether the menu is still shown.
TEST_F(PopupMenuKit, TheChainFollowsThePointerTheTimerAndTheKeys)
{
    const RCPtr<LMenuItemDescriptor> other = LMenuItemDescriptor::Create(u"Other", String(), 1, 0);
    other->AddItem(0, u"Deep", u"NID_DEEP", 1, 0);
    mMenu->InsertItem(5, other);
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    ShowAndMove(*popup, 0);
    const auto rest = [this](LPopupMenu& menu, std::int32_t item, std::uint32_t ms)
    {
        return [this, &menu, item, ms]
        {
            Move(OnItem(menu, item));
            Advance(ms);
        };
    };
    const auto key = [this](std::uint32_t virtualKey) { return [this, virtualKey] { KeyDown(virtualKey); }; };
    const struct
    {
        const char* step;
        std::function<void()> action;
        std::int32_t openItem;
        bool shown;
    } steps[] = {
        {"resting 240 ms on an item with sub-items", rest(*popup, 4, LPopupMenu::kSubmenuDelay - 10), -1,
         true},
        {"resting a little longer", [this] { Advance(20); }, 4, true},
        {"resting on another item with sub-items", rest(*popup, 5, LPopupMenu::kSubmenuDelay + 20), 5, true},
        {"resting on a plain item", rest(*popup, 0, LPopupMenu::kSubmenuDelay + 20), -1, true},
        {"the caret moved onto an item with sub-items by keys",
         [this]
         {
             Move({190, 95});
             for (int i = 0; i < 2; ++i) // over the separator and the disabled item
                 KeyDown(kVirtualDown);
             Advance(LPopupMenu::kSubmenuDelay + 20);
         },
         -1, true},
        {"Right", key(kVirtualRight), 4, true},
        {"Escape", key(kVirtualEscape), -1, false},
    };
    for (const auto& s : steps)
    {
        s.action();
        const RCPtr<LPopupMenu>& submenu = popup->GetOpenSubmenu();
        EXPECT_EQ(submenu ? Narrow(submenu->GetMenuDescriptor()->ToString()) : "",
                  s.openItem < 0 ? "" : Narrow(popup->GetItemText(s.openItem)))
            << s.step;
        EXPECT_EQ(popup->IsVisible(false), s.shown) << s.step;
    }
}

} // namespace

namespace
{

using namespace ZV;
using namespace ZVTest;

// The part that draws the hot-key text of the row showing the item.
std::string HotKeyTextPart(LPopupMenu& popup, std::int32_t item)
{
    const RCPtr<LMenuListBoxItem> row = popup.GetMenuRow(popup.GetRowIndexOfItem(item));
    const RCPtr<LLabel> label = row ? row->GetHotKeyLabel() : nullptr;
    if (!label || !label->GetLook(-1) || !label->GetLook(-1)->GetTextForegroundPart())
        return "none";
    return Narrow(label->GetLook(-1)->GetTextForegroundPart()->GetName());
}

TEST_F(PopupMenuKit, HotKeyTextsTakeTheColourOfTheirRowsTextInEveryState)
{
    GetApplication()->GetGlobalHotKeyManager()->GetBindings().AddBinding(KeyCode(String(u"Ctrl+VKEY_F")),
                                                                         String(u"NID_OFF"));
    const RCPtr<LPopupMenu> popup = MakeMenu(0, 0, "Plain", ColouredMenuRow());
    ASSERT_TRUE(popup);
    ShowAndMove(*popup, 0);
    EXPECT_EQ(Narrow(popup->GetMenuRow(popup->GetRowIndexOfItem(3))->GetHotKeyText()), "Ctrl+F");
    // Plain rows, the disabled row: red, green.
    EXPECT_EQ(HotKeyTextPart(*popup, 0), "Red");
    EXPECT_EQ(HotKeyTextPart(*popup, 2), "Red");
    EXPECT_EQ(HotKeyTextPart(*popup, 3), "Green");
    // The row under the pointer is selected: blue, and back to red when the pointer leaves it.
    Move(OnItem(*popup, 0));
    EXPECT_EQ(HotKeyTextPart(*popup, 0), "Blue");
    Move(OnItem(*popup, 2));
    EXPECT_EQ(HotKeyTextPart(*popup, 0), "Red");
    EXPECT_EQ(HotKeyTextPart(*popup, 2), "Blue");
    // An item the owner disables as the menu appears.
    popup->SetVisible(false);
    mOwner->ChangeStates = true;
    popup->SetVisible(true);
    EXPECT_EQ(HotKeyTextPart(*popup, 0), "Green");
}

TEST_F(PopupMenuKit, TheSkinsWidthAndOneRowAreTheMenusMinimumWhereTheSkinLeavesTheLimitsOpen)
{
    Make(KitSkin(Control("Test.CommandSink", "owner", At(0, 0, 150, 80),
                         Control("Framework.PopupMenu", "open", At(0, 0, 80, 60), MenuRow(), "", "Plain") +
                             Control("Framework.PopupMenu", "given",
                                     At(0, 0, 80, 60) + " XMinSizeAbs=\"30\" XMaxSizeAbs=\"150\"", MenuRow(),
                                     "", "Plain"),
                         "", "Plain")));
    const RCPtr<LPopupMenu> open = Get<LPopupMenu>("owner/open");
    const RCPtr<LPopupMenu> given = Get<LPopupMenu>("owner/given");
    ASSERT_TRUE(open && given);
    const RCPtr<LMenuDescriptor> one = LMenuDescriptor::Create();
    one->AddItem(0, u"A", u"NID_A", 1, 0);
    for (const RCPtr<LPopupMenu>& popup : {open, given})
        popup->SetMenuDescriptor(one);
    // One short item: its row is narrower than the skin's 80 pixels.
    ASSERT_LT(given->GetWidestItemWidth(), 80);
    EXPECT_EQ(open->GetRect().width, 80);
    EXPECT_EQ(given->GetRect().width, given->GetWidestItemWidth());
    // No items: still one row high.
    for (const RCPtr<LPopupMenu>& popup : {open, given})
    {
        popup->SetMenuDescriptor(LMenuDescriptor::Create());
        EXPECT_EQ(popup->GetRect().height, popup->GetRowHeight()) << Narrow(popup->GetName());
    }
}

TEST_F(PopupMenuKit, ASubmenuAsksTheItemStateSourceOfTheMenuThatOpensIt)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    // Commands go to a queue, so the menus find no source of their own.
    const RCPtr<LNotificationQueue> queue = QueueOnOwner();
    ASSERT_EQ(popup->SetNotificationQueue(queue), S_OK);
    popup->SetMenuItemUpdater(mOwner->GetMenuItemUpdater());
    mOwner->ChangeStates = true;
    ShowAndMove(*popup, 2); // past the item the owner disables, the separator and the disabled item
    KeyDown(kVirtualRight);
    const RCPtr<LPopupMenu> submenu = popup->GetOpenSubmenu();
    ASSERT_TRUE(submenu);
    EXPECT_EQ(submenu->GetMenuItemUpdater(), popup->GetMenuItemUpdater());
    EXPECT_FALSE(submenu->IsItemSelectable(0)); // "Inner", disabled by the owner
    queue->Clear();
    queue->Detach();
}

TEST_F(PopupMenuKit, AMenuKeepsTheOrderOfItsItems)
{
    const RCPtr<LPopupMenu> popup = MakeMenu();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->SwapItems(0, 2), E_NOTIMPL);
    EXPECT_EQ(popup->SortItems(0, popup->GetItemCount()), E_NOTIMPL);
    std::string labels;
    for (std::int32_t i = 0; i < popup->GetItemCount(); ++i)
        labels += Narrow(popup->GetItemText(i)) + ",";
    EXPECT_EQ(labels, "Open,,Checked,Off,More,");
    EXPECT_TRUE(popup->IsItemChecked(2));
}

} // namespace
