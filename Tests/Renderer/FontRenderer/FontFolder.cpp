#include "Renderer/FontRenderer/FontFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>

namespace ZV::Testing
{

void PutBigEndian16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    PutBigEndian16(bytes, at, static_cast<std::uint16_t>(value >> 16));
    PutBigEndian16(bytes, at + 2, static_cast<std::uint16_t>(value));
}

std::vector<NameRecord> Names(const std::u16string& family, const std::u16string& subfamily)
{
    return {{3, 0x0409, 1, family}, {3, 0x0409, 2, subfamily}};
}

NameRecord MacName(std::uint16_t nameId, const std::u16string& text)
{
    return {1, 0, nameId, text};
}

namespace
{

// Macintosh strings as ASCII bytes, Windows strings as big-endian UTF-16.
std::vector<std::uint8_t> EncodeName(const NameRecord& record)
{
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : record.text)
    {
        if (record.platform == 3)
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        bytes.push_back(static_cast<std::uint8_t>(unit));
    }
    return bytes;
}

} // namespace

void AppendFont(std::vector<std::uint8_t>& bytes, const std::vector<NameRecord>& names)
{
    const std::size_t start = bytes.size();
    const std::size_t nameTable = start + 12 + 2 * 16;
    bytes.resize(nameTable + 6 + 12 * names.size());
    PutBigEndian32(bytes, start, 0x00010000);
    PutBigEndian16(bytes, start + 4, 2);
    const char tags[2][5] = {"cmap", "name"};
    for (std::size_t k = 0; k < 2; ++k)
    {
        std::copy(tags[k], tags[k] + 4, bytes.begin() + static_cast<std::ptrdiff_t>(start + 12 + 16 * k));
        PutBigEndian32(bytes, start + 12 + 16 * k + 8, static_cast<std::uint32_t>(nameTable));
    }
    PutBigEndian16(bytes, nameTable + 2, static_cast<std::uint16_t>(names.size()));
    PutBigEndian16(bytes, nameTable + 4, static_cast<std::uint16_t>(6 + 12 * names.size()));
    std::vector<std::uint8_t> storage;
    for (std::size_t k = 0; k < names.size(); ++k)
    {
        const std::size_t record = nameTable + 6 + 12 * k;
        const std::vector<std::uint8_t> text = EncodeName(names[k]);
        PutBigEndian16(bytes, record, names[k].platform);
        PutBigEndian16(bytes, record + 4, names[k].language);
        PutBigEndian16(bytes, record + 6, names[k].nameId);
        PutBigEndian16(bytes, record + 8, static_cast<std::uint16_t>(text.size()));
        PutBigEndian16(bytes, record + 10, static_cast<std::uint16_t>(storage.size()));
        storage.insert(storage.end(), text.begin(), text.end());
    }
    bytes.insert(bytes.end(), storage.begin(), storage.end());
}

std::vector<std::uint8_t> MakeFont(const std::vector<NameRecord>& names)
{
    std::vector<std::uint8_t> bytes;
    AppendFont(bytes, names);
    return bytes;
}

std::vector<std::uint8_t> MakeCollection(const std::vector<std::vector<NameRecord>>& fonts)
{
    std::vector<std::uint8_t> bytes(12 + 4 * fonts.size() + 12);
    PutBigEndian32(bytes, 0, 0x74746366);
    PutBigEndian32(bytes, 4, 0x00020000);
    PutBigEndian32(bytes, 8, static_cast<std::uint32_t>(fonts.size()));
    for (std::size_t k = 0; k < fonts.size(); ++k)
    {
        PutBigEndian32(bytes, 12 + 4 * k, static_cast<std::uint32_t>(bytes.size()));
        AppendFont(bytes, fonts[k]);
    }
    return bytes;
}

FontFolder::FontFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zvfonts-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        ADD_FAILURE() << "no scratch folder";
    mPath = pattern;
}

FontFolder::~FontFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

String FontFolder::Write(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) const
{
    const std::filesystem::path path = mPath / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return String(path.c_str());
}

String FontFolder::CopyInstalled(const std::string& fileName, const std::string& relativePath) const
{
    const std::filesystem::path path = mPath / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(std::filesystem::path(ZV_TEST_FONT_DIR) / fileName, path);
    return String(path.c_str());
}

} // namespace ZV::Testing
