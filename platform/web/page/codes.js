// The numbers the page and the web backend share. The page loads this first; its other scripts
// use these names. Keys go to the program by position (KeyboardEvent.code); the program turns
// them into virtual-key codes (platform/common/physical_keys.cpp) and tells the page which it
// knows (desk.setKeyCodes).
'use strict';

// Input kinds, as platform/web/web_backend.h numbers them.
const KeyDown = 1, KeyUp = 2, MenuCommand = 3, CloseBox = 4, Button = 5, Tick = 6, Paint = 7,
      FocusLost = 8;
const ModControl = 1, ModShift = 2, ModAlt = 4, ModRepeat = 8;
// Item and menu entry kinds (platform/web/web_bridge.h).
const ItemButton = 1, ItemText = 2, ItemIcon = 3;
const ItemDefault = 1, ItemVisible = 2;
const MenuPopup = 1, MenuItem = 2, MenuSeparator = 3;

// The game's keys for the touch controls: A left, D right, X drop.
const touchKeys = { left: 'KeyA', right: 'KeyD', drop: 'KeyX' };
