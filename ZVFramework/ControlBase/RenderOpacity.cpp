#include "ZVFramework/ControlBase/RenderOpacity.h"

namespace ZV
{

void MultiplyRenderOpacity(LRenderer& renderer, float factor)
{
    // The state belongs to the current context, which the renderer lets us read
    // only; the stack's PopState undoes this change like any other.
    if (const RenderState* state = renderer.GetCurrentState())
        const_cast<RenderState*>(state)->opacity *= factor;
}

} // namespace ZV
