#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"

#include "ZVFramework/Platform/Shell/ShellTypes.h"

#include <gtk/gtk.h>

#include <string>

namespace ZV::Platform
{

namespace
{

GtkMessageType IconOf(std::uint32_t type)
{
    switch (type & MessageBoxIconMask)
    {
    case MessageBoxIconError:
        return GTK_MESSAGE_ERROR;
    case MessageBoxIconQuestion:
        return GTK_MESSAGE_QUESTION;
    case MessageBoxIconWarning:
        return GTK_MESSAGE_WARNING;
    case MessageBoxIconInformation:
        return GTK_MESSAGE_INFO;
    default:
        return GTK_MESSAGE_OTHER;
    }
}

GtkButtonsType ButtonsOf(std::uint32_t buttons)
{
    switch (buttons)
    {
    case MessageBoxOkCancel:
        return GTK_BUTTONS_OK_CANCEL;
    case MessageBoxYesNo:
    case MessageBoxYesNoCancel:
        return GTK_BUTTONS_YES_NO;
    default:
        return GTK_BUTTONS_OK;
    }
}

// Closing the box chooses Cancel where there is one, OK in a box of only OK, else No.
std::int32_t ResultOf(gint response, std::uint32_t buttons)
{
    switch (response)
    {
    case GTK_RESPONSE_OK:
        return MessageBoxResultOk;
    case GTK_RESPONSE_CANCEL:
        return MessageBoxResultCancel;
    case GTK_RESPONSE_YES:
        return MessageBoxResultYes;
    case GTK_RESPONSE_NO:
        return MessageBoxResultNo;
    default:
        if (buttons == MessageBoxOkCancel || buttons == MessageBoxYesNoCancel)
            return MessageBoxResultCancel;
        return buttons == MessageBoxOk ? MessageBoxResultOk : MessageBoxResultNo;
    }
}

} // namespace

std::int32_t CGtkMessageBoxService::Show(std::string_view text, std::string_view caption, std::uint32_t type)
{
    if (!gdk_display_get_default())
        return MessageBoxFailed;
    const std::uint32_t buttons = type & MessageBoxButtonMask;
    const std::string body(text);
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, IconOf(type), ButtonsOf(buttons),
                                               "%s", body.c_str());
    if (buttons == MessageBoxYesNoCancel)
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
    gtk_window_set_title(GTK_WINDOW(dialog), std::string(caption).c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return ResultOf(response, buttons);
}

} // namespace ZV::Platform
