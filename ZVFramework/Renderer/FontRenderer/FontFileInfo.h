#pragma once
// The catalogue of installed TrueType fonts: one entry per family, holding the
// file of each of its four styles (regular, bold, italic, bold italic). A font
// is served by the entry of its face name, else by that of the application's
// default face; its file identifier (entry number x 4 + style) is the face
// identifier the FreeType font renderer's cache manager passes around, and the
// catalogue turns it back into the file's path.
// The catalogue and its font map are process-wide. User-interface thread only:
// they have no lock.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <array>
#include <cstdint>

namespace ZV
{

class LFont;

class LFontFileInfo final : public virtual LRefCountedObject
{
public:
    using Catalogue = RCPtrArray<LFontFileInfo, 1, 0>;

    // An entry with an empty family and no files.
    explicit LFontFileInfo(std::int32_t entryNumber);

    // Empties the catalogue and fills it from every "*.ttf", then every "*.ttc"
    // file (names matched without regard to case) in the fonts folders and
    // below them, each list in path order. 0, or E_FAIL when there is no fonts
    // folder (the catalogue then stays empty). Unreadable and malformed files
    // are skipped; errors the file layer raises pass out.
    static ZVRESULT BuildCatalogue();
    // Clears the font map, then the entries.
    static void EmptyCatalogue();
    // The identifier of the file that serves the font. Raises a "Runtime Error"
    // when neither its face nor the application's default face is catalogued.
    static std::int32_t GetFileID(const ConstRCPtr<LFont>& font);
    // The path for an identifier, or a shared empty text when it names no entry.
    static const String& GetFilePath(std::int32_t id);
    // A new empty entry, numbered and appended.
    static RCPtr<LFontFileInfo> AddEntry();
    static const Catalogue& GetCatalogue();

    // The one folder the next builds scan instead of fontconfig's font
    // folders; the empty text goes back to those.
    static void SetFontsFolder(const String& folder);

    const String& GetFamily() const { return mFamily; }
    // Style 0 regular, 1 bold, 2 italic, 3 bold italic (higher bits are ignored).
    const String& GetPath(std::int32_t style) const { return mPaths[style & 3]; }
    std::int32_t GetEntryNumber() const { return mEntryNumber; }
    void SetFamily(const String& family) { mFamily = family; }
    void SetPath(std::int32_t style, const String& path) { mPaths[style & 3] = path; }

private:
    // Gives an empty path of the style the first non-empty path in the
    // style's order of fallback.
    void FillFromOtherStyles(std::int32_t style);

    String mFamily;
    std::array<String, 4> mPaths;
    std::int32_t mEntryNumber;
};

} // namespace ZV
