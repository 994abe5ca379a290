#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"

namespace ZV
{

namespace
{

RCPtr<LRenderer> MakeOpenGLRenderer(WindowHandle window)
{
    // Text comes with the glyph renderer and the FreeType font renderer.
    return MakeRC<LGLRenderer>(RCPtr<LFontRenderer>(), window);
}

} // namespace

void RegisterOpenGLRenderer()
{
    LRenderer::SetOpenGLFactory(&MakeOpenGLRenderer);
}

} // namespace ZV
