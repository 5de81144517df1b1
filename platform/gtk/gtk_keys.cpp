// The physical keys GTK reports, as Windows virtual-key codes, through the shared table of
// physical keys (platform/common/physical_keys.h).
#include "platform/gtk/gtk_keys.h"

#include <gdk/gdkkeysyms.h>

#include "engine/virtual_keys.h"
#include "platform/common/physical_keys.h"

namespace gtkbackend {

uint32_t VirtualKeyFromKey(uint16_t hardwareKeycode, uint32_t keyval) {
    // X11 and Wayland report the XKB key code, the Linux input event code plus 8.
    if (hardwareKeycode >= 8) {
        if (const uint32_t virtualKey = WVirtualKeyFromEvdev(hardwareKeycode - 8u)) {
            return virtualKey;
        }
    }
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) {
        return vk::A + (keyval - GDK_KEY_a);
    }
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) {
        return vk::A + (keyval - GDK_KEY_A);
    }
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) {
        return vk::Key0 + (keyval - GDK_KEY_0);
    }
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) {
        return vk::Numpad0 + (keyval - GDK_KEY_KP_0);
    }
    return 0;
}

}  // namespace gtkbackend
