#include "ZVFramework/Application/FrameworkShell.h"
#include "Platform/ScopedVariable.h"
#include "Tests/Support/HeadlessShell.h"
#include "Tests/Support/WindowlessMainWindow.h"
#include "ZVFramework/Application/ApplicationBase.h"
#include "ZVFramework/Application/DebugConsoleOption.h"
#include "ZVFramework/Notification/Notification.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace ZV;

// What the test application does at each step, and what happened.
struct Scenario
{
    ZVRESULT StartupResult = 0;
    bool StartupRaises = false;
    ZVRESULT WindowResult = 0;
    std::vector<std::string> Events;
};
Scenario gScenario;

class CFakeMainWindow final : public Platform::IShellWindow
{
public:
    void BringToFront() override { gScenario.Events.push_back("front"); }
    std::intptr_t OnCopyData(std::uint32_t, std::uint32_t, std::span<const char>) override { return 0; }
    void Close() override { gScenario.Events.push_back("close"); }
};
CFakeMainWindow gMainWindow;

// The editor's layer as far as these tests need it: every step recorded.
class LScenarioApplication final : public LApplicationBase
{
public:
    using LApplicationBase::LApplicationBase;

    String GetSettingsVersion() override { return u"1_0_0"; }
    String GetMainControlName() override { return u"mainControl"; }
    std::int32_t GetIniFile(std::int32_t) override { return 0; }
    std::int32_t GetRendererType() override { return 1; }
    bool CanExit() override { return true; }
    ZVRESULT HandleCommandLine(const String& commandLine) override
    {
        gScenario.Events.push_back("command line " + std::string(commandLine.ToNarrow().GetString()));
        return 0;
    }
    ZVRESULT RunApplicationStartup() override
    {
        gScenario.Events.push_back("startup");
        if (gScenario.StartupRaises)
            throw std::runtime_error("engine failed");
        const ZVRESULT result = LApplicationBase::RunApplicationStartup();
        return result < 0 ? result : gScenario.StartupResult;
    }
    ZVRESULT CreateMainWindow(std::int32_t) override
    {
        gScenario.Events.push_back("main window");
        if (gScenario.WindowResult >= 0)
        {
            CFrameworkShell::GetCurrent()->SetMainWindow(&gMainWindow);
            Testing::AddWindowlessMainWindow(*this);
        }
        return gScenario.WindowResult;
    }
    ZVRESULT RunApplicationShutdown() override
    {
        gScenario.Events.push_back(IsExitRequested() ? "shutdown after exit request" : "shutdown");
        CFrameworkShell::GetCurrent()->SetMainWindow(nullptr);
        return LApplicationBase::RunApplicationShutdown();
    }

private:
    ~LScenarioApplication() override { gScenario.Events.push_back("destroyed"); }
};

class FrameworkWinMainTest : public testing::Test
{
protected:
    FrameworkWinMainTest()
        // A folder of this process's own: tests run in parallel, each its own single instance.
        : mRuntime(std::filesystem::temp_directory_path() / ("zv_shell_runtime_" + std::to_string(getpid()))),
          mRuntimeVariable("XDG_RUNTIME_DIR", mRuntime.c_str())
    {
        std::filesystem::create_directories(mRuntime);
        gScenario = Scenario();
    }
    ~FrameworkWinMainTest() override { std::filesystem::remove_all(mRuntime); }

    // Ends the run the way the main window's close button does.
    void ScriptExitRequest()
    {
        Shell.Loop.Script(
            []
            {
                PostNotification(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ",
                                 LNotification::GetEmptyPayload());
            });
    }

    std::filesystem::path mRuntime;
    ScopedVariable mRuntimeVariable;
    Testing::CHeadlessShell Shell;
    MFCFrameworkApp<LScenarioApplication> Program;
};

const char* const kFallbackText = "The application encountered problems during startup and will now close.";

TEST_F(FrameworkWinMainTest, ANormalRunEndsOnTheExitRequestWithZero)
{
    ScriptExitRequest();
    EXPECT_EQ(FrameworkWinMain(u"/usr/bin/editor -x", 0x0407), 0);
    const std::vector<std::string> expected = {
        "command line /usr/bin/editor -x", "startup",  "main window", "close",
        "shutdown after exit request",     "destroyed"};
    EXPECT_EQ(gScenario.Events, expected);
    EXPECT_TRUE(Shell.MessageBoxes.Boxes.empty());
    EXPECT_EQ(GetApplication(), nullptr);
    EXPECT_EQ(Program.GetApplication(), nullptr);
    EXPECT_EQ(Shell.Desktop.DrawingPreparations, 1);
}

