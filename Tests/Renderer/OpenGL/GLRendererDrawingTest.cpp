#include "Renderer/Gdi/GdiRendererFixture.h"
#include "Renderer/OpenGL/GLRendererFixture.h"
#include "ZVFramework/Renderer/Font.h"

#include <GL/gl.h>

#include <optional>
#include <stdexcept>

namespace ZV::Testing
{
namespace
{

PolylineT<float> Points(std::initializer_list<PointT<float>> points)
{
    PolylineT<float> polyline;
    for (const PointT<float>& point : points)
        polyline.Add(point);
    return polyline;
}

std::string Rows(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* row : rows)
        text.append(row).append("\n");
    return text;
}

class GLDrawingTest : public GLRendererTest
{
protected:
    void SetUp() override
    {
        GLRendererTest::SetUp();
        Start();
    }
    void TearDown() override { Finish(); }

    // The top-left 10 x 8 pixels.
    std::string Corner() const
    {
        std::string text;
        const std::string all = PixelText();
        for (std::int32_t y = 0; y < 8; ++y)
            text += all.substr(static_cast<std::size_t>(y) * (kWidth + 1), 10) + "\n";
        return text;
    }

    const Color white{1, 1, 1, 1};
};

TEST_F(GLDrawingTest, FillRectWithoutBlendingWritesItsColourEvenOutsideTheClip)
{
    renderer->Translate({2, 1});
    renderer->SetClipRect({0, 0, 3, 3});
    renderer->FillRect({10, 10, 5, 5}, {0, 0, 1, 0.5f}, false);

    std::int32_t changed = 0;
    for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x)
            if (Pixel(x, y) != 0)
            {
                ++changed;
                EXPECT_EQ(Pixel(x, y), 0x800000FFu) << x << "," << y;
                EXPECT_TRUE(x >= 12 && x < 17 && y >= 11 && y < 16) << x << "," << y;
            }
    EXPECT_EQ(changed, 25);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::array<GLint, 4>{box[0], box[1], box[2], box[3]}),
              (std::array<GLint, 4>{2, kHeight - 4, 3, 3}))
        << "the scissor is the clip again";
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[2], 0.0f) << "the clear colour is restored";
}

TEST_F(GLDrawingTest, FillRectWithBlendingMixesOverWhatIsThere)
{
    renderer->FillRect({0, 0, 4, 4}, {1, 0, 0, 1}, true);
    renderer->FillRect({2, 2, 4, 4}, {0, 0, 1, 0.5f}, true);
    EXPECT_EQ(Pixel(1, 1), 0xFFFF0000);
    const std::uint32_t mixed = Pixel(3, 3);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(mixed & 0xFF), 128, 1);
    EXPECT_EQ(Pixel(6, 6), 0u);
}

TEST_F(GLDrawingTest, PolylinesDrawPairsAndLineListsDrawAStrip)
{
    const PolylineT<float> line = Points({{1, 2.5f}, {8, 2.5f}, {7.5f, 7}});
    renderer->DrawPolyline(line, white, {0, 0}, {1, 1}, false);
    EXPECT_EQ(Corner(), Rows({"..........", "..........", ".#######..", "..........", "..........",
                              "..........", "..........", ".........."}));
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->DrawLineList(line, white, {0, 0}, {1, 1}, false);
    EXPECT_EQ(Corner().substr(22, 8), ".#######");
    EXPECT_TRUE(Pixel(7, 5) != 0 || Pixel(8, 5) != 0) << "the second segment (smoothed)";
}

TEST_F(GLDrawingTest, APolygonOutlineIsNotClosedByTheRenderer)
{
    const PolylineT<float> open = Points({{1.5f, 1.5f}, {8.5f, 1.5f}, {8.5f, 6.5f}});
    renderer->DrawPolygon(open, white, {0, 0}, {1, 1}, false);
    const std::string twoSides = Corner();
    EXPECT_EQ(twoSides.substr(11, 11), ".########.\n");
    EXPECT_EQ(Pixel(5, 4), 0u);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->DrawPolygon(Points({{1.5f, 1.5f}, {8.5f, 1.5f}, {8.5f, 6.5f}, {1.5f, 1.5f}}), white, {0, 0}, {1, 1},
                          false);
    EXPECT_NE(Corner(), twoSides) << "the repeated first point closes it";
}

