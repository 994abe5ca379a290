#include "ZVFramework/Platform/IniFileManager/IniFile.h"

#include "ZVFramework/Platform/FileReplacement.h"
#include "ZVFramework/Platform/IniFileManager/IniFileManager.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

namespace ZV::IniFiles
{

namespace
{

constexpr const char* RootGroup = "Settings";
constexpr const char* FileGroup = "File";

struct GFreeDeleter
{
    void operator()(void* memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

struct StrvDeleter
{
    void operator()(char** list) const { g_strfreev(list); }
};
using GTextList = std::unique_ptr<char*, StrvDeleter>;

// Where a key lives in the key file.
struct Location
{
    std::string group;
    std::string key;
};

bool IsControlCharacter(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// A node or key name that the key file can store and read back unchanged.
bool IsValidName(std::string_view name)
{
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.front() == '#')
        return false;
    return name.find_first_of("[]=") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), IsControlCharacter) &&
           g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr);
}

// A text the key file keeps: UTF-8, and no form feed in front, which the key file drops from the
// front of a value when it reads the file back and has no escape for.
bool IsStorableText(std::string_view text)
{
    return !text.starts_with('\f') && g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

// The group of a node path ("" is the root), or nothing when it is malformed.
std::optional<std::string> NodeGroup(std::string_view node)
{
    std::string group = RootGroup;
    while (!node.empty())
    {
        const auto separator = node.find_first_of("/\\");
        const auto name = node.substr(0, separator);
        if (!IsValidName(name))
            return std::nullopt;
        group.append("/").append(name);
        node.remove_prefix(separator == std::string_view::npos ? node.size() : separator + 1);
        if (separator != std::string_view::npos && node.empty())
            return std::nullopt;
    }
    return group;
}

std::optional<Location> KeyLocation(const char* path)
{
    if (!path)
        return std::nullopt;
    const std::string_view text(path);
    const auto separator = text.find_last_of("/\\");
    const auto key = separator == std::string_view::npos ? text : text.substr(separator + 1);
    auto group =
        NodeGroup(separator == std::string_view::npos ? std::string_view() : text.substr(0, separator));
    if (!group || !IsValidName(key) || (separator == 0))
        return std::nullopt;
    return Location{std::move(*group), std::string(key)};
}

std::optional<std::string> RawValue(GKeyFile* keys, const Location& at)
{
    GText value(g_key_file_get_value(keys, at.group.c_str(), at.key.c_str(), nullptr));
    if (!value)
        return std::nullopt;
    return std::string(value.get());
}

bool Holds(GKeyFile* keys, const char* key, const std::string& value)
{
    GText held(g_key_file_get_string(keys, FileGroup, key, nullptr));
    return held && value == held.get();
}

// Whether the file at path holds exactly these bytes now.
bool FileHolds(const std::string& path, std::string_view bytes)
{
    gchar* held = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &held, &length, nullptr))
        return false;
    const GText owner(held);
    return std::string_view(held, length) == bytes;
}

// Renames the file to a free name that says it could not be read; the new name, or nothing.
std::optional<std::string> MoveAside(const std::string& path)
{
    for (int attempt = 1; attempt <= 100; ++attempt)
    {
        std::string aside = path + ".unreadable";
        if (attempt > 1)
            aside += "-" + std::to_string(attempt);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error)))
            continue;
        std::filesystem::rename(path, aside, error);
        if (error)
            return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

} // namespace

IniFile::IniFile(std::string path) : mPath(std::move(path)), mKeys(g_key_file_new()) {}

template <class Change>
std::int32_t IniFile::Modify(const std::string& group, const std::string& key, Change&& change)
{
    change(mKeys.get());
    if (!g_key_file_has_key(mKeys.get(), group.c_str(), key.c_str(), nullptr))
    {
        Restore();
        return IniResultInvalid;
    }
    return Save();
}

