#include "Platform/Drawing/TestColors.h"
#include "Renderer/Gdi/GdiRendererFixture.h"
#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Utilities/Graphics/Colorizer.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <cmath>

#include <functional>
#include <optional>
#include <stdexcept>

namespace ZV::Testing
{
namespace
{

Color Argb(std::uint32_t argb)
{
    Color color;
    return color.SetARGB(argb);
}

PolylineT<float> Points(std::initializer_list<PointT<float>> points)
{
    PolylineT<float> polyline;
    for (const PointT<float>& point : points)
        polyline.Add(point);
    return polyline;
}

struct DrawingCase
{
    const char* name;
    std::function<void(LRenderer&)> draw;
    const char* pixels;
};

class DrawnPixels : public GdiRendererTest, public ::testing::WithParamInterface<DrawingCase>
{
};

TEST_P(DrawnPixels, MatchTheTable)
{
    Start();
    GetParam().draw(*renderer);
    EXPECT_EQ(FrontText(), GetParam().pixels);
    Finish();
}

INSTANTIATE_TEST_SUITE_P(
    Operations, DrawnPixels,
    ::testing::Values(
        DrawingCase{"RectangleOutlineIsOneWiderAndTaller",
                    [](LRenderer& r) {
                        r.DrawRect({1, 1, 3, 2}, Argb(kRed), 1);
                    },
                    "......\n.####.\n.#..#.\n.####.\n......\n"},
        DrawingCase{"FillAndFrameSkipsATransparentFill",
                    [](LRenderer& r) {
                        r.FillAndFrameRect({0, 0, 2, 2}, Argb(0x00FF0000), Argb(kRed), 1);
                    },
                    "###...\n#.#...\n###...\n......\n......\n"},
        DrawingCase{"FillAndFrameSkipsATransparentLine",
                    [](LRenderer& r) {
                        r.FillAndFrameRect({0, 0, 2, 2}, Argb(kRed), Argb(0), 1);
                    },
                    "##....\n##....\n......\n......\n......\n"},
        DrawingCase{"LineBetweenFloatPoints",
                    [](LRenderer& r) {
                        r.DrawLine({0, 1}, {4, 1}, Argb(kRed), 1);
                    },
                    "......\n####..\n......\n......\n......\n"},
        DrawingCase{"LineListDrawsPairsAndIgnoresAnOddLastPoint",
                    [](LRenderer& r) {
                        r.DrawLineList(Points({{0, 0}, {2, 0}, {0, 2}, {3, 2}, {5, 4}}), Argb(kRed), {0, 0},
                                       {1, 1}, false);
                    },
                    "##....\n......\n###...\n......\n......\n"},
        DrawingCase{"PolylineConnectsThePoints",
                    [](LRenderer& r) {
                        r.DrawPolyline(Points({{0, 0}, {3, 0}, {3, 3}}), Argb(kRed), {0, 0}, {1, 1}, false);
                    },
                    "####..\n...#..\n...#..\n......\n......\n"},
        DrawingCase{
            "PolygonClosesTheOutline",
            [](LRenderer& r) {
                r.DrawPolygon(Points({{0, 0}, {3, 0}, {3, 3}, {0, 3}}), Argb(kRed), {0, 0}, {1, 1}, false);
            },
            "####..\n#..#..\n#..#..\n####..\n......\n"},
        DrawingCase{
            "FillPolygonAtOffsetAndScale",
            [](LRenderer& r) {
                r.FillPolygon(Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), Argb(kRed), {1, 1}, {2, 3}, false);
            },
            "......\n.##...\n.##...\n.##...\n......\n"},
        DrawingCase{"SelfCrossingPolygonFillsByEvenOdd",
                    [](LRenderer& r)
                    {
                        // Two overlapping squares as one figure: the shared square is crossed twice.
                        r.FillPolygon(
                            Points({{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {6, 2}, {6, 5}, {0, 5}}),
                            Argb(kRed), {0, 0}, {1, 1}, false);
                    },
                    "####..\n####..\n##..##\n##..##\n######\n"},
        DrawingCase{"ColorRectListDrawsTheLastFirstAtOffsetAndScale",
                    [](LRenderer& r)
                    {
                        ColorRectListT<float> list;
                        list.Add({0, 0, 1, 1}, kRed);
                        list.Add({0, 0, 2, 1}, kBlue);
                        list.SetScale(2, 1);
                        r.DrawColorRectList(list, {1, 1}, false);
                    },
                    "......\n.####.\n......\n......\n......\n"}),
    [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

TEST_F(GdiRendererTest, ColorRectListPaintsTheFirstRectangleOnTopAndRestoresTheOrigin)
{
    ColorRectListT<float> list;
    list.Add({0, 0, 1, 1}, kRed);
    list.Add({0, 0, 2, 1}, kBlue);
    Start();
    renderer->DrawColorRectList(list, {1.5, 0}, true);
    EXPECT_EQ(Front().GetPixel(2, 0), kRed);
    EXPECT_EQ(Front().GetPixel(3, 0), kBlue);
    EXPECT_EQ(context->GetState().origin, (PointT<double>{0, 0}));
    Finish();
}

TEST_F(GdiRendererTest, DrawingOutsideAFrameDoesNothingButDrawBitmapRaises)
{
    renderer->FillRect({0, 0, 2, 2}, Argb(kRed), false);
    renderer->DrawLine({0, 0}, {3, 3}, Argb(kRed), 1);
    renderer->FillPolygon(Points({{0, 0}, {3, 0}, {3, 3}}), Argb(kRed), {}, {1, 1}, true);
    EXPECT_EQ(FrontText(), "......\n......\n......\n......\n......\n");
    EXPECT_THROW(renderer->DrawBitmap(MarkedBitmap(2, 2, kRed, {}), {0, 0, 2, 2}, 0), std::runtime_error);
    try
    {
        renderer->DrawBitmap(nullptr, {0, 0, 2, 2}, 0);
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(),
                     "Runtime Error : ZV::LGDIRenderer::DrawBitmap : Renderer\\Gdi\\GDIRenderer : Line 568");
    }
}

// A 10 by 10 picture of white with a red corner pixel, drawn in a larger frame.
class BitmapTest : public GdiRendererTest
{
protected:
    void SetUp() override
    {
        context = MakeContext({0, 0, 40, 40}, nullptr, false);
        Start();
    }
    void TearDown() override { Finish(); }

    std::uint32_t At(std::int32_t x, std::int32_t y) const { return Front().GetPixel(x, y); }

    RCPtr<LBitmap> tile = MarkedBitmap(10, 10, kWhite, {{0, 0, kRed}});
};

TEST_F(BitmapTest, TilesRepeatFromTheCornerAndAreCutAtTheEdges)
{
    for (const RectT<std::int32_t>& destination : {RectT<std::int32_t>{0, 0, 25, 25}, {0, 0, 30, 10}})
    {
        renderer->DrawBitmap(tile, destination, kResizeTile);
        for (std::int32_t y = 0; y < 40; ++y)
            for (std::int32_t x = 0; x < 40; ++x)
            {
                const bool inside = x < destination.width && y < destination.height;
                const std::uint32_t expected = !inside ? 0 : (x % 10 == 0 && y % 10 == 0) ? kRed : kWhite;
                ASSERT_EQ(At(x, y), expected) << x << "," << y << " in " << destination.width;
            }
        context->GetFrontSurface().GetImage().WritePixels({0, 0, 40, 40}, 0);
    }
}

TEST_F(BitmapTest, CentreShowsTheMiddleOfALargerPicture)
{
    const RCPtr<LBitmap> large =
        MarkedBitmap(30, 30, kWhite, {{5, 5, kRed}, {4, 4, kBlue}, {24, 24, kGreen}});
    renderer->DrawBitmap(large, {3, 3, 20, 20}, kResizeCenter);
    EXPECT_EQ(At(3, 3), kRed);
    EXPECT_EQ(At(22, 22), kGreen);
    EXPECT_EQ(At(2, 2), 0u);
    EXPECT_EQ(At(23, 23), 0u);
}

TEST_F(BitmapTest, CentreOfASmallerPictureLeavesTheBorderEmpty)
{
    renderer->DrawBitmap(tile, {0, 0, 14, 14}, kResizeCenter);
    EXPECT_EQ(At(1, 1), 0u);
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(11, 11), kWhite);
    EXPECT_EQ(At(12, 12), 0u);
}

TEST_F(BitmapTest, StretchFillsTheDestination)
{
    const RCPtr<LBitmap> halves = MarkedBitmap(2, 1, kRed, {{1, 0, kBlue}});
    renderer->DrawBitmap(halves, {1, 1, 20, 4}, kResizeStretch);
    EXPECT_EQ(At(1, 1), kRed);
    EXPECT_EQ(At(20, 4), kBlue);
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(21, 4), 0u);
}

TEST_F(BitmapTest, ASubPictureDrawsItsOwnRectangle)
{
    const RCPtr<LBitmap> root = MarkedBitmap(4, 4, kWhite, {{2, 1, kRed}});
    renderer->DrawBitmap(root->CreateSubBitmap(2, 1, 2, 2), {0, 0, 2, 2}, kResizeStretch);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(1, 1), kWhite);
}

