#include "Renderer/Gdi/GdiRendererFixture.h"

#include "ZVFramework/Utilities/Graphics/Colorizer.h"

namespace ZV::Testing
{

std::string PixelText(const CDrawingImage& image)
{
    std::string text;
    for (std::int32_t y = 0; y < image.GetHeight(); ++y)
    {
        for (std::int32_t x = 0; x < image.GetWidth(); ++x)
            text += image.GetPixel(x, y) != 0 ? '#' : '.';
        text += '\n';
    }
    return text;
}

RCPtr<LBitmap> MarkedBitmap(std::int32_t width, std::int32_t height, std::uint32_t fill,
                            const std::vector<PixelMark>& marks)
{
    Color color;
    const RCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({width, height}, color.SetARGB(fill));
    for (const PixelMark& mark : marks)
    {
        Color markColor;
        markColor.SetARGB(mark.argb);
        const ConstRCPtr<LColorizer> colorizer = MakeRC<LColorizer>(u"", 0, markColor, markColor, 0, 0, 0, 0);
        LBitmap::ApplyColorizer(bitmap->CreateSubBitmap(mark.x, mark.y, 1, 1), colorizer, 1.0f);
    }
    return bitmap;
}

RCPtr<LGDIRenderContextInfo> GdiRendererTest::MakeContext(const RectT<std::int32_t>& viewport,
                                                          WindowHandle target, bool offscreen)
{
    RCPtr<LRenderContextInfo> made;
    EXPECT_EQ(renderer->InitRenderContextInfo(viewport, target, offscreen, made), 0);
    return RCPtr<LGDIRenderContextInfo>(dynamic_cast<LGDIRenderContextInfo*>(made.Get()));
}

void GdiRendererTest::Start(const RCPtr<LGDIRenderContextInfo>& target)
{
    const RectT<std::int32_t>& viewport = target->GetViewport();
    target->GetDirtyRegion().Clear();
    target->GetDirtyRegion().AddRect(viewport.x, viewport.y, viewport.x + viewport.width,
                                     viewport.y + viewport.height);
    renderer->RenderStart(target);
}

} // namespace ZV::Testing
