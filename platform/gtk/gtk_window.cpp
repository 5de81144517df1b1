// Windows over GTK 3: the top-level windows of the thread, their geometry on the screen, their
// destruction, and the members of WWindow. A control (an item of a dialog) is a WWindow too;
// its members act on its item's widget.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gtk/gtk_backend.h"
#include "platform/soft/soft_resources.h"

namespace gtkbackend {

// The top-level windows of the thread, as searched by IsTopLevel and walked by Destroy; TearDown
// erases an Impl from it.
std::vector<Impl*> topLevels;

// Both tests are needed: an Impl can be out of the list, or in it with exists already false during
// teardown.
bool IsTopLevel(const Impl* impl) {
    return impl != nullptr && impl->exists &&
           std::find(topLevels.begin(), topLevels.end(), impl) != topLevels.end();
}

namespace {

// Cuts every control's link to this window's items before TearDown clears them, so a control
// object that outlives the window no longer reaches a freed item.
void DetachControls(Impl* impl) {
    for (Item& item : impl->items) {
        if (item.control != nullptr) {
            item.control->impl()->dialog = nullptr;
            item.control->impl()->itemIndex = -1;
            item.control = nullptr;
        }
    }
}

// Prefers the monitor of a top-level parent, else the window's own once realized, then the primary
// monitor, then the first. It answers an empty rectangle without a display or any monitor.
WRect WorkArea(const Impl* impl) {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) {
        return {};
    }
    GdkMonitor* monitor = nullptr;
    const Impl* near = impl;
    if (near != nullptr && near->parent != nullptr && IsTopLevel(near->parent->impl())) {
        near = near->parent->impl();
    }
    if (near != nullptr && near->window != nullptr && gtk_widget_get_realized(near->window)) {
        monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(near->window));
    }
    if (monitor == nullptr) {
        monitor = gdk_display_get_primary_monitor(display);
    }
    if (monitor == nullptr) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor == nullptr) {
        return {};
    }
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    return {area.x, area.y, area.width, area.height};
}

// Answers the stored position while the window is hidden; a visible window's position comes from
// GTK instead.
void TopLeft(const Impl* impl, int32_t* x, int32_t* y) {
    *x = impl->x;
    *y = impl->y;
    if (impl->window != nullptr && gtk_widget_get_visible(impl->window)) {
        int wx = 0;
        int wy = 0;
        gtk_window_get_position(GTK_WINDOW(impl->window), &wx, &wy);
        *x = wx;
        *y = wy;
    }
}

// How far the window manager's frame (caption, borders) reaches beyond a top-level window on
// each side; all zero without a window manager, and before it has framed the window.
struct FrameExtents {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// Each side is the gap between the frame rectangle and the window's own origin and size, clamped
// at 0. Example: origin (100, 130), frame starting at (95, 100) gives left 5 and top 30.
FrameExtents FrameOf(const Impl* impl) {
    FrameExtents e;
    if (impl->window == nullptr || !gtk_widget_get_realized(impl->window) ||
        !gtk_widget_get_visible(impl->window)) {
        return e;
    }
    GdkWindow* window = gtk_widget_get_window(impl->window);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(window, &frame);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    const int width = gdk_window_get_width(window);
    const int height = gdk_window_get_height(window);
    e.left = std::max(0, x - frame.x);
    e.top = std::max(0, y - frame.y);
    e.right = std::max(0, frame.x + frame.width - (x + width));
    e.bottom = std::max(0, frame.y + frame.height - (y + height));
    return e;
}

}  // namespace

// The client area in screen coordinates.
WRect ClientOnScreen(const Impl* impl) {
    int32_t x = 0;
    int32_t y = 0;
    TopLeft(impl, &x, &y);
    WRect client{x, y + MenuHeight(impl), impl->clientWidth, impl->clientHeight};
    if (impl->canvas != nullptr && gtk_widget_get_realized(impl->canvas)) {
        int originX = 0;
        int originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(impl->window), &originX, &originY);
        int cx = 0;
        int cy = 0;
        gtk_widget_translate_coordinates(impl->canvas, impl->window, 0, 0, &cx, &cy);
        client.x = originX + cx;
        client.y = originY + cy;
    }
    return client;
}

