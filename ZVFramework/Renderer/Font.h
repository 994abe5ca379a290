#pragma once
// A font: face name, size in points at 96 dots per inch (a size s covers
// s x 96 / 72 pixels) and GDI+ style bits. Fonts are interned: FindOrCreate
// gives the one font of the process for a face (without regard to case),
// size and style, so fonts compare by identity and each font's pixel metrics
// are measured once, by the application's renderer, on first use. The font
// table holds every font until the process ends.
// User-interface thread only: the table and the identifier counter have no lock.

#include "ZVFramework/Utilities/Storage/RCPtrArray.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class LFont final : public virtual LRefCountedObject
{
public:
    // Style bits.
    static constexpr std::int32_t kBold = 1;
    static constexpr std::int32_t kItalic = 2;
    static constexpr std::int32_t kUnderline = 4;
    static constexpr std::int32_t kStrikeout = 8;

    using FontTable = RCPtrArray<LFont, 1, 0>;

    // The interned font, made and appended to the table when new.
    static RCPtr<LFont> FindOrCreate(const String& face, float size, std::int32_t style);
    // The table index of the newest matching font, or -1.
    static std::int32_t FindIndex(const String& face, float size, std::int32_t style);
    static FontTable& GetFontTable();
    // 1 for the first font made, counting up; 0 for no font.
    static std::int32_t GetUniqueID(const ConstRCPtr<LFont>& font);

    // Pixel metrics, measured on the first call once the application has a
    // renderer; the ascent is negative. 0 while there is no renderer.
    std::int32_t GetHeight() const;
    std::int32_t GetAscent() const;
    std::int32_t GetDescent() const;

    // Face (case-sensitive), size or style differ.
    bool operator!=(const LFont& other) const;

    // Removes this font's entry from the table: S_OK, or E_FAIL when absent.
    ZVRESULT ReleaseBackReferences() override;

    const String& GetFaceName() const { return mFaceName; }
    float GetSize() const { return mSize; }
    std::int32_t GetStyle() const { return mStyle; }

private:
    LFont(const String& face, float size, std::int32_t style, std::int32_t uniqueId);

    bool Matches(const String& face, float size, std::int32_t style) const;
    // False while the application has no renderer.
    bool EnsureMeasured() const;

    String mFaceName;
    float mSize;
    std::int32_t mStyle;
    // -1 until measured.
    mutable std::int32_t mLineHeight = -1;
    mutable std::int32_t mAscent = 0;
    mutable std::int32_t mDescent = 0;
    std::int32_t mUniqueId;
};

} // namespace ZV
