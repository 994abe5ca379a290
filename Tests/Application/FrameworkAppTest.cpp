#include "Support/TestHelpers.h"
#include "Tests/Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Notification/Notification.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace ZV;

using ZVTest::Narrow;

// A framework string table with the start-up error texts, loaded from a file.
RCPtr<LControlFactory> FactoryWithStartupErrorTexts()
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("zv_application_framework_strings_" + std::to_string(getpid()) + ".xml");
    std::ofstream(path)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zavora_StringTable_Definitions>"
           "<StringTable ID=\"Framework\">"
           "<String ID=\"STARTUP_ERROR\"><Locale LCID=\"0x0009\">Start failed</Locale></String>"
           "<String ID=\"STARTUP_ERROR_CAPTION\"><Locale LCID=\"0x0009\">Oops</Locale></String>"
           "</StringTable></Zavora_StringTable_Definitions>";
    auto factory = MakeRC<LControlFactory>(String(u"Veltra"));
    const String file(path.string().c_str());
    EXPECT_EQ(factory->LoadStringTables(String(u"::NOTHING"), file, 0x0409), S_OK);
    std::filesystem::remove(path);
    return factory;
}

// A root window that records what the application asks of it.
class LRecordingRootWindow final : public LRootWindow
{
public:
    void RedrawAll() override { Calls.push_back("redraw"); }
    bool ProcessQueuedNotifications(bool firstPass) override
    {
        Calls.push_back(firstPass ? "queue first" : "queue");
        return HasMore;
    }
    ZVRESULT EndModal(std::int32_t result) override
    {
        Calls.push_back("end " + std::to_string(result));
        return S_OK;
    }
    bool IsActive() const override { return Active; }

    std::vector<std::string> Calls;
    bool HasMore = false;
    bool Active = false;
};

TEST(FrameworkApp, TheStandInIsTheGlobalApplicationForItsLifetime)
{
    EXPECT_EQ(GetApplication(), nullptr);
    {
        auto application = MakeRC<LTestApplication>();
        EXPECT_EQ(GetApplication(), application.Get());
        application->SetMilliseconds(41);
        application->AdvanceMilliseconds(1);
        EXPECT_EQ(GetApplication()->GetMilliseconds(), 42u);
    }
    EXPECT_EQ(GetApplication(), nullptr);
}

TEST(FrameworkApp, StringTablesComeFromTheFactory)
{
    auto application = MakeRC<LTestApplication>(FactoryWithStartupErrorTexts());
    String text;
    ASSERT_TRUE(application->GetFrameworkStringTable());
    EXPECT_TRUE(application->GetFrameworkStringTable()->GetString(u"STARTUP_ERROR", text));
    EXPECT_EQ(Narrow(text), "Start failed");
}

TEST(FrameworkApp, ElapsedTimeAccumulatesAcrossAWrapOfTheClock)
{
    auto application = MakeRC<LTestApplication>();
    application->SetMilliseconds(0xFFFFFF00u);
    const double before = application->GetElapsedTime();
    application->AdvanceMilliseconds(0x200);
    const double after = application->GetElapsedTime();
    EXPECT_DOUBLE_EQ(after - before, 0.512);
}

TEST(FrameworkApp, ARootWindowIsListedOnce)
{
    auto application = MakeRC<LTestApplication>();
    const RCPtr<LRootWindow> first = MakeRC<LRecordingRootWindow>();
    const RCPtr<LRootWindow> second = MakeRC<LRecordingRootWindow>();
    EXPECT_EQ(application->AddRootWindow(first), 0);
    EXPECT_EQ(application->AddRootWindow(second), 1);
    EXPECT_EQ(application->AddRootWindow(first), 0);
    EXPECT_EQ(application->GetRootWindows().GetCount(), 2u);
    EXPECT_EQ(application->RemoveRootWindow(first), 0);
    EXPECT_EQ(application->RemoveRootWindow(first), -1);
    EXPECT_EQ(application->GetRootWindows().GetCount(), 1u);
}

TEST(FrameworkApp, EmptyReferencesWhereNoObjectExists)
{
    auto application = MakeRC<LTestApplication>();
    EXPECT_EQ(application->GetRenderer(), nullptr);
    EXPECT_EQ(application->GetStatusBar(), nullptr);
    EXPECT_EQ(application->GetActiveRootWindow(), nullptr);
    EXPECT_EQ(application->SetStatusText(u"x", true), E_FAIL);
    EXPECT_EQ(application->ResetStatusText(false), E_FAIL);
}

TEST(FrameworkApp, TheActiveRootWindowIsTheLastActiveOne)
{
    auto application = MakeRC<LTestApplication>();
    RCPtr<LRecordingRootWindow> windows[3] = {MakeRC<LRecordingRootWindow>(), MakeRC<LRecordingRootWindow>(),
                                              MakeRC<LRecordingRootWindow>()};
    for (auto& window : windows)
        application->AddRootWindow(window);
    windows[0]->Active = windows[1]->Active = true;
    EXPECT_EQ(application->GetActiveRootWindow(), windows[1]);
}

TEST(FrameworkApp, TheFreeMessageBoxGoesToTheApplication)
{
    EXPECT_EQ(ShowMessageBox(u"lost", u"none", 0), Platform::MessageBoxFailed);
    auto application = MakeRC<LTestApplication>();
    application->SetMessageBoxResult(Platform::MessageBoxResultYes);
    EXPECT_EQ(ShowMessageBox(u"Save?", u"Veltra", Platform::MessageBoxYesNo), Platform::MessageBoxResultYes);
    ASSERT_EQ(application->GetMessageBoxes().size(), 1u);
    EXPECT_EQ(Narrow(application->GetMessageBoxes()[0].Text), "Save?");
    EXPECT_EQ(Narrow(application->GetMessageBoxes()[0].Caption), "Veltra");
    EXPECT_EQ(application->GetMessageBoxes()[0].Type, Platform::MessageBoxYesNo);
}

} // namespace
