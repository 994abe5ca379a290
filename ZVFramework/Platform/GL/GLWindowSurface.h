#pragma once
// What a window offers the GL context service so that GL can draw into it: an
// X11 window of its own, or, for a window drawn off-screen (tests), the size of
// the off-screen surface that stands for its client area. A PlatformWindow that
// can carry GL also derives from this. User-interface thread only.

#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>

namespace ZV
{

class IGLWindowSurface
{
public:
    // The X11 window to draw into; 0 for a window drawn off-screen.
    virtual std::uint64_t GetX11Window() const = 0;
    // The client size; the off-screen surface is made this size.
    virtual SizeT<std::int32_t> GetSurfaceSize() const = 0;

protected:
    ~IGLWindowSurface() = default;
};

} // namespace ZV
