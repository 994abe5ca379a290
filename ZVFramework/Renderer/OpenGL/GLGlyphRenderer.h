#pragma once
// The OpenGL renderer's glyph processor. For every font in use it keeps an
// 8-bit alpha atlas texture, 512 pixels wide and a power of two high, into
// which each glyph's bitmap is copied once (with a transparent border of one
// pixel), and a table of where each character's glyph lies; later passes skip
// the rasterisation. A drawing pass draws each glyph as one textured quad, a
// measuring pass accumulates the glyphs' box. At most 16 fonts keep their
// atlas; the one used longest ago makes room.
// Drawing thread only. GL calls happen in passes with the upload flag (the
// renderer's context is current then): atlases evicted in other passes are
// released, with their textures, at the next such pass.

#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Renderer/FontRenderer/GlyphProcessor.h"
#include "ZVFramework/Renderer/OpenGL/GLTexture.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/HashedList.h"
#include "ZVFramework/Utilities/Storage/PurgableObjectCache.h"

#include <cstdint>
#include <vector>

namespace ZV
{

// The key of a glyph table entry.
inline std::int32_t GetGlyphCharacter(const LGlyphProcessor::SCachedGlyph& glyph)
{
    return glyph.character;
}

class LGLGlyphRenderer final : public LGlyphProcessor
{
public:
    static constexpr std::int32_t kAtlasWidth = 512;
    static constexpr std::int32_t kFontCapacity = 16;

    // The atlas of one font; its texture holds the uploaded pixels.
    class LCachedFont final : public LGLTexture
    {
    public:
        using GlyphTable = HashedList<SCachedGlyph, std::int32_t, &GetGlyphCharacter, 8,
                                      &GetBits<8, 0, std::int32_t>>;

        // Starts the atlas with a first row as high as the font's size.
        explicit LCachedFont(const ConstRCPtr<LFont>& font);

        // Makes room for a cell of w x h pixels at the cursor, opening a new
        // row when the current one is full and growing the atlas as needed.
        void ReserveCell(std::int32_t w, std::int32_t h);
        // Copies the rows of the bitmap that lie inside the atlas to (x, y);
        // the rest of a glyph that passes the atlas's edge is cut off.
        void CopyGlyph(const LPixelBuffer<std::uint8_t>& bitmap, std::int32_t x, std::int32_t y);
        // Sends the whole atlas to the texture when something changed.
        void Upload();

        const ConstRCPtr<LFont>& GetFont() const { return mFont; }
        std::int32_t GetCursorX() const { return mCursorX; }
        std::int32_t GetRowTop() const { return mRowTop; }
        std::int32_t GetRowHeight() const { return mRowHeight; }
        void AdvanceCursor(std::int32_t w) { mCursorX += w; }
        const RCPtr<LPixelBuffer<std::uint8_t>>& GetPixels() const { return mPixels; }
        // x, y, width, height; all 0 when nothing waits for an upload.
        const RectT<float>& GetDirtyRect() const { return mDirty; }
        GlyphTable& GetGlyphs() { return mGlyphs; }
        const GlyphTable& GetGlyphs() const { return mGlyphs; }

    private:
        ConstRCPtr<LFont> mFont;
        std::int32_t mCursorX = 0;
        std::int32_t mRowTop = 0;
        std::int32_t mRowHeight = 0;
        RCPtr<LPixelBuffer<std::uint8_t>> mPixels;
        RectT<float> mDirty;
        GlyphTable mGlyphs;
    };

    static RCPtr<LGlyphProcessor>& Create(RCPtr<LGlyphProcessor>& out);

    LGLGlyphRenderer();

    // Clears the bounds, takes the font's atlas (made, or made again after an
    // eviction, when missing) and, with the upload flag, uploads it.
    void Begin(const ConstRCPtr<LFont>& font, std::int32_t flags) override;
    void End() override;
    // 7 for a character the font's atlas lacks; 0, with the record's extents,
    // advance and glyph index filled, for one it holds; 0 outside a pass.
    std::uint16_t GetCachedGlyph(SGlyphInfo& info) override;
    // Adds a new glyph to the atlas, then draws it and/or adds its box to the
    // bounds as the pass flags ask. A glyph too wide for the atlas, or that
    // finds no room, is entered without pixels: it draws nothing but measures.
    void ProcessGlyph(const SGlyphInfo& info) override;
    void GetBounds(float& left, float& top, float& right, float& bottom) override;

    // The font's atlas while the cache holds it, without counting as a use.
    RCPtr<LCachedFont> FindCachedFont(const ConstRCPtr<LFont>& font) const;

private:
    using FontCache = PurgableObjectCache<LCachedFont, ConstRCPtr<LFont>, std::int32_t, &LFont::GetUniqueID, 8,
                                          &GetBits<8, 4, std::int32_t>>;

    // Reserves the bitmap's cell in the current font and copies it there,
    // setting the current glyph's atlas position; -1, -1 when it has no place.
    void PackGlyph(const LPixelBuffer<std::uint8_t>* bitmap);
    void Draw(const SGlyphInfo& info) const;
    void Measure(const SGlyphInfo& info);
    void ReleaseEvictedAtlases();

    FontCache mFonts{kFontCapacity};
    RCPtr<LCachedFont> mCurrentFont;
    SCachedGlyph mCurrentGlyph;
    float mBounds[4] = {};
    std::int32_t mFlags = 0;
    // Every atlas made; one that only this list holds was evicted and waits
    // for a pass with the context current to be released.
    std::vector<RCPtr<LCachedFont>> mAtlases;
};

} // namespace ZV
