#include "Renderer/OpenGL/GLRendererFixture.h"

#include <GL/gl.h>

namespace ZV::Testing
{

RCPtr<LTestApplication> ApplicationWithProgramStrings()
{
    const RCPtr<LControlFactory> factory = MakeRC<LControlFactory>(String(u"Veltra Editor"));
    const String folder(ZV_STRINGS_FOLDER);
    factory->LoadStringTables(folder + String(u"/StringTables.xml"), folder + String(u"/FrameworkStrings.xml"),
                              0x0409);
    return MakeRC<LTestApplication>(factory);
}

RCPtr<LGLRenderContextInfo> GLRendererTest::MakeContext(GLTestWindow& target, bool offscreen)
{
    RCPtr<LRenderContextInfo> made;
    const SizeT<std::int32_t> size = target.GetSurfaceSize();
    EXPECT_EQ(renderer->InitRenderContextInfo({0, 0, size.width, size.height}, &target, offscreen, made), S_OK);
    return RCPtr<LGLRenderContextInfo>(dynamic_cast<LGLRenderContextInfo*>(made.Get()));
}

void GLRendererTest::Start(const RCPtr<LGLRenderContextInfo>& target)
{
    renderer->RenderStart(target);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

std::uint32_t GLRendererTest::Pixel(std::int32_t x, std::int32_t y) const
{
    glFinish();
    return ReadPixel(x, y, kHeight);
}

std::string GLRendererTest::PixelText() const
{
    glFinish();
    return ReadPixelText(kWidth, kHeight, kHeight);
}

} // namespace ZV::Testing