// An opaque rectangle drawn at its own size is kept as the bitmap's own pixels,
// so a change to them shows; a translucent one is a copy of its rectangle.
TEST_F(BitmapTest, AnOpaqueRectangleAtItsOwnSizeIsKeptAsTheBitmapsOwnPixels)
{
    const RCPtr<LBitmap> roots[] = {MarkedBitmap(4, 4, kWhite, {}), MarkedBitmap(4, 4, 0x80FFFFFF, {})};
    const RCPtr<LBitmap> opaque = roots[0]->CreateSubBitmap(1, 1, 2, 2);
    const RCPtr<LBitmap> translucent = roots[1]->CreateSubBitmap(1, 1, 2, 2);
    renderer->DrawBitmap(opaque, {0, 0, 2, 2}, kResizeStretch);
    renderer->DrawBitmap(translucent, {2, 2, 2, 2}, kResizeStretch);
    EXPECT_EQ(At(1, 1), kWhite);
    EXPECT_EQ(At(3, 3), 0x80808080u);
    const auto picture = [this](const RCPtr<LBitmap>& bitmap) -> const CDrawingImage&
    {
        const auto& cache = renderer->GetPictureCache();
        for (std::int32_t i = 0; i < cache.GetCapacity(); ++i)
            if (cache.GetEntry(i).mID.bitmap == bitmap)
                return cache.GetEntry(i).mObject->GetImage();
        throw std::logic_error("not cached");
    };
    ASSERT_EQ(picture(translucent).GetWidth(), 2);

    const Color black = Argb(0xFF000000);
    for (const RCPtr<LBitmap>& root : roots)
        LBitmap::ApplyColorizer(root, MakeRC<LColorizer>(u"", 0, black, black, 0, 0, 0, 0), 1.0f);
    EXPECT_EQ(picture(opaque).GetPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(picture(translucent).GetPixel(0, 0), 0x80808080u);
}

TEST_F(BitmapTest, AnUnknownResizeTypeRaisesOnlyWhenThePictureMustBeScaled)
{
    renderer->DrawBitmap(tile, {0, 0, 10, 10}, 7);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(9, 9), kWhite);
    try
    {
        renderer->DrawBitmap(tile, {0, 0, 20, 20}, 7);
        ADD_FAILURE() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Invalid Argument : Invalid ResizeType passed to DrawBitmap. : "
                                   "ZV::LGDIRenderer::DrawBitmap : Renderer\\Gdi\\GDIRenderer : Line 559");
    }
}

