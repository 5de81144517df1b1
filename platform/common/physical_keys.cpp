// The physical keys of a PC keyboard (platform/common/physical_keys.h).
#include "platform/common/physical_keys.h"

#include "engine/virtual_keys.h"

namespace {

// One key a line, in evdev order (clang-format would pack them into columns).
// clang-format off
constexpr WPhysicalKey keys[] = {
    {"Escape", 1, vk::Escape},
    {"Digit1", 2, vk::Key1},
    {"Digit2", 3, vk::Key2},
    {"Digit3", 4, vk::Key3},
    {"Digit4", 5, vk::Key4},
    {"Digit5", 6, vk::Key5},
    {"Digit6", 7, vk::Key6},
    {"Digit7", 8, vk::Key7},
    {"Digit8", 9, vk::Key8},
    {"Digit9", 10, vk::Key9},
    {"Digit0", 11, vk::Key0},
    {"Minus", 12, vk::OemMinus},
    {"Equal", 13, vk::OemPlus},
    {"Backspace", 14, vk::Back},
    {"Tab", 15, vk::Tab},
    {"KeyQ", 16, vk::Q},
    {"KeyW", 17, vk::W},
    {"KeyE", 18, vk::E},
    {"KeyR", 19, vk::R},
    {"KeyT", 20, vk::T},
    {"KeyY", 21, vk::Y},
    {"KeyU", 22, vk::U},
    {"KeyI", 23, vk::I},
    {"KeyO", 24, vk::O},
    {"KeyP", 25, vk::P},
    {"BracketLeft", 26, vk::Oem4},
    {"BracketRight", 27, vk::Oem6},
    {"Enter", 28, vk::Return},
    {"ControlLeft", 29, vk::Control},
    {"KeyA", 30, vk::A},
    {"KeyS", 31, vk::S},
    {"KeyD", 32, vk::D},
    {"KeyF", 33, vk::F},
    {"KeyG", 34, vk::G},
    {"KeyH", 35, vk::H},
    {"KeyJ", 36, vk::J},
    {"KeyK", 37, vk::K},
    {"KeyL", 38, vk::L},
    {"Semicolon", 39, vk::Oem1},
    {"Quote", 40, vk::Oem7},
    {"Backquote", 41, vk::Oem3},
    {"ShiftLeft", 42, vk::Shift},
    {"Backslash", 43, vk::Oem5},
    {"KeyZ", 44, vk::Z},
    {"KeyX", 45, vk::X},
    {"KeyC", 46, vk::C},
    {"KeyV", 47, vk::V},
    {"KeyB", 48, vk::B},
    {"KeyN", 49, vk::N},
    {"KeyM", 50, vk::M},
    {"Comma", 51, vk::OemComma},
    {"Period", 52, vk::OemPeriod},
    {"Slash", 53, vk::Oem2},
    {"ShiftRight", 54, vk::Shift},
    {"NumpadMultiply", 55, vk::Multiply},
    {"AltLeft", 56, vk::Menu},
    {"Space", 57, vk::Space},
    {"CapsLock", 58, vk::Capital},
    {"F1", 59, vk::F1},
    {"F2", 60, vk::F2},
    {"F3", 61, vk::F3},
    {"F4", 62, vk::F4},
    {"F5", 63, vk::F5},
    {"F6", 64, vk::F6},
    {"F7", 65, vk::F7},
    {"F8", 66, vk::F8},
    {"F9", 67, vk::F9},
    {"F10", 68, vk::F10},
    {"NumLock", 69, vk::NumLock},
    {"ScrollLock", 70, vk::Scroll},
    {"Numpad7", 71, vk::Numpad7},
    {"Numpad8", 72, vk::Numpad8},
    {"Numpad9", 73, vk::Numpad9},
    {"NumpadSubtract", 74, vk::Subtract},
    {"Numpad4", 75, vk::Numpad4},
    {"Numpad5", 76, vk::Numpad5},
    {"Numpad6", 77, vk::Numpad6},
    {"NumpadAdd", 78, vk::Add},
    {"Numpad1", 79, vk::Numpad1},
    {"Numpad2", 80, vk::Numpad2},
    {"Numpad3", 81, vk::Numpad3},
    {"Numpad0", 82, vk::Numpad0},
    {"NumpadDecimal", 83, vk::Decimal},
    {"IntlBackslash", 86, vk::Oem102},
    {"F11", 87, vk::F11},
    {"F12", 88, vk::F12},
    {"NumpadEnter", 96, vk::Return},
    {"ControlRight", 97, vk::Control},
    {"NumpadDivide", 98, vk::Divide},
    {"PrintScreen", 99, vk::Snapshot},
    {"AltRight", 100, vk::Menu},
    {"Home", 102, vk::Home},
    {"ArrowUp", 103, vk::Up},
    {"PageUp", 104, vk::Prior},
    {"ArrowLeft", 105, vk::Left},
    {"ArrowRight", 106, vk::Right},
    {"End", 107, vk::End},
    {"ArrowDown", 108, vk::Down},
    {"PageDown", 109, vk::Next},
    {"Insert", 110, vk::Insert},
    {"Delete", 111, vk::Delete},
    {"Pause", 119, vk::Pause},
    {"MetaLeft", 125, vk::LWin},
    {"MetaRight", 126, vk::RWin},
    {"ContextMenu", 127, vk::Apps},
};
// clang-format on

struct ByEvdev {
    // Indexed by evdev number 0 to 255, with 0 where the table has no key (84, 85, 101 among
    // them); the largest number in the table is 127, so every entry fits.
    uint16_t codes[256]{};
    // Being constexpr, the index is filled while compiling; two numbers may give the same virtual
    // key (42 and 54 both give vk::Shift), and an entry with the same evdev number as an earlier
    // one would overwrite it.
    constexpr ByEvdev() {
        for (const WPhysicalKey& key : keys) {
            codes[key.evdev] = key.virtualKey;
        }
    }
};
// A constant, so lookups never wait for a run-time initialisation.
constexpr ByEvdev byEvdev;

}  // namespace

// count receives the number of entries, taken from the array's size; the pointer refers to the
// static table and stays valid for the whole program.
const WPhysicalKey* WPhysicalKeys(int* count) {
    *count = static_cast<int>(sizeof keys / sizeof keys[0]);
    return keys;
}

// A linear scan with an exact, case-sensitive comparison; the first entry whose name matches wins,
// and an unknown or empty name falls through to 0.
uint32_t WVirtualKeyFromCode(std::string_view code) {
    for (const WPhysicalKey& key : keys) {
        if (code == key.code) {
            return key.virtualKey;
        }
    }
    return 0;
}

uint32_t WVirtualKeyFromEvdev(uint32_t evdev) {
    // The bound keeps the index inside the 256 entries. Example: evdev 30 gives vk::A, while 300
    // gives 0; an X11 keycode of 38 must first have 8 taken off to become 30.
    return evdev < 256 ? byEvdev.codes[evdev] : 0;
}
