#include "ZVFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"

#include "Renderer/FontRenderer/FontFolder.h"
#include "Renderer/FontRenderer/RecordingGlyphProcessor.h"
#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Renderer/FontRenderer/FontFileInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ZV
{
namespace
{

using Testing::RecordingGlyphProcessor;
using GlyphInfo = LGlyphProcessor::SGlyphInfo;

// The installed font opened with FreeType alone, at a size in points at 96 dpi:
// what the renderer must agree with.
class ReferenceFace
{
public:
    ReferenceFace(const char* fileName, float size)
    {
        FT_Init_FreeType(&mLibrary);
        const std::string path = std::string(ZV_TEST_FONT_DIR) + "/" + fileName;
        if (FT_New_Face(mLibrary, path.c_str(), 0, &mFace) != 0 ||
            FT_Set_Char_Size(mFace, 0, static_cast<FT_F26Dot6>(size * 64), 96, 96) != 0)
            ADD_FAILURE() << "cannot open " << path;
    }
    ~ReferenceFace()
    {
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }

    const FT_Size_Metrics& Metrics() const { return mFace->size->metrics; }
    FT_UInt Glyph(char16_t c) const { return FT_Get_Char_Index(mFace, c); }
    float Advance(char16_t c) const
    {
        FT_Load_Glyph(mFace, Glyph(c), FT_LOAD_DEFAULT);
        return static_cast<float>(mFace->glyph->advance.x) / 64.0f;
    }
    float Kerning(char16_t a, char16_t b) const
    {
        FT_Vector delta{};
        FT_Get_Kerning(mFace, Glyph(a), Glyph(b), FT_KERNING_DEFAULT, &delta);
        return static_cast<float>(delta.x) / 64.0f;
    }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

class FreetypeFontRenderer : public testing::Test
{
protected:
    void SetUp() override
    {
        // Entry 0 (identifier 0): a null face identifier for FreeType unless shifted.
        mFolder.CopyInstalled("LiberationSans-Regular.ttf", "a/sans.ttf");
        mFolder.CopyInstalled("LiberationMono-Regular.ttf", "b/mono.ttf");
        mFolder.Write("c/hollow.ttf", Testing::MakeFont(Testing::Names(u"Hollow", u"Regular")));
        LFontFileInfo::SetFontsFolder(mFolder.GetPath());
        mRenderer = MakeRC<LFreetypeFontRenderer>(mProcessor, mProcessor);
    }
    void TearDown() override
    {
        mRenderer = nullptr;
        LFontFileInfo::SetFontsFolder(String());
    }

    static ConstRCPtr<LFont> Sans(float size = 12.0f) { return LFont::FindOrCreate(u"Liberation Sans", size, 0); }
    static ConstRCPtr<LFont> Mono(float size = 12.0f) { return LFont::FindOrCreate(u"Liberation Mono", size, 0); }

    std::int32_t Walk(const String& text, const ConstRCPtr<LFont>& font, float limit = 0.0f)
    {
        return mRenderer->RenderText(text, font, mProcessor, 0, limit, LGlyphProcessor::kDrawPass);
    }

    Testing::FontFolder mFolder;
    RCPtr<RecordingGlyphProcessor> mProcessor = MakeRC<RecordingGlyphProcessor>();
    RCPtr<LFreetypeFontRenderer> mRenderer;
};

TEST_F(FreetypeFontRenderer, TheFirstCataloguedFileOpensAndGivesItsMetrics)
{
    ASSERT_EQ(LFontFileInfo::GetFileID(Sans()), 0);
    std::int32_t height = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    ASSERT_EQ(mRenderer->GetFontMetrics(Sans(), height, ascent, descent), S_OK);

    const ReferenceFace reference("LiberationSans-Regular.ttf", 12.0f);
    EXPECT_EQ(ascent, -(reference.Metrics().ascender >> 6));
    EXPECT_EQ(descent, -(reference.Metrics().descender >> 6));
    // Liberation Sans at 12 points: 15 up, 4 down, a line of 18, so the span decides.
    EXPECT_EQ(ascent, -15);
    EXPECT_EQ(descent, 4);
    EXPECT_EQ(height, 19);
}

TEST_F(FreetypeFontRenderer, AFileFreeTypeRejectsRendersNothing)
{
    const ConstRCPtr<LFont> hollow = LFont::FindOrCreate(u"Hollow", 12.0f, 0);
    std::int32_t height = -7;
    std::int32_t ascent = -7;
    std::int32_t descent = -7;
    EXPECT_EQ(mRenderer->GetFontMetrics(hollow, height, ascent, descent), E_FAIL);
    EXPECT_EQ(height, -7);
    EXPECT_EQ(ascent, -7);
    EXPECT_EQ(descent, -7);
    EXPECT_EQ(Walk(u"abc", hollow), 0);
    EXPECT_TRUE(mProcessor->calls.empty());
}

// A face no entry names, with no default face installed, is drawn in the face the font configuration
// substitutes, as the picture renderer draws it.
TEST_F(FreetypeFontRenderer, AnUncataloguedFaceTakesTheConfigurationsSubstitute)
{
    EXPECT_EQ(LFontFileInfo::GetFileID(LFont::FindOrCreate(u"Nowhere", 12.0f, 0)), LFontFileInfo::GetFileID(Sans()));
}

TEST_F(FreetypeFontRenderer, AFaceNoEntryServesRaisesFromEveryOperation)
{
    // Neither the face, the default face nor the face the font configuration substitutes
    // (Liberation Sans) is catalogued.
    Testing::FontFolder monoOnly;
    monoOnly.CopyInstalled("LiberationMono-Regular.ttf", "mono.ttf");
    mRenderer = nullptr;
    LFontFileInfo::SetFontsFolder(monoOnly.GetPath());
    mRenderer = MakeRC<LFreetypeFontRenderer>(mProcessor, mProcessor);
    const ConstRCPtr<LFont> unknown = LFont::FindOrCreate(u"Nowhere", 12.0f, 0);
    std::int32_t height = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    EXPECT_THROW(mRenderer->GetFontMetrics(unknown, height, ascent, descent), std::runtime_error);
    EXPECT_THROW(Walk(u"abc", unknown), std::runtime_error);
    RectT<float> box;
    EXPECT_THROW(mRenderer->MeasureText(box, u"abc", unknown), std::runtime_error);
}

TEST_F(FreetypeFontRenderer, AnEmptyTextBeginsAndEnds)
{
    EXPECT_EQ(Walk(u"", Sans()), 0);
    EXPECT_EQ(mProcessor->calls, (std::vector<std::string>{"Begin", "End"}));
    EXPECT_EQ(mProcessor->flags, LGlyphProcessor::kDrawPass);
}

TEST_F(FreetypeFontRenderer, ThePenMovesByFreeTypesAdvancesAndKerning)
{
    const String text = u"Wave, To!";
    ASSERT_EQ(Walk(text, Sans()), text.GetLength());
    const ReferenceFace reference("LiberationSans-Regular.ttf", 12.0f);
    ASSERT_EQ(mProcessor->processed.size(), 9u);
    float pen = 0.0f;
    char16_t before = 0;
    std::size_t k = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char16_t c = text[i];
        if (before != 0)
            pen += reference.Kerning(before, c);
        const GlyphInfo& glyph = mProcessor->processed[k++];
        EXPECT_EQ(glyph.character, c);
        EXPECT_EQ(glyph.index, i);
        EXPECT_FLOAT_EQ(glyph.penX, pen) << "at " << i;
        EXPECT_EQ(glyph.penY, 0.0f);
        EXPECT_EQ(glyph.glyphIndex, reference.Glyph(c));
        pen += reference.Advance(c);
        before = c;
    }
}

TEST_F(FreetypeFontRenderer, KerningPullsAVCloserOnlyInAKerningFace)
{
    const ReferenceFace sans("LiberationSans-Regular.ttf", 12.0f);
    ASSERT_EQ(Walk(u"AV", Sans()), 2);
    ASSERT_EQ(mProcessor->processed.size(), 2u);
    EXPECT_LT(mProcessor->processed[1].penX, sans.Advance(u'A'));

    mProcessor->processed.clear();
    const ReferenceFace mono("LiberationMono-Regular.ttf", 12.0f);
    ASSERT_EQ(Walk(u"AV", Mono()), 2);
    EXPECT_EQ(mProcessor->processed[1].penX, mono.Advance(u'A'));
}

TEST_F(FreetypeFontRenderer, AFirstGlyphReachingLeftMovesThePenOnlyInAKerningFace)
{
    ASSERT_EQ(Walk(u"j", Sans()), 1);
    ASSERT_LT(mProcessor->processed[0].left, 0);
    EXPECT_EQ(mProcessor->processed[0].penX, static_cast<float>(-mProcessor->processed[0].left));

    mProcessor->processed.clear();
    ASSERT_EQ(Walk(u"_", Mono()), 1);
    ASSERT_LT(mProcessor->processed[0].left, 0);
    EXPECT_EQ(mProcessor->processed[0].penX, 0.0f);
}

TEST_F(FreetypeFontRenderer, AMissingCharacterLeavesThePenAndTheKerningPair)
{
    ASSERT_EQ(Walk(u"AV", Sans()), 2);
    const std::vector<GlyphInfo> plain = mProcessor->processed;
    mProcessor->processed.clear();
    ASSERT_EQ(Walk(u"A\u0378V", Sans()), 3);
    ASSERT_EQ(mProcessor->processed.size(), 2u);
    EXPECT_EQ(mProcessor->processed[1].penX, plain[1].penX);
    // The index moves past processed characters only.
    EXPECT_EQ(mProcessor->processed[1].index, 1);
}

TEST_F(FreetypeFontRenderer, ASurrogatePairWalksAsTwoCharacters)
{
    ASSERT_EQ(Walk(u"\U0001F600", Sans()), 2);
    EXPECT_EQ(mProcessor->lookedUp, (std::vector<std::int32_t>{0xD83D, 0xDE00}));
    EXPECT_TRUE(mProcessor->processed.empty());
}

TEST_F(FreetypeFontRenderer, SmallFontsRenderMonochromeAndLargerOnesAntialiased)
{
    const auto grey = [this](float size) {
        mProcessor->processed.clear();
        EXPECT_EQ(Walk(u"Ros", Sans(size)), 3);
        bool anyGrey = false;
        for (const GlyphInfo& glyph : mProcessor->processed)
        {
            EXPECT_TRUE(glyph.bitmap);
            for (std::int32_t y = 0; y < glyph.bitmap->GetHeight(); ++y)
                for (std::int32_t x = 0; x < glyph.bitmap->GetWidth(); ++x)
                {
                    const std::uint8_t value = *glyph.bitmap->GetPixelAddress(x, y);
                    anyGrey = anyGrey || (value != 0 && value != 255);
                }
        }
        return anyGrey;
    };
    EXPECT_FALSE(grey(7.5f));
    EXPECT_TRUE(grey(8.0f));
}

TEST_F(FreetypeFontRenderer, AGlyphTheProcessorHoldsIsNeitherLoadedNorRasterised)
{
    const ReferenceFace reference("LiberationSans-Regular.ttf", 12.0f);
    LGlyphProcessor::SCachedGlyph held;
    held.character = u'B';
    held.glyphIndex = reference.Glyph(u'B');
    held.left = -3;
    held.top = -200;
    held.right = 300;
    held.bottom = 4;
    held.advanceX = 40 * 64;
    mProcessor->Hold(u'B', held);

    ASSERT_EQ(Walk(u"BB", Mono()), 2);
    ASSERT_EQ(mProcessor->processed.size(), 2u);
    const GlyphInfo& first = mProcessor->processed[0];
    EXPECT_FALSE(first.bitmap);
    EXPECT_EQ(first.top, -200);
    EXPECT_EQ(first.right, 300);
    EXPECT_EQ(mProcessor->processed[1].penX, 40.0f);
}

TEST_F(FreetypeFontRenderer, APositiveLimitStopsBeforeTheFirstGlyphPastIt)
{
    const ReferenceFace reference("LiberationMono-Regular.ttf", 12.0f);
    const float advance = reference.Advance(u'H');
    EXPECT_EQ(Walk(u"HHHH", Mono(), 2.5f * advance), 2);
    EXPECT_EQ(mProcessor->processed.size(), 2u);
    EXPECT_EQ(mProcessor->calls.back(), "End");
}

TEST_F(FreetypeFontRenderer, MeasuringTakesTheGlyphBoundsWithTheFontsAscentAndDescent)
{
    // Without an application the font's ascent and descent read 0.
    mProcessor->bounds[0] = 1.0f;
    mProcessor->bounds[1] = -11.0f;
    mProcessor->bounds[2] = 9.0f;
    mProcessor->bounds[3] = 3.0f;
    RectT<float> box;
    mRenderer->MeasureText(box, u"x", Sans());
    EXPECT_EQ(mProcessor->flags, LGlyphProcessor::kMeasurePass);
    EXPECT_EQ(box, (RectT<float>{1.0f, -11.0f, 9.0f, 14.0f}));

    // A box above the baseline still reaches down to it.
    mProcessor->bounds[1] = -5.0f;
    mProcessor->bounds[3] = -1.0f;
    mRenderer->MeasureText(box, u"x", Sans());
    EXPECT_EQ(box, (RectT<float>{1.0f, -5.0f, 9.0f, 5.0f}));

    // A font that cannot be opened measures as an empty text, not as the previous pass.
    mRenderer->MeasureText(box, u"x", LFont::FindOrCreate(u"Hollow", 12.0f, 0));
    EXPECT_EQ(box, (RectT<float>{0.0f, 0.0f, 1.0f, 0.0f}));
}

TEST_F(FreetypeFontRenderer, RenderersShareTheFreeTypeStateUntilTheLastGoes)
{
    RCPtr<LFreetypeFontRenderer> second = MakeRC<LFreetypeFontRenderer>(mProcessor, mProcessor);
    mRenderer = nullptr;
    std::int32_t height = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    EXPECT_EQ(second->GetFontMetrics(Mono(), height, ascent, descent), S_OK);
    EXPECT_NE(LFontFileInfo::GetCatalogue().GetCount(), 0u);
    second = nullptr;
    EXPECT_EQ(LFontFileInfo::GetCatalogue().GetCount(), 0u);
}

} // namespace
} // namespace ZV