int gSplashWindowsMade = 0;

std::unique_ptr<Platform::ISplashWindow> CountSplashWindow(const Platform::SplashPicture&)
{
    ++gSplashWindowsMade;
    return nullptr;
}

TEST_F(FrameworkWinMainTest, WithoutASplashPictureNoSplashIsMadeOnAnyRoad)
{
    gSplashWindowsMade = 0;
    Program.SetSplashWindowFactory(&CountSplashWindow);
    EXPECT_TRUE(Program.GetSplashImagePath().IsEmpty()) << "a resource location is never a file";
    ScriptExitRequest();
    EXPECT_EQ(FrameworkWinMain(u"editor", 0x0409), 0);
    Program.ShowSplash();
    EXPECT_FALSE(Program.HasSplash());
    Program.CloseSplash();
    EXPECT_EQ(gSplashWindowsMade, 0);
}

TEST_F(FrameworkWinMainTest, TheLanguageIsRecordedForTheApplication)
{
    std::int32_t seen = 0;
    Shell.Loop.Script(
        [&seen]
        {
            seen = GetApplication()->GetLanguageId();
            PostNotification(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ",
                             LNotification::GetEmptyPayload());
        });
    FrameworkWinMain(u"editor", 0x0407);
    EXPECT_EQ(seen, 0x0407);
}

struct FailureCase
{
    const char* name;
    ZVRESULT startup;
    bool raises;
    ZVRESULT window;
    std::vector<std::string> events;
};

