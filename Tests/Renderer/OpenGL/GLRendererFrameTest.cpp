#include "Renderer/OpenGL/GLRendererFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace ZV::Testing
{
namespace
{

std::array<GLint, 4> ScissorBox()
{
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    return box;
}

TEST_F(GLRendererTest, IsTypeZeroAndReportsGLsLargestViewport)
{
    EXPECT_EQ(renderer->GetRendererType(), 0);
    const SizeT<std::int32_t> largest = context->GetMaxViewportSize();
    EXPECT_GE(largest.width, kWidth);
    EXPECT_GE(largest.height, kHeight);
    EXPECT_FALSE(renderer->IsDoubleBuffered()) << "the test surfaces are single pbuffers";
}

TEST_F(GLRendererTest, AFrameHasTheRenderersContextCurrentUntilItEnds)
{
    EXPECT_EQ(GetGLPlatform().GetCurrentContext(), nullptr);
    Start();
    EXPECT_EQ(GetGLPlatform().GetCurrentContext(), renderer->GetGLContext());
    Finish();
    EXPECT_EQ(GetGLPlatform().GetCurrentContext(), nullptr);
}

TEST_F(GLRendererTest, AnOffscreenFrameLeavesTheContextCurrent)
{
    GLTestWindow other(8, 8);
    const RCPtr<LGLRenderContextInfo> offscreen = MakeContext(other, true);
    Start(offscreen);
    renderer->RenderFinish(offscreen);
    EXPECT_EQ(GetGLPlatform().GetCurrentContext(), renderer->GetGLContext());
}

TEST_F(GLRendererTest, TheViewportMapsPixelsWithYDownwards)
{
    Start();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    renderer->FillRect({0, 0, 1, 1}, {1, 0, 0, 1}, true);
    renderer->FillRect({kWidth - 1, kHeight - 1, 1, 1}, {0, 0, 1, 1}, true);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), 0xFF0000FF);
    EXPECT_EQ(Pixel(1, 1), 0u);
    Finish();
}

TEST_F(GLRendererTest, NestedFramesRestoreTheOuterViewport)
{
    GLTestWindow other(8, 8);
    const RCPtr<LGLRenderContextInfo> inner = MakeContext(other, true);
    Start();
    Start(inner);
    renderer->RenderFinish(inner);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    renderer->FillRect({3, 3, 1, 1}, {0, 1, 0, 1}, true);
    EXPECT_EQ(Pixel(3, 3), 0xFF00FF00) << "drawing goes on in the outer frame";
    Finish();
}

TEST_F(GLRendererTest, TheScissorFollowsTheClipInWindowPixels)
{
    struct Case
    {
        RectT<double> clip;
        std::array<GLint, 4> box;
    };
    const Case cases[] = {
        {{5, 6, 10, 4}, {5, kHeight - 10, 10, 4}},
        {{-3, 2, 10, 4}, {0, kHeight - 6, 7, 4}},           // straddles the left edge
        {{2, 26, 4, 10}, {2, 0, 4, 4}},                     // straddles the bottom edge
        {{-20, 2, 10, 4}, {kWidth, 0, 1, 1}},               // left of the viewport
        {{2, 40, 4, 4}, {kWidth, 0, 1, 1}},                 // below the viewport
        {{2, 2, 0, 4}, {kWidth, 0, 1, 1}},                  // no width
        {{2, -20, 4, 5}, {2, kHeight + 15, 4, 5}},          // above the viewport
        {RenderState::kNoClip, {0, 0, 1 << 30, 1 << 30}},   // no clip at all
    };
    Start();
    for (const Case& c : cases)
    {
        renderer->SetClipRect(c.clip);
        EXPECT_EQ(ScissorBox(), c.box) << c.clip.x << "," << c.clip.y;
    }
    Finish();
}

