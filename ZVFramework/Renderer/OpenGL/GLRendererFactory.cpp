#include "ZVFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "ZVFramework/Renderer/OpenGL/GLGlyphRenderer.h"
#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"

namespace ZV
{

namespace
{

RCPtr<LRenderer> MakeOpenGLRenderer(WindowHandle window)
{
    // One glyph renderer serves the font renderer's measuring and drawing alike.
    RCPtr<LGlyphProcessor> glyphs;
    LGLGlyphRenderer::Create(glyphs);
    return MakeRC<LGLRenderer>(MakeRC<LFreetypeFontRenderer>(glyphs, glyphs), window);
}

} // namespace

void RegisterOpenGLRenderer()
{
    LRenderer::SetOpenGLFactory(&MakeOpenGLRenderer);
}

} // namespace ZV
