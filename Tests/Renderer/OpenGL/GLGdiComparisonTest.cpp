#include "Renderer/Gdi/GdiRendererFixture.h"
#include "Renderer/OpenGL/GLRendererFixture.h"

#include <functional>

namespace ZV::Testing
{
namespace
{

using Scene = std::function<void(LRenderer&)>;

// Draws one scene with both renderers on surfaces of one size and compares the
// pixels: opaque colours, axis-aligned edges and unscaled pictures, where the
// two renderers agree exactly.
class GLGdiComparisonTest : public GLRendererTest
{
protected:
    std::vector<std::uint32_t> DrawWithGL(const Scene& scene)
    {
        Start();
        scene(*renderer);
        std::vector<std::uint32_t> pixels;
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x)
                pixels.push_back(Pixel(x, y));
        Finish();
        return pixels;
    }

    static std::vector<std::uint32_t> DrawWithGdi(const Scene& scene)
    {
        const RCPtr<LGDIRenderer> gdi = MakeRC<LGDIRenderer>();
        ImageWindow target(kWidth, kHeight);
        RCPtr<LRenderContextInfo> made;
        gdi->InitRenderContextInfo({0, 0, kWidth, kHeight}, &target, false, made);
        const RCPtr<LGDIRenderContextInfo> gdiContext(dynamic_cast<LGDIRenderContextInfo*>(made.Get()));
        gdiContext->GetDirtyRegion().AddRect(0, 0, kWidth, kHeight);
        gdi->RenderStart(made);
        scene(*gdi);
        std::vector<std::uint32_t> pixels;
        const CDrawingImage& image = gdiContext->GetFrontSurface().GetImage();
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x)
                pixels.push_back(image.GetPixel(x, y));
        gdi->RenderFinish(made);
        return pixels;
    }

    void ExpectSame(const char* name, const Scene& scene)
    {
        const std::vector<std::uint32_t> gl = DrawWithGL(scene);
        const std::vector<std::uint32_t> gdi = DrawWithGdi(scene);
        ASSERT_EQ(gl.size(), gdi.size());
        std::int32_t differences = 0;
        for (std::size_t i = 0; i < gl.size(); ++i)
        {
            if (gl[i] != gdi[i] && ++differences <= 5)
                ADD_FAILURE() << name << ": pixel " << i % kWidth << "," << i / kWidth << " GL " << std::hex
                              << gl[i] << " picture renderer " << gdi[i];
        }
        EXPECT_EQ(differences, 0) << name;
        EXPECT_NE(std::count(gl.begin(), gl.end(), 0u), static_cast<std::ptrdiff_t>(gl.size()))
            << name << " drew something";
    }
};

TEST_F(GLGdiComparisonTest, FilledRectanglesAgree)
{
    ExpectSame("fills", [](LRenderer& r) {
        r.FillRect({2, 3, 10, 6}, {1, 0, 0, 1}, true);
        r.FillRect({8, 5, 12, 12}, {0, 0.5f, 1, 1}, true);
        r.FillAndFrameRect({25, 2, 6, 6}, {0, 1, 0, 1}, {0, 0, 0, 0}, 1);
    });
}

TEST_F(GLGdiComparisonTest, ClippedAndTranslatedFillsAgree)
{
    ExpectSame("clipped", [](LRenderer& r) {
        CAutoClip clip(r, {5, 4, 20, 15}, {5, 4, 20, 15}, ConstRCPtr<LStencil>());
        r.FillRect({-3, -3, 12, 8}, {1, 1, 0, 1}, true);
        r.FillRect({10, 8, 30, 30}, {0, 0, 1, 1}, true);
    });
}

TEST_F(GLGdiComparisonTest, ColourRectangleListsAgree)
{
    ColorRectListT<float> list;
    list.Add({1, 1, 4, 3}, 0xFFFF0000);
    list.Add({3, 2, 4, 3}, 0xFF00FF00);
    list.Add({6, 6, 2, 2}, 0xFF0000FF);
    list.SetScale(2, 1.5f);
    ExpectSame("colour rectangles", [&](LRenderer& r) { r.DrawColorRectList(list, {2, 1}, false); });
}

TEST_F(GLGdiComparisonTest, UnscaledPicturesAgree)
{
    const RCPtr<LBitmap> picture =
        MarkedBitmap(10, 8, 0xFF2040C0, {{0, 0, 0xFFFF0000}, {9, 7, 0xFF00FF00}, {4, 3, 0xFFFFFFFF}});
    ExpectSame("stretch at size", [&](LRenderer& r) { r.DrawBitmap(picture, {3, 2, 10, 8}, kResizeStretch); });
    // An odd margin is halved differently (truncated here, rounded there): even ones agree.
    ExpectSame("centre", [&](LRenderer& r) { r.DrawBitmap(picture, {1, 1, 24, 20}, kResizeCenter); });
    ExpectSame("tile", [&](LRenderer& r) {
        CAutoClip clip(r, {0, 0, 27, 21}, {0, 0, 27, 21}, ConstRCPtr<LStencil>());
        r.DrawBitmap(picture, {0, 0, 27, 21}, kResizeTile);
    });
    const RCPtr<LBitmap> cut = picture->CreateSubBitmap(2, 1, 6, 5);
    ExpectSame("cut picture", [&](LRenderer& r) { r.DrawBitmap(cut, {4, 4, 6, 5}, kResizeStretch); });
}

TEST_F(GLGdiComparisonTest, FilledAxisAlignedPolygonsAgree)
{
    PolylineT<float> shape;
    for (const PointT<float>& point : std::initializer_list<PointT<float>>{{0, 0}, {6, 0}, {6, 4}, {0, 4}})
        shape.Add(point);
    ExpectSame("polygon", [&](LRenderer& r) { r.FillPolygon(shape, {1, 0, 1, 1}, {3, 5}, {2, 2}, false); });
}

} // namespace
} // namespace ZV::Testing
