#pragma once
// The sink of a text walk: the font renderer produces each character's glyph
// and hands it over one character at a time, and the processor decides what
// becomes of it (drawn, measured, cached). Calling order: Begin once; per
// character GetCachedGlyph, then, unless the character is skipped,
// ProcessGlyph with the record completed; End once. GetBounds may be called
// after End. User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Renderer/FontRenderer/PixelBuffer.h"

#include <cstdint>

namespace ZV
{

class LFont;

class LGlyphProcessor : public virtual LRefCountedObject
{
public:
    // Pass flags.
    static constexpr std::int32_t kPassBase = 1; // set by every caller, examined by none
    static constexpr std::int32_t kPassMeasure = 2;
    static constexpr std::int32_t kPassUpload = 4;
    static constexpr std::int32_t kPassDraw = 8;
    static constexpr std::int32_t kDrawPass = kPassBase | kPassMeasure | kPassUpload | kPassDraw;
    static constexpr std::int32_t kMeasurePass = kPassBase | kPassMeasure;

    // Work mask bits of GetCachedGlyph: what the font renderer still has to produce.
    static constexpr std::uint16_t kWorkGlyph = 1; // glyph index, loaded glyph, advance
    static constexpr std::uint16_t kWorkExtents = 2;
    static constexpr std::uint16_t kWorkBitmap = 4;
    static constexpr std::uint16_t kWorkAll = kWorkGlyph | kWorkExtents | kWorkBitmap;

    // One character's glyph. Extents are whole pixels relative to the pen on
    // the baseline, y growing downwards; advances are 26.6 fixed point. Both
    // are kept in 32 bits, so no glyph box or advance wraps.
    struct SGlyphInfo
    {
        std::int32_t index = 0; // position of the character in the text
        std::int32_t character = 0; // the UTF-16 code unit
        float penX = 0.0f; // pixels from the start of the text, growing to the right
        float penY = 0.0f; // pixels, growing upwards
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        std::int32_t advanceX = 0;
        std::int32_t advanceY = 0;
        std::uint32_t glyphIndex = 0; // 0: none
        // One byte of coverage per pixel (255 fully covered); null when not produced.
        RCPtr<LPixelBuffer<std::uint8_t>> bitmap;
    };

    // One entry of a font's glyph table; character 0 stands for "not cached".
    struct SCachedGlyph
    {
        std::int32_t character = 0;
        std::uint32_t glyphIndex = 0;
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        std::int32_t advanceX = 0;
        std::int32_t advanceY = 0;
        // The glyph's top-left pixel in the atlas.
        std::int32_t atlasX = 0;
        std::int32_t atlasY = 0;
    };

    virtual void Begin(const ConstRCPtr<LFont>& font, std::int32_t flags) = 0;
    virtual void End() = 0;
    // The work mask for the record's character; a processor that holds the
    // glyph fills the record's extents, advance and glyph index and answers 0.
    virtual std::uint16_t GetCachedGlyph(SGlyphInfo& info) = 0;
    virtual void ProcessGlyph(const SGlyphInfo& info) = 0;
    // The bounds accumulated since Begin: left, top, right, bottom.
    virtual void GetBounds(float& left, float& top, float& right, float& bottom) = 0;
};

} // namespace ZV
