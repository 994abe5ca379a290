// GTK's file chooser on a real display (label "display"), answered by key presses.

#include "ZVFramework/Platform/Gtk/GtkFileChooser.h"
#include "Tests/Platform/Gtk/GtkTestLoop.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{

using namespace ZV::Platform;

class CNoIdle final : public IIdleHandler
{
public:
    bool OnIdle(std::int32_t) override { return false; }
};

GtkWidget* OpenChooser()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            found = GTK_WIDGET(item->data);
    g_list_free(windows);
    return found;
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

    // Presses Return in the dialog once it is shown; the watchdog cancels it after 20 s.
    int waited = 0;
    bool pressed = false;
    const std::uint32_t driver =
        loop.AddTimer(50,
                      [&]
                      {
                          GtkWidget* dialog = OpenChooser();
                          if (dialog && !pressed && ++waited > 4)
                          {
                              pressed = true;
                              PressKey(dialog, GDK_KEY_Return);
                          }
                          else if (dialog && waited++ > 400)
                              gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                      });
    std::vector<std::string> paths;
    loop.Post(
        [&]
        {
            paths = CGtkFileChooser().Run(request);
            loop.PostQuit();
        });
    CNoIdle idle;
    loop.Run(idle);
    loop.Remove(driver);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(paths, std::vector<std::string>{(folder / "song.veltra").string()});
    std::filesystem::remove_all(folder);
}

} // namespace
