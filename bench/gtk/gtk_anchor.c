/* The anchor beside which the GTK program's CPU is measured: the least a GTK 3 program can do
 * that shows a window of the game's client size and changes part of it every tick. One
 * 480 x 336 drawing area over a 24-bit image; every 50 ms one 40 x 16 rectangle of the image
 * takes the next colour, moving along a row, and only that rectangle is queued for drawing.
 * No menu, no game. Run it under the same X server as the program (tests/web/cpu-gtk.sh). */
#include <gtk/gtk.h>

enum { Width = 480, Height = 336, CellWidth = 40, CellHeight = 16, PeriodMs = 50 };

static cairo_surface_t* image;
static GtkWidget* area;
static unsigned step;

static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    (void)widget;
    (void)data;
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

static gboolean OnTick(gpointer data) {
    (void)data;
    const int columns = Width / CellWidth;
    const int x = (int)(step % (unsigned)columns) * CellWidth;
    const int y = (int)((step / (unsigned)columns) % (Height / CellHeight)) * CellHeight;
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, (step % 3) / 2.0, (step % 5) / 4.0, (step % 7) / 6.0);
    cairo_rectangle(cr, x, y, CellWidth, CellHeight);
    cairo_fill(cr);
    cairo_destroy(cr);
    gtk_widget_queue_draw_area(area, x, y, CellWidth, CellHeight);
    ++step;
    return G_SOURCE_CONTINUE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "anchor");
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, Width, Height);
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(area, "draw", G_CALLBACK(OnDraw), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    g_timeout_add(PeriodMs, OnTick, NULL);
    gtk_main();
    cairo_surface_destroy(image);
    return 0;
}
