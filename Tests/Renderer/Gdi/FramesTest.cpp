#include "Platform/Drawing/TestColors.h"
#include "Renderer/Gdi/GdiRendererFixture.h"
#include "Tests/Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace ZV::Testing
{
namespace
{

Color Red()
{
    Color color;
    return color.SetARGB(kRed);
}

TEST_F(GdiRendererTest, TheFactoryMakesThePictureRendererForTypeOne)
{
    RCPtr<LRenderer> made;
    LRenderer::Create(made, 1, {}, nullptr);
    EXPECT_NE(dynamic_cast<LGDIRenderer*>(made.Get()), nullptr);
    EXPECT_EQ(made->GetRendererType(), 1);
    EXPECT_EQ(context->GetMaxViewportSize(), (SizeT<std::int32_t>{4096, 4096}));
}

// A window that makes the images it presents best, and keeps what it was given.
class PresentingWindow final : public PlatformWindow
{
public:
    void PresentImageRect(const CDrawingImage& image, const RectT<std::int32_t>&) override
    {
        Presented = &image;
    }
    std::unique_ptr<CDrawingImage> CreatePresentableImage(std::int32_t width, std::int32_t height) override
    {
        auto image = std::make_unique<CDrawingImage>(width, height);
        Made.push_back(image.get());
        return image;
    }

    std::vector<const CDrawingImage*> Made;
    const CDrawingImage* Presented = nullptr;
};

// The front surface of a window context, which the window presents, is an image
// the window made, at every size; the back surface and off-screen contexts keep
// ordinary images.
TEST_F(GdiRendererTest, AWindowContextDrawsIntoAnImageItsWindowMade)
{
    PresentingWindow presenting;
    const RCPtr<LGDIRenderContextInfo> shown = MakeContext({0, 0, 4, 3}, &presenting, false);
    ASSERT_EQ(presenting.Made.size(), 1u);
    EXPECT_EQ(&shown->GetFrontSurface().GetImage(), presenting.Made[0]);
    EXPECT_NE(&shown->GetBackSurface().GetImage(), presenting.Made[0]);

    shown->SetViewport({0, 0, 5, 2});
    Start(shown);
    renderer->RenderFinish(shown);
    ASSERT_EQ(presenting.Made.size(), 2u);
    EXPECT_EQ(presenting.Made[1]->GetWidth(), 5);
    EXPECT_EQ(&shown->GetFrontSurface().GetImage(), presenting.Made[1]);
    EXPECT_EQ(presenting.Presented, presenting.Made[1]);

    MakeContext({0, 0, 4, 3}, &presenting, true);
    EXPECT_EQ(presenting.Made.size(), 2u);
}

TEST_F(GdiRendererTest, AnEmptyViewportStillHasOnePixelSurfaces)
{
    const RCPtr<LGDIRenderContextInfo> empty = MakeContext({0, 0, 0, 0}, nullptr, false);
    Start(empty);
    EXPECT_EQ(empty->GetFrontSurface().GetSize(), (SizeT<std::int32_t>{1, 1}));
    EXPECT_EQ(empty->GetBackSurface().GetSize(), (SizeT<std::int32_t>{1, 1}));
    renderer->RenderFinish(empty);
}

TEST_F(GdiRendererTest, AWholeViewportRepaintStartsOnFreshSurfacesAndPartialOnesKeepThem)
{
    Start();
    renderer->FillRect({0, 0, 1, 1}, Red(), true);
    Finish();

    // Two rectangles that together cover the window keep the picture.
    context->GetDirtyRegion().Clear();
    context->GetDirtyRegion().AddRect(0, 0, 3, kHeight);
    context->GetDirtyRegion().AddRect(3, 0, kWidth, kHeight);
    renderer->RenderStart(context);
    EXPECT_EQ(Front().GetPixel(0, 0), kRed);
    Finish();

    Start();
    EXPECT_EQ(Front().GetPixel(0, 0), 0u);
    Finish();

    context->SetViewport({0, 0, 3, 2});
    context->GetDirtyRegion().Clear();
    renderer->RenderStart(context);
    EXPECT_EQ(context->GetFrontSurface().GetSize(), (SizeT<std::int32_t>{3, 2}));
    Finish();
}

// A whole-window repaint starts as on new surfaces (transparent, no clip, no
// translation) but draws into the same memory; only a new size makes new images.
TEST_F(GdiRendererTest, FreshSurfacesReuseTheirImagesUntilTheSizeChanges)
{
    Start();
    const CDrawingImage* front = &Front();
    const CDrawingImage* back = &context->GetBackSurface().GetImage();
    renderer->FillRect({0, 0, kWidth, kHeight}, Red(), true);
    // Clip and translation left behind on the surface's graphics.
    context->GetFrontSurface().GetGraphics().SetClip({0, 0, 1, 1});
    context->GetFrontSurface().GetGraphics().SetTranslation({2, 2});
    Finish();

    Start();
    EXPECT_EQ(&Front(), front);
    EXPECT_EQ(&context->GetBackSurface().GetImage(), back);
    EXPECT_EQ(FrontText(), "......\n......\n......\n......\n......\n");
    renderer->FillRect({4, 3, 2, 2}, Red(), true);
    EXPECT_EQ(FrontText(), "......\n......\n......\n....##\n....##\n");
    Finish();

    // A new size: the surfaces take it, start clear and draw at that size (where the new images lie
    // is the allocator's business, not the renderer's).
    context->SetViewport({0, 0, 3, 2});
    Start();
    EXPECT_EQ(Front().GetWidth(), 3);
    EXPECT_EQ(Front().GetHeight(), 2);
    EXPECT_EQ(context->GetBackSurface().GetSize(), (SizeT<std::int32_t>{3, 2}));
    EXPECT_EQ(FrontText(), "...\n...\n");
    renderer->FillRect({2, 1, 4, 4}, Red(), true);
    EXPECT_EQ(FrontText(), "...\n..#\n");
    Finish();
}

// The clearing of a fresh frame waits for its first drawing; what that drawing does not
// cover of the frame before must not show.
TEST_F(GdiRendererTest, NothingOfTheLastFrameShowsWhereAFreshOnesFirstDrawingDoesNotReach)
{
    Start();
    renderer->FillRect({0, 0, kWidth, kHeight}, Red(), true);
    Finish();
    Start();
    renderer->FillRect({4, 3, 2, 2}, Red(), true);
    Finish();
    EXPECT_EQ(FrontText(), "......\n......\n......\n....##\n....##\n");

    Start();
    {
        const CAutoClip clip(*renderer, {0, 0, 2, 1}, {0, 0, 2, 1}, nullptr);
        renderer->FillRect({0, 0, kWidth, kHeight}, Red(), true);
    }
    Finish();
    EXPECT_EQ(FrontText(), "##....\n......\n......\n......\n......\n");

    Start();
    Finish();
    EXPECT_EQ(FrontText(), "......\n......\n......\n......\n......\n");
}

TEST_F(GdiRendererTest, OnlyTheDirtyRectanglesReachTheWindowTheLastFirst)
{
    context->GetDirtyRegion().Clear();
    context->GetDirtyRegion().AddRect(0, 0, 2, 1);
    context->GetDirtyRegion().AddRect(4, 3, 6, 5);
    std::vector<RectT<std::int32_t>> pieces;
    for (const RegionPiece* piece = context->GetDirtyRegion().GetFirstPiece(); piece; piece = piece->next)
        pieces.insert(pieces.begin(),
                      {piece->rect.left, piece->rect.top, piece->rect.right - piece->rect.left,
                       piece->rect.bottom - piece->rect.top});
    renderer->RenderStart(context);
    renderer->FillRect({0, 0, kWidth, kHeight}, Red(), true);
    Finish();
    EXPECT_EQ(window.GetPresented(), pieces);
    EXPECT_EQ(PixelText(window.GetImage()), "##....\n......\n......\n....##\n....##\n");
}

TEST_F(GdiRendererTest, AnOffscreenContextReachesNoWindow)
{
    const RCPtr<LGDIRenderContextInfo> offscreen = MakeContext({0, 0, kWidth, kHeight}, &window, true);
    Start(offscreen);
    renderer->FillRect({0, 0, 2, 2}, Red(), true);
    renderer->RenderFinish(offscreen);
    EXPECT_TRUE(window.GetPresented().empty());
    EXPECT_EQ(offscreen->GetFrontSurface().GetImage().GetPixel(1, 1), kRed);
}

TEST_F(GdiRendererTest, AMismatchedFinishRaisesBeforePresentingAndKeepsTheFrameGoing)
{
    const RCPtr<LGDIRenderContextInfo> other = MakeContext({0, 0, 2, 2}, nullptr, false);
    Start();
    for (const RCPtr<LRenderContextInfo>& wrong :
         {RCPtr<LRenderContextInfo>(other), RCPtr<LRenderContextInfo>()})
        EXPECT_THROW(renderer->RenderFinish(wrong), std::runtime_error);
    EXPECT_TRUE(window.GetPresented().empty());

    renderer->FillRect({0, 0, 1, 1}, Red(), true);
    Finish();
    EXPECT_EQ(window.GetImage().GetPixel(0, 0), kRed);
}

TEST_F(GdiRendererTest, AContextOfAnotherRendererStartsAndFinishesWithoutDrawing)
{
    const RCPtr<LRenderContextInfo> foreign =
        MakeRC<LRenderContextInfo>(RectT<std::int32_t>{0, 0, 2, 2}, &window, false);
    renderer->RenderStart(foreign);
    renderer->FillRect({0, 0, 2, 2}, Red(), true);
    renderer->Translate({1, 1});
    EXPECT_EQ(foreign->GetState().origin, (PointT<double>{1, 1}));
    EXPECT_NO_THROW(renderer->RenderFinish(foreign));
    EXPECT_TRUE(window.GetPresented().empty());
}

TEST_F(GdiRendererTest, FillWithoutBlendIgnoresTranslationAndClipButStaysInsideTheSurface)
{
    Start();
    renderer->PushClip({2, 2, 2, 2}, {2, 2, 2, 2}, nullptr, true);
    renderer->FillRect({0, 0, 1, 1}, Red(), false);
    renderer->FillRect({4, 3, 100, 100}, Red(), false);
    renderer->FillRect({-100, -100, 50, 50}, Red(), false);
    EXPECT_EQ(FrontText(), "#.....\n......\n......\n....##\n....##\n");

    renderer->FillRect({0, 0, 1, 1}, Red(), true);
    renderer->FillRect({-1, -1, 10, 10}, Red(), true);
    renderer->PopState();
    EXPECT_EQ(FrontText(), "#.....\n......\n..##..\n..####\n....##\n");
    Finish();
}

TEST_F(GdiRendererTest, AClipGivenInTheNewCoordinatesIsWhereTheStateSaysItIs)
{
    Start();
    renderer->PushClip({1, 1, 10, 10}, {0, 0, 10, 10}, nullptr, true);
    // Without intersect the rectangle is in base coordinates and the clip in the new ones.
    renderer->PushClip({3, 2, 1, 1}, {0, 0, 2, 2}, nullptr, false);
    EXPECT_EQ(context->GetState().origin, (PointT<double>{3, 2}));
    EXPECT_EQ(context->GetState().clip, (RectT<double>{0, 0, 2, 2}));
    renderer->FillRect({-10, -10, 20, 20}, Red(), true);
    EXPECT_EQ(FrontText(), "......\n......\n...##.\n...##.\n......\n");
    renderer->PopState();
    renderer->PopState();
    Finish();
}

TEST_F(GdiRendererTest, AKeptSurfaceIsTranslatedToTheStateOriginNotBeyondIt)
{
    Start();
    // A frame that leaves its translation behind, as an unbalanced caller would.
    renderer->Translate({3, 0});
    Finish();
    context->GetDirtyRegion().Clear();
    context->GetDirtyRegion().AddRect(0, 0, 1, 1);
    renderer->RenderStart(context);
    renderer->FillRect({0, 0, 1, 1}, Red(), true);
    EXPECT_EQ(FrontText(), "...#..\n......\n......\n......\n......\n");
    Finish();
}

TEST_F(GdiRendererTest, ClipAndTranslationPushesDrawWhereTheStateSays)
{
    Start();
    {
        CAutoClip clip(*renderer, {1.4, 1.6, 3, 2}, {0, 0, 6, 5}, nullptr);
        PushClip translation;
        translation.flavour = PushClip::kPushTranslation;
        translation.offset = {1, 0};
        CAutoClip moved(*renderer, translation);
        EXPECT_EQ(context->GetState().origin, (PointT<double>{2, 2}));
        renderer->FillRect({-5, -5, 20, 20}, Red(), true);
    }
    renderer->FillRect({0, 4, 1, 1}, Red(), true);
    EXPECT_EQ(FrontText(), "......\n.###..\n.###..\n......\n#.....\n");
    Finish();
}

// The picture cache's purge, against its rule: at the end of the first frame
// finished more than 300000 ms after the last purge, every picture not drawn
// since that purge is dropped.
class PictureCachePurge : public GdiRendererTest
{
protected:
    void Frame(const std::vector<ConstRCPtr<LBitmap>>& pictures)
    {
        Start();
        for (const ConstRCPtr<LBitmap>& picture : pictures)
            renderer->DrawBitmap(picture, {0, 0, 2, 2}, kResizeStretch);
        Finish();
    }
    bool IsCached(const ConstRCPtr<LBitmap>& picture) const
    {
        const auto& cache = renderer->GetPictureCache();
        for (std::int32_t i = 0; i < cache.GetCapacity(); ++i)
            if (cache.GetEntry(i).mID.bitmap == picture)
                return static_cast<bool>(cache.GetEntry(i).mObject);
        return false;
    }

    RCPtr<LTestApplication> application = MakeRC<LTestApplication>();
    RCPtr<LGDIRenderer> renderer = MakeRC<LGDIRenderer>();
    ConstRCPtr<LBitmap> first = MarkedBitmap(4, 4, kRed, {});
    ConstRCPtr<LBitmap> second = MarkedBitmap(4, 4, 0xFF00FF00, {});
};

TEST_F(PictureCachePurge, DropsWhatWasNotDrawnSinceThePreviousPurge)
{
    application->SetMilliseconds(1000);
    GdiRendererTest::renderer = renderer;
    context = MakeContext({0, 0, kWidth, kHeight}, nullptr, false);

    Frame({first, second});
    application->AdvanceMilliseconds(300000);
    Frame({second});
    EXPECT_TRUE(IsCached(first)) << "not yet more than 300000 ms";

    application->AdvanceMilliseconds(1);
    Frame({second});
    EXPECT_TRUE(IsCached(first)) << "the first purge drops nothing";

    application->AdvanceMilliseconds(300001);
    Frame({second});
    EXPECT_FALSE(IsCached(first));
    EXPECT_TRUE(IsCached(second)) << "drawn in every frame";

    Frame({first});
    EXPECT_TRUE(IsCached(first)) << "rebuilt on its next request";
}

TEST_F(PictureCachePurge, ClockDifferencesAreSignedSoAWrapStillPurges)
{
    application->SetMilliseconds(0xFFFFFF00u);
    GdiRendererTest::renderer = renderer = MakeRC<LGDIRenderer>();
    context = MakeContext({0, 0, kWidth, kHeight}, nullptr, false);
    Frame({first});
    application->SetMilliseconds(300001 - 0x100);
    Frame({second});
    application->AdvanceMilliseconds(300001);
    Frame({second});
    EXPECT_FALSE(IsCached(first));
}

} // namespace
} // namespace ZV::Testing
