#include "ZVFramework/Platform/Drawing/TextFont.h"

#include <gtest/gtest.h>

namespace
{

using ZV::CTextFont;

// Text is measured in the face whose tables give the font metrics: the face
// fontconfig resolves, also for a family that is not installed.
TEST(TextFontFace, AnUnknownFaceMeasuresAsTheFallbackFaceItsMetricsComeFrom)
{
    const CTextFont arial(u"Arial", 12.0f, 0);
    const CTextFont unknown(u"No Such Face", 12.0f, 0);
    const CTextFont liberation(u"Liberation Sans", 12.0f, 0);
    EXPECT_EQ(unknown.MeasureWidth(u"Program 1"), liberation.MeasureWidth(u"Program 1"));
    EXPECT_EQ(arial.MeasureWidth(u"Program 1"), liberation.MeasureWidth(u"Program 1"));
    EXPECT_NE(CTextFont(u"Courier New", 12.0f, 0).MeasureWidth(u"iiii"), liberation.MeasureWidth(u"iiii"));
}

} // namespace
