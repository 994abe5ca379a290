// The exports of the settings library: a table of open handles in front of
// the settings files, all under one lock. No exception leaves an export.

#include "ZVFramework/Platform/IniFileManager/IniFileManager.h"

#include "ZVFramework/Platform/IniFileManager/IniFile.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>

namespace
{

using ZV::IniFiles::IniFile;

struct OpenFiles
{
    std::mutex mutex;
    std::map<std::int32_t, std::shared_ptr<IniFile>> handles;
    std::int32_t lastHandle = 0;
};

OpenFiles& Files()
{
    static OpenFiles files;
    return files;
}

template <class Body>
std::int32_t Guarded(Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (const std::bad_alloc&)
    {
        return IniResultOutOfMemory;
    }
    catch (...)
    {
        return IniResultFileFailure;
    }
}

// Runs the body with the file of the handle, under the lock.
template <class Body>
std::int32_t WithFile(std::int32_t handle, Body&& body) noexcept
{
    return Guarded(
        [&]
        {
            auto& files = Files();
            const std::lock_guard lock(files.mutex);
            const auto found = files.handles.find(handle);
            return found == files.handles.end() ? IniResultInvalid : body(*found->second);
        });
}

std::int32_t CopyOut(const std::string& text, char* buffer, std::int32_t size, std::int32_t* needed)
{
    if (!needed || size < 0 || (size > 0 && !buffer) || text.size() >= INT32_MAX)
        return IniResultInvalid;
    const auto required = static_cast<std::int32_t>(text.size() + 1);
    *needed = required;
    if (size < required)
        return IniResultTooSmall;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return IniResultOk;
}

std::int32_t CopyItem(const std::vector<std::string>& items, std::int32_t index, char* buffer,
                      std::int32_t size, std::int32_t* needed)
{
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return IniResultNotFound;
    return CopyOut(items[static_cast<std::size_t>(index)], buffer, size, needed);
}

// Changes a copy of an array and stores it.
template <class Change>
std::int32_t ChangeArray(std::int32_t handle, const char* key, Change&& change)
{
    return WithFile(handle,
                    [&](IniFile& file)
                    {
                        std::vector<std::string> items;
                        auto result = file.GetArray(key, items);
                        if (result == IniResultNotFound)
                            result = IniResultOk;
                        if (result == IniResultOk)
                            result = change(items);
                        return result == IniResultOk ? file.SetArray(key, items) : result;
                    });
}

std::shared_ptr<IniFile> FindOpen(const OpenFiles& files, const std::string& path)
{
    for (const auto& [handle, file] : files.handles)
    {
        if (file->GetPath() == path)
            return file;
    }
    return nullptr;
}

std::int32_t NextHandle(OpenFiles& files)
{
    do
        files.lastHandle = files.lastHandle == INT32_MAX ? 1 : files.lastHandle + 1;
    while (files.handles.contains(files.lastHandle));
    return files.lastHandle;
}

} // namespace

std::int32_t OpenIniFile(const char* path, const char* version, const char* application, std::int32_t* handle)
{
    if (!handle)
        return IniResultInvalid;
    *handle = 0;
    if (!path || !*path || !version || !application)
        return IniResultInvalid;
    return Guarded(
        [&]
        {
            // One file reached through several names (links, "..") is one open file.
            const auto fullPath = std::filesystem::weakly_canonical(std::filesystem::absolute(path)).string();
            auto& files = Files();
            const std::lock_guard lock(files.mutex);
            auto file = FindOpen(files, fullPath);
            if (!file)
            {
                std::unique_ptr<IniFile> opened;
                if (const auto result = IniFile::Open(fullPath, version, application, opened);
                    result != IniResultOk)
                    return result;
                file = std::move(opened);
            }
            *handle = NextHandle(files);
            files.handles.emplace(*handle, std::move(file));
            return IniResultOk;
        });
}

std::int32_t WriteIniFile(std::int32_t handle)
{
    return WithFile(handle, [](IniFile& file) { return file.Write(); });
}

std::int32_t CloseIniFile(std::int32_t handle, std::int32_t write)
{
    return Guarded(
        [&]
        {
            auto& files = Files();
            const std::lock_guard lock(files.mutex);
            const auto found = files.handles.find(handle);
            if (found == files.handles.end())
                return IniResultInvalid;
            const auto result = write ? found->second->Write() : IniResultOk;
            files.handles.erase(found);
            return result;
        });
}