TEST_F(BitmapTest, TheFirstDrawAtASizeDecidesThePictureForEveryResizeType)
{
    renderer->DrawBitmap(tile, {0, 0, 20, 20}, kResizeTile);
    renderer->DrawBitmap(tile, {20, 20, 20, 20}, kResizeStretch);
    EXPECT_EQ(At(30, 30), kRed);
    const auto& cache = renderer->GetPictureCache();
    EXPECT_EQ(cache.GetEntry(0).mHits, 2u);
    EXPECT_FALSE(cache.GetEntry(1).mObject);
}

// A picture that covers its rectangle is kept without alpha, so frames copy it;
// one with empty or translucent parts keeps its alpha.
TEST_F(BitmapTest, OnlyPicturesThatCoverTheirRectangleAreKeptOpaque)
{
    renderer->DrawBitmap(tile, {0, 0, 25, 25}, kResizeTile);
    renderer->DrawBitmap(tile, {0, 0, 14, 14}, kResizeCenter);
    renderer->DrawBitmap(MarkedBitmap(2, 2, 0x80FFFFFF, {}), {0, 0, 4, 4}, kResizeStretch);
    const auto& cache = renderer->GetPictureCache();
    EXPECT_TRUE(cache.GetEntry(0).mObject->GetImage().IsOpaque());
    EXPECT_FALSE(cache.GetEntry(1).mObject->GetImage().IsOpaque());
    EXPECT_FALSE(cache.GetEntry(2).mObject->GetImage().IsOpaque());
    EXPECT_EQ(At(24, 24), kWhite);
    EXPECT_EQ(At(20, 20), kRed);
}

