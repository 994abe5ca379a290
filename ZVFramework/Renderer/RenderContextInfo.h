#pragma once
// The render context of one window (or of an off-screen picture): its viewport,
// the dirty region of the frame being drawn, the current render state and the
// stack of saved states. Each renderer derives its own kind of context and makes
// it with LRenderer::InitRenderContextInfo. User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/PlatformWindow.h"
#include "ZVFramework/Renderer/RenderState.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Graphics/RectRegion.h"

#include <cstdint>
#include <deque>

namespace ZV
{

class LRenderContextInfo : public LRefCountedObject
{
public:
    // A context with the default state; off-screen contexts are never copied to
    // their window and are the only valid sources of context transfers.
    LRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window, bool offscreen);

    // The largest drawable width and height.
    virtual SizeT<std::int32_t> GetMaxViewportSize() const;

    WindowHandle GetWindow() const { return mWindow; }
    bool IsOffscreen() const { return mOffscreen; }

    // The rectangles to repaint in this frame; the window fills it before a paint.
    RectRegion& GetDirtyRegion() { return mDirtyRegion; }
    const RectRegion& GetDirtyRegion() const { return mDirtyRegion; }

    const RectT<std::int32_t>& GetViewport() const { return mViewport; }
    void SetViewport(const RectT<std::int32_t>& viewport) { mViewport = viewport; }

    RenderState& GetState() { return mState; }
    const RenderState& GetState() const { return mState; }
    // Saved states, the last pushed at the back.
    std::deque<RenderState>& GetSavedStates() { return mSavedStates; }
    const std::deque<RenderState>& GetSavedStates() const { return mSavedStates; }

private:
    WindowHandle mWindow;
    bool mOffscreen;
    RectRegion mDirtyRegion;
    RectT<std::int32_t> mViewport;
    RenderState mState;
    std::deque<RenderState> mSavedStates;
};

} // namespace ZV
