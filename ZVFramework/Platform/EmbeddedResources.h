#pragma once
// The table of resources that the build embeds into an executable (see
// cmake/ZVResources.cmake). Declared weak so that a program built without
// embedded resources still links; its executable module then has none.

#include <cstddef>
#include <span>

namespace ZV::Platform
{

// One embedded resource. `data` holds `size` bytes followed by a zero byte.
struct ResourceEntry
{
    const char* type;
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

[[gnu::weak]] std::span<const ResourceEntry> EmbeddedResources();

} // namespace ZV::Platform
