#include "ZVFramework/Renderer/FontRenderer/FontFileInfo.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/Fonts/FontFace.h"
#include "ZVFramework/Platform/Fonts/FontFolders.h"
#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Utilities/Storage/RCPtrMap.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace ZV
{

namespace
{

constexpr std::uint32_t kCollectionTag = 0x74746366; // "ttcf"
constexpr std::uint32_t kHeaderSize = 12;
constexpr std::uint32_t kTableRecordSize = 16;
constexpr std::uint32_t kNameHeaderSize = 6;
constexpr std::uint32_t kNameRecordSize = 12;
constexpr std::uint16_t kFamilyNameId = 1;
constexpr std::uint16_t kSubfamilyNameId = 2;

struct CatalogueState
{
    LFontFileInfo::Catalogue entries;
    RCPtrMap<LFont, LFontFileInfo, 8> fonts;
    String foldersOverride;
};

CatalogueState& State()
{
    static CatalogueState state;
    return state;
}

std::uint16_t ReadBigEndian16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

std::uint32_t ReadBigEndian32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(ReadBigEndian16(bytes)) << 16 | ReadBigEndian16(bytes + 2);
}

RCPtr<LFontFileInfo> FindFamily(const String& family)
{
    const LFontFileInfo::Catalogue& entries = State().entries;
    for (std::uint32_t i = entries.GetCount(); i-- > 0;)
    {
        const RCPtr<LFontFileInfo>& entry = *entries.GetAtConst(i);
        if (entry->GetFamily().IsEqual(family.GetString()))
            return entry;
    }
    return nullptr;
}

// The path slot a subfamily (lower-cased) fills; oblique faces count as regular.
std::int32_t StyleOfSubfamily(const String& subfamily)
{
    if (subfamily == "bold")
        return LFont::kBold;
    if (subfamily == "italic")
        return LFont::kItalic;
    if (subfamily == "bold italic")
        return LFont::kBold | LFont::kItalic;
    return 0;
}

// Reads one font file's family and subfamily names. Every count, offset and
// length comes from the file, so each read is checked against the file's size:
// what does not lie wholly inside the file is not read.
class FontFileScanner
{
public:
    explicit FontFileScanner(File& file) : mFile(file), mLength(static_cast<std::uint32_t>(file.GetLength())) {}

    void Scan()
    {
        std::uint8_t header[kHeaderSize];
        if (!ReadAt(0, header, sizeof header))
            return;
        if (ReadBigEndian32(header) != kCollectionTag)
        {
            ScanFont(0);
            return;
        }
        // Each font offset takes 4 bytes after the header: no more fonts than fit the file.
        const std::uint32_t count = std::min(ReadBigEndian32(header + 8), (mLength - kHeaderSize) / 4);
        std::vector<std::uint8_t> offsets(static_cast<std::size_t>(count) * 4);
        if (!ReadAt(kHeaderSize, offsets.data(), static_cast<std::uint32_t>(offsets.size())))
            return;
        for (std::uint32_t k = 0; k < count; ++k)
            ScanFont(ReadBigEndian32(&offsets[k * 4]));
    }

private:
    // False, having read nothing, when the range does not lie inside the file;
    // else whether the whole range was read.
    bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count)
    {
        if (offset > mLength || count > mLength - offset)
            return false;
        return mFile.Read(buffer, count, static_cast<std::int32_t>(offset)) == static_cast<std::int32_t>(count);
    }

    void ScanFont(std::uint32_t fontOffset)
    {
        std::uint8_t header[kHeaderSize];
        if (!ReadAt(fontOffset, header, sizeof header))
            return;
        const std::uint16_t tableCount = ReadBigEndian16(header + 4);
        for (std::uint32_t k = 0; k < tableCount; ++k)
        {
            std::uint8_t record[kTableRecordSize];
            if (!ReadAt(std::uint64_t{fontOffset} + kHeaderSize + std::uint64_t{kTableRecordSize} * k, record,
                        sizeof record))
                return;
            const std::string tag(reinterpret_cast<const char*>(record), strnlen(reinterpret_cast<const char*>(record), 4));
            if (tag.empty())
                return;
            if (String(tag.c_str()).ToLower() == "name")
            {
                ScanNameTable(ReadBigEndian32(record + 8));
                return;
            }
        }
    }

    void ScanNameTable(std::uint32_t tableOffset)
    {
        std::uint8_t header[kNameHeaderSize];
        if (!ReadAt(tableOffset, header, sizeof header))
            return;
        const std::uint16_t count = ReadBigEndian16(header + 2);
        const std::uint64_t storage = std::uint64_t{tableOffset} + ReadBigEndian16(header + 4);
        String family;
        String subfamily;
        bool familySeen = false;
        bool subfamilySeen = false;
        for (std::uint32_t k = 0; k < count; ++k)
        {
            std::uint8_t record[kNameRecordSize];
            if (!ReadAt(std::uint64_t{tableOffset} + kNameHeaderSize + std::uint64_t{kNameRecordSize} * k, record,
                        sizeof record))
                return;
            const std::uint16_t platform = ReadBigEndian16(record);
            const std::uint16_t language = ReadBigEndian16(record + 4);
            const std::uint16_t nameId = ReadBigEndian16(record + 6);
            const bool wanted = (nameId == kFamilyNameId && !familySeen) || (nameId == kSubfamilyNameId && !subfamilySeen);
            if (!wanted || !((platform == 1 && language == 0) || (platform == 3 && language == 0x0409)))
                continue;
            const String text = ReadName(platform, storage + ReadBigEndian16(record + 10), ReadBigEndian16(record + 8));
            if (text.IsEmpty())
                continue;
            if (nameId == kFamilyNameId)
            {
                family = text;
                familySeen = true;
            }
            else
            {
                subfamily = text.ToLower();
                subfamilySeen = true;
            }
            if (familySeen && subfamilySeen)
            {
                Register(family, subfamily);
                familySeen = subfamilySeen = false;
            }
        }
    }

    // Macintosh names as UTF-8, Windows names as big-endian UTF-16; the empty
    // text for a string that does not lie inside the file.
    String ReadName(std::uint16_t platform, std::uint64_t offset, std::uint16_t length)
    {
        std::vector<std::uint8_t> bytes(length);
        String text;
        if (length == 0 || !ReadAt(offset, bytes.data(), length))
            return text;
        if (platform == 1)
        {
            text.AssignNarrow(reinterpret_cast<const char*>(bytes.data()), length);
            return text;
        }
        std::u16string units(length / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(ReadBigEndian16(&bytes[i * 2]));
        return String(units.c_str(), static_cast<unsigned>(units.size()));
    }

    // Of several files with one family and subfamily, the one scanned last stays.
    void Register(const String& family, const String& subfamily)
    {
        RCPtr<LFontFileInfo> entry = FindFamily(family);
        if (!entry)
        {
            entry = LFontFileInfo::AddEntry();
            entry->SetFamily(family);
        }
        entry->SetPath(StyleOfSubfamily(subfamily), mFile.GetFullPath());
    }

    File& mFile;
    std::uint32_t mLength;
};

void ScanFile(const String& path)
{
    File file(path, String(), File::kRead);
    if (file.IsOpen())
        FontFileScanner(file).Scan();
}

// Fontconfig's font folders, or the override; empty when none exists.
std::vector<String> GetFontsFolders()
{
    std::vector<String> folders;
    const String& override = State().foldersOverride;
    if (!override.IsEmpty())
        folders.push_back(override);
    else
        for (const std::string& folder : Platform::GetFontFolders())
            folders.emplace_back(folder.c_str());
    std::erase_if(folders, [](const String& folder) { return !File::IsFolder(folder); });
    return folders;
}

String GetDefaultFace()
{
    String face;
    float size = 0.0f;
    std::int32_t style = 0;
    IApplicationServices* application = GetApplicationServices();
    if (!application || application->GetDefaultFont(face, size, style) < 0)
        face.Clear();
    return face;
}

} // namespace

