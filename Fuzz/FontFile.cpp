// A font file as the fonts folder may hold it, catalogued by family and style. Building never fails
// on it, and whatever it registers is a family with a name whose files are this file, numbered in
// order, each identifier answering its own path.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Renderer/FontRenderer/FontFileInfo.h"

#include <cstdint>
#include <filesystem>
#include <string>

using namespace ZV;

namespace
{

using ZVFuzz::Require;

void CheckCatalogue(const String& file)
{
    const LFontFileInfo::Catalogue& entries = LFontFileInfo::GetCatalogue();
    for (std::uint32_t k = 0; k < entries.GetCount(); ++k)
    {
        const LFontFileInfo& entry = **entries.GetAtConst(k);
        Require(entry.GetEntryNumber() == static_cast<std::int32_t>(k) && !entry.GetFamily().IsEmpty());
        bool anyPath = false;
        for (std::int32_t style = 0; style < 4; ++style)
        {
            const String& path = entry.GetPath(style);
            Require(path.IsEmpty() || path == file);
            Require(&LFontFileInfo::GetFilePath(static_cast<std::int32_t>(k) << 2 | style) == &path);
            anyPath = anyPath || !path.IsEmpty();
        }
        Require(anyPath);
    }
    Require(LFontFileInfo::GetFilePath(static_cast<std::int32_t>(entries.GetCount()) << 2).IsEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ZVFuzz::ScratchFile scratch("font.ttf");
    const std::string path = scratch.Write(data, size);
    const String file(path.c_str());
    LFontFileInfo::SetFontsFolder(String(std::filesystem::path(path).parent_path().c_str()));
    Require(LFontFileInfo::BuildCatalogue() == S_OK);
    CheckCatalogue(file);
    LFontFileInfo::EmptyCatalogue();
    return 0;
}
