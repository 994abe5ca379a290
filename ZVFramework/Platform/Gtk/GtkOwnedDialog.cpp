#include "ZVFramework/Platform/Gtk/GtkOwnedDialog.h"

#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

namespace ZV::Platform
{

namespace
{

// The dialogs whose Run is on the stack, innermost last, and whether EndAll has run.
std::vector<GtkWidget*> gRunning;
bool gAllEnded = false;

// Where an extent starts when centred over another one, kept within the area while it fits there.
gint Centred(gint start, gint length, gint extent, gint areaStart, gint areaLength)
{
    const gint centred = start + (length - extent) / 2;
    return std::max(areaStart, std::min(centred, areaStart + areaLength - extent));
}

// The time of the user's last input, as GTK gives it when it presents a window.
guint32 UserTime(GdkWindow* window)
{
    GdkDisplay* display = gdk_window_get_display(window);
    return GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_user_time(display) : GDK_CURRENT_TIME;
}

} // namespace

CGtkOwnedDialog::CGtkOwnedDialog(GtkWidget* dialog, WindowHandle owner) : mDialog(dialog)
{
    const auto* window = dynamic_cast<const CGtkNativeWindow*>(owner);
    GdkWindow* ownerWindow = window ? window->GetGdkWindow() : nullptr;
    if (ownerWindow)
    {
        // GTK's transient parent would lend its icon; ours is no GtkWindow.
        if (GdkPixbuf* icon = window->GetIcon())
            gtk_window_set_icon(GTK_WINDOW(dialog), icon);
        gtk_widget_realize(dialog);
        gdk_window_set_transient_for(gtk_widget_get_window(dialog), ownerWindow);
        // A second start brings the owner forward, then this dialog when it was active last.
        CGtkNativeWindow::SetOwner(gtk_widget_get_window(dialog), ownerWindow);
    }
    Attach(ownerWindow);
}

CGtkOwnedDialog::CGtkOwnedDialog(GtkWidget* dialog, GtkWindow* owner) : mDialog(dialog)
{
    // GTK lends the dialog its transient parent's icon.
    gtk_window_set_transient_for(GTK_WINDOW(dialog), owner);
    GdkWindow* ownerWindow = gtk_widget_get_window(GTK_WIDGET(owner));
    if (ownerWindow)
    {
        gtk_widget_realize(dialog);
        CGtkNativeWindow::SetOwner(gtk_widget_get_window(dialog), ownerWindow);
    }
    Attach(ownerWindow);
}

CGtkOwnedDialog::~CGtkOwnedDialog()
{
    const bool hadKeys = gtk_window_is_active(GTK_WINDOW(mDialog));
    gtk_widget_destroy(mDialog);
    if (!mOwner)
        return;
    // Without a window manager the focus would fall back to the screen's root.
    if (hadKeys && gdk_window_is_viewable(mOwner))
        gdk_window_focus(mOwner, UserTime(mOwner));
    g_object_unref(mOwner);
}

void CGtkOwnedDialog::Attach(GdkWindow* owner)
{
    gtk_window_set_modal(GTK_WINDOW(mDialog), TRUE);
    g_signal_connect(mDialog, "map-event", G_CALLBACK(&CGtkOwnedDialog::OnMapped), this);
    if (!owner)
        return;
    mOwner = GDK_WINDOW(g_object_ref(owner));
    g_signal_connect(mDialog, "configure-event", G_CALLBACK(&CGtkOwnedDialog::OnConfigure), this);
}

int CGtkOwnedDialog::Run()
{
    if (gAllEnded)
        return GTK_RESPONSE_NONE;
    if (mOwner && !gtk_widget_get_visible(mDialog))
    {
        // The size the filled dialog asks for when it is shown.
        gint width = 0;
        gint height = 0;
        gtk_window_get_size(GTK_WINDOW(mDialog), &width, &height);
        PlaceOverOwner(width, height);
        mPlacing = true;
    }
    gRunning.push_back(mDialog);
    const int response = gtk_dialog_run(GTK_DIALOG(mDialog));
    std::erase(gRunning, mDialog);
    return response;
}

void CGtkOwnedDialog::EndAll()
{
    gAllEnded = true;
    // A response only asks the dialog's loop to end; the list changes as each run returns.
    for (GtkWidget* dialog : gRunning)
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NONE);
}

void CGtkOwnedDialog::PlaceOverOwner(int width, int height)
{
    // Without a window manager a dialog would open at the screen's corner.
    GdkRectangle owner;
    gdk_window_get_frame_extents(mOwner, &owner);
    GdkRectangle area;
    gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gdk_window_get_display(mOwner), mOwner),
                             &area);
    gtk_window_move(GTK_WINDOW(mDialog), Centred(owner.x, owner.width, width, area.x, area.width),
                    Centred(owner.y, owner.height, height, area.y, area.height));
    mPlacedWidth = width;
    mPlacedHeight = height;
}

int CGtkOwnedDialog::OnConfigure(GtkWidget*, GdkEvent* event, void* self)
{
    auto& dialog = *static_cast<CGtkOwnedDialog*>(self);
    const GdkEventConfigure& configure = event->configure;
    if (dialog.mPlacing &&
        (configure.width != dialog.mPlacedWidth || configure.height != dialog.mPlacedHeight))
        dialog.PlaceOverOwner(configure.width, configure.height);
    return FALSE;
}

int CGtkOwnedDialog::OnMapped(GtkWidget* dialog, GdkEvent*, void* self)
{
    static_cast<CGtkOwnedDialog*>(self)->mPlacing = false;
    // Without a window manager nothing moves the X input focus to a new window: the keys would stay
    // with the owner, which takes none while the dialog runs. A window manager that activates windows
    // gives a new one the focus itself, as for a GTK dialog; asked again once the map arrives here, it
    // would take the focus back from a window the user activated meanwhile.
    GdkWindow* window = gtk_widget_get_window(dialog);
    GdkScreen* screen = gdk_window_get_screen(window);
    if (!GDK_IS_X11_SCREEN(screen) ||
        !gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW")))
        gdk_window_focus(window, UserTime(window));
    return FALSE;
}

} // namespace ZV::Platform
