#pragma once
// A program file with the resources it carries: the counterpart of a Windows
// module handle for resource and version lookups. The executable's own module
// holds the resources embedded at build time; tests make modules of their own.
// A module is registered under its file name while it lives, so that the
// version functions can find it by that name. Lookups are thread-safe.

#include "ZVFramework/Platform/EmbeddedResources.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ZV::Platform
{

// Resource types of the Windows resource functions, written as "#" and the
// number; the editor's own types ("ZVXML", "GDIPLUS") are plain names.
namespace ResourceType
{
inline constexpr std::string_view Cursor = "#12";
inline constexpr std::string_view Icon = "#14";
inline constexpr std::string_view Version = "#16";
} // namespace ResourceType

// The name of the one version record of a module.
inline constexpr std::string_view VersionResourceName = "#1";

class ResourceModule final
{
public:
    // `filePath` may be empty: the module then has no file name.
    ResourceModule(std::string filePath, std::span<const ResourceEntry> entries);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    // The running program with its embedded resources.
    static const ResourceModule& Executable();

    // The live module whose file name (the text after the last "/") is
    // `fileName`; the most recently made one when several share it.
    static const ResourceModule* FindByFileName(std::string_view fileName);

    const std::string& GetFilePath() const { return mFilePath; }

    // The bytes of the resource, or nothing when the module has none of that
    // type and name. Names and types compare without regard to ASCII case;
    // "#<number>" forms compare by number.
    std::optional<std::span<const std::byte>> Find(std::string_view type, std::string_view name) const;

private:
    std::string mFilePath;
    std::span<const ResourceEntry> mEntries;
};

// True when two resource types or names denote the same identifier.
bool IsSameResourceId(std::string_view left, std::string_view right);

} // namespace ZV::Platform
