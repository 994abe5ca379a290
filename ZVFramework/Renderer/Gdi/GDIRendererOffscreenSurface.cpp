#include "ZVFramework/Renderer/Gdi/GDIRendererOffscreenSurface.h"

namespace ZV
{

void LGDIRendererOffscreenSurface::CreateOrResize(std::int32_t width, std::int32_t height)
{
    mGraphics = nullptr;
    mImage = nullptr;
    if (mWindow)
        mImage = mWindow->CreatePresentableImage(width, height);
    if (!mImage)
        mImage = std::make_unique<CDrawingImage>(width, height);
    mGraphics = std::make_unique<CGraphics>(*mImage);
}

void LGDIRendererOffscreenSurface::Renew()
{
    RenewGraphics();
    mGraphics->ClearBeforeDrawing();
}

void LGDIRendererOffscreenSurface::RenewGraphics()
{
    mGraphics = std::make_unique<CGraphics>(*mImage);
}

void LGDIRendererOffscreenSurface::DrawTo(CGraphics& graphics, const PointT<std::int32_t>& position,
                                          const RectT<std::int32_t>& source) const
{
    graphics.DrawImage(GetImage(), {float(position.x), float(position.y)}, source);
}

} // namespace ZV
