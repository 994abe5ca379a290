#include "ZVFramework/Renderer/Font.h"

#include "Renderer/FakeMeasurer.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;

// Fonts live for the whole process, so each test names faces of its own.
TEST(Font, OneFontPerFaceSizeAndStyleWhateverTheFaceCase)
{
    const RCPtr<LFont> arial = LFont::FindOrCreate(u"Interning Arial", 9.0f, 0);
    EXPECT_EQ(LFont::FindOrCreate(u"Interning Arial", 9.0f, 0), arial);
    EXPECT_EQ(LFont::FindOrCreate(u"interning ARIAL", 9.0f, 0), arial);
    EXPECT_NE(LFont::FindOrCreate(u"Interning Arial", 9.75f, 0), arial);
    EXPECT_NE(LFont::FindOrCreate(u"Interning Arial", 9.0f, LFont::kBold), arial);
    EXPECT_EQ(arial->GetFaceName(), String(u"Interning Arial"));
}

TEST(Font, TheTableHoldsEveryFontInTheOrderMade)
{
    const std::uint32_t before = LFont::GetFontTable().GetCount();
    const RCPtr<LFont> first = LFont::FindOrCreate(u"Table One", 8.0f, 0);
    const RCPtr<LFont> second = LFont::FindOrCreate(u"Table Two", 8.0f, 0);
    ASSERT_EQ(LFont::GetFontTable().GetCount(), before + 2);
    EXPECT_EQ(LFont::FindIndex(u"table one", 8.0f, 0), static_cast<std::int32_t>(before));
    EXPECT_EQ(LFont::FindIndex(u"Table Two", 8.0f, 0), static_cast<std::int32_t>(before + 1));
    EXPECT_EQ(LFont::FindIndex(u"Table Two", 8.5f, 0), -1);
    EXPECT_EQ(*LFont::GetFontTable().GetAt(before + 1), second);
}

TEST(Font, FontsMadeInARowGetConsecutiveIdentifiers)
{
    const std::int32_t first = LFont::GetUniqueID(LFont::FindOrCreate(u"Identifier A", 9.0f, 0));
    EXPECT_GE(first, 1);
    EXPECT_EQ(LFont::GetUniqueID(LFont::FindOrCreate(u"Identifier B", 9.0f, 0)), first + 1);
    EXPECT_EQ(LFont::GetUniqueID(LFont::FindOrCreate(u"Identifier C", 9.0f, 0)), first + 2);
    // Finding a font makes none.
    EXPECT_EQ(LFont::GetUniqueID(LFont::FindOrCreate(u"identifier a", 9.0f, 0)), first);
    EXPECT_EQ(LFont::GetUniqueID(nullptr), 0);
}

TEST(Font, DiffersByContent)
{
    const RCPtr<LFont> font = LFont::FindOrCreate(u"Compare", 9.0f, 0);
    EXPECT_FALSE(*font != *font);
    EXPECT_TRUE(*font != *LFont::FindOrCreate(u"Compare", 10.0f, 0));
    EXPECT_TRUE(*font != *LFont::FindOrCreate(u"Compare", 9.0f, LFont::kItalic));
    EXPECT_TRUE(*font != *LFont::FindOrCreate(u"Compare Other", 9.0f, 0));
}

TEST(Font, ReleasingBackReferencesRemovesTheTableEntry)
{
    const RCPtr<LFont> font = LFont::FindOrCreate(u"Removed", 9.0f, 0);
    EXPECT_EQ(font->ReleaseBackReferences(), S_OK);
    EXPECT_EQ(LFont::FindIndex(u"Removed", 9.0f, 0), -1);
    EXPECT_EQ(font->ReleaseBackReferences(), E_FAIL);
}

class FontMetrics : public testing::Test
{
protected:
    FontMetrics() { mApplication->SetRenderer(mMeasurer); }

    RCPtr<LFakeMeasurer> mMeasurer = MakeRC<LFakeMeasurer>();
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>();
};

TEST_F(FontMetrics, AreMeasuredOnceByTheApplicationsRenderer)
{
    const RCPtr<LFont> font = LFont::FindOrCreate(u"Measured Once", 9.0f, 0);
    EXPECT_EQ(font->GetHeight(), LFakeMeasurer::kLineHeight);
    EXPECT_EQ(font->GetAscent(), LFakeMeasurer::kAscent);
    EXPECT_EQ(font->GetDescent(), LFakeMeasurer::kDescent);
    EXPECT_EQ(font->GetHeight(), LFakeMeasurer::kLineHeight);
    EXPECT_EQ(mMeasurer->MetricsCalls, 1);
}

TEST_F(FontMetrics, AreZeroAndUnmeasuredWhileThereIsNoRenderer)
{
    const RCPtr<LFont> font = LFont::FindOrCreate(u"Measured Later", 9.0f, 0);
    mApplication->SetRenderer(nullptr);
    EXPECT_EQ(font->GetHeight(), 0);
    EXPECT_EQ(font->GetAscent(), 0);
    mApplication->SetRenderer(mMeasurer);
    EXPECT_EQ(font->GetAscent(), LFakeMeasurer::kAscent);
    EXPECT_EQ(mMeasurer->MetricsCalls, 1);
}

} // namespace
