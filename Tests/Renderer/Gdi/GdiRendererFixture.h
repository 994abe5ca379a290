#pragma once
// A picture renderer with one context on a window sink, and the helpers its
// tests share: frames, reading the front surface, marked pictures.

#include "ZVFramework/Platform/Drawing/Graphics.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZV::Testing
{

// A window that keeps what a frame copies to it and the rectangles, in order.
class ImageWindow final : public PlatformWindow
{
public:
    ImageWindow(std::int32_t width, std::int32_t height) : mImage(width, height) {}

    void PresentImageRect(const CDrawingImage& image, const RectT<std::int32_t>& rect) override
    {
        mPresented.push_back(rect);
        CGraphics graphics(mImage);
        graphics.DrawImage(image, {float(rect.x), float(rect.y)}, rect);
        graphics.Flush();
    }

    const CDrawingImage& GetImage() const { return mImage; }
    const std::vector<RectT<std::int32_t>>& GetPresented() const { return mPresented; }

private:
    CDrawingImage mImage;
    std::vector<RectT<std::int32_t>> mPresented;
};

// '#' for a drawn pixel, '.' for transparent black, row by row.
std::string PixelText(const CDrawingImage& image);

// A picture of the size filled with the colour, with single pixels of other
// colours at the marks.
struct PixelMark
{
    std::int32_t x;
    std::int32_t y;
    std::uint32_t argb;
};
RCPtr<LBitmap> MarkedBitmap(std::int32_t width, std::int32_t height, std::uint32_t fill,
                            const std::vector<PixelMark>& marks);

class GdiRendererTest : public ::testing::Test
{
protected:
    static constexpr std::int32_t kWidth = 6;
    static constexpr std::int32_t kHeight = 5;

    RCPtr<LGDIRenderContextInfo> MakeContext(const RectT<std::int32_t>& viewport, WindowHandle window,
                                             bool offscreen);

    // Starts a frame on the context with the whole viewport dirty.
    void Start() { Start(context); }
    void Start(const RCPtr<LGDIRenderContextInfo>& target);
    void Finish() { renderer->RenderFinish(context); }
    const CDrawingImage& Front() const { return context->GetFrontSurface().GetImage(); }
    std::string FrontText() const { return PixelText(Front()); }

    RCPtr<LGDIRenderer> renderer = MakeRC<LGDIRenderer>();
    ImageWindow window{kWidth, kHeight};
    RCPtr<LGDIRenderContextInfo> context = MakeContext({0, 0, kWidth, kHeight}, &window, false);
};

} // namespace ZV::Testing
