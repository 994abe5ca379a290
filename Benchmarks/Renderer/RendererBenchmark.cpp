#include "Benchmarks/Renderer/SkinFrame.h"
#include "ZVFramework/Platform/Drawing/Graphics.h"
#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderer.h"

#include <benchmark/benchmark.h>

namespace ZV::Bench
{

namespace
{

Color ToColor(std::uint32_t argb)
{
    Color color;
    return color.SetARGB(argb);
}

// A window that copies what a frame presents, as a window's surface would.
class CopyingWindow final : public PlatformWindow
{
public:
    void PresentImageRect(const CDrawingImage& image, const RectT<std::int32_t>& rect) override
    {
        mGraphics.DrawImage(image, {float(rect.x), float(rect.y)}, rect);
        mGraphics.Flush();
    }

private:
    CDrawingImage mImage{kFrameWidth, kFrameHeight};
    CGraphics mGraphics{mImage};
};

// Draws the items that touch the area (everything for the full frame).
void DrawItems(LRenderer& renderer, const SkinFrame& frame, const ConstRCPtr<LFont>& font,
               const RectT<std::int32_t>& area)
{
    for (const PictureItem& item : frame.pictures)
        if (Overlaps(item.destination, area))
            renderer.DrawBitmap(item.bitmap, item.destination, item.resizeType);
    for (const FillItem& item : frame.fills)
        if (Overlaps(item.rect, area))
            renderer.FillRect(item.rect, ToColor(item.argb), true);
    for (const TextItem& item : frame.texts)
        if (Overlaps({item.position.x, item.position.y - 14, 200, 18}, area))
            renderer.DrawText(String(item.text.c_str()), font, item.position, ToColor(item.argb));
}

struct RendererSetup
{
    RendererSetup()
    {
        RCPtr<LRenderContextInfo> made;
        renderer->InitRenderContextInfo({0, 0, kFrameWidth, kFrameHeight}, &window, false, made);
        context = made;
    }

    SkinFrame frame = MakeSkinFrame();
    RCPtr<LGDIRenderer> renderer = MakeRC<LGDIRenderer>();
    CopyingWindow window;
    RCPtr<LRenderContextInfo> context;
    ConstRCPtr<LFont> font = LFont::FindOrCreate(u"Arial", 9.0f, 0);
};

void FullFrame(RendererSetup& setup)
{
    RectRegion& dirty = setup.context->GetDirtyRegion();
    dirty.Clear();
    dirty.AddRect(0, 0, kFrameWidth, kFrameHeight);
    setup.renderer->RenderStart(setup.context);
    DrawItems(*setup.renderer, setup.frame, setup.font, {0, 0, kFrameWidth, kFrameHeight});
    setup.renderer->RenderFinish(setup.context);
}

// One full 800 by 500 frame, copied to the window.
void BM_RendererFullFrame(benchmark::State& state)
{
    RendererSetup setup;
    FullFrame(setup);
    for (auto _ : state)
        FullFrame(setup);
}
BENCHMARK(BM_RendererFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Three small dirty rectangles, each painted under its clip, as the root window does.
void BM_RendererDirtyFrame(benchmark::State& state)
{
    RendererSetup setup;
    FullFrame(setup);
    for (auto _ : state)
    {
        RectRegion& dirty = setup.context->GetDirtyRegion();
        dirty.Clear();
        for (const RectT<std::int32_t>& rect : setup.frame.dirty)
            dirty.AddRect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
        setup.renderer->RenderStart(setup.context);
        for (const RectT<std::int32_t>& rect : setup.frame.dirty)
        {
            const RectT<double> area{double(rect.x), double(rect.y), double(rect.width), double(rect.height)};
            CAutoClip clip(*setup.renderer, {0, 0, kFrameWidth, kFrameHeight}, area, nullptr);
            DrawItems(*setup.renderer, setup.frame, setup.font, rect);
        }
        setup.renderer->RenderFinish(setup.context);
    }
}
BENCHMARK(BM_RendererDirtyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

} // namespace ZV::Bench
