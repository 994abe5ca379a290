// The editor program: the GTK shell services around the framework's start-up.

#include "Engine/KestraneCommon/Application.h"
#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/FrameworkShell.h"
#include "ZVFramework/Platform/Gtk/GtkClipboard.h"
#include "ZVFramework/Platform/Gtk/GtkDesktop.h"
#include "ZVFramework/Platform/Gtk/GtkFileChooser.h"
#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Platform/X11/XlibSplashWindow.h"
#include "ZVFramework/Platform/Window/ProfileStore.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <string>
#include <string_view>

namespace
{

// The whole command line as one text, the program path first; an argument
// with a blank is quoted.
ZV::String CommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i)
    {
        const std::string_view argument(argv[i]);
        if (i != 0)
            line += ' ';
        if (argument.find(' ') == std::string_view::npos)
            line += argument;
        else
            line += '"' + std::string(argument) + '"';
    }
    return ZV::ConvertFromUtf8(line.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    ZV::Platform::CGtkMessageLoop loop;
    ZV::Platform::CGtkMessageBoxService messageBoxes;
    ZV::Platform::CGtkDesktop desktop;
    ZV::Platform::CSystemClock clock;
    ZV::Platform::CGtkClipboard clipboard;
    ZV::Platform::CGtkFileChooser fileChooser;
    const ZV::Platform::CShellServicesScope services(
        {&loop, &messageBoxes, &desktop, &clock, &clipboard, &fileChooser});
    ZV::Platform::CGtkWindowSystem windows;
    const ZV::Platform::CWindowSystemScope windowSystem(windows);
    // The application profile (the main window's placement) beside the user's settings.
    const ZV::String userFolder =
        ZV::GetFolder(ZV::Platform::ResourceModule::Executable(), ZV::PathIdLocalAppData);
    ZV::Platform::CProfileStore profile(
        ZV::ConvertToUtf8((userFolder + ZV::String(u"/Profile.ini")).GetString()).GetString());
    const ZV::Platform::CProfileStoreScope profileScope(profile);
    ZV::MFCFrameworkApp<LApplication> application;
    application.SetSplashWindowFactory(&ZV::Platform::MakeXlibSplashWindow);
    return ZV::FrameworkWinMain(CommandLine(argc, argv), -1);
}
