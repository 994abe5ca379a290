#include "Renderer/Gdi/GdiRendererFixture.h"
#include "Renderer/OpenGL/GLTestSupport.h"
#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"

#include <GL/gl.h>

#include <algorithm>

namespace ZVTest
{
namespace
{

using namespace ZV;
using namespace ZV::Testing;

constexpr std::int32_t kWidth = 200;
constexpr std::int32_t kHeight = 100;

// The kit's window tree, drawn by renderer type 0 (made through the renderer
// interface's factory) and by the picture renderer.
class GLControlTreeTest : public ControlKit
{
protected:
    void SetUp() override
    {
        SurfacelessPlatform();
        RegisterOpenGLRenderer();
        Make(KitSkin(Control("Framework.Panel", "framed", At(10, 10, 60, 30), "", "", "Framed") +
                     Control("Framework.Panel", "clear", At(100, 20, 40, 40), "", "", "Clear") +
                     Control("Framework.Panel", "inner", At(120, 50, 60, 30),
                             Control("Framework.Panel", "nested", At(5, 5, 20, 10), "", "", "Framed"), "",
                             "Plain")));
    }
    void TearDown() override { LRenderer::SetOpenGLFactory(nullptr); }

    // Every pixel of the window's client area after the renderer drew the tree.
    std::vector<std::uint32_t> DrawTree(std::int32_t type, const RCPtr<LRenderContextInfo>& context,
                                        const RCPtr<LRenderer>& renderer)
    {
        context->GetDirtyRegion().AddRect(0, 0, kWidth, kHeight);
        renderer->RenderStart(context);
        RectRegion dirty;
        dirty.AddRect(0, 0, kWidth, kHeight);
        RCPtrArray<LControl, 1, 0> overlays;
        Find("")->Draw(renderer, dirty, overlays, false);
        std::vector<std::uint32_t> pixels;
        if (type == kRendererOpenGL)
        {
            glFinish();
            for (std::int32_t y = 0; y < kHeight; ++y)
                for (std::int32_t x = 0; x < kWidth; ++x)
                    pixels.push_back(ReadPixel(x, y, kHeight));
        }
        else
        {
            const CDrawingImage& image = dynamic_cast<LGDIRenderContextInfo&>(*context).GetFrontSurface().GetImage();
            for (std::int32_t y = 0; y < kHeight; ++y)
                for (std::int32_t x = 0; x < kWidth; ++x)
                    pixels.push_back(image.GetPixel(x, y));
        }
        renderer->RenderFinish(context);
        return pixels;
    }

    std::vector<std::uint32_t> DrawWith(std::int32_t type)
    {
        GLTestWindow target(kWidth, kHeight);
        RCPtr<LRenderer> renderer;
        LRenderer::Create(renderer, type, {0, 0, kWidth, kHeight}, &target);
        EXPECT_EQ(renderer->GetRendererType(), type);
        RCPtr<LRenderContextInfo> context;
        renderer->InitRenderContextInfo({0, 0, kWidth, kHeight}, &target, false, context);
        return DrawTree(type, context, renderer);
    }
};

TEST_F(GLControlTreeTest, RendererTypeZeroDrawsTheTreeAsThePictureRendererDoes)
{
    const std::vector<std::uint32_t> gl = DrawWith(kRendererOpenGL);
    const std::vector<std::uint32_t> gdi = DrawWith(kRendererGdi);
    ASSERT_EQ(gl.size(), gdi.size());
    std::int32_t differences = 0;
    for (std::size_t i = 0; i < gl.size(); ++i)
    {
        if (gl[i] != gdi[i] && ++differences <= 5)
            ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << " GL " << std::hex << gl[i]
                          << " picture renderer " << gdi[i];
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(gl[15 * kWidth + 15], 0xFFFF0000u) << "the framed panel's red client";
    EXPECT_GT(std::count(gl.begin(), gl.end(), 0xFF00FF00u), 0) << "the framed panels' green lines";
    EXPECT_EQ(gl[5 * kWidth + 5], 0xFF0000FFu) << "the top panel's blue";
}

} // namespace
} // namespace ZVTest
