// The numbers the page and the web backend share, and the keyboard's keys as Windows
// virtual-key codes. The page loads this first; its other scripts use these names.
'use strict';

// Input kinds, as platform/web/web_backend.h numbers them.
const KeyDown = 1, KeyUp = 2, MenuCommand = 3, CloseBox = 4, Button = 5, Tick = 6, Paint = 7,
      FocusLost = 8;
const ModControl = 1, ModShift = 2, ModAlt = 4, ModRepeat = 8;
// Item and menu entry kinds (platform/web/web_bridge.h).
const ItemButton = 1, ItemText = 2, ItemIcon = 3;
const ItemDefault = 1, ItemVisible = 2;
const MenuPopup = 1, MenuItem = 2, MenuSeparator = 3;

// Windows virtual-key codes by physical key (KeyboardEvent.code): a key is the key in its
// place on the keyboard, whatever layout or NumLock state the system has.
const virtualKeys = (() => {
  const map = {
    Backspace: 0x08, Tab: 0x09, Enter: 0x0d, NumpadEnter: 0x0d, ShiftLeft: 0x10,
    ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12,
    Pause: 0x13, CapsLock: 0x14, Escape: 0x1b, Space: 0x20, PageUp: 0x21, PageDown: 0x22,
    End: 0x23, Home: 0x24, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
    PrintScreen: 0x2c, Insert: 0x2d, Delete: 0x2e, MetaLeft: 0x5b, MetaRight: 0x5c,
    ContextMenu: 0x5d, NumpadMultiply: 0x6a, NumpadAdd: 0x6b, NumpadSubtract: 0x6d,
    NumpadDecimal: 0x6e, NumpadDivide: 0x6f, NumLock: 0x90, ScrollLock: 0x91, Semicolon: 0xba,
    Equal: 0xbb, Comma: 0xbc, Minus: 0xbd, Period: 0xbe, Slash: 0xbf, Backquote: 0xc0,
    BracketLeft: 0xdb, Backslash: 0xdc, BracketRight: 0xdd, Quote: 0xde, IntlBackslash: 0xe2,
  };
  for (let i = 0; i < 26; ++i) map['Key' + String.fromCharCode(65 + i)] = 65 + i;
  for (let i = 0; i < 10; ++i) {
    map['Digit' + i] = 0x30 + i;
    map['Numpad' + i] = 0x60 + i;
  }
  for (let i = 1; i <= 12; ++i) map['F' + i] = 0x6f + i;
  return map;
})();

// The game's keys for the touch controls: A left, D right, X drop.
const touchKeys = { left: virtualKeys.KeyA, right: virtualKeys.KeyD, drop: virtualKeys.KeyX };
