#include "Platform/GtkWindow/KeyboardGroup.h"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>

namespace ZVTest
{

void LockKeyboardGroup(unsigned int group)
{
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    XkbLockGroup(display, XkbUseCoreKbd, group);
    // Done at the server before xdotool, another client, sends a key.
    XSync(display, False);
}

} // namespace ZVTest
