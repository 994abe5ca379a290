#pragma once
// The OpenGL renderer's context of one window (or, with the offscreen flag, of
// an off-screen target): two drawables of the window from the GL context
// service, one that takes the renderer's pixel format and one of its own for
// activation and swapping, and the largest viewport GL reported when it was made.
// User-interface thread only.

#include "ZVFramework/Platform/GL/GLPlatform.h"
#include "ZVFramework/Renderer/RenderContextInfo.h"

namespace ZV
{

class LGLRenderContextInfo final : public LRenderContextInfo
{
public:
    // The largest viewport is what GL reported when the renderer's context was made.
    LGLRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window, bool offscreen,
                         const SizeT<std::int32_t>& maxViewport);
    ~LGLRenderContextInfo() override;

    SizeT<std::int32_t> GetMaxViewportSize() const override { return mMaxViewport; }

    // Makes the GL context current on this context's drawable; false when it
    // cannot be (no drawable, or the drawable has no pixel format yet).
    bool Activate(GLContextHandle glContext) const;
    // The GL texture holding an off-screen context's picture; none (0) here.
    std::int32_t GetTextureID() const { return 0; }
    // Shows the back buffer of a window context; an off-screen one does nothing.
    void SwapBuffers() const;

    // The drawable that takes the renderer's pixel format.
    GLDeviceContext GetDeviceContext() const { return mDeviceContext; }

private:
    GLDeviceContext mDeviceContext;
    SizeT<std::int32_t> mMaxViewport;
    GLDeviceContext mOwnDeviceContext;
};

} // namespace ZV
