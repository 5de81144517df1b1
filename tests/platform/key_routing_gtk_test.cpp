// The key-routing table on the GTK backend, under a display (ctest runs it under Xvfb): each key
// is a GDK key event with the hardware key code of a US keyboard, handed to the window's widget
// as GTK hands it the events of the display; posted messages are GLib sources, dispatched by
// iterating the main context.
#include <gtk/gtk.h>

#include "platform/gtk/gtk_backend.h"
#include "tests/platform/key_routing_table.h"
#include "tests/platform/lifecycle_table.h"

namespace {

struct KeyCode {
    uint32_t virtualKey;
    uint16_t hardware;  // XKB key code on a US keyboard
    guint keyval;
};

constexpr KeyCode keyCodes[] = {
    {vk::A, 38, GDK_KEY_a},   {vk::E, 26, GDK_KEY_e},           {vk::H, 43, GDK_KEY_h},
    {vk::X, 53, GDK_KEY_x},   {vk::Return, 36, GDK_KEY_Return}, {vk::Escape, 9, GDK_KEY_Escape},
    {vk::F4, 70, GDK_KEY_F4},
};

class Gtk final : public keyrouting::Backend {
  public:
    void Deliver(WWindow& window, const keyrouting::Key& key, bool up) override {
        const KeyCode* code = nullptr;
        for (const KeyCode& k : keyCodes) {
            if (k.virtualKey == key.virtualKey) {
                code = &k;
            }
        }
        ASSERT_NE(code, nullptr) << "no key code for " << key.virtualKey;
        GtkWidget* widget = window.impl()->window;
        ASSERT_NE(widget, nullptr);
        gtk_widget_realize(widget);
        GdkEvent* event = gdk_event_new(up ? GDK_KEY_RELEASE : GDK_KEY_PRESS);
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
        event->key.send_event = FALSE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = code->keyval;
        event->key.hardware_keycode = code->hardware;
        event->key.state = (key.control ? GDK_CONTROL_MASK : 0) | (key.shift ? GDK_SHIFT_MASK : 0) |
                           (key.alt ? GDK_MOD1_MASK : 0);
        gdk_event_set_device(
            event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_widget_event(widget, event);
        gdk_event_free(event);
    }
    void Settle() override {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
};

TEST(KeyRouting, Gtk) {
    gtkbackend::Initialise("key_routing_gtk_test");
    ASSERT_TRUE(gtkbackend::Ready()) << "no display: run under xvfb-run";
    Gtk backend;
    keyrouting::RunTable(backend);
    lifecycle::RunTable(backend);
}

}  // namespace
