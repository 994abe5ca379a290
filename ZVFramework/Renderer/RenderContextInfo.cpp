#include "ZVFramework/Renderer/RenderContextInfo.h"

namespace ZV
{

LRenderContextInfo::LRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                       bool offscreen)
    : mWindow(window), mOffscreen(offscreen), mViewport(viewport)
{
}

SizeT<std::int32_t> LRenderContextInfo::GetMaxViewportSize() const
{
    return {0, 0};
}

} // namespace ZV