TEST_F(GLRendererTest, TranslationMovesDrawingAndTheClip)
{
    Start();
    renderer->Translate({4, 5});
    renderer->SetClipRect({0, 0, 2, 2});
    EXPECT_EQ(ScissorBox(), (std::array<GLint, 4>{4, kHeight - 7, 2, 2}));
    renderer->FillRect({0, 0, 3, 3}, {1, 1, 1, 1}, true);
    renderer->Translate({0, 0});
    renderer->Translate({-4, -5});
    EXPECT_EQ(renderer->GetCurrentState()->origin.x, 0);
    renderer->SetClipRect(RenderState::kNoClip);
    renderer->FillRect({0, 0, 1, 1}, {1, 0, 0, 1}, true);
    EXPECT_EQ(PixelText().substr(0, 7 * (kWidth + 1)),
              std::string("#") + std::string(kWidth - 1, '.') + "\n" + std::string(kWidth, '.') + "\n" +
                  std::string(kWidth, '.') + "\n" + std::string(kWidth, '.') + "\n" + std::string(kWidth, '.') +
                  "\n" + "....##" + std::string(kWidth - 6, '.') + "\n" + "....##" + std::string(kWidth - 6, '.') +
                  "\n");
    Finish();
}

TEST_F(GLRendererTest, CachesArePurgedWithTheContextCurrentSoTheirListsAreDeleted)
{
    PolylineT<float> line;
    line.Add({1, 1});
    line.Add({5, 1});
    Start();
    renderer->DrawPolyline(line, {1, 1, 1, 1}, {0, 0}, {1, 1}, true);
    ASSERT_TRUE(renderer->GetLinePairsCache().GetEntry(0).mObject);
    const GLuint name = static_cast<GLuint>(renderer->GetLinePairsCache().GetEntry(0).mObject->GetFirst());
    Finish();

    // The first purge keeps what was used since the last one; the second drops it.
    application->AdvanceMilliseconds(LGLRenderer::kPurgeInterval);
    Start();
    Finish();
    EXPECT_TRUE(renderer->GetLinePairsCache().GetEntry(0).mObject) << "not due at exactly the interval";
    application->AdvanceMilliseconds(1);
    Start();
    Finish();
    EXPECT_EQ(renderer->GetLastPurgeTime(), LGLRenderer::kPurgeInterval + 1);
    EXPECT_TRUE(renderer->GetLinePairsCache().GetEntry(0).mObject);
    application->AdvanceMilliseconds(LGLRenderer::kPurgeInterval + 1);
    Start();
    Finish();
    EXPECT_FALSE(renderer->GetLinePairsCache().GetEntry(0).mObject);

    Start();
    EXPECT_FALSE(glIsList(name)) << "deleted by the purge, not leaked";
    Finish();
}

TEST_F(GLRendererTest, CopyBufferCopiesPixelsUntouchedByTheDrawingState)
{
    Start();
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    for (int i = 0; i < 2; ++i)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[i]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_RENDERBUFFER, renderbuffers[i]);
    }
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // The source: a half-transparent red pixel beside a fully transparent one.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 128 / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 1, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawBuffer(GL_COLOR_ATTACHMENT1);
    glScissor(0, 0, 1, 1);
    glClearColor(0, 1, 0, 1);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    // The drawing state that would change copied pixels.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);

    LGLRenderer::CopyBuffer(GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR);

    glReadBuffer(GL_COLOR_ATTACHMENT1);
    std::uint8_t rgba[8] = {};
    glReadPixels(0, 0, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(std::vector<int>(rgba, rgba + 8), (std::vector<int>{255, 0, 0, 128, 0, 0, 255, 0}));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT1);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteFramebuffers(1, &framebuffer);
    Finish();
}

TEST_F(GLRendererTest, TextWithoutAFontRendererMeasuresEmptyAndDrawsNothing)
{
    RectT<float> box{1, 2, 3, 4};
    EXPECT_EQ(renderer->MeasureText(box, u"Text", ConstRCPtr<LFont>()), (RectT<float>{0, 0, 0, 0}));
    std::int32_t height = 7, ascent = 7, descent = 7;
    EXPECT_EQ(renderer->GetFontMetrics(ConstRCPtr<LFont>(), height, ascent, descent), E_FAIL);
    Start();
    renderer->DrawText(u"Text", ConstRCPtr<LFont>(), {1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(PixelText().find('#'), std::string::npos);
    Finish();
}

} // namespace
} // namespace ZV::Testing
