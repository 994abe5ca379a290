#pragma once
// One entry of a render context's state stack: where drawing is translated to,
// what it is clipped to, its opacity and its stencil. A plain value: copying it
// takes a reference on the stencil, moving it hands the reference over (a state
// popped off the stack is moved). User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Renderer/Stencil.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"

namespace ZV
{

struct RenderState final
{
    // The single-precision values nearest to -5e15 and 1e16: a clip this large
    // stands for "no clip".
    static constexpr double kNoClipOrigin = -5000000136282112.0;
    static constexpr double kNoClipExtent = 10000000272564224.0;
    static constexpr RectT<double> kNoClip{kNoClipOrigin, kNoClipOrigin, kNoClipExtent, kNoClipExtent};

    RenderState() = default;
    RenderState(const RenderState&) = default;
    RenderState(RenderState&&) noexcept = default;
    RenderState& operator=(const RenderState&) = default;
    RenderState& operator=(RenderState&&) noexcept = default;
    virtual ~RenderState() = default;

    // The translation of drawing, in pixels from the context's base.
    PointT<double> origin;
    // In the coordinates of the current origin.
    RectT<double> clip = kNoClip;
    float opacity = 1.0f;
    bool stencilActive = false;
    ConstRCPtr<LStencil> stencil;
};

} // namespace ZV
