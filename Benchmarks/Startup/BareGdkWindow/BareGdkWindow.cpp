// A floor for the start-up benchmark: the least a GDK program does to show a top-level window of the
// editor's size with one Cairo fill and one line of Pango text, without GTK's widgets and theme, as the
// editor's main window goes without them. Built twice: starting GDK alone, and starting GTK as the
// editor does for its dialogs (ZV_GTK_INIT). It calls GDK directly, as its purpose is; it runs until it
// is ended.

#ifdef ZV_GTK_INIT
#include <gtk/gtk.h>
#else
#include <gdk/gdk.h>
#endif

namespace
{

void Draw(GdkWindow* window, const cairo_region_t* region)
{
    GdkDrawingContext* context = gdk_window_begin_draw_frame(window, region);
    cairo_t* cairo = gdk_drawing_context_get_cairo_context(context);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string("Arial 9");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Veltra Editor", -1);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_move_to(cairo, 20, 20);
    pango_cairo_show_layout(cairo, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    gdk_window_end_draw_frame(window, context);
}

void HandleEvent(GdkEvent* event, gpointer loop)
{
    if (event->type == GDK_EXPOSE)
        Draw(event->expose.window, event->expose.region);
    else if (event->type == GDK_DELETE)
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

} // namespace

int main(int argc, char** argv)
{
    gdk_set_allowed_backends("x11");
#ifdef ZV_GTK_INIT
    gtk_init(&argc, &argv);
#else
    gdk_init(&argc, &argv);
#endif
    GdkWindowAttr attributes{};
    attributes.title = const_cast<gchar*>("Veltra Editor");
    attributes.event_mask = GDK_EXPOSURE_MASK | GDK_STRUCTURE_MASK;
    attributes.width = 800;
    attributes.height = 500;
    attributes.wclass = GDK_INPUT_OUTPUT;
    attributes.window_type = GDK_WINDOW_TOPLEVEL;
    GdkWindow* window = gdk_window_new(nullptr, &attributes, GDK_WA_TITLE);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    gdk_event_handler_set(&HandleEvent, loop, nullptr);
    gdk_window_show(window);
    g_main_loop_run(loop);
    gdk_window_destroy(window);
    g_main_loop_unref(loop);
    return 0;
}
