// The floor of the start-up goals: the least a GTK program does to
// show a window of the editor's size with one line of text, drawn with Pango.
// It calls GTK directly, as its purpose is; it runs until it is ended.

#include <gtk/gtk.h>

namespace
{

gboolean Draw(GtkWidget*, cairo_t* cairo, gpointer)
{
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
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    gdk_set_allowed_backends("x11");
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 500);
    GtkWidget* area = gtk_drawing_area_new();
    g_signal_connect(area, "draw", G_CALLBACK(Draw), nullptr);
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