LFontFileInfo::LFontFileInfo(std::int32_t entryNumber) : mEntryNumber(entryNumber) {}

ZVRESULT LFontFileInfo::BuildCatalogue()
{
    EmptyCatalogue();
    const std::vector<String> folders = GetFontsFolders();
    if (folders.empty())
        return E_FAIL;
    // Nested folders list a file twice: sets keep each path once, in order.
    std::set<String> trueTypeFiles;
    std::set<String> collectionFiles;
    for (const String& folder : folders)
        for (const std::string& path : Platform::ListFilesBelow(folder.ToNarrow().GetString()))
        {
            const String file(path.c_str());
            const String name = File::GetFileNamePart(file);
            if (File::MatchesPattern(u"*.ttf", name))
                trueTypeFiles.insert(file);
            else if (File::MatchesPattern(u"*.ttc", name))
                collectionFiles.insert(file);
        }
    for (const String& path : trueTypeFiles)
        ScanFile(path);
    for (const String& path : collectionFiles)
        ScanFile(path);
    return S_OK;
}

void LFontFileInfo::EmptyCatalogue()
{
    State().fonts.Clear();
    State().entries.RemoveAll();
}

std::int32_t LFontFileInfo::GetFileID(const ConstRCPtr<LFont>& font)
{
    CatalogueState& state = State();
    RCPtr<LFontFileInfo> entry = state.fonts.Get(font.Get());
    if (!entry)
    {
        entry = FindFamily(font->GetFaceName());
        if (!entry)
            entry = FindFamily(GetDefaultFace());
        // Neither installed (the skin's "Arial", the desktop's "Sans"): the face the font
        // configuration substitutes, which the picture renderer draws such text in as well.
        if (!entry)
            entry = FindFamily(
                String(Platform::ResolveFace(font->GetFaceName().ToNarrow().GetString(), font->GetStyle())
                           .Family.c_str()));
        if (!entry)
            Raise<std::runtime_error>({"ZV::LFontFileInfo::GetFileID", "Renderer\\FontRenderer\\FontFileInfo", 464});
        state.fonts.Set(font.Get(), entry);
    }
    // Underline and strike-out are drawn, not chosen: they neither pick a file
    // nor reach the identifier, whose low two bits select the path.
    const std::int32_t style = font->GetStyle() & 3;
    entry->FillFromOtherStyles(style);
    return entry->mEntryNumber << 2 | style;
}

