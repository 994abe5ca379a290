#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"

#include "ZVFramework/Platform/Gtk/GtkOwnedDialog.h"
#include "ZVFramework/Platform/Shell/MessageBoxLayout.h"

#include <gtk/gtk.h>

#include <string>

namespace ZV::Platform
{

namespace
{

struct SIconLook
{
    GtkMessageType Type;
    // The theme's icon; null for none.
    const char* IconName;
};

SIconLook IconLookOf(MessageBoxIcon icon)
{
    switch (icon)
    {
    case MessageBoxIcon::Error:
        return {GTK_MESSAGE_ERROR, "dialog-error"};
    case MessageBoxIcon::Question:
        return {GTK_MESSAGE_QUESTION, "dialog-question"};
    case MessageBoxIcon::Warning:
        return {GTK_MESSAGE_WARNING, "dialog-warning"};
    case MessageBoxIcon::Information:
        return {GTK_MESSAGE_INFO, "dialog-information"};
    default:
        return {GTK_MESSAGE_OTHER, nullptr};
    }
}

// GTK 3 message dialogs show no icon for their message type any more; the image slot is still there.
void ShowIcon(GtkWidget* dialog, const char* iconName)
{
    if (!iconName)
        return;
    GtkWidget* image = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG);
    gtk_widget_set_valign(image, GTK_ALIGN_START);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_show(image);
}

} // namespace

std::int32_t CGtkMessageBoxService::Show(WindowHandle owner, std::string_view text, std::string_view caption,
                                         std::uint32_t type)
{
    const std::optional<MessageBoxLayout> layout = DescribeMessageBox(type);
    if (!layout || !gdk_display_get_default())
        return MessageBoxFailed;
    const std::string body(text);
    const SIconLook icon = IconLookOf(layout->Icon);
    CGtkOwnedDialog dialog(
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, icon.Type, GTK_BUTTONS_NONE, "%s", body.c_str()),
        owner);
    GtkWidget* box = dialog.Get();
    ShowIcon(box, icon.IconName);
    // The responses are the results themselves, which are all positive.
    for (const MessageBoxButton& button : layout->Buttons)
        gtk_dialog_add_button(GTK_DIALOG(box), std::string(button.Label).c_str(), button.Result);
    gtk_dialog_set_default_response(GTK_DIALOG(box), layout->Buttons[layout->DefaultButton].Result);
    gtk_window_set_title(GTK_WINDOW(box), std::string(caption).c_str());
    const bool closable = layout->CloseResult != MessageBoxFailed;
    gtk_window_set_deletable(GTK_WINDOW(box), closable);
    gint response = GTK_RESPONSE_NONE;
    do
        response = dialog.Run();
    while (response == GTK_RESPONSE_DELETE_EVENT && !closable);
    return response > 0 ? response : layout->CloseResult;
}

} // namespace ZV::Platform
