#pragma once
// One off-screen picture of a render context with the graphics object that draws
// on it. The picture renderer draws frames into a context's front surface and
// copies its dirty rectangles to the window. User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/Drawing/DrawingImage.h"
#include "ZVFramework/Platform/Drawing/Graphics.h"
#include "ZVFramework/Platform/PlatformWindow.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>
#include <memory>

namespace ZV
{

class LGDIRendererOffscreenSurface final : public virtual LRefCountedObject
{
public:
    // The surface a window presents takes the window's presentable picture.
    LGDIRendererOffscreenSurface(std::int32_t width, std::int32_t height, WindowHandle window = nullptr)
        : mWindow(window)
    {
        CreateOrResize(width, height);
    }

    // A new, transparent picture of the size (a width or height below 1 counts
    // as 1) with a new graphics object: no clip, no translation.
    void CreateOrResize(std::int32_t width, std::int32_t height);
    // The same as CreateOrResize at the present size, keeping the picture's
    // memory: transparent again, with a new graphics object. The clearing waits
    // for the first drawing, which may cover the whole picture.
    void Renew();
    // Only the new graphics object: for a surface whose pixels are all written
    // before they are read again.
    void RenewGraphics();
    SizeT<std::int32_t> GetSize() const { return {mImage->GetWidth(), mImage->GetHeight()}; }

    // The picture as drawn: a clear still pending is done first.
    CDrawingImage& GetImage() const
    {
        mGraphics->Settle();
        return *mImage;
    }
    CGraphics& GetGraphics() const { return *mGraphics; }

    // Draws the source rectangle of this picture, unscaled, with its corner at
    // the position of the other graphics.
    void DrawTo(CGraphics& graphics, const PointT<std::int32_t>& position,
                const RectT<std::int32_t>& source) const;

private:
    WindowHandle mWindow;
    // The graphics object draws on the image: it goes first.
    std::unique_ptr<CDrawingImage> mImage;
    std::unique_ptr<CGraphics> mGraphics;
};

} // namespace ZV
