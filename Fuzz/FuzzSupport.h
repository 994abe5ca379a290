#pragma once
// What the fuzz targets share: the check that reports a broken property as a finding, and a scratch
// file for the readers that take a path. Each fuzzing process writes its own file in a folder named at
// random below the system's temporary folder, and removes the folder at exit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace ZVFuzz
{

// Stops the run with a finding when a property of the reader does not hold.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A file in a folder of its own, so that whatever a reader leaves beside the file goes with the folder.
class ScratchFile
{
public:
    explicit ScratchFile(const std::string& name)
        : mFolder(std::filesystem::temp_directory_path() /
                  ("zv_fuzz_" + std::to_string(std::random_device{}()))),
          mPath(mFolder / name)
    {
        std::filesystem::create_directories(mFolder);
    }
    ~ScratchFile() { std::filesystem::remove_all(mFolder); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's bytes and removes whatever an earlier run left beside it (a reader's kept
    // copies would change what the next input sees); returns its path.
    std::string Write(const std::uint8_t* data, std::size_t size) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(mFolder))
            std::filesystem::remove_all(entry.path());
        std::ofstream(mPath, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return mPath.string();
    }

private:
    std::filesystem::path mFolder;
    std::filesystem::path mPath;
};

} // namespace ZVFuzz
