// A program that runs the framework's start-up on headless shell services, for
// the tests that need two real processes. Its main window is a stand-in that
// writes a handed-over message to the file named by ZV_HOST_RECEIVED and then
// asks the application to exit. It prints "startup" when its start-up runs
// and "window" once it serves the hand-over; a host started with
// ZV_HOST_EXIT_AT_ONCE ends right after start-up.

#include "Tests/Support/HeadlessShell.h"
#include "Tests/Support/WindowlessMainWindow.h"
#include "ZVFramework/Application/ApplicationBase.h"
#include "ZVFramework/Application/FrameworkShell.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/Notification/Notification.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

using namespace ZV;

void PostExitRequest()
{
    PostNotification(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ",
                     LNotification::GetEmptyPayload());
}

class CRecordingWindow final : public Platform::IShellWindow
{
public:
    void BringToFront() override {}
    std::intptr_t OnCopyData(std::uint32_t wParam, std::uint32_t dwData, std::span<const char> bytes) override
    {
        std::ofstream out(std::getenv("ZV_HOST_RECEIVED"), std::ios::binary);
        out << wParam << ' ' << dwData << '\n';
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        PostExitRequest();
        return 1;
    }
    void Close() override {}
};
CRecordingWindow gWindow;

class LHostApplication final : public LApplicationBase
{
public:
    using LApplicationBase::LApplicationBase;

    String GetSettingsVersion() override { return u"1_0_0"; }
    String GetMainControlName() override { return u"mainControl"; }
    std::int32_t GetIniFile(std::int32_t) override { return 0; }
    std::int32_t GetRendererType() override { return 1; }
    bool CanExit() override { return true; }
    ZVRESULT RunApplicationStartup() override
    {
        std::printf("startup\n");
        std::fflush(stdout);
        return LApplicationBase::RunApplicationStartup();
    }
    ZVRESULT CreateMainWindow(std::int32_t) override
    {
        CFrameworkShell::GetCurrent()->SetMainWindow(&gWindow);
        Testing::AddWindowlessMainWindow(*this);
        std::printf("window\n");
        std::fflush(stdout);
        if (std::getenv("ZV_HOST_EXIT_AT_ONCE"))
            PostExitRequest();
        return 0;
    }
    ZVRESULT RunApplicationShutdown() override
    {
        CFrameworkShell::GetCurrent()->SetMainWindow(nullptr);
        return LApplicationBase::RunApplicationShutdown();
    }
};

} // namespace

int main(int argc, char** argv)
{
    Testing::CHeadlessShell services;
    services.Loop.SetWatchdog(std::chrono::seconds(30));
    MFCFrameworkApp<LHostApplication> program;
    std::string commandLine = argv[0];
    for (int i = 1; i < argc; ++i)
        commandLine += std::string(" ") + argv[i];
    return FrameworkWinMain(ConvertFromUtf8(commandLine.c_str()), 0x0409);
}