// The position is also kept in the Impl, so Show can apply it again and TopLeft can answer it
// while the window is hidden.
void MoveTo(Impl* impl, int32_t x, int32_t y) {
    impl->x = x;
    impl->y = y;
    if (impl->window != nullptr) {
        gtk_window_move(GTK_WINDOW(impl->window), x, y);
    }
}

// Takes the window's widgets down. No event is raised here.
void TearDown(Impl* impl) {
    topLevels.erase(std::remove(topLevels.begin(), topLevels.end(), impl), topLevels.end());
    impl->exists = false;
    DetachControls(impl);
#ifdef GDK_WINDOWING_X11
    // The X event filter hangs on the GdkWindow, so it must come off while that window still
    // exists.
    if (impl->filterInstalled != 0 && impl->window != nullptr &&
        gtk_widget_get_window(impl->window) != nullptr) {
        gdk_window_remove_filter(gtk_widget_get_window(impl->window), OnXEvent, impl);
    }
#endif
    impl->filterInstalled = 0;
    if (impl->window != nullptr) {
        // Disconnected before gtk_widget_destroy so that no callback given this Impl as data runs
        // on the half-torn-down window.
        g_signal_handlers_disconnect_matched(impl->window, G_SIGNAL_MATCH_DATA, 0, 0, nullptr,
                                             nullptr, impl);
        if (impl->canvas != nullptr) {
            g_signal_handlers_disconnect_matched(impl->canvas, G_SIGNAL_MATCH_DATA, 0, 0, nullptr,
                                                 nullptr, impl);
        }
        gtk_widget_destroy(impl->window);
    }
    if (impl->fontCss != nullptr) {
        g_object_unref(impl->fontCss);
        impl->fontCss = nullptr;
    }
    // The child widgets go with the top-level widget; only the pointers are left to clear here.
    impl->window = impl->column = impl->menuBar = impl->overlay = impl->canvas = impl->fixed =
        nullptr;
    impl->menu = nullptr;
    impl->items.clear();
    if (impl->screenCopy != nullptr) {
        cairo_surface_destroy(impl->screenCopy);
        impl->screenCopy = nullptr;
    }
    impl->rgb.clear();
    impl->rgb.shrink_to_fit();
    // An empty surface makes SoftWindowSurface answer null from now on.
    impl->surface = SoftSurface{};
    impl->clientWidth = impl->clientHeight = 0;
    impl->parent = nullptr;
    std::memset(impl->keysDown, 0, sizeof impl->keysDown);
    // The duties every backend has: the modal runs, the posted close request, the buttons.
    WWindowGone(WGoneWindow{impl->owner, &Queue(), &impl->buttons, nullptr, nullptr});
}

}  // namespace gtkbackend

using namespace gtkbackend;

// --- WWindow -----------------------------------------------------------------------------------

WWindow::WWindow() : impl_(new Impl) {
    impl_->owner = this;
}

// TearDown runs only if the window was ever made. A control then tells WWindowGone about its item
// slot and its dialog's buttons.
WWindow::~WWindow() {
    // Destroyed with its object: the handlers, which belong to the derived parts, are gone
    // already, so no event is raised.
    if (impl_->run != nullptr) {
        impl_->run->ObjectGone();
    }
    if (impl_->window != nullptr) {
        TearDown(impl_);
    }
    if (impl_->dialog != nullptr) {
        Item* item = ControlItem(this);
        if (item != nullptr) {
            WWindowGone(WGoneWindow{this, nullptr, nullptr, &item->control,
                                    &impl_->dialog->impl()->buttons});
        }
    }
    delete impl_;
}

// A control exists only while its dialog exists, its item is found and the item's widget has not
// been destroyed.
bool WWindow::Exists() const {
    if (impl_->dialog != nullptr) {
        return impl_->dialog->Exists() && ControlItem(this) != nullptr &&
               ControlItem(this)->widget != nullptr;
    }
    return impl_->exists;
}

// A control's client area is its item's size at the origin; a gone top-level window has an empty
// one.
WRect WWindow::GetClientRect() const {
    if (impl_->dialog != nullptr) {
        const Item* item = ControlItem(this);
        return item != nullptr ? WRect{0, 0, item->rect.width, item->rect.height} : WRect{};
    }
    if (!impl_->exists) {
        return {};
    }
    return {0, 0, impl_->clientWidth, impl_->clientHeight};
}

