// The menu bar in a window on a real display: a user clicks "File", then "Get
// Program" (which opens its submenu at once), then "Program 1", with pointer
// events injected through XTEST; the command reaches the window's subscribers
// from its queue at the next idle pass and every menu is closed.

#include "Controls/MenuTestSupport.h"
#include "Platform/GtkWindow/GtkWindowTestSupport.h"
#include "Support/Controls/ControlTestKit.h"

#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Controls/ComboMenu.h"
#include "ZVFramework/Controls/MainMenu.h"
#include "ZVFramework/Controls/PopupMenu.h"
#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"

#include <array>
#include <chrono>
#include <functional>
#include <sstream>

namespace
{

using namespace ZV;
using namespace ZVTest;
using namespace std::chrono_literals;

using Row = std::array<const char*, 3>;
const Row kStrings[] = {
    Row{"Framework.Panel|bar", "MENU_LABEL.00", "File"},
    Row{"Framework.Panel|bar", "MENU_LABEL.01", "Help"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.00.GET.", "Get Program"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.GET.0.NID_GET1", "Program 1"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU0.01.NID_EXIT", "Exit"},
    Row{"Framework.Panel|bar", "CONTEXT_MENU1.00.NID_ABOUT", "About"},
};

class MenuBarOnDisplay : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(OpenDisplayWithWindowManager()) << "these tests need a display"; }

    MenuBarOnDisplay()
    {
        RegisterFrameworkControlTypes(*mFactory, GetViewControlTypes());
        const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
        EXPECT_EQ(mFactory->LoadStringTables(mFolder.WriteUtf16("StringTables.xml", StringTableDocument(kStrings)),
                                             framework, 0x0409),
                  S_OK);
        const std::string popup = Control("Framework.PopupMenu", "popupMenu",
                                          "IsVisible=\"False\" ClipToParent=\"False\" Z_Order=\"10\" "
                                          "YPositionToControl=\"Parent\" YPositionRel=\"1\"",
                                          MenuRow(), "", "Plain");
        const std::string title = Control("Framework.ComboMenu", "templateMenu", At(0, 0, 40, 16), popup, "", "States7");
        EXPECT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", KitSkin(Control("Framework.MainMenu", "bar",
                                                                                  At(0, 0, 200, 16), title, "",
                                                                                  "Plain")))),
                  S_OK);
        mApplication->SetRenderer(mRenderer);
        mWindow = new OSWindow;
        Platform::NativeWindowStyle style;
        style.Title = "Menu bar test";
        style.ClientRect = {60, 80, 200, 100};
        EXPECT_TRUE(mWindow->Create(style));
        mWindow->AttachRenderer(mRenderer);
        EXPECT_EQ(mWindow->GetRootWindow()->SetRootControl(u"top"), S_OK);
        mWindow->ShowWindow(true);
        mWindow->SetFocus();
        // The pointer aims at the window only once the window manager framed, placed and focused it.
        EXPECT_TRUE(
            PumpUntil([&] { return mWindow->IsActive() && ZVTest::IsFramed(Native().GetGdkWindow()); }));
    }
    ~MenuBarOnDisplay() override
    {
        delete mWindow;
        ZVTest::PumpPending();
    }

    Platform::CGtkNativeWindow& Native() { return static_cast<Platform::CGtkNativeWindow&>(mWindow->GetNative()); }
    RCPtr<LControl> Find(const char* path) const
    {
        RCPtr<LControl> control = mWindow->GetRootWindow()->GetRootControl();
        std::istringstream names(path);
        for (std::string name; control && std::getline(names, name, '/');)
            control = control->FindChild(String(name.c_str()));
        return control;
    }
    // Clicks at a point of the control (its own coordinates) and pumps until the condition holds.
    bool ClickOn(const LControl& control, PointT<std::int32_t> local, const std::function<bool()>& condition)
    {
        const PointT<std::int32_t> client = Native().GetClientOrigin();
        const PointT<double> origin = control.GetWindowOrigin();
        const int x = client.x + RoundToInt32(origin.x) + local.x;
        const int y = client.y + RoundToInt32(origin.y) + local.y;
        EXPECT_EQ(RunCommand("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"), 0);
        return PumpUntil(condition);
    }

    TempFolder mFolder;
    RCPtr<LControlFactory> mFactory = MakeFactory();
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>(mFactory);
    RCPtr<LRenderer> mRenderer = [] {
        RCPtr<LRenderer> renderer;
        return LRenderer::Create(renderer, 1, {0, 0, 200, 100}, nullptr);
    }();
    Platform::CGtkWindowSystem mSystem;
    Platform::CWindowSystemScope mScope{mSystem};
    OSWindow* mWindow = nullptr;
};

TEST_F(MenuBarOnDisplay, ClickingThroughTheMenusPostsTheCommandAndClosesThem)
{
    const RCPtr<LComboMenu> file(dynamic_cast<LComboMenu*>(Find("bar/File").Get()));
    ASSERT_TRUE(file);
    const RCPtr<LPopupMenu> menu = file->GetPopupMenu();
    const auto counter = MakeRC<CNotificationCounter>();
    counter->RegisterHandler(RCPtr<LNotificationDistributor>(mWindow->GetRootWindow()), u"NID_GET1", 0);

    ASSERT_TRUE(ClickOn(*file, {8, 8}, [&] { return file->IsDropDownOpen(); }));
    ASSERT_TRUE(ClickOn(*menu->GetRowControl(0), {8, 4}, [&] { return static_cast<bool>(menu->GetOpenSubmenu()); }));
    const RCPtr<LPopupMenu> submenu = menu->GetOpenSubmenu();
    ASSERT_TRUE(ClickOn(*submenu->GetRowControl(0), {8, 4}, [&] { return !file->IsDropDownOpen(); }));
    EXPECT_EQ(counter->Count, 0); // waiting in the window's queue
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            mApplication->ProcessIdle(true);
            return counter->Count == 1;
        }));
    EXPECT_FALSE(menu->GetOpenSubmenu());
    EXPECT_FALSE(submenu->IsVisible(false));
    counter->UnregisterNotification(RCPtr<LNotificationDistributor>(mWindow->GetRootWindow()), nullptr);
}

} // namespace
