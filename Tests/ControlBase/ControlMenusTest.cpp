#include "ControlBase/EditorControlDoubles.h"
#include "ZVFramework/ControlBase/ControlParams.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/Notification/Notification.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

// A control whose string table the test fills directly.
class TableControl final : public TraceControl
{
public:
    using TraceControl::TraceControl;
    RCPtr<LStringTable>& GetStringTable(RCPtr<LStringTable>& table) override
    {
        table = mTable;
        return table;
    }
    RCPtr<LStringTable> mTable = MakeRC<LStringTable>();
};

std::string Labels(const LMenuDescriptor& menu)
{
    std::string out;
    for (std::uint32_t i = 0; i != menu.GetItems().GetCount(); ++i)
        out += Narrow((*menu.GetItems().GetAtConst(i))->GetLabel()) + ";";
    return out;
}

std::vector<std::string> Menus(LControl& control)
{
    RCPtrArray<LMenuDescriptor, 1, 0> menus;
    EXPECT_EQ(control.CreateContextMenuDescriptors(menus), 1);
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i != menus.GetCount(); ++i)
        out.push_back(Labels(**menus.GetAtConst(i)));
    return out;
}

class ContextMenus : public ControlTree
{
protected:
    RCPtr<TableControl> MakeControl(std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows)
    {
        const RCPtr<TableControl> control = MakeRC<TableControl>(nullptr, String(u"c"));
        for (const auto& [key, text] : rows)
            control->mTable->SetString(String(key), String(text));
        return control;
    }
};

TEST_F(ContextMenus, DottedKeysAloneFormOneMenu)
{
    const auto control = MakeControl({{u"CONTEXT_MENU.00.NID_A", u"A"},
                                      {u"CONTEXT_MENU0.00.NID_LOAD", u"Load"},
                                      {u"CONTEXT_MENU.01.NID_B", u"B"}});
    EXPECT_EQ(Menus(*control), std::vector<std::string>{"A;B;"});
}

TEST_F(ContextMenus, NamedMenusComeInNameOrderAndDoNotShareKeysByPrefix)
{
    const auto control = MakeControl({{u"CONTEXT_MENU1.00.NID_HELP", u"Help"},
                                      {u"CONTEXT_MENU10.00.NID_TEN", u"Ten"},
                                      {u"CONTEXT_MENU0.00.NID_LOAD", u"Load"},
                                      {u"CONTEXT_MENU1.01.-", u""},
                                      {u"LABEL", u"not a menu"}});
    EXPECT_EQ(Menus(*control), (std::vector<std::string>{"Load;", "Help;;", "Ten;"}));
}

TEST_F(ContextMenus, AControlWithoutATableOrKeysAppendsNothing)
{
    EXPECT_TRUE(Menus(*MakeControl({{u"LABEL", u"x"}})).empty());
    const auto bare = MakeRC<TraceControl>(nullptr, String(u"bare"));
    EXPECT_TRUE(Menus(*bare).empty());
}

TEST_F(ContextMenus, ARightClickOpensTheStoredMenuInThePopup)
{
    mFactory->RegisterControlCreateFunction(String(u"Framework.PopupMenu"), &CreateControlInstance<LPopupMenu>);
    Make(TreeSkin(
        Sub("top", At(0, 0, 100, 50), "Plain", "") +
        "<SubControl Name=\"contextMenu\" Class=\"Framework.PopupMenu\"><Skin Name=\"m\"/></SubControl>"));
    const auto click = LMouseButtonParam::Create(4, {5, 5}, 0, 0, 0, 0);

    mTop->OnRightClick(click);
    EXPECT_EQ(mTop->FindChild(String(u"contextMenu")), nullptr);

    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    EXPECT_EQ(mTop->SetContextMenuDescriptor(menu), S_OK);
    EXPECT_EQ(mTop->GetContextMenuDescriptor().Get(), menu.Get());
    EXPECT_EQ(mTop->OnRightClick(click), S_OK);
    const auto* popup = dynamic_cast<LPopupMenu*>(mTop->FindChild(String(u"contextMenu")).Get());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetMenuDescriptor());
    EXPECT_TRUE(popup->IsVisible(false));
}

// Records the names of the notifications it receives and whether they carried a payload.
class CommandRecorder final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification) override
    {
        const bool empty = notification->GetPayload().Get() == LNotification::GetEmptyPayload().Get();
        Received.push_back(Narrow(GetNotificationName(notification->GetID())) + (empty ? "" : " with payload"));
        return 0;
    }
    std::vector<std::string> Received;
};

