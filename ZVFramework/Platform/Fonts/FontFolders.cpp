#include "ZVFramework/Platform/Fonts/FontFolders.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fontconfig/fontconfig.h>

namespace ZV::Platform
{

namespace
{

struct StringListDeleter
{
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};

} // namespace

std::vector<std::string> GetFontFolders()
{
    std::vector<std::string> folders;
    if (!FcInit())
        return folders;
    // The configured folders together with those fontconfig found below them.
    std::unique_ptr<FcStrList, StringListDeleter> list(FcConfigGetFontDirs(nullptr));
    if (!list)
        return folders;
    while (const FcChar8* folder = FcStrListNext(list.get()))
        folders.emplace_back(reinterpret_cast<const char*>(folder));
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    const std::vector<std::string> all = folders;
    std::erase_if(folders, [&all](const std::string& folder) {
        return std::any_of(all.begin(), all.end(), [&folder](const std::string& other) {
            return folder.size() > other.size() && folder.compare(0, other.size(), other) == 0 &&
                   folder[other.size()] == '/';
        });
    });
    return folders;
}

std::vector<std::string> ListFilesBelow(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error))
    {
        std::error_code kindError;
        if (walk->is_regular_file(kindError))
            paths.push_back(walk->path().string());
    }
    return paths;
}

} // namespace ZV::Platform
