#include "ZVFramework/Renderer/OpenGL/GLGlyphRenderer.h"

#include "ZVFramework/Renderer/OpenGL/GLImage.h"

#include <algorithm>
#include <limits>

#include <GL/gl.h>

namespace ZV
{

namespace
{

// The smallest power of two not below n, also past the largest texture side.
std::int32_t PowerOfTwoAtLeast(std::int32_t n)
{
    std::int64_t height = NextPow2(n);
    while (height < n)
        height *= 2;
    return static_cast<std::int32_t>(std::min<std::int64_t>(height, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

LGLGlyphRenderer::LCachedFont::LCachedFont(const ConstRCPtr<LFont>& font) : mFont(font)
{
    const float size = font->GetSize();
    ReserveCell(0, size > 0.0f ? static_cast<std::int32_t>(std::min(size, 65536.0f)) : 0);
}

void LGLGlyphRenderer::LCachedFont::ReserveCell(std::int32_t w, std::int32_t h)
{
    mRowHeight = std::max(mRowHeight, h);
    std::int32_t heightToCheck = h;
    if (mCursorX + w >= kAtlasWidth)
    {
        mCursorX = 0;
        mRowTop += mRowHeight;
        heightToCheck = h + mRowHeight;
        mRowHeight = h;
    }
    if (!mPixels)
        mPixels = LPixelBuffer<std::uint8_t>::Create(kAtlasWidth, mRowHeight, kAtlasWidth, nullptr);
    const std::int32_t needed = heightToCheck + mRowTop;
    if (needed >= mPixels->GetHeight())
    {
        // An atlas that cannot grow keeps its size; cells below it find no room.
        mPixels->SetHeight(static_cast<std::uint32_t>(PowerOfTwoAtLeast(needed)));
        mDirty = {0.0f, 0.0f, static_cast<float>(mPixels->GetWidth()), static_cast<float>(mPixels->GetHeight())};
    }
}

void LGLGlyphRenderer::LCachedFont::CopyGlyph(const LPixelBuffer<std::uint8_t>& bitmap, std::int32_t x,
                                               std::int32_t y)
{
    const std::int32_t height = bitmap.GetHeight();
    if (height <= 0)
        return;
    const std::int32_t width = std::min(bitmap.GetWidth(), kAtlasWidth - x);
    for (std::int32_t r = 0; r < height && width > 0; ++r)
    {
        // Both ends of both rows must lie inside their storage.
        const std::uint8_t* from = bitmap.GetPixelAddress(0, r);
        std::uint8_t* to = mPixels->GetPixelAddress(x, y + r);
        if (!from || !to || !bitmap.GetPixelAddress(width - 1, r) || !mPixels->GetPixelAddress(x + width - 1, y + r))
            break;
        std::copy(from, from + width, to);
    }
    const RectT<float> cell{static_cast<float>(x - 1), static_cast<float>(y - 1),
                            static_cast<float>(bitmap.GetWidth() + 2), static_cast<float>(height + 2)};
    RectT<float>::Union(mDirty, mDirty, cell);
}

void LGLGlyphRenderer::LCachedFont::Upload()
{
    const float epsilon = std::numeric_limits<float>::epsilon();
    if (!(mDirty.width > epsilon) || !(mDirty.height > epsilon))
        return;
    SGLImage image;
    image.Assign(mPixels->GetPixelAddress(0, 0), mPixels->GetWidth(), 1, mPixels->GetWidth(), mPixels->GetHeight(),
                 GL_ALPHA, GL_UNSIGNED_BYTE);
    SetImage(image, GL_ALPHA, kTextureNearest, 1.0f);
    mDirty = {};
}

RCPtr<LGlyphProcessor>& LGLGlyphRenderer::Create(RCPtr<LGlyphProcessor>& out)
{
    out = MakeRC<LGLGlyphRenderer>();
    return out;
}

LGLGlyphRenderer::LGLGlyphRenderer() = default;

void LGLGlyphRenderer::Begin(const ConstRCPtr<LFont>& font, std::int32_t flags)
{
    mFlags = flags;
    std::fill(std::begin(mBounds), std::end(mBounds), 0.0f);
    RCPtr<LCachedFont>* slot = mFonts.GetSlot(font, false);
    if (!*slot)
    {
        *slot = MakeRC<LCachedFont>(font);
        mAtlases.push_back(*slot);
    }
    mCurrentFont = *slot;
    if (mFlags & kPassUpload)
    {
        ReleaseEvictedAtlases();
        mCurrentFont->Upload();
    }
}

void LGLGlyphRenderer::End()
{
    mCurrentFont = nullptr;
}

std::uint16_t LGLGlyphRenderer::GetCachedGlyph(SGlyphInfo& info)
{
    if (!mCurrentFont)
        return 0;
    static const SCachedGlyph missing;
    mCurrentGlyph = *mCurrentFont->GetGlyphs().Find(info.character, &missing);
    if (mCurrentGlyph.character == 0)
        return kWorkAll;
    info.left = mCurrentGlyph.left;
    info.top = mCurrentGlyph.top;
    info.right = mCurrentGlyph.right;
    info.bottom = mCurrentGlyph.bottom;
    info.advanceX = mCurrentGlyph.advanceX;
    info.advanceY = mCurrentGlyph.advanceY;
    info.glyphIndex = mCurrentGlyph.glyphIndex;
    return 0;
}

void LGLGlyphRenderer::ProcessGlyph(const SGlyphInfo& info)
{
    if (!mCurrentFont)
        return;
    if (mCurrentGlyph.character == 0)
    {
        mCurrentGlyph = {info.character, info.glyphIndex, info.left,     info.top, info.right,
                         info.bottom,    info.advanceX,   info.advanceY, 0,        0};
        PackGlyph(info.bitmap.Get());
        mCurrentFont->GetGlyphs().Add(mCurrentGlyph);
    }
    if (mFlags & kPassDraw)
        Draw(info);
    if (mFlags & kPassMeasure)
        Measure(info);
}

void LGLGlyphRenderer::GetBounds(float& left, float& top, float& right, float& bottom)
{
    left = mBounds[0];
    top = mBounds[1];
    right = mBounds[2];
    bottom = mBounds[3];
}

RCPtr<LGLGlyphRenderer::LCachedFont> LGLGlyphRenderer::FindCachedFont(const ConstRCPtr<LFont>& font) const
{
    const std::int32_t id = LFont::GetUniqueID(font);
    for (std::int32_t i = 0; i < mFonts.GetCapacity(); ++i)
    {
        const FontCache::Entry& entry = mFonts.GetEntry(i);
        if (entry.mObject && entry.mID == id)
            return entry.mObject;
    }
    return nullptr;
}

void LGLGlyphRenderer::PackGlyph(const LPixelBuffer<std::uint8_t>* bitmap)
{
    const std::int32_t w = bitmap ? bitmap->GetWidth() : 0;
    const std::int32_t h = bitmap ? bitmap->GetHeight() : 0;
    LCachedFont& atlas = *mCurrentFont;
    mCurrentGlyph.atlasX = mCurrentGlyph.atlasY = -1;
    if (w < 0 || h < 0 || w + 2 > kAtlasWidth)
        return;
    atlas.ReserveCell(w + 2, h + 2);
    if (atlas.GetRowTop() + h + 2 > atlas.GetPixels()->GetHeight())
        return;
    mCurrentGlyph.atlasX = atlas.GetCursorX() + 1;
    mCurrentGlyph.atlasY = atlas.GetRowTop() + 1;
    if (bitmap)
        atlas.CopyGlyph(*bitmap, mCurrentGlyph.atlasX, mCurrentGlyph.atlasY);
    atlas.AdvanceCursor(w + 2);
    if (mFlags & kPassUpload)
        atlas.Upload();
}

void LGLGlyphRenderer::Draw(const SGlyphInfo& info) const
{
    const SCachedGlyph& glyph = mCurrentGlyph;
    if (glyph.atlasX < 0)
        return;
    const auto u = static_cast<float>(glyph.atlasX);
    const auto v = static_cast<float>(glyph.atlasY);
    // The baseline lies -ascent pixels below the top of the line.
    const auto ascent = static_cast<float>(mCurrentFont->GetFont()->GetAscent());
    const GLEdges source{u, v, u + static_cast<float>(glyph.right - glyph.left),
                         v + static_cast<float>(glyph.bottom - glyph.top)};
    const GLEdges destination{info.penX + static_cast<float>(glyph.left),
                              static_cast<float>(glyph.top) - ascent - info.penY,
                              info.penX + static_cast<float>(glyph.right),
                              static_cast<float>(glyph.bottom) - ascent - info.penY};
    mCurrentFont->DrawQuad(source, destination);
}

void LGLGlyphRenderer::Measure(const SGlyphInfo& info)
{
    const SCachedGlyph& glyph = mCurrentGlyph;
    const RectT<float> box{info.penX, info.penY + static_cast<float>(glyph.top),
                           static_cast<float>(glyph.advanceX >> 6), static_cast<float>(glyph.bottom - glyph.top)};
    RectT<float> bounds{mBounds[0], mBounds[1], mBounds[2] - mBounds[0], mBounds[3] - mBounds[1]};
    RectT<float>::Union(bounds, bounds, box);
    mBounds[0] = bounds.x;
    mBounds[1] = bounds.y;
    mBounds[2] = bounds.x + bounds.width;
    mBounds[3] = bounds.y + bounds.height;
}

void LGLGlyphRenderer::ReleaseEvictedAtlases()
{
    std::erase_if(mAtlases, [](const RCPtr<LCachedFont>& atlas) { return atlas->GetReferenceCount() == 1; });
}

} // namespace ZV
