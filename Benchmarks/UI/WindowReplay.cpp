#include "Benchmarks/UI/WindowReplay.h"

#include <stdexcept>

namespace ZV::Bench
{

CWindowReplay::CWindowReplay(const CPlainReplay& replay) : mReplay(replay)
{
    GdkWindowAttr attributes{};
    attributes.title = const_cast<gchar*>("Replay");
    attributes.event_mask = GDK_EXPOSURE_MASK | GDK_STRUCTURE_MASK;
    attributes.width = replay.GetSize().width;
    attributes.height = replay.GetSize().height;
    attributes.wclass = GDK_INPUT_OUTPUT;
    attributes.window_type = GDK_WINDOW_TOPLEVEL;
    mWindow = gdk_window_new(nullptr, &attributes, GDK_WA_TITLE | GDK_WA_X | GDK_WA_Y);
    if (!mWindow)
        throw std::runtime_error("no window for the replay");
    gdk_window_show(mWindow);
    gdk_display_sync(gdk_window_get_display(mWindow));
    // The window has no alpha, nor has its image.
    mImage = gdk_window_create_similar_image_surface(mWindow, CAIRO_FORMAT_RGB24, attributes.width,
                                                     attributes.height, 1);
    mCairo = cairo_create(mImage);
}

CWindowReplay::~CWindowReplay()
{
    cairo_destroy(mCairo);
    cairo_surface_destroy(mImage);
    gdk_window_hide(mWindow);
    gdk_window_destroy(mWindow);
}

void CWindowReplay::DrawFrame()
{
    const cairo_rectangle_int_t whole{0, 0, mReplay.GetSize().width, mReplay.GetSize().height};
    cairo_region_t* region = cairo_region_create_rectangle(&whole);
    mReplay.Draw(mCairo);
    cairo_surface_flush(mImage);
    GdkDrawingContext* context = gdk_window_begin_draw_frame(mWindow, region);
    cairo_t* frame = gdk_drawing_context_get_cairo_context(context);
    cairo_set_operator(frame, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(frame, mImage, 0, 0);
    cairo_paint(frame);
    gdk_window_end_draw_frame(mWindow, context);
    cairo_region_destroy(region);
    gdk_display_sync(gdk_window_get_display(mWindow));
}

std::vector<std::uint32_t> CWindowReplay::ReadPixels() const
{
    const std::int32_t width = mReplay.GetSize().width;
    const std::int32_t height = mReplay.GetSize().height;
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(mWindow, 0, 0, width, height);
    if (!picture)
        return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    const guchar* data = gdk_pixbuf_read_pixels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const int channels = gdk_pixbuf_get_n_channels(picture);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
        {
            const guchar* pixel = data + y * stride + x * channels;
            pixels.push_back(0xFF000000u | std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 |
                             pixel[2]);
        }
    g_object_unref(picture);
    return pixels;
}

} // namespace ZV::Bench
