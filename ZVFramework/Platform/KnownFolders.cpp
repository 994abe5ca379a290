#include "ZVFramework/Platform/KnownFolders.h"

#include <glib.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ZV::Platform
{

namespace
{

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

// The folder, made with its parents when missing; empty when that fails.
std::string Ensured(std::string folder)
{
    if (folder.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return {};
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// An XDG base folder: the variable when it holds an absolute path (XDG
// ignores relative ones), else the default below the home folder.
std::string XdgFolder(const char* variable, const char* homeRelative)
{
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return Ensured(value);
    const auto home = HomeFolder();
    return home.empty() ? std::string() : Ensured(home + "/" + homeRelative);
}

} // namespace

std::string GetExecutablePath()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string GetExecutableFolder()
{
    const auto path = GetExecutablePath();
    const auto slash = path.find_last_of('/');
    // A program in the root folder gives the empty text, which a caller's
    // "/" + name join turns into the right path.
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string GetSharedDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string GetUserConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string GetDocumentsFolder()
{
    if (const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS); documents && *documents)
        return Ensured(documents);
    return Ensured(HomeFolder());
}

} // namespace ZV::Platform
