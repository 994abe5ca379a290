#include "Platform/Drawing/PixelText.h"
#include "ZVFramework/Platform/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{

using ZV::CTextFont;

TEST(TextFont, MetricsOfAnArialSizedFontArePlausible)
{
    const CTextFont font(u"Arial", 12.0f, 0);
    const CTextFont::Metrics metrics = font.GetMetrics();
    EXPECT_GT(metrics.ascent, 8.0f);
    EXPECT_LT(metrics.ascent, 12.0f);
    EXPECT_GT(metrics.descent, 1.0f);
    EXPECT_GE(metrics.lineSpacing, metrics.ascent + metrics.descent);
}

TEST(TextFont, TrailingSpacesAreMeasuredAndEmptyTextIsZero)
{
    const CTextFont font(u"Arial", 12.0f, 0);
    EXPECT_EQ(font.MeasureWidth(u""), 0.0f);
    EXPECT_GT(font.MeasureWidth(u"   "), 0.0f);
    EXPECT_GT(font.MeasureWidth(u"ab  "), font.MeasureWidth(u"ab"));
}

TEST(TextFont, BoldIsWiderAndAnUnknownFaceStillMeasures)
{
    const CTextFont regular(u"Arial", 12.0f, 0);
    const CTextFont bold(u"Arial", 12.0f, 1);
    EXPECT_GT(bold.MeasureWidth(u"Program"), regular.MeasureWidth(u"Program"));
    EXPECT_GT(CTextFont(u"No Such Face", 12.0f, 0).MeasureWidth(u"Program"), 0.0f);
}

// Measuring again answers what was measured first, whatever other fonts and texts came between.
TEST(TextFont, AWidthMeasuredAgainIsTheWidthOfThatFontAndText)
{
    struct Case
    {
        float size;
        std::int32_t style;
        const char16_t* text;
    };
    const Case cases[] = {{12.0f, 0, u"Context Menu"},  {12.0f, 1, u"Context Menu"},
                          {16.0f, 0, u"Context Menu"},  {12.0f, 2, u"Context Menu"},
                          {12.0f, 0, u"Context Menu "}, {12.0f, 4, u"Context Menu"}};
    std::vector<float> first;
    for (const Case& c : cases)
        first.push_back(CTextFont(u"Arial", c.size, c.style).MeasureWidth(c.text));
    EXPECT_GT(first[1], first[0]);
    EXPECT_GT(first[2], first[0]);
    EXPECT_GT(first[4], first[0]);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CTextFont(u"Arial", cases[i].size, cases[i].style).MeasureWidth(cases[i].text), first[i])
            << i;
}

TEST(Graphics, TextIsDrawnInsideItsLineBox)
{
    const CTextFont font(u"Arial", 12.0f, 0);
    const float width = font.MeasureWidth(u"Hi");
    ZV::CDrawingImage image(40, 30);
    ZV::CGraphics graphics(image);
    graphics.DrawString(u"Hi", font, {10, 5}, 0xFF000000);
    graphics.Flush();
    int drawn = 0;
    for (std::int32_t y = 0; y < 30; ++y)
        for (std::int32_t x = 0; x < 40; ++x)
            if (image.GetPixel(x, y) != 0)
            {
                ++drawn;
                EXPECT_GE(x, 10);
                EXPECT_LE(x, 10 + width + 1);
                EXPECT_GE(y, 5);
                EXPECT_LE(y, 5 + font.GetMetrics().lineSpacing);
            }
    EXPECT_GT(drawn, 10);
}

// What a text in a font draws, as rows of '#' and '.'.
std::string DrawnText(const char16_t* text, const CTextFont& font)
{
    ZV::CDrawingImage image(60, 20);
    {
        ZV::CGraphics graphics(image);
        graphics.DrawString(text, font, {2, 2}, 0xFF000000);
        graphics.Flush();
    }
    return ZV::Testing::PixelText(image);
}

TEST(TextFont, TextsAreLaidOutForTheirOwnFontEvenWhenKept)
{
    const CTextFont small(u"Arial", 12.0f, 0);
    const CTextFont large(u"Arial", 20.0f, 0);
    const CTextFont underlined(u"Arial", 12.0f, 4);
    const float smallWidth = small.MeasureWidth(u"Program");
    EXPECT_GT(large.MeasureWidth(u"Program"), smallWidth);
    EXPECT_EQ(small.MeasureWidth(u"Program"), smallWidth);
    EXPECT_NE(DrawnText(u"Program", underlined), DrawnText(u"Program", small));
    EXPECT_NE(DrawnText(u"Programs", small), DrawnText(u"Program", small));
}

TEST(TextFont, AKeptTextDrawsAsItDidAfterManyOthersWereLaidOut)
{
    const CTextFont font(u"Arial", 12.0f, 0);
    const std::string first = DrawnText(u"Hi 1", font);
    for (int i = 0; i < 1200; ++i)
    {
        const std::u16string other =
            u"Other " + std::u16string{char16_t(u'a' + i % 26), char16_t(u'0' + i / 26)};
        EXPECT_GT(font.MeasureWidth(other.c_str()), 0.0f);
    }
    EXPECT_EQ(DrawnText(u"Hi 1", font), first);
    EXPECT_EQ(DrawnText(u"Hi 1", font), first);
}

// What a thread measures and draws of a few texts in one font that start-up prepares and one it does
// not: the widths, then every pixel of each text drawn.
struct MeasuredAndDrawn
{
    std::vector<float> widths;
    std::vector<std::uint32_t> pixels;
};

MeasuredAndDrawn MeasureAndDraw()
{
    const CTextFont fonts[] = {{u"Arial", 12.0f, 0}, {u"Arial", 13.0f, 2}};
    MeasuredAndDrawn result;
    for (const CTextFont& font : fonts)
        for (const char16_t* text : {u"Program 1", u"Wg, AV", u"Gr\u00F6\u00DFe \u2669 120"})
        {
            result.widths.push_back(font.MeasureWidth(text));
            ZV::CDrawingImage image(90, 20);
            {
                ZV::CGraphics graphics(image);
                graphics.DrawString(text, font, {2, 2}, 0xFF000000);
                graphics.Flush();
            }
            for (std::int32_t y = 0; y < image.GetHeight(); ++y)
                for (std::int32_t x = 0; x < image.GetWidth(); ++x)
                    result.pixels.push_back(image.GetPixel(x, y));
        }
    return result;
}

// The only preparation in this program: there is one per process.
TEST(TextFont, AThreadGivenAPreparedContextMeasuresAndDrawsAsOneWithItsOwn)
{
    MeasuredAndDrawn own;
    std::thread([&own] { own = MeasureAndDraw(); }).join();
    std::promise<void> prepared;
    MeasuredAndDrawn given;
    std::thread thread(
        [&]
        {
            prepared.get_future().wait();
            given = MeasureAndDraw();
        });
    std::thread preparing(
        [&thread] {
            CTextFont::PrepareFor(thread.get_id(), {{u"Arial", 12.0f, 0}, {u"Arial", 16.0f, 1}});
        });
    preparing.join();
    prepared.set_value();
    thread.join();
    EXPECT_EQ(given.widths, own.widths);
    EXPECT_TRUE(given.pixels == own.pixels);
}

} // namespace
