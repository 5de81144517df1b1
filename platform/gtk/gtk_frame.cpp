// The frame of a GTK window: the 24-bit picture of its client area that the software canvas
// blits into, copied to the screen through cairo, and the paint event raised when the frame
// must be drawn anew. Also the software canvas's two hooks.
#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gtk/gtk_backend.h"

namespace gtkbackend {
namespace {

// Gives the frame a new size. The pixels that both sizes share are kept; the rest is face colour.
void ResizeFrame(Impl* impl, int32_t width, int32_t height) {
    std::vector<uint8_t> next(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i + 2 < next.size(); i += 3) {
        next[i] = gtkbackend::FaceRed;
        next[i + 1] = gtkbackend::FaceGreen;
        next[i + 2] = gtkbackend::FaceBlue;
    }
    const int32_t rows = std::min(height, impl->surface.height);
    const int32_t columns = std::min(width, impl->surface.width);
    for (int32_t row = 0; row < rows && columns > 0; ++row) {
        std::memcpy(&next[static_cast<size_t>(row) * width * 3],
                    &impl->rgb[static_cast<size_t>(row) * impl->surface.width * 3],
                    static_cast<size_t>(columns) * 3);
    }
    impl->rgb.swap(next);
    impl->surface.width = width;
    impl->surface.height = height;
    impl->surface.rgb = impl->rgb.empty() ? nullptr : impl->rgb.data();
    if (impl->screenCopy != nullptr) {
        cairo_surface_destroy(impl->screenCopy);
        impl->screenCopy = nullptr;
    }
    if (width > 0 && height > 0) {
        impl->screenCopy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
}

// Copies the part of the frame that cairo is asked to draw; the frame's pixels are scaled by
// whole factors on HiDPI screens, nearest neighbour, so they stay sharp.
void CopyFrame(Impl* impl, cairo_t* cr) {
    if (impl->screenCopy == nullptr || impl->surface.rgb == nullptr) {
        return;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const int32_t left = std::clamp(static_cast<int32_t>(std::floor(x1)), 0, impl->surface.width);
    const int32_t top = std::clamp(static_cast<int32_t>(std::floor(y1)), 0, impl->surface.height);
    const int32_t right = std::clamp(static_cast<int32_t>(std::ceil(x2)), 0, impl->surface.width);
    const int32_t bottom = std::clamp(static_cast<int32_t>(std::ceil(y2)), 0, impl->surface.height);
    if (right <= left || bottom <= top) {
        return;
    }
    cairo_surface_flush(impl->screenCopy);
    unsigned char* data = cairo_image_surface_get_data(impl->screenCopy);
    const int stride = cairo_image_surface_get_stride(impl->screenCopy);
    for (int32_t row = top; row < bottom; ++row) {
        const uint8_t* from =
            &impl->rgb[(static_cast<size_t>(row) * impl->surface.width + left) * 3];
        auto* to = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride) + left;
        for (int32_t column = left; column < right; ++column, from += 3) {
            *to++ = 0xFF000000u | (uint32_t{from[0]} << 16) | (uint32_t{from[1]} << 8) | from[2];
        }
    }
    cairo_surface_mark_dirty_rectangle(impl->screenCopy, left, top, right - left, bottom - top);
    cairo_set_source_surface(cr, impl->screenCopy, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
}

}  // namespace

int32_t MenuHeight(const Impl* impl) {
    if (impl->menuBar == nullptr) {
        return 0;
    }
    int minimum = 0;
    int natural = 0;
    gtk_widget_get_preferred_height(impl->menuBar, &minimum, &natural);
    return natural;
}

void InvalidateFrame(Impl* impl) {
    impl->needsPaint = true;
    if (impl->canvas != nullptr) {
        gtk_widget_queue_draw(impl->canvas);
    }
}

void SetClientSize(Impl* impl, int32_t width, int32_t height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == impl->clientWidth && height == impl->clientHeight &&
        impl->surface.rgb != nullptr) {
        return;
    }
    impl->clientWidth = width;
    impl->clientHeight = height;
    if (impl->canvas != nullptr) {
        gtk_widget_set_size_request(impl->canvas, width, height);
    }
    ResizeFrame(impl, width, height);
    InvalidateFrame(impl);
}

// The paint event is raised when the frame must be drawn anew: when the window is first shown
// (and whenever it is mapped again), when its client area changes size, when the screen's scale
// changes, and when the X server reports an exposure of the client area (another window moved
// off it). The game's own drawing, which already is in the frame, only has it copied.
gboolean OnCanvasDraw(GtkWidget* /*widget*/, cairo_t* cr, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    if (impl->needsPaint && impl->exists) {
        impl->needsPaint = false;
        impl->inPaint = true;
        WPaintEventData paint;
        impl->owner->Raise(WEventId::Paint, &paint);
        impl->inPaint = false;
        // Everything may have changed: copy all of it, not only the exposed part.
        cairo_reset_clip(cr);
    }
    CopyFrame(impl, cr);
    return TRUE;
}

#ifdef GDK_WINDOWING_X11
GdkFilterReturn OnXEvent(GdkXEvent* xevent, GdkEvent* /*event*/, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    const auto* event = static_cast<const XEvent*>(xevent);
    if (event->type == Expose && impl->exists && impl->canvas != nullptr) {
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(impl->canvas, impl->window, 0, 0, &x, &y);
        const XExposeEvent& e = event->xexpose;
        const bool overlaps = e.x < x + impl->clientWidth && e.x + e.width > x &&
                              e.y < y + impl->clientHeight && e.y + e.height > y;
        if (overlaps) {
            InvalidateFrame(impl);
        }
    }
    return GDK_FILTER_CONTINUE;
}
#endif

gboolean OnMap(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer data) {
    InvalidateFrame(static_cast<Impl*>(data));
    return FALSE;
}

void OnScaleChanged(GObject* /*object*/, GParamSpec* /*spec*/, gpointer data) {
    InvalidateFrame(static_cast<Impl*>(data));
}

}  // namespace gtkbackend

// --- the hooks of the software canvas ----------------------------------------------------------

using gtkbackend::Impl;

SoftSurface* SoftWindowSurface(WWindow& window) {
    Impl* impl = window.impl();
    if (impl == nullptr || !impl->exists || impl->surface.rgb == nullptr) {
        return nullptr;
    }
    return &impl->surface;
}

void SoftWindowChanged(WWindow& window, const WRect& area) {
    Impl* impl = window.impl();
    // Only pixels that took a new value arrive here, so a tick that changed nothing queues no
    // redraw at all. While the paint event runs the whole frame is copied after it anyway.
    if (impl != nullptr && impl->exists && impl->canvas != nullptr && !impl->inPaint) {
        gtk_widget_queue_draw_area(impl->canvas, area.x, area.y, area.width, area.height);
    }
}