// A control's outer rect is its item's rect offset by the dialog's client origin on screen. A
// top-level's outer rect is the client area plus the menu bar, with the window manager's frame
// left out.
WRect WWindow::GetOuterRect() const {
    if (impl_->dialog != nullptr) {
        const Item* item = ControlItem(this);
        if (item == nullptr) {
            return {};
        }
        const WRect client = ClientOnScreen(impl_->dialog->impl());
        return {client.x + item->rect.x, client.y + item->rect.y, item->rect.width,
                item->rect.height};
    }
    if (!impl_->exists) {
        return {};
    }
    int32_t x = 0;
    int32_t y = 0;
    TopLeft(impl_, &x, &y);
    return {x, y, impl_->clientWidth, impl_->clientHeight + MenuHeight(impl_)};
}

// For a top-level window the outer width equals the client width, since no frame is counted.
void WWindow::SetOuterWidth(int32_t width) {
    if (impl_->dialog != nullptr) {
        Item* item = ControlItem(this);
        if (item != nullptr && item->widget != nullptr) {
            item->rect.width = std::max(0, width);
            gtk_widget_set_size_request(item->widget, item->rect.width, item->rect.height);
        }
        return;
    }
    if (impl_->exists) {
        SetClientSize(impl_, width, impl_->clientHeight);
    }
}

// The menu bar takes its share: an outer height of 300 with a 24-pixel bar gives a client height
// of 276.
void WWindow::SetOuterHeight(int32_t height) {
    if (impl_->dialog != nullptr) {
        Item* item = ControlItem(this);
        if (item != nullptr && item->widget != nullptr) {
            item->rect.height = std::max(0, height);
            gtk_widget_set_size_request(item->widget, item->rect.width, item->rect.height);
        }
        return;
    }
    if (impl_->exists) {
        SetClientSize(impl_, impl_->clientWidth, height - MenuHeight(impl_));
    }
}

// A minimized or maximized window is left where it is.
void WWindow::Centre(WWindow* parent) {
    // Controls stay where their template put them.
    if (impl_->dialog != nullptr || !impl_->exists) {
        return;
    }
    if (gtk_widget_get_realized(impl_->window)) {
        const GdkWindowState state = gdk_window_get_state(gtk_widget_get_window(impl_->window));
        if ((state & (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED)) != 0) {
            return;
        }
    }
    const WRect work = WorkArea(impl_);
    WRect area = work;
    const bool overParent = parent != nullptr && IsTopLevel(parent->impl());
    if (overParent) {
        area = ClientOnScreen(parent->impl());
    }
    // The rule places the whole window, the window manager's frame included, and a move places
    // the frame's top-left corner. A window not framed yet (the About box before it is shown)
    // will get the frame its parent has.
    FrameExtents frame = FrameOf(impl_);
    // With neither frame known the extents stay zero and only the client area plus menu bar is
    // centred.
    if (frame.IsZero() && overParent) {
        frame = FrameOf(parent->impl());
    }
    WRect outer = GetOuterRect();
    outer.width += frame.left + frame.right;
    outer.height += frame.top + frame.bottom;
    // The rect to place includes the frame, the area is the parent's client area or the work area,
    // and the work area itself is passed along; the result's top-left is where the frame's corner
    // goes.
    const WRect placed = WCentreRect(outer, area, work);
    MoveTo(impl_, placed.x, placed.y);
}

