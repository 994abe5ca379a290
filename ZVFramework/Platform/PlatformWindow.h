#pragma once
// What drawing needs of an operating-system window: a handle that names it, the
// service a renderer asks of it at the end of a frame, copying a rectangle of an
// off-screen image to the same place of the window's client area, and the
// off-screen image that the window copies from best.
// The window back end derives its window object from PlatformWindow; tests derive
// sinks that record what they receive. User-interface thread only.

#include "ZVFramework/Platform/Drawing/DrawingImage.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>
#include <memory>

namespace ZV
{

class PlatformWindow
{
public:
    // Copies the rectangle of the image, unscaled, to the same coordinates of the
    // client area. The rectangle may reach outside the image; only the common part
    // is copied.
    virtual void PresentImageRect(const CDrawingImage& image, const RectT<std::int32_t>& rect) = 0;
    // A new, transparent image of the size (at least 1 by 1) that this window
    // presents without copying it first; null when an ordinary image serves as well.
    virtual std::unique_ptr<CDrawingImage> CreatePresentableImage(std::int32_t width, std::int32_t height)
    {
        return nullptr;
    }

protected:
    ~PlatformWindow() = default;
};

// Null names no window.
using WindowHandle = PlatformWindow*;

} // namespace ZV
