#include "ZVFramework/Platform/VersionInfo.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace ZV::Platform
{

namespace
{

// Block layout: the magic, the total size and the entry count, then per entry
// the path length in UTF-16 units with its terminator, the value's size in
// bytes, the length VerQueryValue reports, the path and the value, each padded
// to 4 bytes.
constexpr char Magic[4] = {'Z', 'V', 'V', 'B'};
constexpr std::size_t HeaderSize = 12;
constexpr std::size_t EntryHeaderSize = 12;
constexpr std::u16string_view TranslationPath = u"\\VarFileInfo\\Translation";

struct RecordEntry
{
    std::u16string path;
    std::vector<std::byte> value;
    std::uint32_t length;
};

std::size_t Padded(std::size_t size)
{
    return (size + 3) & ~std::size_t(3);
}

char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool IsSamePath(std::u16string_view left, std::u16string_view right)
{
    return std::ranges::equal(left, right,
                              [](char16_t a, char16_t b) { return AsciiUpper(a) == AsciiUpper(b); });
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<std::u16string> Utf16(std::string_view text)
{
    glong written = 0;
    gunichar2* converted =
        g_utf8_to_utf16(text.data(), static_cast<glong>(text.size()), nullptr, &written, nullptr);
    if (!converted)
        return std::nullopt;
    std::u16string result(reinterpret_cast<const char16_t*>(converted), static_cast<std::size_t>(written));
    g_free(converted);
    return result;
}

// "0000 04b0 0409 04b0": an even, non-zero number of four-digit words.
std::optional<std::vector<std::byte>> TranslationValue(std::string_view text)
{
    std::vector<std::byte> bytes;
    while (!(text = Trimmed(text)).empty())
    {
        const auto word = text.substr(0, text.find_first_of(" \t"));
        std::uint16_t value = 0;
        const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
        if (word.size() != 4 || error != std::errc() || stop != word.data() + word.size())
            return std::nullopt;
        const auto* raw = reinterpret_cast<const std::byte*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof value);
        text.remove_prefix(word.size());
    }
    if (bytes.empty() || bytes.size() % 4 != 0)
        return std::nullopt;
    return bytes;
}

std::optional<RecordEntry> ParseLine(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    auto path = Utf16(Trimmed(line.substr(0, equals)));
    if (!path || path->size() < 2 || path->front() != u'\\')
        return std::nullopt;
    const auto valueText = Trimmed(line.substr(equals + 1));
    if (IsSamePath(*path, TranslationPath))
    {
        auto bytes = TranslationValue(valueText);
        if (!bytes)
            return std::nullopt;
        const auto length = static_cast<std::uint32_t>(bytes->size());
        return RecordEntry{std::move(*path), std::move(*bytes), length};
    }
    auto text = Utf16(valueText);
    if (!text)
        return std::nullopt;
    const auto* raw = reinterpret_cast<const std::byte*>(text->c_str());
    std::vector<std::byte> bytes(raw, raw + (text->size() + 1) * sizeof(char16_t));
    const auto length = static_cast<std::uint32_t>(text->size() + 1);
    return RecordEntry{std::move(*path), std::move(bytes), length};
}

void AppendWord(std::vector<std::byte>& block, std::uint32_t word)
{
    const auto* raw = reinterpret_cast<const std::byte*>(&word);
    block.insert(block.end(), raw, raw + sizeof word);
}

void AppendPadded(std::vector<std::byte>& block, const void* data, std::size_t size)
{
    const auto* raw = static_cast<const std::byte*>(data);
    block.insert(block.end(), raw, raw + size);
    block.resize(block.size() + Padded(size) - size);
}

std::vector<std::byte> Serialized(const std::vector<RecordEntry>& entries)
{
    std::vector<std::byte> block;
    AppendPadded(block, Magic, sizeof Magic);
    AppendWord(block, 0);
    AppendWord(block, static_cast<std::uint32_t>(entries.size()));
    for (const auto& entry : entries)
    {
        AppendWord(block, static_cast<std::uint32_t>(entry.path.size() + 1));
        AppendWord(block, static_cast<std::uint32_t>(entry.value.size()));
        AppendWord(block, entry.length);
        AppendPadded(block, entry.path.c_str(), (entry.path.size() + 1) * sizeof(char16_t));
        AppendPadded(block, entry.value.data(), entry.value.size());
    }
    const auto total = static_cast<std::uint32_t>(block.size());
    std::memcpy(block.data() + sizeof Magic, &total, sizeof total);
    return block;
}

std::uint32_t ReadWord(const std::byte* at)
{
    std::uint32_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::optional<std::span<const std::byte>> VersionRecord(std::string_view fileName)
{
    const auto* module = ResourceModule::FindByFileName(fileName);
    if (!module)
        return std::nullopt;
    return module->Find(ResourceType::Version, VersionResourceName);
}

std::optional<std::vector<std::byte>> CompiledRecord(std::span<const std::byte> record)
{
    return CompileVersionRecord({reinterpret_cast<const char*>(record.data()), record.size()});
}

} // namespace

std::string GetModuleFileName(const ResourceModule& module)
{
    return module.GetFilePath();
}

std::uint32_t GetFileVersionInfoSize(std::string_view fileName)
{
    const auto record = VersionRecord(fileName);
    if (!record)
        return 0;
    const auto block = CompiledRecord(*record);
    return static_cast<std::uint32_t>(block ? block->size() : std::max<std::size_t>(record->size(), 1));
}

bool GetFileVersionInfo(std::string_view fileName, std::uint32_t size, void* block)
{
    const auto record = VersionRecord(fileName);
    if (!record || !block)
        return false;
    const auto compiled = CompiledRecord(*record);
    if (!compiled || compiled->size() > size)
        return false;
    std::memcpy(block, compiled->data(), compiled->size());
    return true;
}

bool VerQueryValue(const void* block, std::u16string_view subBlock, const void** value, std::uint32_t* length)
{
    if (!block || !value || !length)
        return false;
    const auto* bytes = static_cast<const std::byte*>(block);
    if (std::memcmp(bytes, Magic, sizeof Magic) != 0)
        return false;
    const std::size_t total = ReadWord(bytes + 4);
    const auto count = ReadWord(bytes + 8);
    std::size_t offset = HeaderSize;
    for (std::uint32_t index = 0; index < count && offset + EntryHeaderSize <= total; ++index)
    {
        const std::size_t pathUnits = ReadWord(bytes + offset);
        const std::size_t valueBytes = ReadWord(bytes + offset + 4);
        const auto* path = bytes + offset + EntryHeaderSize;
        const auto* valueAt = path + Padded(pathUnits * sizeof(char16_t));
        if (pathUnits == 0 || valueAt + Padded(valueBytes) > bytes + total)
            return false;
        if (IsSamePath({reinterpret_cast<const char16_t*>(path), pathUnits - 1}, subBlock))
        {
            *value = valueAt;
            *length = ReadWord(bytes + offset + 8);
            return true;
        }
        offset = static_cast<std::size_t>(valueAt + Padded(valueBytes) - bytes);
    }
    return false;
}

std::optional<std::vector<std::byte>> CompileVersionRecord(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<RecordEntry> entries;
    while (!text.empty())
    {
        const auto end = text.find('\n');
        const auto line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        auto entry = ParseLine(line);
        if (!entry)
            return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return Serialized(entries);
}

} // namespace ZV::Platform
