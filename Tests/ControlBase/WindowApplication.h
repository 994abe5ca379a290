#pragma once
// The platform application over the headless shell and a fake window system,
// for tests of the windows it makes: main window, modal and modeless windows,
// message boxes and pointer queries. The skin is the given document.

#include "ControlBase/FactoryTestSupport.h"
#include "ControlBase/FakeNativeWindow.h"
#include "Tests/Support/HeadlessShell.h"
#include "ZVFramework/Application/ApplicationBase.h"
#include "ZVFramework/ControlBase/OSWindow.h"

namespace ZVTest
{

class LWindowApplication final : public LApplicationBase
{
public:
    explicit LWindowApplication(const RCPtr<LControlFactory>& factory) : LApplicationBase(factory, nullptr, u"editor")
    {
    }
    String GetCompanyName() override { return u"Havrel"; }
    String GetSettingsVersion() override { return u"1_0_0"; }
    String GetMainControlName() override { return u"mainControl"; }
    std::int32_t GetIniFile(std::int32_t) override { return 0; }
    std::int32_t GetRendererType() override { return 1; }
    bool CanExit() override { return true; }
};

class WindowApplicationTest : public testing::Test
{
protected:
    explicit WindowApplicationTest(const std::string& subControls)
    {
        EXPECT_EQ(Parse(*mFactory, SkinDocument("", subControls)), S_OK);
    }
    ~WindowApplicationTest() override
    {
        // Windows that are still open go with the test.
        while (mApplication->GetRootWindows().GetCount() != 0)
        {
            auto* window = dynamic_cast<OSWindow*>((*mApplication->GetRootWindows().GetAtConst(0))->GetWindowServices());
            window->DestroyWindow();
            delete window;
        }
    }

    // The main window with its main control; its fake native window.
    FakeNativeWindow& MakeMainWindow()
    {
        EXPECT_EQ(mApplication->CreateMainWindow(1), S_OK);
        FakeNativeWindow& native = *mSystem.Last;
        EXPECT_GE(Root(0)->SetRootControl(u"mainControl"), 0);
        return native;
    }
    RCPtr<LControl> MakeControl(const char16_t* name)
    {
        RCPtr<LControl> control;
        mApplication->CreateControl(control, name);
        EXPECT_NE(control, nullptr);
        return control;
    }
    RCPtr<LRootWindow> Root(std::uint32_t index) const { return *mApplication->GetRootWindows().GetAtConst(index); }
    // Runs as the next message of a nested loop.
    void Then(std::function<void()> message) { mSystem.Messages.push_back(std::move(message)); }

    Testing::CHeadlessShell mShell;
    FakeWindowSystem mSystem;
    Platform::CWindowSystemScope mSystemScope{mSystem};
    RCPtr<LControlFactory> mFactory = MakeFactory();
    RCPtr<LWindowApplication> mApplication = MakeRC<LWindowApplication>(mFactory);
};

} // namespace ZVTest
