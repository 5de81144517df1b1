// How a key reaches a window, written once for every backend whose system does not route keys
// itself. It mirrors the Windows message loop: a key-down is first offered to the accelerator
// table of the window's menu (TranslateAccelerator: a key of the table chooses its command,
// whether or not the menu shows an item for it, and goes no further), then to the dialog
// manager (IsDialogMessage: Enter presses the default button, Esc the cancel button; a key
// pressed with Alt alone is a system key, which the dialog manager leaves alone), and only
// then raised as the window's key event; the default processing of an unhandled Alt+F4 is a
// close request (DefWindowProc's SC_CLOSE). A key-up only raises the key event. A disabled
// window takes no key at all. The Win32 backend leaves all of this to Windows itself.
#pragma once

#include <cstdint>

class WCommandButton;
class WWindow;

// A key as the backend read it from its system.
struct WKeyStroke {
    uint32_t virtualKey = 0;  // Windows virtual-key code
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool autoRepeat = false;  // a repeated key-down of a held key
};

// What became of a key.
enum class WKeyRoute : uint8_t {
    Refused,        // no window, or a disabled one: nothing heard of the key
    Accelerator,    // an accelerator of the window's menu chose its command
    DefaultButton,  // Enter pressed the dialog's default button
    CancelButton,   // Esc pressed the dialog's cancel button
    Handled,        // a handler of the key event answered true
    CloseRequest,   // an unhandled Alt+F4: a close request was posted to the window
    NotHandled,     // the key event was raised and nobody took it: the toolkit may use the key
};

// The buttons a window offers Enter and Esc: a dialog's default and cancel buttons (null when
// it has none, as every window but a WDialog).
struct WDialogButtons {
    WCommandButton* defaultButton = nullptr;
    WCommandButton* cancelButton = nullptr;
};

// Delivers a key-down to the window, in the order above. A button is pressed by raising its
// ClickEvent, as a click would, and only while it is enabled.
WKeyRoute WRouteKeyDown(WWindow& window, const WDialogButtons& buttons, const WKeyStroke& key);
// Delivers a key-up: the key event only (Refused, Handled or NotHandled).
WKeyRoute WRouteKeyUp(WWindow& window, const WKeyStroke& key);
