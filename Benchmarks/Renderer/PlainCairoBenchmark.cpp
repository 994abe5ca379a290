// The same full frame drawn with plain Cairo and Pango calls, as a program
// without the renderer would draw it: a new image, pictures scaled by pattern
// matrices on every draw, a layout per text run, the whole image copied to a
// window's surface at the end. The measure for the renderer.

#include "Benchmarks/Renderer/SkinFrame.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>

namespace ZV::Bench
{

namespace
{

void SetSource(cairo_t* cairo, std::uint32_t argb)
{
    const auto channel = [argb](int shift) { return double(argb >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgba(cairo, channel(16), channel(8), channel(0), channel(24));
}

// Premultiplied copies of the pictures, made once, as any Cairo program would.
cairo_surface_t* MakeSurface(const LBitmap& bitmap)
{
    const ConstRCPtr<LBitmapData> pixels = bitmap.GetBitmapData();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->GetWidth(), pixels->GetHeight());
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::int32_t y = 0; y < pixels->GetHeight(); ++y)
        for (std::int32_t x = 0; x < pixels->GetWidth(); ++x)
        {
            const auto argb = *reinterpret_cast<const std::uint32_t*>(pixels->GetPixelAddress(x, y));
            const std::uint32_t a = argb >> 24;
            const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                a << 24 | scale(argb >> 16 & 0xFF) << 16 | scale(argb >> 8 & 0xFF) << 8 | scale(argb & 0xFF);
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}

void DrawPicture(cairo_t* cairo, cairo_surface_t* source, const PictureItem& item)
{
    const RectT<std::int32_t>& d = item.destination;
    const double width = cairo_image_surface_get_width(source);
    const double height = cairo_image_surface_get_height(source);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    cairo_matrix_t matrix;
    if (item.resizeType == 0)
    {
        cairo_matrix_init_scale(&matrix, width / d.width, height / d.height);
        cairo_matrix_translate(&matrix, -d.x, -d.y);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    }
    else
    {
        const double x = item.resizeType == 1 ? d.x : d.x + (d.width - width) / 2;
        const double y = item.resizeType == 1 ? d.y : d.y + (d.height - height) / 2;
        cairo_matrix_init_translate(&matrix, -x, -y);
        cairo_pattern_set_extend(pattern, item.resizeType == 1 ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
    }
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_set_source(cairo, pattern);
    cairo_rectangle(cairo, d.x, d.y, d.width, d.height);
    cairo_fill(cairo);
    cairo_pattern_destroy(pattern);
}

void BM_PlainCairoFullFrame(benchmark::State& state)
{
    const SkinFrame frame = MakeSkinFrame();
    std::map<const LBitmap*, cairo_surface_t*> surfaces;
    for (const PictureItem& item : frame.pictures)
        if (!surfaces.count(item.bitmap.Get()))
            surfaces[item.bitmap.Get()] = MakeSurface(*item.bitmap);
    PangoFontDescription* font = pango_font_description_from_string("Arial 12px");
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
    cairo_t* windowCairo = cairo_create(window);

    for (auto _ : state)
    {
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
        cairo_t* cairo = cairo_create(target);
        cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
        for (const PictureItem& item : frame.pictures)
            DrawPicture(cairo, surfaces[item.bitmap.Get()], item);
        for (const FillItem& item : frame.fills)
        {
            SetSource(cairo, item.argb);
            cairo_rectangle(cairo, item.rect.x, item.rect.y, item.rect.width, item.rect.height);
            cairo_fill(cairo);
        }
        for (const TextItem& item : frame.texts)
        {
            PangoLayout* layout = pango_cairo_create_layout(cairo);
            pango_layout_set_font_description(layout, font);
            const StringA text = ConvertToUtf8(item.text.c_str(), int(item.text.size()));
            pango_layout_set_text(layout, text.GetString(), text.GetLength());
            SetSource(cairo, item.argb);
            cairo_move_to(cairo, item.position.x, item.position.y - 1);
            pango_cairo_show_layout(cairo, layout);
            g_object_unref(layout);
        }
        cairo_surface_flush(target);
        // Copied to the window's surface, as a frame ends.
        cairo_set_source_surface(windowCairo, target, 0, 0);
        cairo_paint(windowCairo);
        cairo_surface_flush(window);
        cairo_destroy(cairo);
        cairo_surface_destroy(target);
    }
    cairo_destroy(windowCairo);
    cairo_surface_destroy(window);
    pango_font_description_free(font);
    for (const auto& entry : surfaces)
        cairo_surface_destroy(entry.second);
}
BENCHMARK(BM_PlainCairoFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

} // namespace ZV::Bench
