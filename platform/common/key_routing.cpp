// The order in which a key reaches a window: accelerators, the dialog's buttons, the key event,
// the default processing.
#include "platform/common/key_routing.h"

#include "engine/virtual_keys.h"
#include "platform/w_menu.h"
#include "platform/w_window.h"

namespace {

// Pressing a disabled button does nothing, yet the caller still reports the key as taken by that
// button.
void Press(WCommandButton* button) {
    if (button->Enabled()) {
        WEventData data;
        button->Raise(WEventId::Click, &data);
    }
}

}  // namespace

WKeyRoute WRouteKeyDown(WWindow& window, const WDialogButtons& buttons, const WKeyStroke& key) {
    if (!window.Enabled()) {
        return WKeyRoute::Refused;
    }
    if (WMenu* menu = window.MenuBar()) {
        const uint32_t command =
            menu->Accelerators().Find(key.virtualKey, key.control, key.shift, key.alt);
        if (command != 0) {
            menu->Choose(command);
            return WKeyRoute::Accelerator;
        }
    }
    // Alt without Control marks a system key, which skips the Enter and Esc buttons;
    // Ctrl+Alt+Return still presses the default button.
    const bool systemKey = key.alt && !key.control;
    if (!systemKey) {
        if (key.virtualKey == vk::Return && buttons.defaultButton != nullptr) {
            Press(buttons.defaultButton);
            return WKeyRoute::DefaultButton;
        }
        if (key.virtualKey == vk::Escape && buttons.cancelButton != nullptr) {
            Press(buttons.cancelButton);
            return WKeyRoute::CancelButton;
        }
    }
    WKeyEventData data;
    data.virtualKey = key.virtualKey;
    data.autoRepeat = key.autoRepeat;
    // Enter or Esc reach the key event only when the dialog lacks that button; a handler answering
    // true ends the route here, so a window that handles Alt+F4 itself is never asked to close.
    if (window.Raise(WEventId::KeyDown, &data)) {
        return WKeyRoute::Handled;
    }
    // Only Alt+F4 with neither Control nor Shift posts the close request; Alt+Shift+F4 ends as
    // NotHandled.
    if (key.virtualKey == vk::F4 && key.alt && !key.control && !key.shift) {
        window.RequestClose();
        return WKeyRoute::CloseRequest;
    }
    return WKeyRoute::NotHandled;
}

WKeyRoute WRouteKeyUp(WWindow& window, const WKeyStroke& key) {
    if (!window.Enabled()) {
        return WKeyRoute::Refused;
    }
    WKeyEventData data;
    data.virtualKey = key.virtualKey;
    return window.Raise(WEventId::KeyUp, &data) ? WKeyRoute::Handled : WKeyRoute::NotHandled;
}
