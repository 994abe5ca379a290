#include "Renderer/FontRenderer/FontFolder.h"
#include "Renderer/OpenGL/GLRendererFixture.h"
#include "ZVFramework/Renderer/FontRenderer/FontFileInfo.h"

#include <gtest/gtest.h>

namespace ZV
{
namespace
{

// Renderer type 0 as the renderer factory makes it: the OpenGL renderer over the
// FreeType font renderer and the glyph renderer, with the application's fonts
// measured by it.
class OpenGLRendererText : public Testing::GLRendererTest
{
protected:
    void SetUp() override
    {
        mFolder.CopyInstalled("LiberationSans-Regular.ttf", "sans.ttf");
        LFontFileInfo::SetFontsFolder(mFolder.GetPath());
        Testing::SurfacelessPlatform();
        RegisterOpenGLRenderer();
        RCPtr<LRenderer> made;
        LRenderer::Create(made, kRendererOpenGL, {0, 0, kWidth, kHeight}, &window);
        renderer = RCPtr<LGLRenderer>(dynamic_cast<LGLRenderer*>(made.Get()));
        ASSERT_TRUE(renderer);
        application->SetRenderer(renderer);
        context = MakeContext(window, false);
    }
    void TearDown() override
    {
        application->SetRenderer(nullptr);
        context = nullptr;
        renderer = nullptr;
        LRenderer::SetOpenGLFactory(nullptr);
        LFontFileInfo::SetFontsFolder(String());
    }

    Testing::FontFolder mFolder;
};

TEST_F(OpenGLRendererText, FontsAreMeasuredThroughFreeType)
{
    std::int32_t height = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    ASSERT_EQ(renderer->GetFontMetrics(LFont::FindOrCreate(u"Liberation Sans", 12.0f, 0), height, ascent, descent),
              S_OK);
    EXPECT_EQ(ascent, -15);
    EXPECT_EQ(descent, 4);
    EXPECT_EQ(height, 19);

    RectT<float> box;
    renderer->MeasureText(box, u"Hi", LFont::FindOrCreate(u"Liberation Sans", 12.0f, 0));
    EXPECT_EQ(box.y, -15.0f);
    EXPECT_EQ(box.height, 19.0f);
    EXPECT_GT(box.width, 10.0f);
}

TEST_F(OpenGLRendererText, TextIsDrawnBetweenItsLinesTopAndBaseline)
{
    const ConstRCPtr<LFont> font = LFont::FindOrCreate(u"Liberation Sans", 12.0f, 0);
    Start();
    renderer->DrawText(u"H", font, {2, 2}, Color{1.0f, 1.0f, 1.0f, 1.0f});
    const std::string pixels = PixelText();
    Finish();

    // The line's top is row 2 and its baseline 15 rows lower, at 17: the H stands on it.
    const std::size_t row = kWidth + 1;
    const std::size_t first = pixels.find('#');
    const std::size_t last = pixels.rfind('#');
    ASSERT_NE(first, std::string::npos) << pixels;
    EXPECT_GE(first / row, 2u) << pixels;
    EXPECT_EQ(last / row, 16u) << pixels;
    EXPECT_GE(first % row, 2u) << pixels;
}

} // namespace
} // namespace ZV
