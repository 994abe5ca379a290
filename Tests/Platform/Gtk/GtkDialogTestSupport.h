#pragma once
// What the tests of GTK's dialogs share: an idle handler that asks for no idle work, and the mapped
// top-level GTK window that is wanted.

#include "ZVFramework/Platform/Shell/MessageLoop.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>

namespace ZVTest
{

class CNoIdle final : public ZV::Platform::IIdleHandler
{
public:
    bool OnIdle(std::int32_t) override { return false; }
};

// The last mapped top-level window that is wanted; null when there is none.
inline GtkWidget* MappedWindow(const std::function<bool(GtkWidget*)>& wanted)
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(item->data)) && wanted(GTK_WIDGET(item->data)))
            found = GTK_WIDGET(item->data);
    g_list_free(windows);
    return found;
}

} // namespace ZVTest