std::int32_t IniFile::Open(const std::string& path, const std::string& version,
                           const std::string& application, std::unique_ptr<IniFile>& file)
{
    // A start in the folder clears what saves killed half-way left there.
    Platform::RemoveReplacementLeftovers(path);
    std::unique_ptr<IniFile> opened(new IniFile(path));
    const std::int32_t loaded = opened->Load();
    if (loaded == IniResultFileFailure)
        return loaded;
    GKeyFile* keys = opened->mKeys.get();
    if (loaded != IniResultOk || !Holds(keys, "Version", version) || !Holds(keys, "Application", application))
    {
        const auto recorded =
            opened->Modify(FileGroup, "Application",
                           [&](GKeyFile* changed)
                           {
                               g_key_file_set_string(changed, FileGroup, "Version", version.c_str());
                               g_key_file_set_string(changed, FileGroup, "Application", application.c_str());
                           });
        // A new file must be made; an existing one is read even where it cannot be written.
        if (recorded != IniResultOk && loaded != IniResultOk)
            return recorded;
        opened->mSavedOnlyNewRecord = recorded == IniResultOk && loaded != IniResultOk;
    }
    file = std::move(opened);
    return IniResultOk;
}

std::int32_t IniFile::Load()
{
    std::error_code statusError;
    const auto type = std::filesystem::status(mPath, statusError).type();
    if (type == std::filesystem::file_type::not_found)
        return IniResultNotFound;
    // A pipe or a device would block the read or never end; a folder is no file.
    if (type != std::filesystem::file_type::regular)
        return IniResultFileFailure;
    GError* error = nullptr;
    if (g_key_file_load_from_file(mKeys.get(), mPath.c_str(), G_KEY_FILE_KEEP_COMMENTS, &error))
    {
        GText data(g_key_file_to_data(mKeys.get(), nullptr, nullptr));
        mSaved = data.get();
        PutRecordFirst();
        return IniResultOk;
    }
    const bool unparsable = error->domain == G_KEY_FILE_ERROR;
    g_clear_error(&error);
    mKeys.reset(g_key_file_new());
    if (!unparsable)
        return IniResultFileFailure;
    // Kept for the user to look at; the program starts with a fresh file.
    const auto aside = MoveAside(mPath);
    if (!aside)
        return IniResultFileFailure;
    g_message("The settings file \"%s\" could not be read; it was kept as \"%s\" and a new one started.",
              mPath.c_str(), aside->c_str());
    return IniResultNotFound;
}

void IniFile::PutRecordFirst()
{
    GText start(g_key_file_get_start_group(mKeys.get()));
    if (start && std::string_view(start.get()) == FileGroup)
        return;
    // A group named twice is one group: the record's keys join the empty group in front.
    mSaved.insert(0, std::string("[") + FileGroup + "]\n");
    Restore();
}

std::int32_t IniFile::Write()
{
    return Save();
}

std::int32_t IniFile::HasNode(const char* key) const
{
    if (!key)
        return IniResultInvalid;
    if (!*key)
        return 1;
    if (const auto at = KeyLocation(key);
        at && g_key_file_has_key(mKeys.get(), at->group.c_str(), at->key.c_str(), nullptr))
        return 1;
    const auto group = NodeGroup(key);
    if (!group)
        return 0;
    gsize count = 0;
    GTextList groups(g_key_file_get_groups(mKeys.get(), &count));
    for (gsize index = 0; index < count; ++index)
    {
        const std::string_view name(groups.get()[index]);
        if (name == *group || (name.starts_with(*group) && name[group->size()] == '/'))
            return 1;
    }
    return 0;
}

std::int32_t IniFile::GetInt(const char* key, std::int32_t fallback, std::int32_t& value) const
{
    const auto at = KeyLocation(key);
    if (!at)
        return IniResultInvalid;
    const auto raw = RawValue(mKeys.get(), *at);
    if (!raw)
    {
        value = fallback;
        return IniResultOk;
    }
    std::int32_t parsed = 0;
    const auto* end = raw->data() + raw->size();
    const auto [stop, error] = std::from_chars(raw->data(), end, parsed);
    if (error != std::errc() || stop != end)
        return IniResultWrongType;
    value = parsed;
    return IniResultOk;
}