TEST_F(GLDrawingTest, OffsetAndScaleApplyToEveryPoint)
{
    renderer->FillPolygon(Points({{0, 0}, {2, 0}, {2, 1}, {0, 1}}), white, {3, 2}, {2, 3}, false);
    EXPECT_EQ(Corner(), Rows({"..........", "..........", "...####...", "...####...", "...####...",
                              "..........", "..........", ".........."}));
}

TEST_F(GLDrawingTest, AnUnchangedShapeIsCompiledOnceAndReplayed)
{
    PolylineT<float> line = Points({{1, 1.5f}, {5, 1.5f}});
    renderer->DrawPolyline(line, white, {0, 0}, {1, 1}, true);
    const LGLDisplayList* first = renderer->GetLinePairsCache().GetEntry(0).mObject.Get();
    ASSERT_TRUE(first);
    EXPECT_FALSE(line.IsModified()) << "the renderer clears the flag";
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->DrawPolyline(line, white, {0, 0}, {1, 1}, true);
    EXPECT_EQ(renderer->GetLinePairsCache().GetEntry(0).mObject.Get(), first);
    EXPECT_EQ(Pixel(3, 1), 0xFFFFFFFFu) << "the replayed list draws";

    line.SetAt(1, {6, 1.5f});
    renderer->DrawPolyline(line, white, {0, 0}, {1, 1}, true);
    EXPECT_NE(renderer->GetLinePairsCache().GetEntry(0).mObject.Get(), first) << "a changed shape recompiles";

    renderer->DrawPolyline(line, white, {0, 0}, {1, 1}, false);
    EXPECT_FALSE(renderer->GetLinePairsCache().GetEntry(0).mObject) << "drawing uncached drops the list";
}

TEST_F(GLDrawingTest, ANewShapeAtAFreedShapesAddressIsNotTakenForIt)
{
    std::optional<PolylineT<float>> shape(Points({{1, 1}, {3, 1}, {3, 3}, {1, 3}}));
    renderer->FillPolygon(*shape, white, {0, 0}, {1, 1}, true);
    shape.reset();
    shape.emplace(Points({{5, 5}, {7, 5}, {7, 7}, {5, 7}}));
    shape->SetModified(false);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->FillPolygon(*shape, white, {0, 0}, {1, 1}, true);
    EXPECT_EQ(Pixel(2, 2), 0u) << "the freed shape's list is not replayed";
    EXPECT_EQ(Pixel(6, 6), 0xFFFFFFFFu);
}

TEST_F(GLDrawingTest, AChangedPolygonRecompilesBothItsOutlineAndItsFill)
{
    PolylineT<float> shape = Points({{1, 1}, {6, 1}, {6, 5}, {1, 5}});
    renderer->FillPolygon(shape, white, {0, 0}, {1, 1}, true);
    renderer->DrawPolygon(shape, white, {0, 0}, {1, 1}, true);
    const LGLDisplayList* outline = renderer->GetPolygonCache().GetEntry(0).mObject.Get();
    ASSERT_TRUE(renderer->GetFillPolygonCache().GetEntry(0).mObject);

    shape.SetAt(2, {7, 6});
    renderer->DrawPolygon(shape, white, {0, 0}, {1, 1}, true);
    EXPECT_NE(renderer->GetPolygonCache().GetEntry(0).mObject.Get(), outline);
    EXPECT_FALSE(renderer->GetFillPolygonCache().GetEntry(0).mObject) << "the fill was dropped";
    renderer->FillPolygon(shape, white, {0, 0}, {1, 1}, true);
    EXPECT_TRUE(renderer->GetFillPolygonCache().GetEntry(0).mObject) << "and is compiled again";

    renderer->FillPolygon(shape, white, {0, 0}, {1, 1}, false);
    EXPECT_FALSE(renderer->GetFillPolygonCache().GetEntry(0).mObject);
    EXPECT_FALSE(renderer->GetPolygonCache().GetEntry(0).mObject) << "uncached drops both";
}