TEST_F(BitmapTest, PicturesFollowTranslationAndClip)
{
    renderer->PushClip({5, 5, 3, 3}, {5, 5, 3, 3}, nullptr, true);
    renderer->DrawBitmap(tile, {-1, -1, 10, 10}, kResizeStretch);
    renderer->PopState();
    EXPECT_EQ(At(4, 4), 0u) << "the red corner lies outside the clip";
    EXPECT_EQ(At(5, 5), kWhite);
    EXPECT_EQ(At(7, 7), kWhite);
    EXPECT_EQ(At(8, 8), 0u);
}

class PathCacheTest : public GdiRendererTest
{
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Finish(); }

    const LRefCountedObject* CachedPath() const
    {
        const auto& cache = renderer->GetPathCache();
        for (std::int32_t i = 0; i < cache.GetCapacity(); ++i)
            if (cache.GetEntry(i).mID == PolylineT<float>::GetHandle(shape))
                return cache.GetEntry(i).mObject.Get();
        return nullptr;
    }

    PolylineT<float> shape = Points({{0, 0}, {3, 0}, {3, 3}});
};

TEST_F(PathCacheTest, WithoutCachingThePathIsDropped)
{
    renderer->DrawPolyline(shape, Argb(kRed), {}, {1, 1}, false);
    EXPECT_EQ(CachedPath(), nullptr);
    EXPECT_FALSE(shape.IsModified());
}

TEST_F(PathCacheTest, AKeptPathIsReusedUntilThePolylineChanges)
{
    renderer->DrawPolyline(shape, Argb(kRed), {}, {1, 1}, true);
    const LRefCountedObject* built = CachedPath();
    ASSERT_NE(built, nullptr);
    renderer->FillPolygon(shape, Argb(kRed), {}, {1, 1}, true);
    EXPECT_EQ(CachedPath(), built);
    // The kept open polyline serves the fill too (one path per polyline), and
    // a fill closes it.
    EXPECT_EQ(FrontText(), "####..\n.###..\n..##..\n......\n......\n");

    shape.Add({0, 3});
    renderer->DrawPolygon(shape, Argb(kRed), {}, {1, 1}, true);
    const LRefCountedObject* rebuilt = CachedPath();
    EXPECT_NE(rebuilt, nullptr);
    renderer->DrawPolygon(shape, Argb(kRed), {}, {1, 1}, true);
    EXPECT_EQ(CachedPath(), rebuilt);
}

