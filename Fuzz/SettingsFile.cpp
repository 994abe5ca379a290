// A settings file as the user's folder may hold it, opened through the settings library and read. The
// input is the file's bytes, optionally followed by a NUL, a key path, a NUL and a text: that text is
// stored under that key, and a store that reports success must read back the same, also after the
// file was closed and opened again.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Platform/IniFileManager/IniFileManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using ZVFuzz::Require;

using TextReader = std::int32_t (*)(std::int32_t handle, const char* key, std::int32_t index, char* buffer,
                                    std::int32_t size, std::int32_t* needed);

// A text through the library's two-call protocol: a small buffer first, then the size it asks for.
std::optional<std::string> ReadText(TextReader reader, std::int32_t handle, const char* key,
                                    std::int32_t index)
{
    std::vector<char> buffer(8);
    std::int32_t needed = 0;
    std::int32_t result =
        reader(handle, key, index, buffer.data(), static_cast<std::int32_t>(buffer.size()), &needed);
    if (result == IniResultTooSmall)
    {
        Require(needed > static_cast<std::int32_t>(buffer.size()));
        buffer.resize(static_cast<std::size_t>(needed));
        result = reader(handle, key, index, buffer.data(), needed, &needed);
    }
    if (result != IniResultOk)
        return std::nullopt;
    Require(std::find(buffer.begin(), buffer.end(), '\0') != buffer.end());
    return std::string(buffer.data());
}

std::int32_t ValueReader(std::int32_t handle, const char* key, std::int32_t, char* buffer, std::int32_t size,
                         std::int32_t* needed)
{
    return GetIniValueStr(handle, key, "", buffer, size, needed);
}

void ReadEverything(std::int32_t handle, const char* node)
{
    std::int32_t count = 0;
    if (GetKeyCount(handle, node, &count) != IniResultOk)
        return;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const auto name = ReadText(GetKeyNameAt, handle, node, i);
        Require(name.has_value());
        const std::string key = *node ? std::string(node) + "/" + *name : *name;
        // A name the file holds may be one the library refuses as a key (a control character,
        // bytes that are no UTF-8): it is listed, but not reached by its path.
        DoesNodeExist(handle, key.c_str());
        std::int32_t number = 0;
        GetIniValueInt(handle, key.c_str(), 0, &number);
        ReadText(ValueReader, handle, key.c_str(), 0);
        std::int32_t items = 0;
        if (GetArrayCount(handle, key.c_str(), &items) == IniResultOk)
            for (std::int32_t k = 0; k < std::min(items, 64); ++k)
                ReadText(GetArrayItemAt, handle, key.c_str(), k);
    }
}

std::int32_t Open(const std::string& path)
{
    std::int32_t handle = 0;
    return OpenIniFile(path.c_str(), "1.0.0.1", "Kestrane", &handle) == IniResultOk ? handle : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ZVFuzz::ScratchFile file("Settings.ini");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t fileEnd = std::min(input.find('\0'), input.size());
    const std::string path = file.Write(data, fileEnd);

    const std::int32_t handle = Open(path);
    if (handle == 0)
        return 0;
    ReadEverything(handle, "");
    if (fileEnd == input.size())
    {
        CloseIniFile(handle, 0);
        return 0;
    }
    std::string_view change = input.substr(fileEnd + 1);
    const std::string key(change.substr(0, change.find('\0')));
    change.remove_prefix(std::min(key.size() + 1, change.size()));
    const std::string text(change.substr(0, change.find('\0')));
    const bool stored = SetIniValueStr(handle, key.c_str(), text.c_str()) == IniResultOk;
    if (stored)
        Require(ReadText(ValueReader, handle, key.c_str(), 0) == text);
    CloseIniFile(handle, 0);
    if (!stored)
        return 0;
    const std::int32_t again = Open(path);
    Require(again != 0);
    // Held by the file, not the fallback of a file that could not be read back and was started anew.
    Require(DoesNodeExist(again, key.c_str()) == 1);
    Require(ReadText(ValueReader, again, key.c_str(), 0) == text);
    CloseIniFile(again, 0);
    return 0;
}
