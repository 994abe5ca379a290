#include "ZVFramework/ControlBase/FileDialog.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Storage/Utf.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <algorithm>
#include <string_view>

namespace ZV
{

namespace
{

std::string ToUtf8(const String& text)
{
    return text.ToNarrow().GetString();
}

const LRootWindow* ActiveRootWindow()
{
    const IApplicationServices* application = GetApplicationServices();
    return application ? application->GetActiveRootWindow().Get() : nullptr;
}

String ToText(std::u16string_view text)
{
    return String(std::u16string(text).c_str());
}

std::vector<std::u16string_view> SplitAt(std::u16string_view text, char16_t separator)
{
    std::vector<std::u16string_view> parts;
    for (std::size_t start = 0; start <= text.size();)
    {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A name without an extension gets the default one; when opening, only if
// the file exists only under the longer name.
String WithDefaultExtension(const String& path, const String& defaultExtension, bool mustExist)
{
    const String extension = defaultExtension.TrimLeft(String(u"."));
    if (extension.IsEmpty() || File::GetFileSystemFileNamePart(path).ReverseFind('.') > 0)
        return path;
    const String longer = path + String(u".") + extension;
    return !mustExist || (!File::Exists(path) && File::Exists(longer)) ? longer : path;
}

WindowHandle NativeWindowOf(const LRootWindow* window)
{
    IWindowOSServices* services = window ? window->GetWindowServices() : nullptr;
    return services ? services->GetNativeWindow() : nullptr;
}

} // namespace

LFileDialog::LFileDialog(const String& initialFolder) : mOwner(ActiveRootWindow()), mFolder(initialFolder) {}

std::vector<Platform::FileChooserFilter> LFileDialog::ParseFilter(const String& filter)
{
    const std::vector<std::u16string_view> parts = SplitAt(filter.GetString(), u'|');
    std::vector<Platform::FileChooserFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
    {
        Platform::FileChooserFilter entry{ToUtf8(ToText(parts[i])), {}};
        for (const std::u16string_view pattern : SplitAt(parts[i + 1], u';'))
            if (const String trimmed = ToText(pattern).Trim(); !trimmed.IsEmpty())
                entry.Patterns.push_back(ToUtf8(trimmed));
        if (!entry.Patterns.empty())
            filters.push_back(std::move(entry));
    }
    return filters;
}

WindowHandle LFileDialog::ResolveOwner() const
{
    const IApplicationServices* application = GetApplicationServices();
    if (!application)
        return nullptr;
    const auto& windows = application->GetRootWindows();
    for (std::uint32_t i = 0; i != windows.GetCount(); ++i)
        if (windows.GetAtConst(i)->Get() == mOwner && mOwner)
            return NativeWindowOf(mOwner);
    return NativeWindowOf(ActiveRootWindow());
}

Platform::FileChooserRequest LFileDialog::MakeRequest(Platform::FileChooserMode mode, const String& filter,
                                                      const String& title) const
{
    Platform::FileChooserRequest request;
    request.Mode = mode;
    request.Title = ToUtf8(title);
    request.Filters = ParseFilter(filter);
    request.Accepts = [filters = request.Filters](std::size_t index, std::string_view name)
    {
        if (index >= filters.size())
            return true;
        const String wide = ConvertFromUtf8(std::string(name).c_str());
        for (const std::string& pattern : filters[index].Patterns)
            if (File::MatchesPattern(ConvertFromUtf8(pattern.c_str()), wide))
                return true;
        return false;
    };
    request.Folder = ToUtf8(mFolder);
    request.Owner = ResolveOwner();
    return request;
}

std::int32_t LFileDialog::ShowOpen(const String& filter, const String& defaultExtension, const String& title,
                                   bool multiSelect)
{
    // The multiple-selection choice belongs to this call alone; the other flags carry over.
    mFlags = (mFlags | kReadOnly | kHideReadOnly | kFileMustExist) & ~kAllowMultiSelect;
    if (multiSelect)
        mFlags |= kAllowMultiSelect;
    mFilePath.Clear();
    Platform::IFileChooser* chooser = Platform::GetShellServices().FileChooser;
    if (!chooser)
        return E_FAIL;
    Platform::FileChooserRequest request = MakeRequest(Platform::FileChooserMode::Open, filter, title);
    request.MultiSelect = multiSelect;
    if (mFlags & kFileMustExist)
        request.Exists = [defaultExtension](std::string_view path)
        {
            return File::Exists(
                WithDefaultExtension(ConvertFromUtf8(std::string(path).c_str()), defaultExtension, true));
        };
    const std::vector<std::string> paths = chooser->Run(request);
    if (paths.empty())
        return E_FAIL;
    TakeOpenResult(paths, defaultExtension);
    return S_OK;
}

void LFileDialog::TakeOpenResult(const std::vector<std::string>& paths, const String& defaultExtension)
{
    const String first = WithDefaultExtension(ConvertFromUtf8(paths.front().c_str()), defaultExtension, true);
    mFolder = File::GetFileSystemFolderPart(first);
    if (!(mFlags & kAllowMultiSelect))
    {
        mFilePath = first;
        return;
    }
    mFiles.RemoveAll();
    for (const std::string& path : paths)
        mFiles.Add(ConvertFromUtf8(path.c_str()));
    // Several files leave the folder as the chosen path, one file its own path.
    mFilePath = paths.size() == 1 ? first : mFolder;
}

std::int32_t LFileDialog::ShowSave(const String& filter, const String& defaultExtension, const String& title,
                                   std::int32_t maxNameLength)
{
    if (maxNameLength == 0)
        return E_INVALIDARG;
    mFlags = kOverwritePrompt;
    mFilePath = String(u"Untitled");
    Platform::IFileChooser* chooser = Platform::GetShellServices().FileChooser;
    if (!chooser)
        return E_FAIL;
    Platform::FileChooserRequest request = MakeRequest(Platform::FileChooserMode::Save, filter, title);
    const String path = RunSave(request, defaultExtension, title);
    if (path.IsEmpty())
        return E_FAIL;
    mFilePath = path;
    if (maxNameLength > 0 && File::GetFileSystemFileNamePart(path).GetLength() > maxNameLength)
    {
        ShowMessageBox(String::Format(u"The file length is larger than the maximum limit of %d characters ",
                                      maxNameLength),
                       String(u"File Save Error"), Platform::MessageBoxIconError);
        return E_FAIL;
    }
    mFolder = File::GetFileSystemFolderPart(path);
    return S_OK;
}

String LFileDialog::RunSave(Platform::FileChooserRequest& request, const String& defaultExtension,
                            const String& title)
{
    request.FileName = ToUtf8(mFilePath);
    for (;;)
    {
        const std::vector<std::string> paths = Platform::GetShellServices().FileChooser->Run(request);
        if (paths.empty())
            return String();
        const String path =
            WithDefaultExtension(ConvertFromUtf8(paths.front().c_str()), defaultExtension, false);
        if (!File::Exists(path))
            return path;
        const String question =
            File::GetFileSystemFileNamePart(path) + String(u" already exists.\nDo you want to replace it?");
        if (ShowMessageBox(question, title.IsEmpty() ? String(u"Save As") : title,
                           Platform::MessageBoxYesNo | Platform::MessageBoxIconWarning) ==
            Platform::MessageBoxResultYes)
            return path;
        // Asked again where the user was, with the name offered back.
        request.Folder = ToUtf8(File::GetFileSystemFolderPart(path));
        request.FileName = ToUtf8(File::GetFileSystemFileNamePart(path));
    }
}

} // namespace ZV
