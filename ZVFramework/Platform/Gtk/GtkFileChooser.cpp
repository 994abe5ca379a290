#include "ZVFramework/Platform/Gtk/GtkFileChooser.h"

#include "ZVFramework/Platform/FileNameEncoding.h"
#include "ZVFramework/Platform/Gtk/GtkOwnedDialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace ZV::Platform
{

namespace
{

struct FilterData
{
    const FileChooserRequest* Request;
    std::size_t Index;
};

// No exception may leave this callback: a failing match hides the file.
gboolean AcceptsFile(const GtkFileFilterInfo* info, gpointer data) noexcept
{
    const auto* filter = static_cast<const FilterData*>(data);
    const char* name = info->display_name;
    try
    {
        return name && filter->Request->Accepts && filter->Request->Accepts(filter->Index, name);
    }
    catch (...)
    {
        return FALSE;
    }
}

void AddFilters(GtkFileChooser* chooser, const FileChooserRequest& request, std::vector<FilterData>& data)
{
    data.reserve(request.Filters.size());
    for (std::size_t i = 0; i != request.Filters.size(); ++i)
    {
        data.push_back({&request, i});
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, request.Filters[i].Name.c_str());
        gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_DISPLAY_NAME, &AcceptsFile, &data.back(), nullptr);
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// The chosen paths as UTF-8 text. A path that has no exact text leaves none chosen and gives its
// name as it can be shown.
std::optional<std::string> TakeChosenPaths(GtkFileChooser* chooser, std::vector<std::string>& paths)
{
    paths.clear();
    std::optional<std::string> refused;
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* name = names; name && !refused; name = name->next)
    {
        const auto* path = static_cast<const char*>(name->data);
        if (std::optional<std::string> text = FileSystemPathToUtf8(path))
            paths.push_back(std::move(*text));
        else
            refused = std::unique_ptr<gchar, decltype(&g_free)>(g_filename_display_name(path), &g_free).get();
    }
    g_slist_free_full(names, g_free);
    if (refused)
        paths.clear();
    return refused;
}

void ShowError(GtkWidget* chooser, const std::string& text)
{
    CGtkOwnedDialog message(gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                                   GTK_BUTTONS_OK, "%s", text.c_str()),
                            GTK_WINDOW(chooser));
    // The box speaks for the chooser, under its title.
    if (const gchar* title = gtk_window_get_title(GTK_WINDOW(chooser)))
        gtk_window_set_title(GTK_WINDOW(message.Get()), title);
    message.Run();
}

void ShowRefusedName(GtkWidget* chooser, const std::string& name)
{
    ShowError(chooser, "The name \"" + name +
                           "\" cannot be read as text, so this file cannot be opened or saved under it.\n"
                           "Rename it or choose another.");
}

// The first chosen path that names no file, when the file must exist; null when all do.
const std::string* FindMissingFile(const FileChooserRequest& request, const std::vector<std::string>& paths)
{
    if (!request.Exists)
        return nullptr;
    const auto missing = std::find_if(paths.begin(), paths.end(),
                                      [&request](const std::string& path) { return !request.Exists(path); });
    return missing != paths.end() ? &*missing : nullptr;
}

void ShowMissingFile(GtkWidget* chooser, const std::string& path)
{
    ShowError(chooser, "The file \"" + path + "\" does not exist.\nCheck the file name and try again.");
}

} // namespace

std::vector<std::string> CGtkFileChooser::Run(const FileChooserRequest& request)
{
    if (!gdk_display_get_default())
        return {};
    const bool save = request.Mode == FileChooserMode::Save;
    CGtkOwnedDialog owned(gtk_file_chooser_dialog_new(
                              request.Title.empty() ? nullptr : request.Title.c_str(), nullptr,
                              save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                              GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr),
                          request.Owner);
    GtkWidget* dialog = owned.Get();
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, !save && request.MultiSelect);
    if (const std::optional<std::string> folder = Utf8ToFileSystemPath(request.Folder);
        folder && !folder->empty())
        gtk_file_chooser_set_current_folder(chooser, folder->c_str());
    if (save)
        gtk_file_chooser_set_current_name(chooser, request.FileName.c_str());
    std::vector<FilterData> filters;
    AddFilters(chooser, request, filters);
    // A name that has no exact text is refused and the chooser stays open: cut at its first bad byte, it
    // would open or write another file. So is a missing file when the file must exist.
    std::vector<std::string> paths;
    while (owned.Run() == GTK_RESPONSE_ACCEPT)
    {
        if (const std::optional<std::string> refused = TakeChosenPaths(chooser, paths))
            ShowRefusedName(dialog, *refused);
        else if (const std::string* missing = FindMissingFile(request, paths))
        {
            ShowMissingFile(dialog, *missing);
            paths.clear();
        }
        else
            break;
    }
    return paths;
}

} // namespace ZV::Platform
