#include "ZVFramework/Renderer/OpenGL/GLGlyphRenderer.h"

#include "Renderer/FontRenderer/FontFolder.h"
#include "Renderer/FontRenderer/RecordingGlyphProcessor.h"
#include "Renderer/OpenGL/GLTestSupport.h"
#include "ZVFramework/Renderer/FontRenderer/FontFileInfo.h"
#include "ZVFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace ZV
{
namespace
{

using GlyphInfo = LGlyphProcessor::SGlyphInfo;
using Pixels = LPixelBuffer<std::uint8_t>;

constexpr std::int32_t kMeasure = LGlyphProcessor::kPassMeasure;

ConstRCPtr<LFont> AtlasFont(float size = 12.0f)
{
    return LFont::FindOrCreate(u"Atlas Test", size, 0);
}

// A glyph standing on the baseline, w x h pixels of full coverage, advancing by its width.
GlyphInfo BlockGlyph(std::int32_t character, std::int32_t w, std::int32_t h)
{
    GlyphInfo info;
    info.character = character;
    info.glyphIndex = static_cast<std::uint32_t>(character);
    info.top = -h;
    info.right = w;
    info.advanceX = w * 64;
    if (w > 0 && h > 0)
    {
        info.bitmap = Pixels::Create(w, h, w, nullptr);
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                *info.bitmap->GetPixelAddress(x, y) = 255;
    }
    return info;
}

// What the font renderer does for one character: ask, then hand it over.
std::uint16_t Feed(LGLGlyphRenderer& renderer, GlyphInfo info)
{
    const std::uint16_t work = renderer.GetCachedGlyph(info);
    renderer.ProcessGlyph(info);
    return work;
}

const LGlyphProcessor::SCachedGlyph* Cached(const LGLGlyphRenderer::LCachedFont& atlas, std::int32_t character)
{
    return atlas.GetGlyphs().Find(character, nullptr);
}

class GlyphAtlas : public testing::Test
{
protected:
    LGLGlyphRenderer::LCachedFont& Atlas(const ConstRCPtr<LFont>& font = AtlasFont())
    {
        mAtlas = mRenderer->FindCachedFont(font);
        return *mAtlas;
    }

    RCPtr<LGLGlyphRenderer> mRenderer = MakeRC<LGLGlyphRenderer>();
    RCPtr<LGLGlyphRenderer::LCachedFont> mAtlas;
};

TEST_F(GlyphAtlas, AFontOfSizeTwelveStartsWithSixteenRowsAllToUpload)
{
    mRenderer->Begin(AtlasFont(), kMeasure);
    const LGLGlyphRenderer::LCachedFont& atlas = Atlas();
    EXPECT_EQ(atlas.GetPixels()->GetWidth(), 512);
    EXPECT_EQ(atlas.GetPixels()->GetHeight(), 16);
    EXPECT_EQ(atlas.GetRowHeight(), 12);
    EXPECT_EQ(atlas.GetCursorX(), 0);
    EXPECT_EQ(atlas.GetDirtyRect(), (RectT<float>{0, 0, 512, 16}));
}

TEST_F(GlyphAtlas, AGlyphWithoutPixelsStillTakesATwoByTwoCell)
{
    mRenderer->Begin(AtlasFont(), kMeasure);
    Feed(*mRenderer, BlockGlyph(u' ', 0, 0));
    EXPECT_EQ(Atlas().GetCursorX(), 2);
    EXPECT_EQ(Cached(Atlas(), u' ')->atlasX, 1);
    EXPECT_EQ(Cached(Atlas(), u' ')->atlasY, 1);
}

TEST_F(GlyphAtlas, GlyphsAreCopiedWithABorderAndTheFirstThatDoesNotFitOpensARow)
{
    mRenderer->Begin(AtlasFont(), kMeasure);
    for (std::int32_t k = 0; k < 5; ++k)
        Feed(*mRenderer, BlockGlyph(u'a' + k, 98, 3));
    EXPECT_EQ(Atlas().GetCursorX(), 500);
    EXPECT_EQ(Cached(Atlas(), u'e')->atlasX, 401);
    const Pixels& pixels = *Atlas().GetPixels();
    EXPECT_EQ(*pixels.GetPixelAddress(401, 1), 255);
    EXPECT_EQ(*pixels.GetPixelAddress(498, 3), 255);
    EXPECT_EQ(*pixels.GetPixelAddress(400, 1), 0);
    EXPECT_EQ(*pixels.GetPixelAddress(499, 1), 0);
    EXPECT_EQ(*pixels.GetPixelAddress(401, 4), 0);

    Feed(*mRenderer, BlockGlyph(u'f', 20, 14));
    const LGlyphProcessor::SCachedGlyph& next = *Cached(Atlas(), u'f');
    EXPECT_EQ(next.atlasX, 1);
    // The row it leaves already counts the new cell's height.
    EXPECT_EQ(next.atlasY, 16 + 1);
    EXPECT_GE(Atlas().GetRowHeight(), 16);
    EXPECT_GE(Atlas().GetPixels()->GetHeight(), next.atlasY + 14 + 1);
}

TEST_F(GlyphAtlas, TheAtlasGrowsInPowersOfTwoKeepingItsPixels)
{
    mRenderer->Begin(AtlasFont(), kMeasure);
    std::vector<std::int32_t> heights;
    for (std::int32_t k = 0; k < 6; ++k)
    {
        Feed(*mRenderer, BlockGlyph(u'a' + k, 508, 2));
        const std::int32_t height = Atlas().GetPixels()->GetHeight();
        if (heights.empty() || heights.back() != height)
            heights.push_back(height);
    }
    EXPECT_EQ(heights, (std::vector<std::int32_t>{16, 32, 64}));
    EXPECT_EQ(Atlas().GetDirtyRect(), (RectT<float>{0, 0, 512, 64}));
    for (std::int32_t k = 0; k < 6; ++k)
    {
        const LGlyphProcessor::SCachedGlyph& glyph = *Cached(Atlas(), u'a' + k);
        EXPECT_EQ(*Atlas().GetPixels()->GetPixelAddress(glyph.atlasX + 507, glyph.atlasY + 1), 255) << k;
    }
}

TEST_F(GlyphAtlas, ACachedGlyphIsAnsweredFromTheTableAndPackedOnce)
{
    mRenderer->Begin(AtlasFont(), kMeasure);
    GlyphInfo first = BlockGlyph(u'A', 7, 9);
    first.left = -1;
    first.advanceY = 3;
    EXPECT_EQ(Feed(*mRenderer, first), LGlyphProcessor::kWorkAll);
    mRenderer->End();

    mRenderer->Begin(AtlasFont(), kMeasure);
    GlyphInfo again;
    again.character = u'A';
    EXPECT_EQ(mRenderer->GetCachedGlyph(again), 0);
    EXPECT_EQ(again.left, -1);
    EXPECT_EQ(again.top, -9);
    EXPECT_EQ(again.right, 7);
    EXPECT_EQ(again.advanceX, 7 * 64);
    EXPECT_EQ(again.advanceY, 3);
    EXPECT_EQ(again.glyphIndex, static_cast<std::uint32_t>(u'A'));
    mRenderer->ProcessGlyph(again);
    EXPECT_EQ(Atlas().GetGlyphs().GetCount(), 1u);
    EXPECT_EQ(Atlas().GetCursorX(), 9);
}

TEST_F(GlyphAtlas, TheBoundsOfAPassAlwaysHoldThePensStart)
{
    mRenderer->Begin(AtlasFont(), kMeasure);
    float bounds[4] = {1, 1, 1, 1};
    mRenderer->GetBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{0, 0, 0, 0}));

    GlyphInfo high = BlockGlyph(u'^', 5, 5);
    high.top = -9;
    high.bottom = -4;
    high.penX = 3;
    Feed(*mRenderer, high);
    mRenderer->End();
    mRenderer->GetBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{0, -9, 8, 0}));
}