TEST_F(GLDrawingTest, ColourRectanglesAreDrawnLastFirstSoTheFirstEndsOnTop)
{
    ColorRectListT<float> list;
    list.Add({1, 1, 2, 2}, 0xFFFF0000);
    list.Add({2, 2, 2, 2}, 0xFF00FF00);
    list.SetScale(2, 1);
    renderer->DrawColorRectList(list, {1, 0}, true);
    EXPECT_EQ(Pixel(3, 1), 0xFFFF0000);
    EXPECT_EQ(Pixel(5, 2), 0xFFFF0000) << "the first is on top where they overlap";
    EXPECT_EQ(Pixel(7, 3), 0xFF00FF00);
    EXPECT_FALSE(list.IsModified());
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->DrawColorRectList(list, {1, 0}, true);
    EXPECT_EQ(Pixel(7, 3), 0xFF00FF00) << "replayed from its list";
}

TEST_F(GLDrawingTest, APictureOfTheDestinationSizeIsStretchedWhateverTheResizeType)
{
    const RCPtr<LBitmap> bitmap = MarkedBitmap(10, 10, 0xFF0000FF, {{0, 0, 0xFFFF0000}, {9, 9, 0xFF00FF00}});
    renderer->DrawBitmap(bitmap, {2, 3, 10, 10}, 7);
    EXPECT_EQ(Pixel(2, 3), 0xFFFF0000);
    EXPECT_EQ(Pixel(11, 12), 0xFF00FF00);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FF);
    EXPECT_EQ(Pixel(12, 12), 0u);
    EXPECT_THROW(renderer->DrawBitmap(bitmap, {0, 0, 11, 10}, 3), std::logic_error);
    EXPECT_THROW(renderer->DrawBitmap(ConstRCPtr<LBitmap>(), {0, 0, 10, 10}, 0), FailedResultException);
}

TEST_F(GLDrawingTest, TilesStartAtTheCornerAndOverhang)
{
    const RCPtr<LBitmap> bitmap = MarkedBitmap(10, 10, 0xFF0000FF, {{0, 0, 0xFFFF0000}});
    renderer->SetClipRect({0, 0, 27, 27});
    renderer->DrawBitmap(bitmap, {1, 1, 25, 25}, kResizeTile);
    for (std::int32_t y : {1, 11, 21})
        for (std::int32_t x : {1, 11, 21})
            EXPECT_EQ(Pixel(x, y), 0xFFFF0000) << x << "," << y;
    EXPECT_EQ(Pixel(26, 26), 0xFF0000FF) << "the last tiles overhang";
    EXPECT_EQ(Pixel(27, 27), 0u) << "cut by the clip";
}

TEST_F(GLDrawingTest, ACentredPictureKeepsItsSize)
{
    const RCPtr<LBitmap> bitmap = MarkedBitmap(10, 10, 0xFF0000FF, {{0, 0, 0xFFFF0000}});
    renderer->DrawBitmap(bitmap, {0, 0, 25, 25}, kResizeCenter);
    EXPECT_EQ(Pixel(7, 7), 0xFFFF0000);
    EXPECT_EQ(Pixel(6, 6), 0u);
    EXPECT_EQ(Pixel(16, 16), 0xFF0000FF);
    EXPECT_EQ(Pixel(17, 17), 0u);
}

TEST_F(GLDrawingTest, TilingAPictureWithoutAreaDrawsNothing)
{
    const RCPtr<LBitmap> empty = MakeRC<LBitmap>();
    renderer->DrawBitmap(empty, {0, 0, 25, 25}, kResizeTile);
    EXPECT_EQ(PixelText().find('#'), std::string::npos);
}

TEST_F(GLDrawingTest, PicturesCutFromOnePictureShareOneTexture)
{
    const RCPtr<LBitmap> picture = MarkedBitmap(20, 10, 0xFF0000FF, {{10, 0, 0xFFFF0000}});
    const RCPtr<LBitmap> left = picture->CreateSubBitmap(0, 0, 10, 10);
    const RCPtr<LBitmap> right = picture->CreateSubBitmap(10, 0, 10, 10);
    renderer->DrawBitmap(left, {0, 0, 10, 10}, kResizeStretch);
    renderer->DrawBitmap(right, {12, 0, 10, 10}, kResizeStretch);
    EXPECT_EQ(Pixel(0, 0), 0xFF0000FF);
    EXPECT_EQ(Pixel(12, 0), 0xFFFF0000) << "the cut keeps its offset in the picture";
    EXPECT_TRUE(renderer->GetTextureCache().GetEntry(0).mObject);
    EXPECT_FALSE(renderer->GetTextureCache().GetEntry(1).mObject);
    EXPECT_EQ(renderer->GetTextureCache().GetEntry(0).mHits, 2u);
}

