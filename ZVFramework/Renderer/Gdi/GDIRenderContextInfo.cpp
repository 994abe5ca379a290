#include "ZVFramework/Renderer/Gdi/GDIRenderContextInfo.h"

namespace ZV
{

LGDIRenderContextInfo::LGDIRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                             bool offscreen)
    : LRenderContextInfo(viewport, window, offscreen),
      mFront(MakeRC<LGDIRendererOffscreenSurface>(viewport.width, viewport.height,
                                                  offscreen ? nullptr : window)),
      mBack(MakeRC<LGDIRendererOffscreenSurface>(viewport.width, viewport.height))
{
}

SizeT<std::int32_t> LGDIRenderContextInfo::GetMaxViewportSize() const
{
    return {4096, 4096};
}

} // namespace ZV
