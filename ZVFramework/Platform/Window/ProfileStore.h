#pragma once
// The application profile's binary values (the window placement "WP"), kept
// in one key file: a section per name, each value as hexadecimal text. The
// program installs one store for the process; without one nothing is kept.
// User-interface thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZV::Platform
{

class CProfileStore final
{
public:
    // Removes what saves of the file killed half-way left beside it.
    explicit CProfileStore(std::string path);

    // Writes the file at once, keeping the file (FileReplacement.h); false when it cannot be written.
    bool WriteBinary(const std::string& section, const std::string& entry, std::span<const std::uint8_t> bytes);
    // Nothing when the file, the value or its hexadecimal text is missing or broken.
    std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& section, const std::string& entry) const;

private:
    std::string mPath;
};

// The installed store; null when none is.
CProfileStore* GetProfileStore();

class CProfileStoreScope final
{
public:
    explicit CProfileStoreScope(CProfileStore& store);
    ~CProfileStoreScope();
    CProfileStoreScope(const CProfileStoreScope&) = delete;
    CProfileStoreScope& operator=(const CProfileStoreScope&) = delete;

private:
    CProfileStore* mPrevious;
};

} // namespace ZV::Platform