const String& LFontFileInfo::GetFilePath(std::int32_t id)
{
    static const String empty;
    const Catalogue& entries = State().entries;
    if (id < 0 || static_cast<std::uint32_t>(id >> 2) >= entries.GetCount())
        return empty;
    return (*entries.GetAtConst(static_cast<std::uint32_t>(id >> 2)))->GetPath(id & 3);
}

RCPtr<LFontFileInfo> LFontFileInfo::AddEntry()
{
    Catalogue& entries = State().entries;
    RCPtr<LFontFileInfo> entry(new LFontFileInfo(static_cast<std::int32_t>(entries.GetCount())));
    entries.Add(entry);
    return entry;
}

const LFontFileInfo::Catalogue& LFontFileInfo::GetCatalogue()
{
    return State().entries;
}

void LFontFileInfo::SetFontsFolder(const String& folder)
{
    State().foldersOverride = folder;
}

void LFontFileInfo::FillFromOtherStyles(std::int32_t style)
{
    static constexpr std::int32_t kOrder[4][4] = {{0, 1, 2, 3}, {1, 3, 0, 2}, {2, 3, 0, 1}, {3, 1, 2, 0}};
    if (!mPaths[style].IsEmpty())
        return;
    for (const std::int32_t candidate : kOrder[style])
        if (!mPaths[candidate].IsEmpty())
        {
            mPaths[style] = mPaths[candidate];
            return;
        }
}

} // namespace ZV
