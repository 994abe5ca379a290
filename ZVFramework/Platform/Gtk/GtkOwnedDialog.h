#pragma once
// A GTK dialog that belongs to a window, behaving as GTK makes a dialog of a
// GtkWindow parent behave, which our windows are not: modal and transient for
// its owner (kept above the owner only, never above other programs), with
// the owner's icon, centred over the owner within the owner's monitor, and
// given the keys once it is on the screen, with or without a window manager.
// When it goes, the keys go back to the owner. Owns the dialog: made before
// the dialog is filled, it shows and runs it and destroys it when it goes.
// User-interface thread.

#include "ZVFramework/Platform/PlatformWindow.h"

typedef struct _GdkWindow GdkWindow;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef union _GdkEvent GdkEvent;

namespace ZV::Platform
{

class CGtkOwnedDialog final
{
public:
    // Owned by one of our windows; a dialog without one (null) is placed by
    // GTK and the window manager, and still takes the keys.
    CGtkOwnedDialog(GtkWidget* dialog, WindowHandle owner);
    // Owned by another GTK dialog.
    CGtkOwnedDialog(GtkWidget* dialog, GtkWindow* owner);
    ~CGtkOwnedDialog();
    CGtkOwnedDialog(const CGtkOwnedDialog&) = delete;
    CGtkOwnedDialog& operator=(const CGtkOwnedDialog&) = delete;

    GtkWidget* Get() const { return mDialog; }
    // Runs the dialog modally until a response (gtk_dialog_run), shown first
    // over its owner when it is not on the screen. GTK_RESPONSE_NONE at once
    // once EndAll has run.
    int Run();
    // For a quit that no dialog may hold up: every dialog running now ends
    // with GTK_RESPONSE_NONE, as if cancelled, and so does every later Run.
    static void EndAll();

private:
    // Modal and taking the keys when mapped; null for no owner.
    void Attach(GdkWindow* owner);
    void PlaceOverOwner(int width, int height);
    // Until the dialog is on the screen it is kept centred at the size it
    // takes: GTK's file chooser grows to its default size only as it maps.
    static int OnConfigure(GtkWidget* dialog, GdkEvent* event, void* self);
    static int OnMapped(GtkWidget* dialog, GdkEvent* event, void* self);

    GtkWidget* mDialog;
    // Holds a reference while the dialog lives; null without an owner.
    GdkWindow* mOwner = nullptr;
    bool mPlacing = false;
    int mPlacedWidth = 0;
    int mPlacedHeight = 0;
};

} // namespace ZV::Platform
