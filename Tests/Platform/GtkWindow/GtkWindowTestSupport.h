#pragma once
// What the window cases on the test display share: GTK opened once for the
// program, one openbox for focus (ended by its process id when the program
// ends) that has finished its start-up before the first window maps, a loop pump that waits for a state,
// the wait for a window that the window manager framed, shell commands
// (xdotool, setxkbmap), and a client that counts the notifications reaching it.
// The program holds the display for its whole run (Support/Display), so a
// server that resets when its last client leaves keeps the layouts a case sets.

#include "Platform/Gtk/GtkTestLoop.h"
#include "Support/DisplayWait.h"
#include "Support/WindowManagerProcess.h"
#include "ZVFramework/Notification/NotificationClient.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace ZVTest
{

// Handles what the loop holds now (a destroyed window's last events), waiting for nothing more.
inline void PumpPending()
{
    while (g_main_context_iteration(nullptr, FALSE))
    {
    }
}

// Handles everything that the display has sent until now: what this program asked of it is done.
inline void PumpAllSent()
{
    gdk_display_sync(gdk_display_get_default());
    PumpPending();
}

// Runs GLib's main context until the condition holds or the watchdog time passes.
inline bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds watchdog = kDisplayWatchdog)
{
    return WaitFor(condition,
                   []
                   {
                       PumpPending();
                       g_usleep(2000);
                   },
                   watchdog);
}

// Runs the loop for a fixed time; only the OpenGL window case still waits so for its window to be drawn.
inline void Pump(std::chrono::milliseconds time)
{
    PumpUntil([] { return false; }, time);
}

inline int RunCommand(const std::string& command)
{
    return std::system(command.c_str());
}

// An unshifted symbol that a key of the display's keymap gives in a group.
struct KeySymbolInGroup
{
    guint Keycode;
    gint Group;
    guint Keyval;
};

// GTK's display has read a keymap that gives the symbols.
inline bool KeymapShows(std::initializer_list<KeySymbolInGroup> symbols)
{
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    return std::all_of(symbols.begin(), symbols.end(),
                       [keymap](const KeySymbolInGroup& symbol)
                       {
                           guint keyval = 0;
                           gdk_keymap_translate_keyboard_state(keymap, symbol.Keycode, GdkModifierType(0),
                                                               symbol.Group, &keyval, nullptr, nullptr,
                                                               nullptr);
                           return keyval == symbol.Keyval;
                       });
}

// The command that gives the display's keyboard the layouts ("ru,us"), replacing its options by those
// given after them.
inline std::string SetKeyboardLayoutCommand(const std::string& layoutsAndOptions)
{
    return "setxkbmap -option -layout " + layoutsAndOptions;
}

// Gives the display's keyboard the layouts; done once GTK's display, open, has read the new keymap
// (when its notice arrives), which shows the symbols.
inline bool SetKeyboardLayout(const std::string& layoutsAndOptions,
                              std::initializer_list<KeySymbolInGroup> shown)
{
    return RunCommand(SetKeyboardLayoutCommand(layoutsAndOptions)) == 0 &&
           PumpUntil([shown] { return KeymapShows(shown); });
}

// Gives the display's keyboard back the US layout without options: the key left of 1 and the S key in
// either group, which one group gives in both, show it.
inline bool RestoreUsKeyboardLayout()
{
    return SetKeyboardLayout("us", {{49, 0, GDK_KEY_grave}, {39, 0, GDK_KEY_s}, {39, 1, GDK_KEY_s}});
}

// A window's 32-bit property as the server holds it now (never a cached copy); empty when it has none.
inline std::vector<unsigned long> CardinalProperty(GdkWindow* window, const char* property, const char* type)
{
    GdkAtom actualType = GDK_NONE;
    gint format = 0;
    gint length = 0;
    guchar* data = nullptr;
    std::vector<unsigned long> values;
    if (gdk_property_get(window, gdk_atom_intern(property, FALSE), gdk_atom_intern(type, FALSE), 0, 16, FALSE,
                         &actualType, &format, &length, &data) &&
        data && format == 32)
    {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + static_cast<std::size_t>(length) / sizeof(unsigned long));
    }
    g_free(data);
    return values;
}

// The window manager has framed the top-level window: it gave the window its frame's extents.
inline bool IsFramed(GdkWindow* toplevel)
{
    return toplevel && gdk_window_is_viewable(toplevel) &&
           CardinalProperty(toplevel, "_NET_FRAME_EXTENTS", "CARDINAL").size() == 4;
}

// The X11 window that a top-level window is transient for (kept above); 0 for none.
inline unsigned long TransientFor(GdkWindow* toplevel)
{
    const std::vector<unsigned long> owner = CardinalProperty(toplevel, "WM_TRANSIENT_FOR", "WINDOW");
    return owner.empty() ? 0 : owner.front();
}

// Asks the window to close, as the window manager does for its close button.
inline void AskToClose(GdkWindow* toplevel)
{
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(toplevel));
    gdk_event_put(event);
    gdk_event_free(event);
}

// Opens GTK and starts the window manager on the first call; false without a
// display or when the window manager does not come up within the watchdog.
inline bool OpenDisplayWithWindowManager()
{
    GtkTestLoop();
    if (!gdk_display_get_default())
        return false;
    static WindowManagerProcess manager;
    static const bool running = PumpUntil([] { return manager.IsRunning(); });
    return running;
}

// Counts the notifications that reach it (commands, exit requests).
class CNotificationCounter final : public ZV::LNotificationClient
{
public:
    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>&,
                            const ZV::RCPtr<ZV::LNotification>&) override
    {
        ++Count;
        return 0;
    }
    int Count = 0;
};

} // namespace ZVTest
