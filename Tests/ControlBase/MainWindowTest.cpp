// The main window as the application makes it, on a fake window system.

#include "ControlBase/FactoryTestSupport.h"
#include "ControlBase/FakeNativeWindow.h"
#include "Tests/Support/HeadlessShell.h"
#include "ZVFramework/Application/ApplicationBase.h"
#include "ZVFramework/ControlBase/OSWindow.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZVTest;

class LMainWindowApplication final : public LApplicationBase
{
public:
    explicit LMainWindowApplication(const RCPtr<LControlFactory>& factory)
        : LApplicationBase(factory, nullptr, u"editor")
    {
    }
    String GetCompanyName() override { return u"Havrel"; }
    String GetSettingsVersion() override { return u"1_0_0"; }
    String GetMainControlName() override { return u"mainControl"; }
    std::int32_t GetIniFile(std::int32_t) override { return 0; }
    std::int32_t GetRendererType() override { return 1; }
    bool CanExit() override { return true; }
};

TEST(MainWindow, TheCompanyNameIsTheTitleUntilTheMainControlGivesItsOwn)
{
    Testing::CHeadlessShell shell;
    FakeWindowSystem system;
    const Platform::CWindowSystemScope systemScope(system);
    const RCPtr<LControlFactory> factory = MakeFactory();
    ASSERT_EQ(factory->LoadApplicationResources(String(u"::"), 0x0409), S_OK);
    const auto application = MakeRC<LMainWindowApplication>(factory);

    ASSERT_EQ(application->CreateMainWindow(1), S_OK);
    ASSERT_NE(system.Last, nullptr);
    EXPECT_EQ(system.Last->Title, "Havrel");
    // The fixture's main control has no size limits: a window that sizes and maximises.
    EXPECT_TRUE(system.Last->Style.Resizable);
    EXPECT_TRUE(system.Last->Style.MaximizeBox);
    ASSERT_EQ(application->GetRootWindows().GetCount(), 1u);

    const RCPtr<LRootWindow> root = *application->GetRootWindows().GetAtConst(0);
    ASSERT_GE(root->SetRootControl(u"mainControl"), 0);
    EXPECT_EQ(system.Last->Title, "Main & Co");

    auto* window = dynamic_cast<OSWindow*>(root->GetWindowServices());
    ASSERT_NE(window, nullptr);
    window->DestroyWindow();
    delete window;
}

} // namespace
