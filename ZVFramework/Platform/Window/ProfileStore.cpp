#include "ZVFramework/Platform/Window/ProfileStore.h"

#include "ZVFramework/Platform/FileReplacement.h"

#include <glib.h>

#include <memory>

namespace ZV::Platform
{

namespace
{

CProfileStore* gStore = nullptr;

struct KeyFileDeleter
{
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

KeyFile Load(const std::string& path)
{
    KeyFile file(g_key_file_new());
    g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr);
    return file;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

CProfileStore::CProfileStore(std::string path) : mPath(std::move(path))
{
    // A start in the folder clears what saves killed half-way left there.
    RemoveReplacementLeftovers(mPath);
}

bool CProfileStore::WriteBinary(const std::string& section, const std::string& entry,
                                std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes)
    {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    KeyFile file = Load(mPath);
    g_key_file_set_string(file.get(), section.c_str(), entry.c_str(), text.c_str());
    gsize length = 0;
    const std::unique_ptr<gchar, decltype(&g_free)> data(g_key_file_to_data(file.get(), &length, nullptr),
                                                         &g_free);
    return ReplaceFileContent(mPath, std::string_view(data.get(), length), ReplaceFlush::WhenReplacingContent,
                              0666);
}

std::optional<std::vector<std::uint8_t>> CProfileStore::ReadBinary(const std::string& section,
                                                                   const std::string& entry) const
{
    KeyFile file = Load(mPath);
    std::unique_ptr<gchar, decltype(&g_free)> text(
        g_key_file_get_string(file.get(), section.c_str(), entry.c_str(), nullptr), &g_free);
    if (!text)
        return std::nullopt;
    const std::string hex(text.get());
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i != hex.size(); i += 2)
    {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

CProfileStore* GetProfileStore()
{
    return gStore;
}

CProfileStoreScope::CProfileStoreScope(CProfileStore& store) : mPrevious(gStore)
{
    gStore = &store;
}

CProfileStoreScope::~CProfileStoreScope()
{
    gStore = mPrevious;
}

} // namespace ZV::Platform
