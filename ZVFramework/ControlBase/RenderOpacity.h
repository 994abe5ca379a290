#pragma once
// Scales the opacity of the renderer's current render state. The renderer
// shows its state read-only; controls are the one writer of its opacity, which
// the next PopState restores. Nothing happens outside a frame.
// User-interface thread only.

#include "ZVFramework/Renderer/Renderer.h"

namespace ZV
{

void MultiplyRenderOpacity(LRenderer& renderer, float factor);

} // namespace ZV