TEST_F(GLDrawingTest, OnlyOffscreenGLContextsAreSources)
{
    EXPECT_EQ(renderer->DrawRenderContext(context, {0, 0}, {0, 0, 4, 4}), E_INVALIDARG);
    EXPECT_EQ(renderer->CopyRenderContext(context, {0, 0}), E_INVALIDARG);
    EXPECT_EQ(renderer->DrawRenderContext(RCPtr<LRenderContextInfo>(), {0, 0}, {0, 0, 4, 4}), E_INVALIDARG);
    GLTestWindow other(8, 8);
    const RCPtr<LGLRenderContextInfo> offscreen = MakeContext(other, true);
    EXPECT_EQ(renderer->DrawRenderContext(offscreen, {0, 0}, {0, 0, 4, 4}), S_OK);
    EXPECT_EQ(renderer->CopyRenderContext(offscreen, {0, 0}), S_OK);
    EXPECT_EQ(renderer->GetCurrentState(), &context->GetState()) << "the copy's frame ended";
}

// A font renderer that records what it is asked to draw.
class RecordingFontRenderer final : public LFontRenderer
{
public:
    RecordingFontRenderer() : LFontRenderer(RCPtr<LGlyphProcessor>(), RCPtr<LGlyphProcessor>()) {}

    ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>&, std::int32_t& height, std::int32_t& ascent,
                            std::int32_t& descent) override
    {
        height = 12;
        ascent = -9;
        descent = 3;
        return S_OK;
    }
    std::int32_t RenderText(const String& text, const ConstRCPtr<LFont>&, const RCPtr<LGlyphProcessor>&,
                            std::int32_t start, float limit, std::int32_t flags) override
    {
        calls.push_back({text, start, limit, flags, renderer->GetCurrentState()->origin});
        return text.GetLength();
    }

    struct Call
    {
        String text;
        std::int32_t start;
        float limit;
        std::int32_t flags;
        PointT<double> origin;
    };
    std::vector<Call> calls;
    LRenderer* renderer = nullptr;
};

TEST_F(GLDrawingTest, TextIsDrawnByTheFontRendererAtThePosition)
{
    Finish();
    const RCPtr<RecordingFontRenderer> fonts = MakeRC<RecordingFontRenderer>();
    context = nullptr;
    renderer = MakeRC<LGLRenderer>(fonts, &window);
    fonts->renderer = renderer.Get();
    context = MakeContext(window, false);
    Start();
    renderer->Translate({1, 1});
    renderer->DrawText(u"Hi", ConstRCPtr<LFont>(), {5, 7}, white);
    renderer->DrawText(u"", ConstRCPtr<LFont>(), {5, 7}, white);
    ASSERT_EQ(fonts->calls.size(), 1u);
    EXPECT_EQ(fonts->calls[0].text, String(u"Hi"));
    EXPECT_EQ(fonts->calls[0].flags, 15);
    EXPECT_EQ(fonts->calls[0].start, 0);
    EXPECT_EQ(fonts->calls[0].limit, 0.0f);
    EXPECT_EQ(fonts->calls[0].origin.x, 6);
    EXPECT_EQ(fonts->calls[0].origin.y, 8);
    EXPECT_EQ(renderer->GetCurrentState()->origin.x, 1) << "the translation is undone";
    std::int32_t height = 0, ascent = 0, descent = 0;
    EXPECT_EQ(renderer->GetFontMetrics(ConstRCPtr<LFont>(), height, ascent, descent), S_OK);
    EXPECT_EQ(height, 12);
    fonts->renderer = nullptr;
}

} // namespace
} // namespace ZV::Testing
