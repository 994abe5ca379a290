#include "ZVFramework/Platform/Gtk/GtkDesktop.h"

#include "ZVFramework/Platform/Gtk/GtkDesktopSettings.h"
#include "ZVFramework/Platform/PngDecoder.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ZV::Platform
{

namespace
{

struct GObjectRelease
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct FontDescriptionRelease
{
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};

GdkDevice* Pointer()
{
    GdkDisplay* display = gdk_display_get_default();
    return display ? gdk_seat_get_pointer(gdk_display_get_default_seat(display)) : nullptr;
}

const char* CursorName(SystemCursor cursor)
{
    switch (cursor)
    {
    case SystemCursor::IBeam:
        return "text";
    case SystemCursor::Wait:
        return "wait";
    case SystemCursor::Cross:
        return "crosshair";
    case SystemCursor::UpArrow:
        return "sb_up_arrow";
    case SystemCursor::SizeAll:
        return "move";
    case SystemCursor::SizeNWSE:
        return "nwse-resize";
    case SystemCursor::SizeNESW:
        return "nesw-resize";
    case SystemCursor::SizeWE:
        return "ew-resize";
    case SystemCursor::SizeNS:
        return "ns-resize";
    case SystemCursor::No:
        return "not-allowed";
    case SystemCursor::Hand:
        return "pointer";
    case SystemCursor::AppStarting:
        return "progress";
    case SystemCursor::Help:
        return "help";
    default:
        return "default";
    }
}

// The picture, or null when the bytes are no PNG. Our own decoder: GdkPixbuf's
// loader would first read the system's content-type database to guess the format.
std::unique_ptr<GdkPixbuf, GObjectRelease> DecodePicture(std::span<const unsigned char> png)
{
    const std::optional<DecodedPicture> decoded = DecodePng(std::as_bytes(png));
    GdkPixbuf* picture =
        decoded ? gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, decoded->Width, decoded->Height) : nullptr;
    if (!picture)
        return nullptr;
    // Both are straight alpha; the pixbuf's rows are padded and hold R, G, B, A bytes.
    guchar* rows = gdk_pixbuf_get_pixels(picture);
    const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(picture));
    const auto width = static_cast<std::size_t>(decoded->Width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(decoded->Height); ++y)
    {
        guchar* to = rows + y * stride;
        for (std::size_t x = 0; x < width; ++x, to += 4)
        {
            const std::uint32_t argb = decoded->Pixels[y * width + x];
            to[0] = static_cast<guchar>(argb >> 16);
            to[1] = static_cast<guchar>(argb >> 8);
            to[2] = static_cast<guchar>(argb);
            to[3] = static_cast<guchar>(argb >> 24);
        }
    }
    return std::unique_ptr<GdkPixbuf, GObjectRelease>(picture);
}

} // namespace

void CGtkDesktop::PrepareDrawing()
{
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    // Cairo asks the X server for its picture formats and tries its shared memory when it first draws
    // there: a picture in shared memory, drawn once into a picture of the server's.
    GdkWindow* root = gdk_screen_get_root_window(screen);
    cairo_surface_t* image = gdk_window_create_similar_image_surface(root, CAIRO_FORMAT_ARGB32, 1, 1, 1);
    cairo_surface_t* target = gdk_window_create_similar_surface(root, CAIRO_CONTENT_COLOR_ALPHA, 1, 1);
    cairo_t* cairo = cairo_create(target);
    cairo_set_source_surface(cairo, image, 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    cairo_surface_destroy(target);
    cairo_surface_destroy(image);
}

bool CGtkDesktop::GetIconTitleFont(LogicalFont& font)
{
    if (!gdk_display_get_default())
        return false;
    const std::string name = ReadDesktopText("gtk-font-name").value_or(kDefaultFontName);
    std::unique_ptr<PangoFontDescription, FontDescriptionRelease> description(
        pango_font_description_from_string(name.c_str()));
    const char* family = pango_font_description_get_family(description.get());
    const double size = pango_font_description_get_size(description.get()) / double(PANGO_SCALE);
    if (!family || size <= 0)
        return false;
    font.Face = family;
    font.Height = pango_font_description_get_size_is_absolute(description.get())
                      ? -static_cast<std::int32_t>(std::lround(size))
                      : -static_cast<std::int32_t>(std::lround(size * 96.0 / 72.0));
    font.Weight = static_cast<std::int32_t>(pango_font_description_get_weight(description.get()));
    font.Italic = pango_font_description_get_style(description.get()) != PANGO_STYLE_NORMAL;
    font.Underline = false;
    font.StrikeOut = false;
    return true;
}

WorkArea CGtkDesktop::GetWorkArea()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return {};
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    if (!monitor)
        return {};
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return {area.x, area.y, area.width, area.height};
}

