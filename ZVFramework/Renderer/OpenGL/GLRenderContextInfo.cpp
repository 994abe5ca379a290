#include "ZVFramework/Renderer/OpenGL/GLRenderContextInfo.h"

namespace ZV
{

LGLRenderContextInfo::LGLRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                           bool offscreen, const SizeT<std::int32_t>& maxViewport)
    : LRenderContextInfo(viewport, window, offscreen),
      mDeviceContext(GetGLPlatform().GetDC(window)),
      mMaxViewport(maxViewport),
      mOwnDeviceContext(GetGLPlatform().GetDC(window))
{
}

LGLRenderContextInfo::~LGLRenderContextInfo()
{
    GetGLPlatform().ReleaseDC(mOwnDeviceContext);
    GetGLPlatform().ReleaseDC(mDeviceContext);
}

bool LGLRenderContextInfo::Activate(GLContextHandle glContext) const
{
    return mOwnDeviceContext && glContext && GetGLPlatform().MakeCurrent(mOwnDeviceContext, glContext);
}

void LGLRenderContextInfo::SwapBuffers() const
{
    if (!IsOffscreen())
        GetGLPlatform().SwapLayerBuffers(mOwnDeviceContext);
}

} // namespace ZV