TEST_F(PathCacheTest, ANewPolylineAtAFreedAddressGetsItsOwnPath)
{
    std::optional<PolylineT<float>> place;
    place.emplace(Points({{0, 0}, {5, 0}, {5, 4}, {0, 4}}));
    renderer->FillPolygon(*place, Argb(kRed), {}, {1, 1}, true);
    place.reset();
    context->GetFrontSurface().GetImage().WritePixels({0, 0, kWidth, kHeight}, 0);

    // The same storage, other points: the handle, not the address, keys the cache.
    place.emplace(Points({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    renderer->FillPolygon(*place, Argb(kRed), {}, {1, 1}, true);
    EXPECT_EQ(FrontText(), "##....\n##....\n......\n......\n......\n");
}

TEST_F(GdiRendererTest, ContextTransfersNeedAnOffscreenContext)
{
    EXPECT_EQ(renderer->CopyRenderContext(context, {1, 1}), E_INVALIDARG);
    const RCPtr<LGDIRenderContextInfo> offscreen = MakeContext({0, 0, 4, 3}, nullptr, true);
    Start(offscreen);
    renderer->FillRect({0, 0, 2, 1}, Argb(kRed), false);
    renderer->RenderFinish(offscreen);

    EXPECT_EQ(renderer->CopyRenderContext(offscreen, {1, 1}), 0);
    EXPECT_EQ(PixelText(offscreen->GetFrontSurface().GetImage()), "....\n.##.\n....\n");

    EXPECT_EQ(renderer->DrawRenderContext(offscreen, {0, 0}, {0, 0, 4, 3}), E_INVALIDARG)
        << "outside a frame";
    Start();
    renderer->Translate({2, 0});
    EXPECT_EQ(renderer->DrawRenderContext(offscreen, {0, 2}, {1, 1, 2, 1}), 0);
    EXPECT_EQ(renderer->DrawRenderContext(context, {0, 0}, {0, 0, 1, 1}), E_INVALIDARG);
    EXPECT_EQ(FrontText(), "......\n......\n..##..\n......\n......\n");
    renderer->Translate({-2, 0});
    Finish();
}

class TextTest : public GdiRendererTest
{
protected:
    RCPtr<LFont> font = LFont::FindOrCreate(u"Arial", 9.0f, 0);
};

TEST_F(TextTest, MetricsAreWholePixelsWithANegativeAscent)
{
    std::int32_t height = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    EXPECT_EQ(renderer->GetFontMetrics(font, height, ascent, descent), 0);
    // Arial's metrics at 12 pixels: ascent 10.86, descent 2.55, line spacing 13.8.
    EXPECT_EQ(ascent, -11);
    EXPECT_EQ(descent, 3);
    EXPECT_EQ(height, 14);
}

TEST_F(TextTest, MeasuredWidthIsTheRoundedUpRightEdgePlusThree)
{
    RectT<float> box;
    EXPECT_EQ(renderer->MeasureText(box, u"", font), (RectT<float>{}));
    const CTextFont reference(u"Arial", 12.0f, 0);
    for (const char16_t* text : {u"Program", u"   ", u"a b "})
    {
        renderer->MeasureText(box, text, font);
        EXPECT_EQ(box.width, std::ceil(reference.MeasureWidth(text)) + 3) << ConvertToUtf8(text).GetString();
        EXPECT_EQ(box.x, 0.0f);
        EXPECT_EQ(box.y, -11.0f);
        EXPECT_EQ(box.height, 14.0f);
    }
}

TEST_F(TextTest, TextIsLaidOutOnePixelAboveThePosition)
{
    const RCPtr<LGDIRenderContextInfo> wide = MakeContext({0, 0, 60, 30}, nullptr, false);
    Start(wide);
    renderer->DrawText(u"Hi", font, {10, 20}, Argb(0xFF000000));
    renderer->RenderFinish(wide);

    CDrawingImage expected(60, 30);
    CGraphics graphics(expected);
    graphics.DrawString(u"Hi", CTextFont(u"Arial", 12.0f, 0), {10, 19}, 0xFF000000);
    graphics.Flush();
    EXPECT_EQ(PixelText(wide->GetFrontSurface().GetImage()), PixelText(expected));
    EXPECT_NE(PixelText(expected).find('#'), std::string::npos);
}

} // namespace
} // namespace ZV::Testing