void CGtkDesktop::GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled)
{
    down = false;
    toggled = false;
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return;
    GdkKeymap* keymap = gdk_keymap_get_for_display(display);
    const guint modifiers = gdk_keymap_get_modifier_state(keymap);
    GdkModifierType buttons = GdkModifierType(0);
    if (GdkDevice* pointer = Pointer())
        gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &buttons);
    switch (virtualKey)
    {
    case VirtualKeyLeftButton:
        down = buttons & GDK_BUTTON1_MASK;
        break;
    case VirtualKeyMiddleButton:
        down = buttons & GDK_BUTTON2_MASK;
        break;
    case VirtualKeyRightButton:
        down = buttons & GDK_BUTTON3_MASK;
        break;
    case VirtualKeyShift:
        down = modifiers & GDK_SHIFT_MASK;
        break;
    case VirtualKeyControl:
        down = modifiers & GDK_CONTROL_MASK;
        break;
    case VirtualKeyAlt:
        down = modifiers & GDK_MOD1_MASK;
        break;
    case VirtualKeyCapsLock:
        toggled = gdk_keymap_get_caps_lock_state(keymap);
        break;
    case VirtualKeyNumLock:
        toggled = gdk_keymap_get_num_lock_state(keymap);
        break;
    case VirtualKeyScrollLock:
        toggled = gdk_keymap_get_scroll_lock_state(keymap);
        break;
    default:
        break;
    }
}

bool CGtkDesktop::GetPointerPosition(std::int32_t& x, std::int32_t& y)
{
    GdkDevice* pointer = Pointer();
    if (!pointer)
        return false;
    gint px = 0;
    gint py = 0;
    gdk_device_get_position(pointer, nullptr, &px, &py);
    x = px;
    y = py;
    return true;
}

bool CGtkDesktop::SetPointerPosition(std::int32_t x, std::int32_t y)
{
    GdkDevice* pointer = Pointer();
    if (!pointer)
        return false;
    gdk_device_warp(pointer, gdk_screen_get_default(), x, y);
    return true;
}

CursorHandle CGtkDesktop::LoadSystemCursor(SystemCursor cursor)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return nullptr;
    CursorHandle& handle = mSystemCursors[cursor];
    if (!handle)
    {
        GdkCursor* made = gdk_cursor_new_from_name(display, CursorName(cursor));
        if (!made)
            made = gdk_cursor_new_from_name(display, "default");
        handle = reinterpret_cast<CursorHandle>(made);
    }
    return handle;
}

CursorHandle CGtkDesktop::LoadCursorPicture(std::span<const unsigned char> png)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return nullptr;
    CursorHandle& handle = mPictureCursors[png.data()];
    if (!handle)
    {
        if (const auto picture = DecodePicture(png))
            handle = reinterpret_cast<CursorHandle>(gdk_cursor_new_from_pixbuf(display, picture.get(), 0, 0));
    }
    return handle;
}

IconHandle CGtkDesktop::LoadIconPicture(std::span<const unsigned char> png)
{
    IconHandle& handle = mIcons[png.data()];
    if (!handle)
        handle = reinterpret_cast<IconHandle>(DecodePicture(png).release());
    return handle;
}

} // namespace ZV::Platform
