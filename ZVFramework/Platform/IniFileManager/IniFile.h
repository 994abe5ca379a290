#pragma once
// One settings file of the settings library: its keys in a GKeyFile and the
// text last written to disk. Opening only reads; every change is written at
// once, atomically (a temporary file renamed over the old one); a change that
// cannot be written is undone, so the keys always match the disk. Keys of the
// node path "A/B/Key" live in the group "Settings/A/B"; the group "File"
// records the version text and the application name. A file that cannot be
// parsed is kept beside under a name that says so, and a new one is started.
// Not thread-safe: the library's lock guards every file.

#include <glib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZV::IniFiles
{

class IniFile final
{
public:
    // Loads the file (only a regular file), or makes it when missing; records
    // version and application when they differ from the file's, but a file
    // that cannot take the new record (a read-only folder) is still read. A
    // result code, the file in `file` on success.
    static std::int32_t Open(const std::string& path, const std::string& version,
                             const std::string& application, std::unique_ptr<IniFile>& file);

    const std::string& GetPath() const { return mPath; }

    std::int32_t Write();
    // 1 when the key names a value, an array or a node, else 0.
    std::int32_t HasNode(const char* key) const;
    std::int32_t GetInt(const char* key, std::int32_t fallback, std::int32_t& value) const;
    std::int32_t SetInt(const char* key, std::int32_t value);
    std::int32_t GetText(const char* key, const char* fallback, std::string& text) const;
    std::int32_t SetText(const char* key, const char* text);
    std::int32_t GetKeyNames(const char* node, std::vector<std::string>& names) const;
    std::int32_t GetArray(const char* key, std::vector<std::string>& items) const;
    std::int32_t SetArray(const char* key, const std::vector<std::string>& items);

private:
    struct KeyFileDeleter
    {
        void operator()(GKeyFile* keys) const { g_key_file_free(keys); }
    };
    using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileDeleter>;

    explicit IniFile(std::string path);

    // Reads the file into the keys: IniResultOk, IniResultNotFound when there
    // is none (or an unparsable one was moved aside), IniResultFileFailure.
    std::int32_t Load();
    // Applies a change that sets the key of the group and writes the file;
    // undoes the change when the key was not stored or writing fails.
    template <class Change>
    std::int32_t Modify(const std::string& group, const std::string& key, Change&& change);
    // The key file takes an "Encoding" key of its first group for the file's character set and
    // refuses to read a file where it is not UTF-8, so a setting of that name would make the file
    // unreadable: the first group is always the file's record, which holds only the library's keys.
    void PutRecordFirst();
    std::int32_t Save();
    // Puts back the keys last written.
    void Restore();

    std::string mPath;
    KeyFilePtr mKeys;
    std::string mSaved;
    // Whether the disk holds nothing but the record that opening made for a new file: opening makes
    // it again, so, like a file not there yet, it is nothing a crash could cost.
    bool mSavedOnlyNewRecord = false;
};

} // namespace ZV::IniFiles
