#include "ZVFramework/Platform/DynamicLibrary.h"

#include "ZVFramework/Platform/KnownFolders.h"

#include <dlfcn.h>

#include <algorithm>
#include <utility>

namespace ZV::Platform
{

namespace
{

void* OpenHandle(const std::string& path)
{
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool EndsWithDll(std::string_view name)
{
    constexpr std::string_view suffix = ".dll";
    if (name.size() <= suffix.size())
        return false;
    return std::ranges::equal(name.substr(name.size() - suffix.size()), suffix,
                              [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// UTF-16 code units of a UTF-8 text: one per sequence, two for four-byte ones.
std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (const unsigned char byte : text)
    {
        if ((byte & 0xC0) != 0x80)
            ++units;
        if (byte >= 0xF0)
            ++units;
    }
    return units;
}

} // namespace

DynamicLibrary::~DynamicLibrary()
{
    Unload();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : mHandle(std::exchange(other.mHandle, nullptr))
{
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    if (this != &other)
    {
        Unload();
        mHandle = std::exchange(other.mHandle, nullptr);
    }
    return *this;
}

DynamicLibrary DynamicLibrary::Open(std::string_view path)
{
    std::string folder;
    std::string_view name = path;
    if (const auto separator = path.find_last_of("/\\"); separator != std::string_view::npos)
    {
        folder = path.substr(0, separator + 1);
        std::ranges::replace(folder, '\\', '/');
        name = path.substr(separator + 1);
    }
    const auto fileName = MapLibraryFileName(name);
    if (fileName.empty())
        return {};
    if (!folder.empty())
        return DynamicLibrary(OpenHandle(folder + fileName));
    if (void* handle = OpenHandle(GetExecutableFolder() + "/" + fileName))
        return DynamicLibrary(handle);
    return DynamicLibrary(OpenHandle(fileName));
}

DynamicLibrary DynamicLibrary::OpenSystem(const char* fileName)
{
    return DynamicLibrary(OpenHandle(fileName));
}

void* DynamicLibrary::Resolve(const char* name) const
{
    return mHandle ? dlsym(mHandle, name) : nullptr;
}

bool DynamicLibrary::Unload()
{
    void* handle = std::exchange(mHandle, nullptr);
    return handle && dlclose(handle) == 0;
}

std::string MapLibraryFileName(std::string_view fileName)
{
    if (EndsWithDll(fileName))
        return "lib" + std::string(fileName.substr(0, fileName.size() - 4)) + ".so";
    if (!fileName.empty() && fileName.find('.') == std::string_view::npos)
        return "lib" + std::string(fileName) + ".so";
    return std::string(fileName);
}

std::optional<std::string> ProgramFolderPath(std::string_view fileName, std::size_t maxCharacters)
{
    auto path = GetExecutableFolder() + "/" + std::string(fileName);
    if (Utf16Length(path) > maxCharacters)
        return std::nullopt;
    return path;
}

} // namespace ZV::Platform