std::int32_t DoesNodeExist(std::int32_t handle, const char* key)
{
    return WithFile(handle, [&](IniFile& file) { return file.HasNode(key); });
}

std::int32_t GetIniValueInt(std::int32_t handle, const char* key, std::int32_t fallback, std::int32_t* value)
{
    if (!value)
        return IniResultInvalid;
    return WithFile(handle, [&](IniFile& file) { return file.GetInt(key, fallback, *value); });
}

std::int32_t SetIniValueInt(std::int32_t handle, const char* key, std::int32_t value)
{
    return WithFile(handle, [&](IniFile& file) { return file.SetInt(key, value); });
}

std::int32_t GetIniValueStr(std::int32_t handle, const char* key, const char* fallback, char* buffer,
                            std::int32_t size, std::int32_t* needed)
{
    return WithFile(handle,
                    [&](IniFile& file)
                    {
                        std::string text;
                        const auto result = file.GetText(key, fallback, text);
                        return result == IniResultOk ? CopyOut(text, buffer, size, needed) : result;
                    });
}

std::int32_t SetIniValueStr(std::int32_t handle, const char* key, const char* value)
{
    return WithFile(handle, [&](IniFile& file) { return file.SetText(key, value); });
}

std::int32_t GetKeyCount(std::int32_t handle, const char* node, std::int32_t* count)
{
    if (!count)
        return IniResultInvalid;
    return WithFile(handle,
                    [&](IniFile& file)
                    {
                        std::vector<std::string> names;
                        const auto result = file.GetKeyNames(node, names);
                        if (result == IniResultOk)
                            *count = static_cast<std::int32_t>(names.size());
                        return result;
                    });
}

std::int32_t GetKeyNameAt(std::int32_t handle, const char* node, std::int32_t index, char* buffer,
                          std::int32_t size, std::int32_t* needed)
{
    return WithFile(handle,
                    [&](IniFile& file)
                    {
                        std::vector<std::string> names;
                        const auto result = file.GetKeyNames(node, names);
                        return result == IniResultOk ? CopyItem(names, index, buffer, size, needed) : result;
                    });
}

std::int32_t GetArrayCount(std::int32_t handle, const char* key, std::int32_t* count)
{
    if (!count)
        return IniResultInvalid;
    return WithFile(handle,
                    [&](IniFile& file)
                    {
                        std::vector<std::string> items;
                        const auto result = file.GetArray(key, items);
                        if (result == IniResultOk)
                            *count = static_cast<std::int32_t>(items.size());
                        return result;
                    });
}

std::int32_t SetArrayCount(std::int32_t handle, const char* key, std::int32_t count)
{
    if (count < 0)
        return IniResultInvalid;
    return ChangeArray(handle, key,
                       [&](std::vector<std::string>& items)
                       {
                           items.resize(static_cast<std::size_t>(count));
                           return IniResultOk;
                       });
}

std::int32_t GetArrayItemAt(std::int32_t handle, const char* key, std::int32_t index, char* buffer,
                            std::int32_t size, std::int32_t* needed)
{
    return WithFile(handle,
                    [&](IniFile& file)
                    {
                        std::vector<std::string> items;
                        const auto result = file.GetArray(key, items);
                        return result == IniResultOk ? CopyItem(items, index, buffer, size, needed) : result;
                    });
}

std::int32_t SetArrayItemAt(std::int32_t handle, const char* key, std::int32_t index, const char* value)
{
    if (!value)
        return IniResultInvalid;
    return ChangeArray(handle, key,
                       [&](std::vector<std::string>& items)
                       {
                           if (index < 0 || static_cast<std::size_t>(index) > items.size())
                               return IniResultNotFound;
                           if (static_cast<std::size_t>(index) == items.size())
                               items.emplace_back(value);
                           else
                               items[static_cast<std::size_t>(index)] = value;
                           return IniResultOk;
                       });
}

std::int32_t RemoveArrayItemAt(std::int32_t handle, const char* key, std::int32_t index)
{
    return ChangeArray(handle, key,
                       [&](std::vector<std::string>& items)
                       {
                           if (index < 0 || static_cast<std::size_t>(index) >= items.size())
                               return IniResultNotFound;
                           items.erase(items.begin() + index);
                           return IniResultOk;
                       });
}
