#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"

#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"
#include "ZVFramework/Platform/Shell/MessageBoxLayout.h"

#include <gtk/gtk.h>

#include <string>

namespace ZV::Platform
{

namespace
{

GtkMessageType MessageTypeOf(MessageBoxIcon icon)
{
    switch (icon)
    {
    case MessageBoxIcon::Error:
        return GTK_MESSAGE_ERROR;
    case MessageBoxIcon::Question:
        return GTK_MESSAGE_QUESTION;
    case MessageBoxIcon::Warning:
        return GTK_MESSAGE_WARNING;
    case MessageBoxIcon::Information:
        return GTK_MESSAGE_INFO;
    default:
        return GTK_MESSAGE_OTHER;
    }
}

GtkWindow* OwnerWidget(WindowHandle owner)
{
    const auto* window = dynamic_cast<const CGtkNativeWindow*>(owner);
    return window && window->GetWidget() ? GTK_WINDOW(window->GetWidget()) : nullptr;
}

} // namespace

std::int32_t CGtkMessageBoxService::Show(WindowHandle owner, std::string_view text, std::string_view caption,
                                         std::uint32_t type)
{
    const std::optional<MessageBoxLayout> layout = DescribeMessageBox(type);
    if (!layout || !gdk_display_get_default())
        return MessageBoxFailed;
    const std::string body(text);
    GtkWidget* dialog = gtk_message_dialog_new(OwnerWidget(owner), GTK_DIALOG_MODAL, MessageTypeOf(layout->Icon),
                                               GTK_BUTTONS_NONE, "%s", body.c_str());
    // The responses are the results themselves, which are all positive.
    for (const MessageBoxButton& button : layout->Buttons)
        gtk_dialog_add_button(GTK_DIALOG(dialog), std::string(button.Label).c_str(), button.Result);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), layout->Buttons[layout->DefaultButton].Result);
    gtk_window_set_title(GTK_WINDOW(dialog), std::string(caption).c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    const bool closable = layout->CloseResult != MessageBoxFailed;
    gtk_window_set_deletable(GTK_WINDOW(dialog), closable);
    gint response = GTK_RESPONSE_NONE;
    do
        response = gtk_dialog_run(GTK_DIALOG(dialog));
    while (response == GTK_RESPONSE_DELETE_EVENT && !closable);
    gtk_widget_destroy(dialog);
    return response > 0 ? response : layout->CloseResult;
}

} // namespace ZV::Platform
