// Input of a GTK window: key presses and releases, read as Windows virtual keys and handed to
// the shared key routing, the close box, and posted close requests.
#include <cstring>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_keys.h"

namespace gtkbackend {
namespace {

bool KeyIsDown(const Impl* impl, uint16_t keycode) {
    return (impl->keysDown[keycode / 8 & 31] >> (keycode % 8) & 1) != 0;
}

void SetKeyDown(Impl* impl, uint16_t keycode, bool down) {
    const auto bit = static_cast<uint8_t>(1u << (keycode % 8));
    if (down) {
        impl->keysDown[keycode / 8 & 31] |= bit;
    } else {
        impl->keysDown[keycode / 8 & 31] &= static_cast<uint8_t>(~bit);
    }
}

// A close request: CloseEvent, and without a handler that takes it the default processing,
// which ends a modal dialog with result 0 and destroys any other window.
void HandleCloseRequest(WWindow* window) {
    WEventData data;
    if (window->Raise(WEventId::Close, &data)) {
        return;
    }
    if (window->impl()->run != nullptr) {
        static_cast<WDialog*>(window)->EndDialog(0);
    } else {
        window->Destroy();
    }
}

}  // namespace

gboolean OnPostedClose(gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    impl->closeIdle = 0;
    if (impl->exists) {
        HandleCloseRequest(impl->owner);
    }
    return G_SOURCE_REMOVE;
}

gboolean OnDeleteEvent(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    // A disabled window (the main window under a modal box) ignores its close box.
    if (impl->exists && impl->enabled) {
        HandleCloseRequest(impl->owner);
    }
    return TRUE;  // the window is only ever destroyed by Destroy
}

// The window that takes a key the system delivered to this one: itself while it is enabled; a
// window a modal box disabled hands its keys to the box, as Windows hands the activation of a
// disabled owner to its enabled box; otherwise none (a disabled window takes no keys).
Impl* KeyTarget(Impl* impl) {
    if (impl->exists && impl->enabled) {
        return impl;
    }
    WModalRun* run = impl->exists ? WModalRun::Innermost() : nullptr;
    if (run == nullptr) {
        return nullptr;
    }
    Impl* box = run->Dialog().impl();
    return box->exists && box->enabled ? box : nullptr;
}

gboolean OnKeyPress(GtkWidget* /*widget*/, GdkEventKey* event, gpointer data) {
    auto* impl = KeyTarget(static_cast<Impl*>(data));
    if (impl == nullptr) {
        return TRUE;
    }
    const uint16_t keycode = event->hardware_keycode;
    WKeyStroke key;
    key.virtualKey = gtkbackend::VirtualKeyFromKey(keycode, event->keyval);
    key.autoRepeat = KeyIsDown(impl, keycode);
    SetKeyDown(impl, keycode, true);
    if (key.virtualKey == 0) {
        return FALSE;
    }
    key.control = (event->state & GDK_CONTROL_MASK) != 0;
    key.shift = (event->state & GDK_SHIFT_MASK) != 0;
    key.alt = (event->state & GDK_MOD1_MASK) != 0;
    // A key the program did not take goes on to GTK: menu mnemonics such as Alt+G, F10 for the
    // menu bar.
    const WDialogButtons buttons = impl->buttons;
    return WRouteKeyDown(*impl->owner, buttons, key) == WKeyRoute::NotHandled ? FALSE : TRUE;
}

gboolean OnKeyRelease(GtkWidget* /*widget*/, GdkEventKey* event, gpointer data) {
    auto* impl = KeyTarget(static_cast<Impl*>(data));
    if (impl == nullptr) {
        return TRUE;
    }
    const uint16_t keycode = event->hardware_keycode;
    SetKeyDown(impl, keycode, false);
    WKeyStroke key;
    key.virtualKey = gtkbackend::VirtualKeyFromKey(keycode, event->keyval);
    if (key.virtualKey == 0) {
        return FALSE;
    }
    return WRouteKeyUp(*impl->owner, key) == WKeyRoute::Handled ? TRUE : FALSE;
}

// Losing the keyboard (the About box or another window activated) forgets which keys were down,
// for telling repeats from presses, and tells the window: no key-up comes for a key let go from
// now on.
gboolean OnFocusOut(GtkWidget* /*widget*/, GdkEventFocus* /*event*/, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    std::memset(impl->keysDown, 0, sizeof impl->keysDown);
    if (impl->exists) {
        WEventData focus;
        impl->owner->Raise(WEventId::FocusLost, &focus);
    }
    return FALSE;
}

}  // namespace gtkbackend
