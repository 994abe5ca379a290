#pragma once
// The picture renderer's render context: the base context with a front surface,
// which frames draw into, and a back surface, which CopyRenderContext swaps in.
// User-interface thread only.

#include "ZVFramework/Renderer/Gdi/GDIRendererOffscreenSurface.h"
#include "ZVFramework/Renderer/RenderContextInfo.h"

#include <utility>

namespace ZV
{

class LGDIRenderContextInfo final : public LRenderContextInfo
{
public:
    // Both surfaces at the viewport's size (at least 1 by 1).
    LGDIRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window, bool offscreen);

    // 4096 by 4096.
    SizeT<std::int32_t> GetMaxViewportSize() const override;

    LGDIRendererOffscreenSurface& GetFrontSurface() const { return *mFront; }
    LGDIRendererOffscreenSurface& GetBackSurface() const { return *mBack; }
    void SwapSurfaces() { std::swap(mFront, mBack); }

private:
    RCPtr<LGDIRendererOffscreenSurface> mFront;
    RCPtr<LGDIRendererOffscreenSurface> mBack;
};

} // namespace ZV
