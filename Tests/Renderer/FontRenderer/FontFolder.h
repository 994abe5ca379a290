#pragma once
// A scratch folder of font files for the catalogue: synthetic TrueType files
// that hold only a table directory and a "name" table (enough for the
// catalogue, not for FreeType), and copies of the installed test fonts.
// The folder and everything in it go when the object does.

#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ZV::Testing
{

struct NameRecord
{
    std::uint16_t platform = 3;
    std::uint16_t language = 0x0409;
    std::uint16_t nameId = 1;
    std::u16string text;
};

// Windows names (platform 3, US English), as most fonts carry them.
std::vector<NameRecord> Names(const std::u16string& family, const std::u16string& subfamily);
// A Macintosh record (platform 1, language 0).
NameRecord MacName(std::uint16_t nameId, const std::u16string& text);

// One font at the end of the bytes: a table directory with a "cmap" record,
// then "name", whose offsets are from the start of the bytes.
void AppendFont(std::vector<std::uint8_t>& bytes, const std::vector<NameRecord>& names);
std::vector<std::uint8_t> MakeFont(const std::vector<NameRecord>& names);
// A version 2.0 collection of the fonts.
std::vector<std::uint8_t> MakeCollection(const std::vector<std::vector<NameRecord>>& fonts);

void PutBigEndian16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value);
void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

class FontFolder
{
public:
    FontFolder();
    ~FontFolder();
    FontFolder(const FontFolder&) = delete;
    FontFolder& operator=(const FontFolder&) = delete;

    // Writes the file at a path relative to the folder (subfolders are made).
    String Write(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) const;
    // Copies an installed test font (a file name in the test font folder).
    String CopyInstalled(const std::string& fileName, const std::string& relativePath) const;
    String GetPath() const { return String(mPath.c_str()); }
    String PathOf(const std::string& relativePath) const { return String((mPath / relativePath).c_str()); }

private:
    std::filesystem::path mPath;
};

} // namespace ZV::Testing