class StartupFailure : public FrameworkWinMainTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(StartupFailure, ShowsTheErrorBoxShutsDownInOrderAndEndsWithOne)
{
    gScenario.StartupResult = GetParam().startup;
    gScenario.StartupRaises = GetParam().raises;
    gScenario.WindowResult = GetParam().window;
    EXPECT_EQ(FrameworkWinMain(u"editor", 0x0409), 1);
    ASSERT_EQ(Shell.MessageBoxes.Boxes.size(), 1u);
    EXPECT_EQ(Shell.MessageBoxes.Boxes[0].Text, kFallbackText);
    EXPECT_EQ(Shell.MessageBoxes.Boxes[0].Caption, "Error");
    EXPECT_EQ(Shell.MessageBoxes.Boxes[0].Type, Platform::MessageBoxIconError);
    EXPECT_EQ(gScenario.Events, GetParam().events);
    EXPECT_EQ(GetApplication(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, StartupFailure,
    testing::Values(
        FailureCase{
            "StartupFails", E_FAIL, false, 0, {"command line editor", "startup", "shutdown", "destroyed"}},
        FailureCase{"StartupRaises", 0, true, 0, {"command line editor", "startup", "shutdown", "destroyed"}},
        FailureCase{"NoMainWindow",
                    0,
                    false,
                    E_FAIL,
                    {"command line editor", "startup", "main window", "shutdown", "destroyed"}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(FrameworkWinMainTest, AQuietStartupCodeEndsWithoutABox)
{
    gScenario.StartupResult = static_cast<ZVRESULT>(0x8000A010u);
    // With no main window the loop has nothing to show: the test ends it at once.
    Shell.Loop.Script([] { Platform::GetShellServices().Loop->PostQuit(); });
    EXPECT_EQ(FrameworkWinMain(u"editor", 0x0409), 0);
    EXPECT_TRUE(Shell.MessageBoxes.Boxes.empty());
    const std::vector<std::string> expected = {"command line editor", "startup", "shutdown", "destroyed"};
    EXPECT_EQ(gScenario.Events, expected);
}

TEST_F(FrameworkWinMainTest, AnErrorInTheLoopShowsTheBoxAndStillEndsInOrder)
{
    Shell.Loop.Script([] { throw std::runtime_error("handler failed"); });
    EXPECT_EQ(FrameworkWinMain(u"editor", 0x0409), 0);
    ASSERT_EQ(Shell.MessageBoxes.Boxes.size(), 1u);
    EXPECT_EQ(Shell.MessageBoxes.Boxes[0].Text, kFallbackText);
    EXPECT_EQ(Shell.MessageBoxes.Boxes[0].Caption, "Error");
    // The exit request posted by the error handler reaches the application in the last idle
    // pass; the close it posts in turn is never pumped.
    const std::vector<std::string> expected = {"command line editor", "startup", "main window",
                                               "shutdown after exit request", "destroyed"};
    EXPECT_EQ(gScenario.Events, expected);
}

std::size_t ThreadCount()
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                  std::filesystem::directory_iterator()));
}

// The toolkit's start may fork a helper: no thread of the program's own may be busy meanwhile.
TEST_F(FrameworkWinMainTest, NoThreadStartsBeforeTheToolkitHasStarted)
{
    const std::size_t before = ThreadCount();
    std::size_t during = 0;
    Shell.Loop.SetOnInitialize([&] { during = ThreadCount(); });
    ScriptExitRequest();
    EXPECT_EQ(FrameworkWinMain(u"editor", 0x0409), 0);
    EXPECT_EQ(during, before);
}

TEST_F(FrameworkWinMainTest, WithoutADisplayNothingStartsAndTheCodeIsOne)
{
    Shell.Loop.SetDisplayAvailable(false);
    EXPECT_EQ(FrameworkWinMain(u"editor", 0x0409), 1);
    EXPECT_TRUE(gScenario.Events.empty());
    EXPECT_TRUE(Shell.MessageBoxes.Boxes.empty());
    EXPECT_EQ(Shell.Desktop.DrawingPreparations, 0);
}

TEST_F(FrameworkWinMainTest, ASecondInstanceWithoutAFirstWindowRunsOn)
{
    Platform::CInstanceLock first;
    ASSERT_TRUE(first.Acquire((mRuntime / "VeltraEditorMainWindowClassPrevent").string()));
    ScriptExitRequest();
    EXPECT_EQ(FrameworkWinMain(u"editor", 0x0409), 0);
    EXPECT_FALSE(Program.IsFirstInstance());
    EXPECT_FALSE(Program.WasHandedOver());
    EXPECT_EQ(gScenario.Events.back(), "destroyed");
}

TEST(DebugConsoleOption, ReadsTheTargetFromTheCommandLine)
{
    using Target = DebugConsoleOption::Target;
    struct Case
    {
        const char* commandLine;
        Target kind;
        std::int32_t port;
        const char* host;
    };
    const Case cases[] = {
        {"editor", Target::None, 0, ""},
        {"editor -DEBUG_CONSOLE", Target::Console, 0, ""},
        {"editor -debug_console", Target::Console, 0, ""},
        {"editor -DEBUG_CONSOLE:9000", Target::Network, 9000, ""},
        {"editor -DEBUG_CONSOLE:9000 -x", Target::Network, 9000, ""},
        {"editor -DEBUG_CONSOLE:9000:tracehost", Target::Network, 9000, "TRACEHOST"},
        {"editor -debug_console:9000:tracehost -x", Target::Network, 9000, "TRACEHOST"},
        {"editor -DEBUG_CONSOLE:9", Target::None, 0, ""},
        {"editor -DEBUG_CONSOLE:", Target::None, 0, ""},
    };
    for (const Case& c : cases)
    {
        const DebugConsoleOption option = ParseDebugConsoleOption(c.commandLine);
        EXPECT_EQ(option.Kind, c.kind) << c.commandLine;
        EXPECT_EQ(option.Port, c.port) << c.commandLine;
        EXPECT_EQ(option.Host, c.host) << c.commandLine;
    }
}

TEST(UserLanguage, ComesFromTheLocaleEnvironment)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"de_DE.UTF-8", 0x0407}, {"en_US.UTF-8", 0x0409}, {"xx_YY", 0x0409}, {"C", 0x0409}};
    ScopedVariable all("LC_ALL", nullptr);
    ScopedVariable messages("LC_MESSAGES", nullptr);
    for (const auto& [name, id] : cases)
    {
        ScopedVariable lang("LANG", name);
        EXPECT_EQ(GetUserLanguageId(), id) << name;
    }
    ScopedVariable lang("LANG", "en_US.UTF-8");
    ScopedVariable overriding("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(GetUserLanguageId(), 0x0407);
}

} // namespace
