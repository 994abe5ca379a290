// The same full frame drawn with plain Cairo and Pango calls, as a program without the renderer
// would draw it, the whole image copied to a window's surface at the end, in two ways:
// - careful: what a program keeps between frames is made once: every picture at the size it is
//   drawn (as the renderer's cache keeps it), opaque ones without alpha, a layout per text run and
//   the frame's image; a frame only draws. The measure for the renderer.
// - naive: a new image each frame, pictures scaled by pattern matrices on every draw, a new layout
//   per text run. Against the careful program it shows what keeping all that wins.

#include "Benchmarks/Renderer/SkinFrame.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>
#include <vector>

namespace ZV::Bench
{

namespace
{

void SetSource(cairo_t* cairo, std::uint32_t argb)
{
    const auto channel = [argb](int shift) { return double(argb >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgba(cairo, channel(16), channel(8), channel(0), channel(24));
}

bool IsOpaque(const LBitmap& bitmap)
{
    const ConstRCPtr<LBitmapData> pixels = bitmap.GetBitmapData();
    for (std::int32_t y = 0; y < pixels->GetHeight(); ++y)
        for (std::int32_t x = 0; x < pixels->GetWidth(); ++x)
            if (*reinterpret_cast<const std::uint32_t*>(pixels->GetPixelAddress(x, y)) >> 24 != 0xFF)
                return false;
    return true;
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

// The pictures' premultiplied copies, a font and the window's surface, which both programs keep.
struct CairoSetup
{
    CairoSetup()
    {
        for (const PictureItem& item : frame.pictures)
            if (!surfaces.count(item.bitmap.Get()))
                surfaces[item.bitmap.Get()] = MakeSurface(*item.bitmap);
    }
    ~CairoSetup()
    {
        cairo_destroy(windowCairo);
        cairo_surface_destroy(window);
        pango_font_description_free(font);
        for (const auto& entry : surfaces)
            cairo_surface_destroy(entry.second);
    }
    CairoSetup(const CairoSetup&) = delete;
    CairoSetup& operator=(const CairoSetup&) = delete;

    // Copied to the window's surface, as a frame ends; a careful program copies without blending.
    void Present(cairo_surface_t* frameImage, cairo_operator_t copy) const
    {
        cairo_surface_flush(frameImage);
        cairo_set_operator(windowCairo, copy);
        cairo_set_source_surface(windowCairo, frameImage, 0, 0);
        cairo_paint(windowCairo);
        cairo_surface_flush(window);
    }

    const SkinFrame frame = MakeSkinFrame();
    std::map<const LBitmap*, cairo_surface_t*> surfaces;
    PangoFontDescription* font = pango_font_description_from_string("Arial 12px");
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
    cairo_t* windowCairo = cairo_create(window);
};

PangoLayout* MakeLayout(cairo_t* cairo, const PangoFontDescription* font, const TextItem& item)
{
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    pango_layout_set_font_description(layout, font);
    const StringA text = ConvertToUtf8(item.text.c_str(), int(item.text.size()));
    pango_layout_set_text(layout, text.GetString(), text.GetLength());
    return layout;
}

void DrawFills(cairo_t* cairo, const SkinFrame& frame)
{
    for (const FillItem& item : frame.fills)
    {
        SetSource(cairo, item.argb);
        cairo_rectangle(cairo, item.rect.x, item.rect.y, item.rect.width, item.rect.height);
        cairo_fill(cairo);
    }
}

void DrawText(cairo_t* cairo, PangoLayout* layout, const TextItem& item)
{
    SetSource(cairo, item.argb);
    cairo_move_to(cairo, item.position.x, item.position.y - 1);
    pango_cairo_show_layout(cairo, layout);
}

// A picture drawn once at the size it is drawn at, without alpha when it has none.
cairo_surface_t* MakeDrawnSize(const CairoSetup& setup, const PictureItem& item)
{
    const RectT<std::int32_t>& d = item.destination;
    cairo_surface_t* surface = cairo_image_surface_create(
        IsOpaque(*item.bitmap) ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, d.width, d.height);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cairo, -d.x, -d.y);
    DrawPicture(cairo, setup.surfaces.at(item.bitmap.Get()), item);
    cairo_destroy(cairo);
    return surface;
}

void BM_CarefulCairoFullFrame(benchmark::State& state)
{
    const CairoSetup setup;
    const SkinFrame& frame = setup.frame;
    // The window has no alpha, nor has its frame.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth, kFrameHeight);
    cairo_t* cairo = cairo_create(target);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    std::vector<cairo_surface_t*> pictures;
    for (const PictureItem& item : frame.pictures)
        pictures.push_back(MakeDrawnSize(setup, item));
    std::vector<PangoLayout*> layouts;
    for (const TextItem& item : frame.texts)
        layouts.push_back(MakeLayout(cairo, setup.font, item));

    // The first picture, the opaque background, covers the whole frame: the image is not cleared.
    for (auto _ : state)
    {
        for (std::size_t index = 0; index < pictures.size(); ++index)
        {
            const RectT<std::int32_t>& d = frame.pictures[index].destination;
            cairo_set_source_surface(cairo, pictures[index], d.x, d.y);
            cairo_rectangle(cairo, d.x, d.y, d.width, d.height);
            cairo_fill(cairo);
        }
        DrawFills(cairo, frame);
        for (std::size_t index = 0; index < layouts.size(); ++index)
            DrawText(cairo, layouts[index], frame.texts[index]);
        setup.Present(target, CAIRO_OPERATOR_SOURCE);
    }
    for (PangoLayout* layout : layouts)
        g_object_unref(layout);
    for (cairo_surface_t* picture : pictures)
        cairo_surface_destroy(picture);
    cairo_destroy(cairo);
    cairo_surface_destroy(target);
}
BENCHMARK(BM_CarefulCairoFullFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_NaiveCairoFullFrame(benchmark::State& state)
{
    const CairoSetup setup;
    const SkinFrame& frame = setup.frame;
    for (auto _ : state)
    {
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
        cairo_t* cairo = cairo_create(target);
        cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
        for (const PictureItem& item : frame.pictures)
            DrawPicture(cairo, setup.surfaces.at(item.bitmap.Get()), item);
        DrawFills(cairo, frame);
        for (const TextItem& item : frame.texts)
        {
            PangoLayout* layout = MakeLayout(cairo, setup.font, item);
            DrawText(cairo, layout, item);
            g_object_unref(layout);
        }
        setup.Present(target, CAIRO_OPERATOR_OVER);
        cairo_destroy(cairo);
        cairo_surface_destroy(target);
    }
}
BENCHMARK(BM_NaiveCairoFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

} // namespace ZV::Bench