TEST_F(GlyphAtlas, OutsideAPassNothingIsAnsweredOrKept)
{
    GlyphInfo info = BlockGlyph(u'x', 3, 3);
    EXPECT_EQ(mRenderer->GetCachedGlyph(info), 0);
    EXPECT_EQ(info.right, 3);
    mRenderer->ProcessGlyph(info);
    EXPECT_FALSE(mRenderer->FindCachedFont(AtlasFont()));
}

TEST_F(GlyphAtlas, TheSeventeenthFontEvictsTheOneUsedLongestAgo)
{
    for (std::int32_t k = 0; k <= LGLGlyphRenderer::kFontCapacity; ++k)
    {
        mRenderer->Begin(AtlasFont(20.0f + static_cast<float>(k)), kMeasure);
        Feed(*mRenderer, BlockGlyph(u'x', 3, 3));
        mRenderer->End();
    }
    EXPECT_FALSE(mRenderer->FindCachedFont(AtlasFont(20.0f)));
    EXPECT_TRUE(mRenderer->FindCachedFont(AtlasFont(21.0f)));

    mRenderer->Begin(AtlasFont(20.0f), kMeasure);
    GlyphInfo info;
    info.character = u'x';
    EXPECT_EQ(mRenderer->GetCachedGlyph(info), LGlyphProcessor::kWorkAll);
    EXPECT_EQ(Atlas(AtlasFont(20.0f)).GetGlyphs().GetCount(), 0u);
}

