// What an application with a status bar of its own gets of the status texts (the editor has none,
// and its texts fail), and what the base shutdown releases.

#include "Tests/Support/HeadlessShell.h"
#include "ZVFramework/Application/ApplicationBase.h"
#include "ZVFramework/ControlBase/Clipboard.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Controls/Label.h"
#include "ZVFramework/Controls/StatusBar.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;

class LStatusApplication final : public LApplicationBase
{
public:
    LStatusApplication() : LApplicationBase(nullptr, nullptr, u"editor") {}

    String GetSettingsVersion() override { return u"1_0_0"; }
    String GetMainControlName() override { return u"mainControl"; }
    std::int32_t GetIniFile(std::int32_t) override { return 0; }
    std::int32_t GetRendererType() override { return 1; }
    bool CanExit() override { return true; }
    const ConstRCPtr<LStatusBar>& GetStatusBar() override { return Bar; }

    ConstRCPtr<LStatusBar> Bar;
};

class StatusText : public testing::Test
{
protected:
    StatusText()
    {
        // Made as the factory makes a control: a created bar takes its posted texts.
        EXPECT_EQ(mBar->Initialize(), S_OK);
        mBar->SetCreated(true);
        mApplication->Bar = mBar;
    }
    ~StatusText() override
    {
        mApplication->Bar = nullptr;
        mApplication->RemoveRootWindow(mWindow);
        mBar->Close();
    }
    std::string Shown() const { return mLabel->GetText().ToNarrow().GetString(); }

    Testing::CHeadlessShell mShell;
    RCPtr<LStatusApplication> mApplication = MakeRC<LStatusApplication>();
    RCPtr<LStatusBar> mBar = MakeRC<LStatusBar>(nullptr, u"status");
    RCPtr<LLabel> mLabel = MakeRC<LLabel>(RCPtr<LControl>(mBar), u"label1");
    RCPtr<LRootWindow> mWindow = MakeRC<LRootWindow>();
};

TEST_F(StatusText, TheBarShowsTheTextsAtOnceOrAtItsNextPass)
{
    EXPECT_EQ(mApplication->SetStatusText(u"Early", true), E_FAIL) << "no root window yet";
    EXPECT_EQ(Shown(), "");
    mApplication->AddRootWindow(mWindow);

    EXPECT_EQ(mApplication->SetStatusText(u"Now", true), S_OK);
    EXPECT_EQ(Shown(), "Now");
    EXPECT_GE(mApplication->SetStatusText(u"Later", false), 0);
    EXPECT_EQ(Shown(), "Now");
    mBar->OnIdle();
    EXPECT_EQ(Shown(), "Later");
    // The label has no "LABEL" text: the default is empty.
    EXPECT_EQ(mApplication->ResetStatusText(true), S_OK);
    EXPECT_EQ(Shown(), "");
}

TEST_F(StatusText, WithoutABarTheTextsFail)
{
    mApplication->AddRootWindow(mWindow);
    mApplication->Bar = nullptr;
    EXPECT_EQ(mApplication->SetStatusText(u"x", true), E_FAIL);
    EXPECT_EQ(mApplication->ResetStatusText(false), E_FAIL);
}

TEST(ApplicationShutdown, TheBaseReleasesTheFactoryTheHotKeysAndTheClipboard)
{
    Testing::CHeadlessShell shell;
    const auto application = MakeRC<LStatusApplication>();
    ASSERT_TRUE(application->GetGlobalHotKeyManager());
    ASSERT_TRUE(application->GetClipboard());
    EXPECT_EQ(application->RunApplicationShutdown(), 0);
    EXPECT_FALSE(application->GetControlFactory());
    EXPECT_FALSE(application->GetGlobalHotKeyManager());
    EXPECT_FALSE(application->GetClipboard());
}

} // namespace
