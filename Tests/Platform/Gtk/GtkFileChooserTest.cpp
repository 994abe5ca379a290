// GTK's file chooser on a real display (label "display"), answered by key presses: sent to its
// window, or typed through the X server (xdotool), which reach it only once it holds the focus.

#include "ZVFramework/Platform/Gtk/GtkFileChooser.h"
#include "Tests/Platform/Gtk/GtkDialogTestSupport.h"
#include "Tests/Platform/Gtk/GtkTestLoop.h"
#include "Tests/Support/DisplayWait.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using namespace ZV::Platform;

// The mapped message box that is transient for the window; null when there is none.
GtkWidget* MessageOver(GtkWidget* window)
{
    return ZVTest::MappedWindow(
        [&](GtkWidget* shown)
        {
            return GTK_IS_MESSAGE_DIALOG(shown) &&
                   gtk_window_get_transient_for(GTK_WINDOW(shown)) == GTK_WINDOW(window);
        });
}

GtkWidget* OpenChooser()
{
    return ZVTest::MappedWindow([](GtkWidget* shown) { return GTK_IS_FILE_CHOOSER_DIALOG(shown); });
}

// Runs the chooser from the loop, with the timer that answers it, until the chooser ends; what it returned.
std::vector<std::string> RunChooser(CGtkMessageLoop& loop, const FileChooserRequest& request,
                                    std::uint32_t driver)
{
    std::vector<std::string> paths;
    loop.Post(
        [&]
        {
            paths = CGtkFileChooser().Run(request);
            loop.PostQuit();
        });
    ZVTest::CNoIdle idle;
    loop.Run(idle);
    loop.Remove(driver);
    return paths;
}

// The chooser shows the folder and offers the name in it.
bool Offers(GtkFileChooser* chooser, const std::filesystem::path& folder, const std::string& name)
{
    gchar* shownFolder = gtk_file_chooser_get_current_folder(chooser);
    gchar* shownName = gtk_file_chooser_get_current_name(chooser);
    const bool offers = shownFolder && shownName && folder == shownFolder && name == shownName;
    g_free(shownFolder);
    g_free(shownName);
    return offers;
}

int Type(const std::string& xdotoolArguments)
{
    return std::system(("xdotool " + xdotoolArguments).c_str());
}

// Delivers a key press and release to the window as GDK would deliver them from the display.
void PressKey(GtkWidget* window, guint keyval)
{
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys,
                                      &count);
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
    {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.hardware_keycode = count > 0 ? static_cast<guint16>(keys[0].keycode) : 0;
        gdk_event_set_device(event,
                             gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    g_free(keys);
}

TEST(GtkFileChooser, ASaveChooserOffersTheNameInTheFolderAndReturnAcceptsIt)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv_chooser_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    FileChooserRequest request;
    request.Mode = FileChooserMode::Save;
    request.Title = "Save Program";
    request.Folder = folder.string();
    request.FileName = "song.veltra";
    request.Filters = {{"Programs", {"*.veltra"}}};
    request.Accepts = [](std::size_t, std::string_view) { return true; };

    // Presses Return in the dialog once it offers the name in the folder; the watchdog cancels it.
    const ZVTest::CDeadline deadline;
    bool pressed = false;
    const std::uint32_t driver = loop.AddTimer(
        50,
        [&]
        {
            GtkWidget* dialog = OpenChooser();
            if (!dialog)
                return;
            if (!pressed && Offers(GTK_FILE_CHOOSER(dialog), folder, "song.veltra"))
            {
                pressed = true;
                PressKey(dialog, GDK_KEY_Return);
            }
            else if (deadline.Passed())
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        });
    const std::vector<std::string> paths = RunChooser(loop, request, driver);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(paths, std::vector<std::string>{(folder / "song.veltra").string()});
    std::filesystem::remove_all(folder);
}

// Typed into the chooser as a user types it, a path of a file that does not exist is refused: the chooser
// says so in a box of its own and stays open; the name of a file that exists is then taken.
TEST(GtkFileChooser, AnOpenChooserSaysATypedFileDoesNotExistAndStaysOpen)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv_chooser_open_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path present = folder / "present.veltra";
    std::ofstream(present) << "x";
    const std::filesystem::path missing = folder / "missing.veltra";
    FileChooserRequest request;
    request.Title = "Select Program File";
    request.Folder = folder.string();
    request.Accepts = [](std::size_t, std::string_view) { return true; };
    request.Exists = [](std::string_view path) { return std::filesystem::is_regular_file(path); };

    // Each step waits for the window it types into to hold the focus; the watchdog ends all.
    const ZVTest::CDeadline deadline;
    int step = 0;
    std::string text;
    std::string title;
    bool chooserStayed = false;
    const std::uint32_t driver = loop.AddTimer(
        50,
        [&]
        {
            GtkWidget* chooser = OpenChooser();
            GtkWidget* message = chooser ? MessageOver(chooser) : nullptr;
            if (deadline.Passed())
            {
                if (message)
                    gtk_dialog_response(GTK_DIALOG(message), GTK_RESPONSE_OK);
                if (chooser)
                    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
            }
            else if (step == 0 && chooser && gtk_window_is_active(GTK_WINDOW(chooser)))
            {
                ++step;
                EXPECT_EQ(Type("type --delay 20 '" + missing.string() + "'"), 0);
                EXPECT_EQ(Type("key Return"), 0);
            }
            else if (step == 1 && message && gtk_window_is_active(GTK_WINDOW(message)))
            {
                ++step;
                gchar* shown = nullptr;
                g_object_get(message, "text", &shown, nullptr);
                text = shown ? shown : "";
                g_free(shown);
                title = gtk_window_get_title(GTK_WINDOW(message)) ? gtk_window_get_title(GTK_WINDOW(message))
                                                                  : "";
                chooserStayed = gtk_widget_get_mapped(chooser);
                EXPECT_EQ(Type("key Return"), 0);
            }
            else if (step == 2 && !message && chooser && gtk_window_is_active(GTK_WINDOW(chooser)))
            {
                ++step;
                EXPECT_EQ(Type("key ctrl+a"), 0);
                EXPECT_EQ(Type("type --delay 20 '" + present.string() + "'"), 0);
                EXPECT_EQ(Type("key Return"), 0);
            }
        });
    const std::vector<std::string> paths = RunChooser(loop, request, driver);
    EXPECT_EQ(step, 3);
    EXPECT_NE(text.find("\"" + missing.string() + "\" does not exist"), std::string::npos) << text;
    EXPECT_EQ(title, "Select Program File");
    EXPECT_TRUE(chooserStayed);
    EXPECT_EQ(paths, std::vector<std::string>{present.string()});
    std::filesystem::remove_all(folder);
}

} // namespace
