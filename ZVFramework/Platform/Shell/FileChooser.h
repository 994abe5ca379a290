#pragma once
// The platform's dialog for choosing a file to open or a name to save under.
// It runs modally with its own nested loop, in which the application's idle
// pass does not run. Texts and paths are UTF-8. User-interface thread.

#include "ZVFramework/Platform/PlatformWindow.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ZV::Platform
{

enum class FileChooserMode
{
    Open,
    Save
};

struct FileChooserFilter
{
    std::string Name;
    std::vector<std::string> Patterns;
};

struct FileChooserRequest
{
    FileChooserMode Mode = FileChooserMode::Open;
    std::string Title;
    std::vector<FileChooserFilter> Filters;
    // Whether a file name (without its folder) passes the filter at that index;
    // the chooser lists only such files while that filter is selected.
    std::function<bool(std::size_t filter, std::string_view name)> Accepts;
    // Where the chooser starts; empty for its own default.
    std::string Folder;
    // The name offered for saving.
    std::string FileName;
    bool MultiSelect = false;
    // Set when the chosen file must exist: whether a chosen path names one. A
    // path that does not is refused with a message and the chooser stays open.
    std::function<bool(std::string_view path)> Exists;
    // The window the chooser is modal for; none when null.
    WindowHandle Owner = nullptr;
};

class IFileChooser
{
public:
    // The chosen full paths, in the user's order; empty when the user cancelled
    // or no chooser could be shown. Asks nothing about replacing a file.
    virtual std::vector<std::string> Run(const FileChooserRequest& request) = 0;

protected:
    ~IFileChooser() = default;
};

} // namespace ZV::Platform
