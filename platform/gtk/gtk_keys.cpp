// The physical keys of a PC keyboard and their Windows virtual-key codes.
#include "platform/gtk/gtk_keys.h"

#include <gdk/gdkkeysyms.h>

#include "engine/virtual_keys.h"

namespace gtkbackend {
namespace {

// Indexed by the XKB key code (evdev code + 8). A US keyboard's key in each position.
struct KeyEntry {
    uint16_t keycode;
    uint16_t virtualKey;
};

// One key a line, in key code order (clang-format would pack them into columns).
// clang-format off
constexpr KeyEntry keyTable[] = {
    {9, vk::Escape},
    {10, vk::Key1},
    {11, vk::Key2},
    {12, vk::Key3},
    {13, vk::Key4},
    {14, vk::Key5},
    {15, vk::Key6},
    {16, vk::Key7},
    {17, vk::Key8},
    {18, vk::Key9},
    {19, vk::Key0},
    {20, vk::OemMinus},
    {21, vk::OemPlus},
    {22, vk::Back},
    {23, vk::Tab},
    {24, vk::Q},
    {25, vk::W},
    {26, vk::E},
    {27, vk::R},
    {28, vk::T},
    {29, vk::Y},
    {30, vk::U},
    {31, vk::I},
    {32, vk::O},
    {33, vk::P},
    {34, vk::Oem4},         // [
    {35, vk::Oem6},         // ]
    {36, vk::Return},
    {37, vk::Control},      // left
    {38, vk::A},
    {39, vk::S},
    {40, vk::D},
    {41, vk::F},
    {42, vk::G},
    {43, vk::H},
    {44, vk::J},
    {45, vk::K},
    {46, vk::L},
    {47, vk::Oem1},         // ;
    {48, vk::Oem7},         // '
    {49, vk::Oem3},         // `
    {50, vk::Shift},        // left
    {51, vk::Oem5},         // backslash
    {52, vk::Z},
    {53, vk::X},
    {54, vk::C},
    {55, vk::V},
    {56, vk::B},
    {57, vk::N},
    {58, vk::M},
    {59, vk::OemComma},
    {60, vk::OemPeriod},
    {61, vk::Oem2},         // /
    {62, vk::Shift},        // right
    {63, vk::Multiply},
    {64, vk::Menu},         // left Alt
    {65, vk::Space},
    {66, vk::Capital},
    {67, vk::F1},
    {68, vk::F2},
    {69, vk::F3},
    {70, vk::F4},
    {71, vk::F5},
    {72, vk::F6},
    {73, vk::F7},
    {74, vk::F8},
    {75, vk::F9},
    {76, vk::F10},
    {77, vk::NumLock},
    {78, vk::Scroll},
    {79, vk::Numpad7},
    {80, vk::Numpad8},
    {81, vk::Numpad9},
    {82, vk::Subtract},
    {83, vk::Numpad4},
    {84, vk::Numpad5},
    {85, vk::Numpad6},
    {86, vk::Add},
    {87, vk::Numpad1},
    {88, vk::Numpad2},
    {89, vk::Numpad3},
    {90, vk::Numpad0},
    {91, vk::Decimal},
    {94, vk::Oem102},       // the key left of Z (ISO)
    {95, vk::F11},
    {96, vk::F12},
    {104, vk::Return},      // keypad Enter
    {105, vk::Control},     // right
    {106, vk::Divide},
    {107, vk::Snapshot},
    {108, vk::Menu},        // right Alt (AltGr)
    {110, vk::Home},
    {111, vk::Up},
    {112, vk::Prior},
    {113, vk::Left},
    {114, vk::Right},
    {115, vk::End},
    {116, vk::Down},
    {117, vk::Next},
    {118, vk::Insert},
    {119, vk::Delete},
    {127, vk::Pause},
    {133, vk::LWin},
    {134, vk::RWin},
    {135, vk::Apps},
};
// clang-format on

struct KeyTable {
    uint16_t codes[256]{};
    constexpr KeyTable() {
        for (const KeyEntry& entry : keyTable) {
            codes[entry.keycode] = entry.virtualKey;
        }
    }
};
constexpr KeyTable table;

}  // namespace

uint32_t VirtualKeyFromKey(uint16_t hardwareKeycode, uint32_t keyval) {
    if (hardwareKeycode < 256 && table.codes[hardwareKeycode] != 0) {
        return table.codes[hardwareKeycode];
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
