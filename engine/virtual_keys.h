// Windows virtual-key codes by name: the codes that key events carry on every backend, that the
// falling piece's key handlers read and that the tests, tools and traces write. The names follow
// the Windows ones without their VK_ prefix (vk::Return is VK_RETURN, vk::Numpad4 VK_NUMPAD4), in
// a namespace, so that they never meet the VK_ macros of <windows.h>. The engine is the lowest
// layer: every layer may include this header.
#pragma once

#include <cstdint>

namespace vk {

inline constexpr uint32_t Back = 0x08;  // Backspace
inline constexpr uint32_t Tab = 0x09;
inline constexpr uint32_t Return = 0x0D;  // Enter, on the main block and on the keypad
inline constexpr uint32_t Shift = 0x10;
inline constexpr uint32_t Control = 0x11;
inline constexpr uint32_t Menu = 0x12;  // Alt
inline constexpr uint32_t Pause = 0x13;
inline constexpr uint32_t Capital = 0x14;  // Caps Lock
inline constexpr uint32_t Escape = 0x1B;
inline constexpr uint32_t Space = 0x20;
inline constexpr uint32_t Prior = 0x21;  // Page Up
inline constexpr uint32_t Next = 0x22;   // Page Down
inline constexpr uint32_t End = 0x23;
inline constexpr uint32_t Home = 0x24;
inline constexpr uint32_t Left = 0x25;
inline constexpr uint32_t Up = 0x26;
inline constexpr uint32_t Right = 0x27;
inline constexpr uint32_t Down = 0x28;
inline constexpr uint32_t Snapshot = 0x2C;  // Print Screen
inline constexpr uint32_t Insert = 0x2D;
inline constexpr uint32_t Delete = 0x2E;

// The digit row: the codes of the characters '0'..'9'.
inline constexpr uint32_t Key0 = 0x30;
inline constexpr uint32_t Key1 = 0x31;
inline constexpr uint32_t Key2 = 0x32;
inline constexpr uint32_t Key3 = 0x33;
inline constexpr uint32_t Key4 = 0x34;
inline constexpr uint32_t Key5 = 0x35;
inline constexpr uint32_t Key6 = 0x36;
inline constexpr uint32_t Key7 = 0x37;
inline constexpr uint32_t Key8 = 0x38;
inline constexpr uint32_t Key9 = 0x39;

// The letters: the codes of the capitals 'A'..'Z'.
inline constexpr uint32_t A = 0x41;
inline constexpr uint32_t B = 0x42;
inline constexpr uint32_t C = 0x43;
inline constexpr uint32_t D = 0x44;
inline constexpr uint32_t E = 0x45;
inline constexpr uint32_t F = 0x46;
inline constexpr uint32_t G = 0x47;
inline constexpr uint32_t H = 0x48;
inline constexpr uint32_t I = 0x49;
inline constexpr uint32_t J = 0x4A;
inline constexpr uint32_t K = 0x4B;
inline constexpr uint32_t L = 0x4C;
inline constexpr uint32_t M = 0x4D;
inline constexpr uint32_t N = 0x4E;
inline constexpr uint32_t O = 0x4F;
inline constexpr uint32_t P = 0x50;
inline constexpr uint32_t Q = 0x51;
inline constexpr uint32_t R = 0x52;
inline constexpr uint32_t S = 0x53;
inline constexpr uint32_t T = 0x54;
inline constexpr uint32_t U = 0x55;
inline constexpr uint32_t V = 0x56;
inline constexpr uint32_t W = 0x57;
inline constexpr uint32_t X = 0x58;
inline constexpr uint32_t Y = 0x59;
inline constexpr uint32_t Z = 0x5A;

inline constexpr uint32_t LWin = 0x5B;
inline constexpr uint32_t RWin = 0x5C;
inline constexpr uint32_t Apps = 0x5D;  // the Menu key

// The keypad, whatever the Num Lock state.
inline constexpr uint32_t Numpad0 = 0x60;
inline constexpr uint32_t Numpad1 = 0x61;
inline constexpr uint32_t Numpad2 = 0x62;
inline constexpr uint32_t Numpad3 = 0x63;
inline constexpr uint32_t Numpad4 = 0x64;
inline constexpr uint32_t Numpad5 = 0x65;
inline constexpr uint32_t Numpad6 = 0x66;
inline constexpr uint32_t Numpad7 = 0x67;
inline constexpr uint32_t Numpad8 = 0x68;
inline constexpr uint32_t Numpad9 = 0x69;
inline constexpr uint32_t Multiply = 0x6A;
inline constexpr uint32_t Add = 0x6B;
inline constexpr uint32_t Subtract = 0x6D;
inline constexpr uint32_t Decimal = 0x6E;
inline constexpr uint32_t Divide = 0x6F;

inline constexpr uint32_t F1 = 0x70;
inline constexpr uint32_t F2 = 0x71;
inline constexpr uint32_t F3 = 0x72;
inline constexpr uint32_t F4 = 0x73;
inline constexpr uint32_t F5 = 0x74;
inline constexpr uint32_t F6 = 0x75;
inline constexpr uint32_t F7 = 0x76;
inline constexpr uint32_t F8 = 0x77;
inline constexpr uint32_t F9 = 0x78;
inline constexpr uint32_t F10 = 0x79;
inline constexpr uint32_t F11 = 0x7A;
inline constexpr uint32_t F12 = 0x7B;

inline constexpr uint32_t NumLock = 0x90;
inline constexpr uint32_t Scroll = 0x91;  // Scroll Lock

// Punctuation keys, named by their US-keyboard characters as Windows names them.
inline constexpr uint32_t Oem1 = 0xBA;       // ; :
inline constexpr uint32_t OemPlus = 0xBB;    // = +
inline constexpr uint32_t OemComma = 0xBC;   // , <
inline constexpr uint32_t OemMinus = 0xBD;   // - _
inline constexpr uint32_t OemPeriod = 0xBE;  // . >
inline constexpr uint32_t Oem2 = 0xBF;       // / ?
inline constexpr uint32_t Oem3 = 0xC0;       // ` ~
inline constexpr uint32_t Oem4 = 0xDB;       // [ {
inline constexpr uint32_t Oem5 = 0xDC;       // \ |
inline constexpr uint32_t Oem6 = 0xDD;       // ] }
inline constexpr uint32_t Oem7 = 0xDE;       // ' "
inline constexpr uint32_t Oem102 = 0xE2;     // the key left of Z on an ISO keyboard

}  // namespace vk
