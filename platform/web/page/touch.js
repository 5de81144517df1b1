// The touch controls: left, drop and right, each a key held while a finger (or the mouse) is on
// it, and Easy and Hard, which run the main window's own menu commands Game > Start > Easy and
// Hard. The game looks at its keys once a tick, so a tap shorter than a tick would come and go
// unseen: a control let go before the program has taken a tick since it was touched keeps its
// key until that tick has been taken, so every tap moves the piece once, however short.
// The page loads this after codes.js and before desk.js; desk.js calls setUpTouch.
'use strict';

function touchWanted() {
  return Boolean((hooks && hooks.touch) || navigator.maxTouchPoints > 0 ||
                 window.matchMedia('(pointer: coarse)').matches);
}

// The command of the main window's menu item reached by the labels in `path`, or 0.
function menuCommand(win, path) {
  let nodes = win.menu.root.children;
  let node = null;
  for (const label of path) {
    node = nodes.find((n) => n.text.split('\t')[0].replace(/&(.)/g, '$1') === label);
    if (!node) return 0;
    nodes = node.children;
  }
  return node && node.kind === MenuItem ? node.command : 0;
}

function setUpHeldControl(button, key) {
  let held = false;
  let tickAtPress = -1;
  const release = () => {
    if (!held) return;
    held = false;
    button.classList.remove('held');
    if (!desk) return;
    const up = { kind: KeyUp, a: key, b: 0 };
    if (desk.ticksTaken === tickAtPress && desk.timers.size) desk.afterNextTick(up);
    else desk.post(up);
  };
  button.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    if (held || !desk) return;
    held = true;
    button.classList.add('held');
    if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
    desk.cancelAfterNextTick((m) => m.kind === KeyUp && m.a === key);
    tickAtPress = desk.ticksTaken;
    desk.post({ kind: KeyDown, a: key, b: 0 });
  });
  button.addEventListener('pointerup', release);
  button.addEventListener('pointercancel', release);
  button.addEventListener('lostpointercapture', release);
}

function setUpCommandControl(button, path) {
  button.addEventListener('pointerdown', (event) => event.preventDefault());  // keeps the focus
  button.addEventListener('click', () => {
    const main = desk && desk.mainWindow();
    if (!main || !main.enabled) return;
    const command = menuCommand(main, path);
    if (command) desk.post({ kind: MenuCommand, window: main.handle, a: command });
  });
}

function setUpTouch() {
  for (const button of touchElement.querySelectorAll('button')) {
    if (button.dataset.key) setUpHeldControl(button, touchKeys[button.dataset.key]);
    else if (button.dataset.menu) setUpCommandControl(button, button.dataset.menu.split('/'));
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }
}