// The icon's RGBA rows are copied one at a time because the pixbuf's rowstride can exceed width
// times 4. The window takes its own reference, so the local one is dropped.
void WWindow::SetIcons(const WIcon& icon) {
    if (impl_->window == nullptr) {
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* rgba = nullptr;
    if (!SoftIconPixels(icon, &width, &height, &rgba) || width <= 0 || height <= 0) {
        return;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(pixels + static_cast<ptrdiff_t>(row) * stride,
                    rgba + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    }
    gtk_window_set_icon(GTK_WINDOW(impl_->window), pixbuf);
    g_object_unref(pixbuf);
}

// Each call adds a new provider to the item, one priority above the window-wide font provider so
// the item's font wins over ApplyFont's. The style context keeps its own reference to the
// provider.
void WWindow::SetFont(const WFont& font, bool /*redraw*/) {
    // GTK redraws what a new font changes by itself.
    if (impl_->dialog != nullptr) {
        Item* item = ControlItem(this);
        if (item != nullptr && item->widget != nullptr) {
            GtkCssProvider* css = gtk_css_provider_new();
            const std::string text = FontCss(SoftFontDescription(font));
            gtk_css_provider_load_from_data(css, text.c_str(), -1, nullptr);
            gtk_style_context_add_provider(gtk_widget_get_style_context(item->widget),
                                           GTK_STYLE_PROVIDER(css),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
            g_object_unref(css);
        }
        return;
    }
    if (impl_->exists) {
        ApplyFont(impl_, SoftFontDescription(font));
    }
}

// The stored position is applied again before presenting, so a place set by Centre or MoveTo while
// hidden is the one the window appears at.
void WWindow::Show() {
    if (impl_->dialog != nullptr) {
        Item* item = ControlItem(this);
        if (item != nullptr && item->widget != nullptr) {
            gtk_widget_show(item->widget);
        }
        return;
    }
    if (impl_->exists && !gtk_widget_get_visible(impl_->window)) {
        gtk_window_move(GTK_WINDOW(impl_->window), impl_->x, impl_->y);
        gtk_window_present(GTK_WINDOW(impl_->window));
    }
}

// Only the flag changes for a top-level window; OnMenuActivate, OnDeleteEvent and KeyTarget read
// it.
void WWindow::Enable(bool enable) {
    if (impl_->dialog != nullptr) {
        Item* item = ControlItem(this);
        if (item != nullptr && item->widget != nullptr) {
            gtk_widget_set_sensitive(item->widget, enable ? TRUE : FALSE);
        }
        return;
    }
    // A disabled top-level window looks the same but takes no keys, menu commands or close
    // requests from the user.
    impl_->enabled = enable;
}

bool WWindow::Enabled() const {
    if (impl_->dialog != nullptr) {
        const Item* item = ControlItem(this);
        return item != nullptr && item->widget != nullptr && gtk_widget_get_sensitive(item->widget);
    }
    return impl_->exists && impl_->enabled;
}

// One idle source at most is pending per window; further requests before it runs are merged, and
// OnPostedClose clears closeIdle.
void WWindow::RequestClose() {
    if (impl_->dialog != nullptr) {
        // A control has no close request of its own.
        return;
    }
    if (impl_->exists && impl_->closeIdle == 0) {
        impl_->closeIdle = g_idle_add(OnPostedClose, impl_);
    }
}

// The item is looked up again after the Destroy event, because a handler may already have taken it
// down.
bool WWindow::Destroy() {
    if (impl_->dialog != nullptr) {
        Item* item = ControlItem(this);
        if (item == nullptr || item->widget == nullptr) {
            return false;
        }
        WEventData destroy;
        Raise(WEventId::Destroy, &destroy);
        item = ControlItem(this);
        if (item != nullptr && item->widget != nullptr) {
            gtk_widget_destroy(item->widget);
            item->widget = nullptr;
            item->control = nullptr;
        }
        impl_->dialog = nullptr;
        impl_->itemIndex = -1;
        return true;
    }
    // The destroying flag turns away a second Destroy from an event handler or an owned window
    // while this one runs.
    if (!impl_->exists || impl_->destroying) {
        return false;
    }
    impl_->destroying = true;
    // The windows it owns go first, as they go with their owner.
    for (size_t i = topLevels.size(); i-- > 0;) {
        if (i < topLevels.size() && topLevels[i]->parent == this) {
            topLevels[i]->owner->Destroy();
        }
    }
    // The modal run ends before the window hides and raises its Destroy event.
    if (impl_->run != nullptr) {
        impl_->run->End();  // destroying a modal box ends its run
    }
    gtk_widget_hide(impl_->window);
    WEventData destroy;
    Raise(WEventId::Destroy, &destroy);
    TearDown(impl_);
    impl_->destroying = false;
    return true;
}