TEST_F(GlyphAtlas, AGlyphTooWideForTheAtlasIsMeasuredButGetsNoCell)
{
    mRenderer->Begin(AtlasFont(), kMeasure);
    Feed(*mRenderer, BlockGlyph(u'W', 511, 4));
    const LGlyphProcessor::SCachedGlyph& wide = *Cached(Atlas(), u'W');
    EXPECT_EQ(wide.atlasX, -1);
    EXPECT_EQ(Atlas().GetCursorX(), 0);
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    mRenderer->GetBounds(left, top, right, bottom);
    EXPECT_EQ(right, 511.0f);
    EXPECT_EQ(top, -4.0f);
}

TEST_F(GlyphAtlas, CopyingStopsAtTheAtlasEdgesAndAtShortBitmaps)
{
    mRenderer->Begin(AtlasFont(), kMeasure);
    LGLGlyphRenderer::LCachedFont& atlas = Atlas();
    Pixels& pixels = *atlas.GetPixels();

    atlas.CopyGlyph(*BlockGlyph(u'x', 10, 3).bitmap, 508, 1);
    EXPECT_EQ(*pixels.GetPixelAddress(511, 1), 255);
    EXPECT_EQ(*pixels.GetPixelAddress(0, 2), 0); // nothing spilled into the next row
    atlas.CopyGlyph(*BlockGlyph(u'x', 4, 8).bitmap, 0, 12);
    EXPECT_EQ(*pixels.GetPixelAddress(3, 15), 255);
    atlas.CopyGlyph(*BlockGlyph(u'x', 4, 8).bitmap, 0, 40);

    const std::uint8_t bytes[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    atlas.CopyGlyph(*Pixels::Create(4, 2, 0, bytes), 100, 1); // no storage behind its rows
    EXPECT_EQ(*pixels.GetPixelAddress(100, 1), 0);
}

// Drawing and uploading, off-screen.
class GlyphDrawing : public GlyphAtlas
{
protected:
    static constexpr std::int32_t kWidth = 64;
    static constexpr std::int32_t kHeight = 32;

    void SetUp() override
    {
        ASSERT_TRUE(mContext.IsCurrent());
        mContext.UsePixelProjection();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
    }

    Testing::CurrentGLContext mContext{kWidth, kHeight};
};

TEST_F(GlyphDrawing, EachGlyphIsDrawnFromTheAtlasAtItsPen)
{
    // Without an application the font's ascent is 0: the line's top is the
    // baseline, so the translation puts the baseline at row 10.
    glTranslatef(0, 10, 0);
    mRenderer->Begin(AtlasFont(), LGlyphProcessor::kDrawPass);
    GlyphInfo glyph = BlockGlyph(u'#', 3, 4);
    glyph.penX = 2;
    glyph.left = 1;
    glyph.right = 4;
    Feed(*mRenderer, glyph);
    mRenderer->End();

    EXPECT_EQ(Testing::ReadPixelText(8, 12, kHeight), "........\n"
                                                      "........\n"
                                                      "........\n"
                                                      "........\n"
                                                      "........\n"
                                                      "........\n"
                                                      "...###..\n"
                                                      "...###..\n"
                                                      "...###..\n"
                                                      "...###..\n"
                                                      "........\n"
                                                      "........\n");
}

TEST_F(GlyphDrawing, GlyphsOfMeasuringPassesReachTheTextureAtTheNextDrawingPass)
{
    mRenderer->Begin(AtlasFont(), LGlyphProcessor::kDrawPass);
    mRenderer->End();
    EXPECT_TRUE(Atlas().IsTexture());
    EXPECT_EQ(Atlas().GetTextureHeight(), 16.0f);
    EXPECT_EQ(Atlas().GetDirtyRect(), (RectT<float>{}));

    mRenderer->Begin(AtlasFont(), kMeasure);
    Feed(*mRenderer, BlockGlyph(u'x', 3, 3));
    mRenderer->End();
    EXPECT_EQ(Atlas().GetDirtyRect(), (RectT<float>{0, 0, 5, 5}));

    mRenderer->Begin(AtlasFont(), LGlyphProcessor::kDrawPass);
    EXPECT_EQ(Atlas().GetDirtyRect(), (RectT<float>{}));
}

TEST_F(GlyphDrawing, AnAtlasEvictedOutsideADrawingPassKeepsItsTextureUntilTheNext)
{
    mRenderer->Begin(AtlasFont(), LGlyphProcessor::kDrawPass);
    mRenderer->End();
    const auto name = static_cast<GLuint>(Atlas().GetName());
    mAtlas = nullptr;
    for (std::int32_t k = 0; k < LGLGlyphRenderer::kFontCapacity; ++k)
    {
        mRenderer->Begin(AtlasFont(40.0f + static_cast<float>(k)), kMeasure);
        mRenderer->End();
    }
    ASSERT_FALSE(mRenderer->FindCachedFont(AtlasFont()));
    EXPECT_TRUE(glIsTexture(name));

    mRenderer->Begin(AtlasFont(40.0f), LGlyphProcessor::kDrawPass);
    EXPECT_FALSE(glIsTexture(name));
}

// The glyph renderer fed by the FreeType font renderer, as the OpenGL renderer uses them.
class GlyphText : public GlyphDrawing
{
protected:
    void SetUp() override
    {
        GlyphDrawing::SetUp();
        mFolder.CopyInstalled("LiberationSans-Regular.ttf", "sans.ttf");
        LFontFileInfo::SetFontsFolder(mFolder.GetPath());
        mFonts = MakeRC<LFreetypeFontRenderer>(mRenderer, mRenderer);
    }
    void TearDown() override
    {
        mFonts = nullptr;
        LFontFileInfo::SetFontsFolder(String());
    }

    static ConstRCPtr<LFont> Sans() { return LFont::FindOrCreate(u"Liberation Sans", 16.0f, 0); }

    Testing::FontFolder mFolder;
    RCPtr<LFreetypeFontRenderer> mFonts;
};

TEST_F(GlyphText, ACharacterIsRasterisedOncePerFont)
{
    EXPECT_EQ(mFonts->RenderText(u"AA", Sans(), mRenderer, 0, 0, LGlyphProcessor::kDrawPass), 2);
    EXPECT_EQ(Atlas(Sans()).GetGlyphs().GetCount(), 1u);
    const std::int32_t cursor = Atlas(Sans()).GetCursorX();
    EXPECT_EQ(mFonts->RenderText(u"AAA", Sans(), mRenderer, 0, 0, LGlyphProcessor::kDrawPass), 3);
    EXPECT_EQ(Atlas(Sans()).GetCursorX(), cursor);
}

TEST_F(GlyphText, MeasuringSpansThePensAdvances)
{
    const RCPtr<Testing::RecordingGlyphProcessor> recorder = MakeRC<Testing::RecordingGlyphProcessor>();
    ASSERT_EQ(mFonts->RenderText(u"Hello", Sans(), recorder, 0, 0, LGlyphProcessor::kMeasurePass), 5);
    const GlyphInfo& last = recorder->processed.back();

    RectT<float> box;
    mFonts->MeasureText(box, u"Hello", Sans());
    EXPECT_EQ(box.x, 0.0f);
    EXPECT_EQ(box.width, last.penX + static_cast<float>(last.advanceX >> 6) + 1.0f);
    EXPECT_LT(box.y, -8.0f);
}

TEST_F(GlyphText, GlyphsLargerThanAByteStillMeasureWhole)
{
    // 600 points are 800 pixels: the H stands about 580 pixels high and advances
    // about 580 pixels, past what 8-bit extents and 16-bit advances could hold.
    const ConstRCPtr<LFont> large = LFont::FindOrCreate(u"Liberation Sans", 600.0f, 0);
    RectT<float> box;
    mFonts->MeasureText(box, u"H", large);
    EXPECT_LT(box.y, -500.0f);
    EXPECT_GT(box.width, 520.0f);
    const LGlyphProcessor::SCachedGlyph& glyph = *Cached(Atlas(large), u'H');
    EXPECT_LT(glyph.top, -128);
    EXPECT_GT(glyph.advanceX, 0x7FFF);
}

TEST_F(GlyphText, DrawnTextLightsPixelsBetweenTheLinesTopAndItsBaseline)
{
    glTranslatef(0, 20, 0);
    mFonts->RenderText(u"H", Sans(), mRenderer, 0, 0, LGlyphProcessor::kDrawPass);
    const std::string pixels = Testing::ReadPixelText(kWidth, kHeight, kHeight);
    const std::size_t row = static_cast<std::size_t>(kWidth) + 1;
    EXPECT_NE(pixels.find('#'), std::string::npos);
    EXPECT_EQ(pixels.find('#', 20 * row), std::string::npos) << pixels; // nothing below the baseline
    // The H's two stems and its bar, one row above the baseline.
    const std::string aboveBaseline = pixels.substr(19 * row, row);
    EXPECT_NE(aboveBaseline.find("#"), std::string::npos) << pixels;
}

} // namespace
} // namespace ZV
