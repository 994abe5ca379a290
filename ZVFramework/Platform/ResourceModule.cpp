#include "ZVFramework/Platform/ResourceModule.h"

#include "ZVFramework/Platform/KnownFolders.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <vector>

namespace ZV::Platform
{

namespace
{

// The live modules, oldest first.
struct ModuleRegistry
{
    std::mutex mutex;
    std::vector<const ResourceModule*> modules;
};

ModuleRegistry& Registry()
{
    static ModuleRegistry registry;
    return registry;
}

std::span<const ResourceEntry> ExecutableEntries()
{
    if (EmbeddedResources)
        return EmbeddedResources();
    return {};
}

std::string_view FileNamePart(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The number of a "#<digits>" identifier.
std::optional<unsigned long> IntegerId(std::string_view id)
{
    if (id.size() < 2 || id.front() != '#')
        return std::nullopt;
    unsigned long value = 0;
    const auto* end = id.data() + id.size();
    const auto [stop, error] = std::from_chars(id.data() + 1, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool IsSameResourceId(std::string_view left, std::string_view right)
{
    const auto leftNumber = IntegerId(left);
    const auto rightNumber = IntegerId(right);
    if (leftNumber || rightNumber)
        return leftNumber == rightNumber;
    return std::ranges::equal(left, right, [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
}

ResourceModule::ResourceModule(std::string filePath, std::span<const ResourceEntry> entries)
    : mFilePath(std::move(filePath)), mEntries(entries)
{
    auto& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    registry.modules.push_back(this);
}

ResourceModule::~ResourceModule()
{
    auto& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    std::erase(registry.modules, this);
}

const ResourceModule& ResourceModule::Executable()
{
    static const ResourceModule module(GetExecutablePath(), ExecutableEntries());
    return module;
}

const ResourceModule* ResourceModule::FindByFileName(std::string_view fileName)
{
    Executable();
    auto& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    const auto found =
        std::find_if(registry.modules.rbegin(), registry.modules.rend(),
                     [&](const auto* module)
                     { return !module->mFilePath.empty() && FileNamePart(module->mFilePath) == fileName; });
    return found == registry.modules.rend() ? nullptr : *found;
}

std::optional<std::span<const std::byte>> ResourceModule::Find(std::string_view type,
                                                               std::string_view name) const
{
    for (const auto& entry : mEntries)
    {
        if (IsSameResourceId(entry.type, type) && IsSameResourceId(entry.name, name))
            return std::as_bytes(std::span(entry.data, entry.size));
    }
    return std::nullopt;
}

} // namespace ZV::Platform
