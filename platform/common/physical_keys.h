// The physical keys of a PC keyboard and the Windows virtual-key code of each, in one table for
// every backend whose system reports where a key is rather than what Windows would call it. A
// key is named by its position as the web's KeyboardEvent.code names it ("KeyA" is the key left
// of S, whatever the layout), and carries its Linux input number (evdev), which X11 and Wayland
// report plus 8. The keypad's digit keys give VK_NUMPAD0..9 whatever the NumLock state; both
// Enter keys give VK_RETURN, both Shift, Ctrl and Alt keys the key without side.
#pragma once

#include <cstdint>
#include <string_view>

struct WPhysicalKey {
    const char* code;     // KeyboardEvent.code
    uint16_t evdev;       // the Linux input event code (KEY_*), 0 when there is none
    uint16_t virtualKey;  // the Windows virtual-key code
};

// The whole table, in evdev order.
const WPhysicalKey* WPhysicalKeys(int* count);
// The virtual-key code of the key with this KeyboardEvent.code name, or 0 when the name is none
// of the table's.
uint32_t WVirtualKeyFromCode(std::string_view code);
// The virtual-key code of the key with this Linux input event code, or 0.
uint32_t WVirtualKeyFromEvdev(uint32_t evdev);
