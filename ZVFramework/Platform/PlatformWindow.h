#pragma once
// What drawing needs of an operating-system window: a handle that names it, and
// the one service a renderer asks of it at the end of a frame, copying a
// rectangle of an off-screen image to the same place of the window's client area.
// The window back end derives its window object from PlatformWindow; tests derive
// sinks that record what they receive. User-interface thread only.

#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>

namespace ZV
{

class CDrawingImage;

class PlatformWindow
{
public:
    // Copies the rectangle of the image, unscaled, to the same coordinates of the
    // client area. The rectangle may reach outside the image; only the common part
    // is copied.
    virtual void PresentImageRect(const CDrawingImage& image, const RectT<std::int32_t>& rect) = 0;

protected:
    ~PlatformWindow() = default;
};

// Null names no window.
using WindowHandle = PlatformWindow*;

} // namespace ZV