std::int32_t IniFile::SetInt(const char* key, std::int32_t value)
{
    const auto at = KeyLocation(key);
    if (!at)
        return IniResultInvalid;
    char digits[16] = {};
    std::to_chars(digits, digits + sizeof digits - 1, value);
    return Modify(at->group, at->key,
                  [&](GKeyFile* keys)
                  { g_key_file_set_value(keys, at->group.c_str(), at->key.c_str(), digits); });
}

std::int32_t IniFile::GetText(const char* key, const char* fallback, std::string& text) const
{
    const auto at = KeyLocation(key);
    if (!at)
        return IniResultInvalid;
    GText value(g_key_file_get_string(mKeys.get(), at->group.c_str(), at->key.c_str(), nullptr));
    if (value)
        text = value.get();
    else
        text = fallback ? fallback : "";
    return IniResultOk;
}

std::int32_t IniFile::SetText(const char* key, const char* text)
{
    const auto at = KeyLocation(key);
    if (!at || !text || !IsStorableText(text))
        return IniResultInvalid;
    return Modify(at->group, at->key,
                  [&](GKeyFile* keys)
                  { g_key_file_set_string(keys, at->group.c_str(), at->key.c_str(), text); });
}

std::int32_t IniFile::GetKeyNames(const char* node, std::vector<std::string>& names) const
{
    const auto group = NodeGroup(node ? node : "");
    if (!node || !group)
        return IniResultInvalid;
    gsize count = 0;
    GTextList keys(g_key_file_get_keys(mKeys.get(), group->c_str(), &count, nullptr));
    if (!keys)
        return IniResultNotFound;
    names.assign(keys.get(), keys.get() + count);
    return IniResultOk;
}

std::int32_t IniFile::GetArray(const char* key, std::vector<std::string>& items) const
{
    const auto at = KeyLocation(key);
    if (!at)
        return IniResultInvalid;
    if (!g_key_file_has_key(mKeys.get(), at->group.c_str(), at->key.c_str(), nullptr))
        return IniResultNotFound;
    gsize count = 0;
    GTextList list(
        g_key_file_get_string_list(mKeys.get(), at->group.c_str(), at->key.c_str(), &count, nullptr));
    items.assign(list.get(), list.get() + (list ? count : 0));
    return IniResultOk;
}

std::int32_t IniFile::SetArray(const char* key, const std::vector<std::string>& items)
{
    const auto at = KeyLocation(key);
    if (!at)
        return IniResultInvalid;
    std::vector<const char*> list;
    for (const auto& item : items)
    {
        if (!IsStorableText(item))
            return IniResultInvalid;
        list.push_back(item.c_str());
    }
    return Modify(
        at->group, at->key,
        [&](GKeyFile* keys)
        { g_key_file_set_string_list(keys, at->group.c_str(), at->key.c_str(), list.data(), list.size()); });
}

std::int32_t IniFile::Save()
{
    gsize length = 0;
    GText data(g_key_file_to_data(mKeys.get(), &length, nullptr));
    // Writing durably waits for the disk; a file that already holds these bytes (a value set to what it
    // was, as every start sets the skin index) is left as it is.
    if (FileHolds(mPath, std::string_view(data.get(), length)))
    {
        mSaved.assign(data.get(), length);
        return IniResultOk;
    }
    // A file that is not there yet (or is empty) has no contents a crash could cost: making it does not
    // wait for the disk. Nor does a file that holds only the record opening made for it, which the next
    // opening makes again: it is emptied first (through its links), so that a first start does not wait
    // for the disk at its first change either.
    if (mSavedOnlyNewRecord)
        ::truncate(mPath.c_str(), 0);
    if (Platform::ReplaceFileContent(mPath, std::string_view(data.get(), length),
                                     Platform::ReplaceFlush::WhenReplacingContent, 0644))
    {
        mSaved.assign(data.get(), length);
        mSavedOnlyNewRecord = false;
        return IniResultOk;
    }
    Restore();
    return IniResultFileFailure;
}

void IniFile::Restore()
{
    KeyFilePtr restored(g_key_file_new());
    g_key_file_load_from_data(restored.get(), mSaved.c_str(), mSaved.size(), G_KEY_FILE_KEEP_COMMENTS,
                              nullptr);
    mKeys = std::move(restored);
}

} // namespace ZV::IniFiles