class MenuCommands : public ContextMenus
{
protected:
    MenuCommands()
    {
        // The window's queue takes posts as a window's own does.
        mRootWindow->Attach(RCPtr<LNotificationDistributor>(mRootWindow));
        Make(TreeSkin(Sub("top", At(0, 0, 100, 50))));
        Bind(mApplication->GetGlobalHotKeyManager()->GetBindings(), u"Ctrl+VKEY_O", u"NID_OPEN");
        Bind(mApplication->GetGlobalHotKeyManager()->GetBindings(), u"Ctrl+VKEY_S", u"NID_SAVE");
        // The window binds "NID_SAVE" too: its own table wins.
        Bind(mRootWindow->GetHotKeyManager()->GetBindings(), u"Alt+VKEY_S", u"NID_SAVE");
        mMenu->AddItem(0, u"Save", u"NID_SAVE", 1, 0);
        mMenu->AddItem(1, u"Plain", u"NID_PLAIN", 1, 0);
        const RCPtr<LMenuItemDescriptor> file = LMenuItemDescriptor::Create(u"File", String(), 1, 0);
        file->AddItem(0, u"Open", u"NID_OPEN", 1, 0);
        mMenu->InsertItem(2, file);
    }
    ~MenuCommands() override
    {
        mApplication->GetGlobalHotKeyManager()->GetBindings().Clear();
        mRootWindow->Detach();
    }

    static void Bind(HotKeyBindings& bindings, const char16_t* key, const char16_t* name)
    {
        ASSERT_EQ(bindings.AddBinding(KeyCode(String(key)), name), S_OK);
    }
    // Hands the command to the menu's owner as the popup menu does; the owner's answer.
    int Choose(const char16_t* command)
    {
        return mTop->ReceiveNotification(nullptr, LNotification::Create(command, LNotification::GetEmptyPayload()));
    }
    static std::uint32_t Queued(const LNotificationQueue& queue) { return queue.GetCount(); }

    RCPtr<LMenuDescriptor> mMenu = LMenuDescriptor::Create();
};

TEST_F(MenuCommands, ACommandBoundToAHotKeyIsQueuedWhereThatHotKeyWouldQueueIt)
{
    const RCPtr<LNotificationCenter> center = GetApplicationNotificationCenter();
    const std::uint32_t centerBefore = Queued(*center);
    ASSERT_EQ(mTop->SetContextMenuDescriptor(mMenu), S_OK);

    // From a submenu, bound only in the application: the application's queue.
    EXPECT_EQ(Choose(u"NID_OPEN"), 1);
    EXPECT_EQ(Queued(*center), centerBefore + 1);
    EXPECT_EQ(Queued(*mRootWindow), 0u);
    // Bound in the window and the application: the window's queue only.
    EXPECT_EQ(Choose(u"NID_SAVE"), 1);
    EXPECT_EQ(Queued(*mRootWindow), 1u);
    EXPECT_EQ(Queued(*center), centerBefore + 1);
    // Bound nowhere: only the owner sees it.
    EXPECT_EQ(Choose(u"NID_PLAIN"), 0);
    EXPECT_EQ(Queued(*center), centerBefore + 1);
    EXPECT_EQ(Queued(*mRootWindow), 1u);
}

TEST_F(MenuCommands, AForwardedCommandReachesTheHotKeysListenersWithoutPayload)
{
    const RCPtr<LNotificationCenter> center = GetApplicationNotificationCenter();
    center->ProcessQueue(false);
    const auto recorder = MakeRC<CommandRecorder>();
    recorder->RegisterHandler(center, u"NID_OPEN", 0);
    mTop->SetContextMenuDescriptor(mMenu);

    Choose(u"NID_OPEN");
    EXPECT_TRUE(recorder->Received.empty()) << "posted, not sent";
    center->ProcessQueue(false);
    EXPECT_EQ(recorder->Received, std::vector<std::string>{"NID_OPEN"});
    recorder->UnregisterAll();
}

TEST_F(MenuCommands, ReplacingTheMenuStopsForwardingTheOldMenusCommands)
{
    const RCPtr<LNotificationCenter> center = GetApplicationNotificationCenter();
    mTop->SetContextMenuDescriptor(mMenu);
    const RCPtr<LMenuDescriptor> other = LMenuDescriptor::Create();
    other->AddItem(0, u"Save", u"NID_SAVE", 1, 0);
    mTop->SetContextMenuDescriptor(other);
    const std::uint32_t before = Queued(*center);

    EXPECT_EQ(Choose(u"NID_OPEN"), 0);
    EXPECT_EQ(Queued(*center), before);
    EXPECT_EQ(Choose(u"NID_SAVE"), 1);
    EXPECT_EQ(Queued(*mRootWindow), 1u);
    EXPECT_EQ(mTop->HookMenuCommands(nullptr, true), E_INVALIDARG);
}

TEST_F(MenuCommands, TheWindowsHotKeysAreTheRootControlsGhkEntries)
{
    const auto window = LRootWindow::Create(nullptr, nullptr);
    LoadStrings({{"Kestrane|top", "GHK.NID_FIND", "Ctrl+VKEY_F"}, {"Kestrane|top", "LHK.NID_LOCAL", "Ctrl+VKEY_L"}});
    RCPtr<LControl> root;
    mFactory->CreateControlByName(root, String(u"top"), window);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(window->AttachRootControl(root), S_OK);
    const HotKeyBindings& bindings = window->GetHotKeyManager()->GetBindings();
    EXPECT_TRUE(bindings.Contains(u"NID_FIND"));
    EXPECT_FALSE(bindings.Contains(u"NID_LOCAL"));
    window->AttachRootControl(nullptr);
    EXPECT_TRUE(bindings.IsEmpty());
}

} // namespace
