#include "ZVFramework/Platform/Drawing/Graphics.h"
#include "Platform/Drawing/PixelText.h"
#include "Platform/Drawing/TestColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using ZV::CDrawingImage;
using ZV::CGraphics;
using ZV::CGraphicsPath;
using ZV::PointT;
using ZV::RectT;
using ZV::Testing::PixelText;

using ZV::Testing::kRed;

struct PixelCase
{
    const char* name;
    std::function<void(CGraphics&)> draw;
    const char* pixels;
};

std::string Draw(const std::function<void(CGraphics&)>& draw)
{
    CDrawingImage image(6, 5);
    {
        CGraphics graphics(image);
        draw(graphics);
        graphics.Flush();
    }
    return PixelText(image);
}

class CoveredPixels : public ::testing::TestWithParam<PixelCase>
{
};

TEST_P(CoveredPixels, MatchTheTable)
{
    EXPECT_EQ(Draw(GetParam().draw), GetParam().pixels);
}

CGraphicsPath Polygon(std::vector<PointT<float>> points)
{
    CGraphicsPath path;
    path.AddPolygon(points.data(), static_cast<std::uint32_t>(points.size()));
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CoveredPixels,
    ::testing::Values(PixelCase{"FillCoversXToXPlusWidthMinusOne",
                                [](CGraphics& g) {
                                    g.FillRectangle(kRed, {1, 1, 3, 2});
                                },
                                "......\n.###..\n.###..\n......\n......\n"},
                      PixelCase{"FillOfFractionsCoversThePixelsWhosePositionIsInside",
                                [](CGraphics& g) {
                                    g.FillRectangle(kRed, {0.5f, 0.2f, 2, 2});
                                },
                                "......\n.##...\n.##...\n......\n......\n"},
                      PixelCase{"FillFollowsTheTranslation",
                                [](CGraphics& g)
                                {
                                    g.SetTranslation({2, 1});
                                    g.FillRectangle(kRed, {0, 0, 2, 2});
                                },
                                "......\n..##..\n..##..\n......\n......\n"},
                      PixelCase{"OutlineCoversXToXPlusWidth",
                                [](CGraphics& g) {
                                    g.DrawRectangle(kRed, 1, {1, 1, 3, 2});
                                },
                                "......\n.####.\n.#..#.\n.####.\n......\n"},
                      PixelCase{"HorizontalLineCoversItsStartButNotItsEnd",
                                [](CGraphics& g) {
                                    g.DrawLine(kRed, 1, {0, 2}, {5, 2});
                                },
                                "......\n......\n#####.\n......\n......\n"},
                      PixelCase{"VerticalLine",
                                [](CGraphics& g) {
                                    g.DrawLine(kRed, 1, {3, 0}, {3, 4});
                                },
                                "...#..\n...#..\n...#..\n...#..\n......\n"},
                      PixelCase{"NestedSquaresLeaveAHoleByEvenOdd",
                                [](CGraphics& g)
                                {
                                    CGraphicsPath path = Polygon({{0, 0}, {5, 0}, {5, 5}, {0, 5}});
                                    const PointT<float> inner[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
                                    path.AddPolygon(inner, 4);
                                    g.FillPath(kRed, path, {1, 1});
                                },
                                "#####.\n#...#.\n#...#.\n#...#.\n#####.\n"},
                      PixelCase{"ScaledPathPointsAreMultiplied",
                                [](CGraphics& g) {
                                    g.FillPath(kRed, Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), {3, 2});
                                },
                                "###...\n###...\n......\n......\n......\n"},
                      PixelCase{"ClipStaysOnTheImageWhenTheTranslationChanges",
                                [](CGraphics& g)
                                {
                                    g.SetTranslation({1, 1});
                                    g.SetClip({0, 0, 2, 2});
                                    g.SetTranslation({0, 0});
                                    g.FillRectangle(kRed, {0, 0, 6, 5});
                                },
                                "......\n.##...\n.##...\n......\n......\n"},
                      PixelCase{"ResetClipDrawsEverywhere",
                                [](CGraphics& g)
                                {
                                    g.SetClip({0, 0, 1, 1});
                                    g.ResetClip();
                                    g.FillRectangle(kRed, {4, 3, 2, 2});
                                },
                                "......\n......\n......\n....##\n....##\n"},
                      PixelCase{"OnlyTheLastClipBeforeADrawHolds",
                                [](CGraphics& g)
                                {
                                    g.SetClip({0, 0, 1, 1});
                                    g.SetClip({1, 1, 2, 2});
                                    g.FillRectangle(kRed, {0, 0, 6, 5});
                                },
                                "......\n.##...\n.##...\n......\n......\n"},
                      PixelCase{"EachDrawKeepsToTheClipSetBeforeIt",
                                [](CGraphics& g)
                                {
                                    g.SetClip({0, 0, 2, 1});
                                    g.FillRectangle(kRed, {0, 0, 6, 5});
                                    g.SetClip({4, 4, 2, 1});
                                    g.SetClip({0, 0, 2, 1});
                                    g.FillRectangle(kRed, {0, 0, 6, 5});
                                    g.SetClip({4, 4, 2, 1});
                                    g.DrawImage(CDrawingImage(6, 5, true), {0, 0}, {0, 0, 6, 5});
                                    g.ResetClip();
                                    g.FillRectangle(kRed, {5, 2, 1, 1});
                                },
                                "##....\n......\n.....#\n......\n....##\n"}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

} // namespace

namespace
{

using ZV::Testing::kBlue;
using ZV::Testing::kGreen;

// 'r' red, 'h' half-transparent red, 'b' blue, 'g' green (the stale pixels below), '.' transparent
// black, '?' anything else.
std::string ColourText(const CDrawingImage& image)
{
    constexpr std::pair<std::uint32_t, char> kLetters[] = {
        {kRed, 'r'}, {0x80800000u, 'h'}, {kBlue, 'b'}, {kGreen, 'g'}, {0, '.'}};
    std::string text;
    for (std::int32_t y = 0; y < image.GetHeight(); ++y)
    {
        for (std::int32_t x = 0; x < image.GetWidth(); ++x)
        {
            char letter = '?';
            for (const auto& [colour, shown] : kLetters)
                if (image.GetPixel(x, y) == colour)
                    letter = shown;
            text += letter;
        }
        text += '\n';
    }
    return text;
}

// A one-pixel picture at (1, 1).
void DrawBluePixel(CGraphics& graphics)
{
    CDrawingImage picture(1, 1, true);
    picture.WritePixels({0, 0, 1, 1}, kBlue);
    graphics.DrawImage(picture, {1, 1}, {0, 0, 1, 1});
}

class ClearBeforeDrawing : public ::testing::TestWithParam<PixelCase>
{
};

// The image holds stale green pixels that are to be cleared before the drawing; the image is read
// after Settle, as its owner reads it.
TEST_P(ClearBeforeDrawing, LeavesNothingStale)
{
    CDrawingImage image(6, 5);
    image.WritePixels({0, 0, 6, 5}, kGreen);
    {
        CGraphics graphics(image);
        graphics.ClearBeforeDrawing();
        GetParam().draw(graphics);
        graphics.Settle();
        graphics.Flush();
    }
    EXPECT_EQ(ColourText(image), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Drawings, ClearBeforeDrawing,
                         ::testing::Values(PixelCase{"NothingDrawnLeavesItTransparent", [](CGraphics&) {},
                                                     "......\n......\n......\n......\n......\n"},
                                           PixelCase{"AnOpaqueFillOfItAllLeavesOnlyTheFill",
                                                     [](CGraphics& g) {
                                                         g.FillRectangle(kRed, {-1, -1, 8, 7});
                                                     },
                                                     "rrrrrr\nrrrrrr\nrrrrrr\nrrrrrr\nrrrrrr\n"},
                                           PixelCase{"AnOpaqueFillOfPartOfIt",
                                                     [](CGraphics& g) {
                                                         g.FillRectangle(kRed, {4, 3, 2, 2});
                                                     },
                                                     "......\n......\n......\n....rr\n....rr\n"},
                                           PixelCase{"AnOpaqueFillOfItAllUnderAClip",
                                                     [](CGraphics& g)
                                                     {
                                                         g.SetClip({0, 0, 2, 1});
                                                         g.FillRectangle(kRed, {0, 0, 6, 5});
                                                     },
                                                     "rr....\n......\n......\n......\n......\n"},
                                           PixelCase{"ATranslucentFillOfItAllBlendsOverTransparency",
                                                     [](CGraphics& g)
                                                     {
                                                         g.FillRectangle(0x80FF0000, {0, 0, 6, 5});
                                                         g.FillRectangle(kBlue, {0, 0, 6, 4});
                                                     },
                                                     "bbbbbb\nbbbbbb\nbbbbbb\nbbbbbb\nhhhhhh\n"},
                                           PixelCase{"APictureFirst",
                                                     [](CGraphics& g)
                                                     {
                                                         DrawBluePixel(g);
                                                         g.FillRectangle(kRed, {0, 0, 6, 5});
                                                     },
                                                     "rrrrrr\nrrrrrr\nrrrrrr\nrrrrrr\nrrrrrr\n"},
                                           PixelCase{"APictureOnly", DrawBluePixel,
                                                     "......\n.b....\n......\n......\n......\n"}),
                         [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

} // namespace

namespace
{

using Steps = std::vector<std::function<void(CGraphics&)>>;

// A two by two opaque picture, blue but for a green top-left pixel; with alpha or without.
std::unique_ptr<CDrawingImage> SmallPicture(bool opaque)
{
    auto picture = std::make_unique<CDrawingImage>(2, 2, opaque);
    picture->WritePixels({0, 0, 2, 2}, kBlue);
    picture->WritePixels({0, 0, 1, 1}, kGreen);
    return picture;
}

// The steps drawn into a transparent 6 by 5 image, with Flush after each step or only at the end.
std::string DrawSteps(const Steps& steps, bool flushEachStep)
{
    CDrawingImage image(6, 5);
    CGraphics graphics(image);
    for (const auto& step : steps)
    {
        step(graphics);
        if (flushEachStep)
            graphics.Flush();
    }
    graphics.Flush();
    return ColourText(image);
}

struct StepsCase
{
    const char* name;
    Steps steps;
    const char* pixels;
};

class WaitingFills : public ::testing::TestWithParam<StepsCase>
{
};

// Opaque fills wait for what is drawn next and are cut to what it does not cover: the picture is the
// one drawn step by step.
TEST_P(WaitingFills, DrawWhatEachStepDrawsInTurn)
{
    EXPECT_EQ(DrawSteps(GetParam().steps, true), GetParam().pixels);
    EXPECT_EQ(DrawSteps(GetParam().steps, false), GetParam().pixels);
}

const CDrawingImage& OpaquePicture()
{
    static const std::unique_ptr<CDrawingImage> picture = SmallPicture(true);
    return *picture;
}

void DrawPicture(CGraphics& graphics, PointT<float> position, RectT<std::int32_t> source)
{
    graphics.DrawImage(OpaquePicture(), position, source);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, WaitingFills,
    ::testing::Values(
        StepsCase{"APictureOverAFill",
                  {[](CGraphics& g) {
                       g.FillRectangle(kRed, {0, 0, 6, 5});
                   },
                   [](CGraphics& g) {
                       DrawPicture(g, {1, 1}, {0, 0, 2, 2});
                   }},
                  "rrrrrr\nrgbrrr\nrbbrrr\nrrrrrr\nrrrrrr\n"},
        StepsCase{"FillsOverFills",
                  {[](CGraphics& g) {
                       g.FillRectangle(kRed, {0, 0, 6, 5});
                   },
                   [](CGraphics& g) {
                       g.FillRectangle(kBlue, {1, 1, 4, 3});
                   },
                   [](CGraphics& g) {
                       g.FillRectangle(kRed, {2, 2, 1, 1});
                   },
                   [](CGraphics& g) {
                       g.FillRectangle(kGreen, {4, 0, 2, 5});
                   }},
                  "rrrrgg\nrbbbgg\nrbrbgg\nrbbbgg\nrrrrgg\n"},
        StepsCase{"ATranslucentFillOverWaitingFills",
                  {[](CGraphics& g) {
                       g.FillRectangle(kBlue, {0, 0, 6, 5});
                   },
                   [](CGraphics& g) {
                       g.FillRectangle(kRed, {0, 0, 3, 5});
                   },
                   [](CGraphics& g) {
                       g.FillRectangle(0x80FF0000, {2, 1, 2, 2});
                   }},
                  "rrrbbb\nrrr?bb\nrrr?bb\nrrrbbb\nrrrbbb\n"},
        StepsCase{"ATranslucentFillUnderAClipThenAPicture",
                  {[](CGraphics& g) {
                       g.FillRectangle(kBlue, {0, 0, 6, 5});
                   },
                   [](CGraphics& g) {
                       g.SetClip({0, 0, 2, 2});
                   },
                   [](CGraphics& g) {
                       g.FillRectangle(0x80FF0000, {0, 0, 6, 5});
                   },
                   [](CGraphics& g) { g.ResetClip(); },
                   [](CGraphics& g) {
                       DrawPicture(g, {1, 1}, {0, 0, 2, 2});
                   },
                   [](CGraphics& g) {
                       g.FillRectangle(kRed, {5, 0, 1, 5});
                   }},
                  "??bbbr\n?gbbbr\nbbbbbr\nbbbbbr\nbbbbbr\n"},
        StepsCase{"APictureReachingPastItsPixelsCoversOnlyThem",
                  {[](CGraphics& g) {
                       g.FillRectangle(kRed, {0, 0, 6, 5});
                   },
                   [](CGraphics& g) {
                       DrawPicture(g, {3, 2}, {-1, 0, 4, 4});
                   }},
                  "rrrrrr\nrrrrrr\nrrrrgb\nrrrrbb\nrrrrrr\n"},
        StepsCase{"APictureUnderAClipAndTranslated",
                  {[](CGraphics& g) {
                       g.FillRectangle(kRed, {0, 0, 6, 5});
                   },
                   [](CGraphics& g) {
                       g.SetTranslation({2, 1});
                   },
                   [](CGraphics& g) {
                       g.SetClip({0, 0, 1, 3});
                   },
                   [](CGraphics& g) {
                       DrawPicture(g, {0, 0}, {0, 0, 2, 2});
                   }},
                  "rrrrrr\nrrgrrr\nrrbrrr\nrrrrrr\nrrrrrr\n"},
        StepsCase{"MoreFillsThanWait",
                  {[](CGraphics& g)
                   {
                       for (int i = 0; i < 40; ++i)
                           g.FillRectangle(i % 2 ? kRed : kBlue, {float(i % 6), float(i / 6 % 5), 1, 1});
                   },
                   [](CGraphics& g) {
                       DrawPicture(g, {4, 3}, {0, 0, 2, 2});
                   }},
                  "brbrbr\nbrbrbr\nbrbrbr\nbrbrgb\nbrbrbb\n"}),
    [](const ::testing::TestParamInfo<StepsCase>& info) { return info.param.name; });

struct PicturePlacement
{
    PointT<float> translation;
    PointT<float> position;
    RectT<std::int32_t> source;
    RectT<float> clip;
};

// An opaque picture at whole pixels is copied in place; the same pixels with alpha are drawn by Cairo.
TEST(Graphics, OpaquePicturesAtWholePixelsLandAsCairoDrawsThem)
{
    const PicturePlacement placements[] = {
        {{0, 0}, {1, 1}, {0, 0, 2, 2}, {0, 0, 6, 5}},   {{0, 0}, {-1, -1}, {0, 0, 2, 2}, {0, 0, 6, 5}},
        {{0, 0}, {5, 4}, {0, 0, 2, 2}, {0, 0, 6, 5}},   {{2, 1}, {1, 1}, {1, 0, 3, 2}, {0, 0, 6, 5}},
        {{0, 0}, {1, 1}, {-1, -1, 4, 4}, {1, 1, 1, 3}}, {{-1, 0}, {2, 2}, {0, 1, 1, 1}, {-5, -5, 20, 20}},
    };
    const auto drawn = [](const CDrawingImage& picture, const PicturePlacement& placement)
    {
        CDrawingImage image(6, 5);
        image.WritePixels({0, 0, 6, 5}, kRed);
        CGraphics graphics(image);
        graphics.SetTranslation(placement.translation);
        graphics.SetClip(placement.clip);
        graphics.DrawImage(picture, placement.position, placement.source);
        graphics.Flush();
        return ColourText(image);
    };
    const std::unique_ptr<CDrawingImage> withAlpha = SmallPicture(false);
    for (const PicturePlacement& placement : placements)
        EXPECT_EQ(drawn(OpaquePicture(), placement), drawn(*withAlpha, placement))
            << placement.position.x << ", " << placement.position.y;
}

} // namespace
