// The end of the GTK back end's modal loops on a real display (label "display"), for a quit that nobody
// may be there to answer: a dialog running then ends as if cancelled, and one run afterwards ends so at
// once. The end holds for the rest of the process, so each case runs in a child process of its own.

#include "Tests/Platform/Gtk/GtkDialogTestSupport.h"
#include "Tests/Platform/Gtk/GtkTestLoop.h"
#include "Tests/Support/DisplayWait.h"
#include "ZVFramework/Platform/Gtk/GtkFileChooser.h"
#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace ZV::Platform;

bool MessageBoxShown()
{
    return ZVTest::MappedWindow([](GtkWidget* window) { return GTK_IS_MESSAGE_DIALOG(window); }) != nullptr;
}

// A dialog of one kind, the readiness after which the modal loops end, and what its run must answer then.
struct EndCase
{
    const char* Name;
    // The dialog's answer, as text.
    std::function<std::string()> Run;
    // Called while the dialog runs; true once it is shown (and set up) for the end.
    std::function<bool()> Ready;
    std::string Expected;
};

void PrintTo(const EndCase& end, std::ostream* out)
{
    *out << end.Name;
}

// Runs the dialog from the loop and ends the modal loops once it is ready (or once the watchdog time
// passed, whatever it is), then runs it again. Ends this process: with 0 when both runs answered as expected and the
// second without a loop of its own, else with 1 and what happened on standard error.
[[noreturn]] void EndWhileRunningThenRunAgain(const EndCase& end)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    const ZVTest::CDeadline deadline;
    bool wasReady = false;
    const std::uint32_t ender = loop.AddTimer(20,
                                              [&]
                                              {
                                                  wasReady = wasReady || end.Ready();
                                                  if (wasReady || deadline.Passed())
                                                      loop.EndModalLoops();
                                              });
    std::string during;
    std::string after;
    bool ranAgain = false;
    loop.Post(
        [&]
        {
            during = end.Run();
            loop.Remove(ender);
            // Fires only when the second run iterates a loop of its own, and then ends it.
            const std::uint32_t again = loop.AddTimer(20,
                                                      [&]
                                                      {
                                                          ranAgain = true;
                                                          loop.EndModalLoops();
                                                      });
            after = end.Run();
            loop.Remove(again);
            loop.PostQuit();
        });
    ZVTest::CNoIdle idle;
    loop.Run(idle);
    const bool passed = wasReady && during == end.Expected && after == end.Expected && !ranAgain;
    std::fprintf(stderr, "ready %d, answered \"%s\" then \"%s\", ran again %d\n", wasReady, during.c_str(),
                 after.c_str(), ranAgain);
    std::_Exit(passed ? 0 : 1);
}

std::string ShowBox(std::uint32_t type)
{
    return std::to_string(CGtkMessageBoxService().Show(nullptr, "Replace the program?", "Veltra", type));
}

std::filesystem::path ChooserFolder()
{
    return std::filesystem::temp_directory_path() / ("zv_modal_end_" + std::to_string(::getpid()));
}

std::filesystem::path ChosenFile()
{
    return ChooserFolder() / "present.veltra";
}

// The chosen paths, each ended by a blank.
std::string ChooseFile()
{
    std::filesystem::create_directories(ChooserFolder());
    std::ofstream(ChosenFile()) << "x";
    FileChooserRequest request;
    request.Title = "Select Program File";
    request.Folder = ChooserFolder().string();
    request.Accepts = [](std::size_t, std::string_view) { return true; };
    request.Exists = [](std::string_view path) { return std::filesystem::is_regular_file(path); };
    std::string paths;
    for (const std::string& path : CGtkFileChooser().Run(request))
        paths += path + " ";
    std::filesystem::remove_all(ChooserFolder());
    return paths;
}

// Selects the file in the open chooser; true once it is the chooser's selection.
bool FileSelected()
{
    GtkWidget* chooser =
        ZVTest::MappedWindow([](GtkWidget* window) { return GTK_IS_FILE_CHOOSER_DIALOG(window); });
    if (!chooser)
        return false;
    gchar* selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    const bool chosen = selected && ChosenFile() == selected;
    g_free(selected);
    if (!chosen)
        gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(chooser), ChosenFile().c_str());
    return chosen;
}

class GtkModalLoopsEnd : public testing::TestWithParam<EndCase>
{
};

TEST_P(GtkModalLoopsEnd, EndTheRunningDialogAsCancelledAndEveryLaterOneAtOnce)
{
    // The child runs the test afresh, as this process may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndWhileRunningThenRunAgain(GetParam()), testing::ExitedWithCode(0), "");
}

// A box that cannot be closed without a button answers no button; one that can answers as its closing
// does; the chooser answers no path, not even the file selected in it.
INSTANTIATE_TEST_SUITE_P(Dialogs, GtkModalLoopsEnd,
                         testing::Values(EndCase{"BoxOfYesAndNo", [] { return ShowBox(MessageBoxYesNo); },
                                                 &MessageBoxShown, std::to_string(MessageBoxFailed)},
                                         EndCase{"BoxOfOkAndCancel",
                                                 [] { return ShowBox(MessageBoxOkCancel); }, &MessageBoxShown,
                                                 std::to_string(MessageBoxResultCancel)},
                                         EndCase{"ChooserWithAFileSelected", &ChooseFile, &FileSelected, ""}),
                         [](const testing::TestParamInfo<EndCase>& info)
                         { return std::string(info.param.Name); });

} // namespace
