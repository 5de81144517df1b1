// The page side of the web backend: shows the program's windows as elements of the page (caption
// bar with icon, caption and close box; the menu bar; the client area, a canvas showing the
// frame the program draws), queues what the user does and the timers' ticks as input messages
// for the program's message loop, and says when the program has ended or could not start.
// The program calls the methods of Desk (platform/web/web_bridge.cpp); nothing here decides
// what a key or a command does: the program does. The page loads codes.js, menubar.js,
// window.js, fit.js and touch.js before this script; top-level names are shared between them.
'use strict';

const hooks = window.vantorelTestHooks || null;  // set only by the browser tests
window.vantorelDeskRan = true;  // boot.js: the page's scripts came
const deskElement = document.getElementById('desk');
const statusElement = document.getElementById('status');
const touchElement = document.getElementById('touch');

class Desk {
  constructor() {
    this.windows = new Map();
    this.queue = [];
    this.waiter = null;
    this.settleWaiters = [];
    this.timers = new Map();
    this.ticksQueued = new Set();
    this.exitCode = null;
    this.scale = 1;
    this.ticksTaken = 0;
    this.heldForTick = [];
    this.keyCodes = new Set();  // the keys the program knows (setKeyCodes)
  }

  // --- for the program (web_bridge.cpp) ---

  createWindow(handle, owner, caption, font, width, height, closeBox) {
    const win = new PageWindow(handle, owner, caption, font, closeBox);
    this.windows.set(handle, win);
    win.setClientSize(width, height);
  }
  setClientSize(handle, width, height) { this.windows.get(handle)?.setClientSize(width, height); }
  menuClear(handle) { this.windows.get(handle)?.menu.clear(); }
  menuEntry(handle, depth, kind, command, text) {
    this.windows.get(handle)?.menu.entry(depth, kind, command, text);
  }
  menuDone(handle) {
    this.windows.get(handle)?.menu.done();
    this.fit();
  }
  setIcon(handle, rgba, width, height) {
    const win = this.windows.get(handle);
    if (!win) return;
    const slot = win.element.querySelector('.caption .icon');
    slot.replaceChildren(iconCanvas(rgba, width, height, 'caption-icon'));
  }
  addItem(handle, index, kind, id, text, x, y, width, height, flags) {
    this.windows.get(handle)?.addItem(index, kind, id, text, x, y, width, height, flags);
  }
  itemIcon(handle, index, rgba, width, height) {
    const item = this.windows.get(handle)?.itemElements[index];
    if (item) item.replaceChildren(iconCanvas(rgba, width, height, 'picture', true));
  }
  setDefaultItem(handle, id) { this.windows.get(handle)?.setDefaultItem(id); }
  show(handle) {
    const win = this.windows.get(handle);
    if (!win) return;
    win.element.hidden = false;
    statusElement.hidden = true;
    // The touch controls stay while the main window exists, whatever box comes and goes.
    if (!win.owner) touchElement.hidden = !touchWanted();
    // The focus first: it lays the page out, which the fitting then reads as it stands.
    if (win.owner) {
      const button = win.element.querySelector('.item-button.default') ||
                     win.element.querySelector('.item-button');
      (button || win.element).focus({ preventScroll: true });
    } else {
      win.element.focus({ preventScroll: true });
    }
    this.fit();
    // A window shown for the first time is painted.
    this.post({ kind: Paint, window: handle });
  }
  enable(handle, enabled) {
    const win = this.windows.get(handle);
    if (!win) return;
    win.enabled = enabled;
    win.element.classList.toggle('disabled', !enabled);
    win.element.setAttribute('aria-disabled', String(!enabled));
    if (!enabled) win.menu.close();
    if (enabled && !win.owner && !document.querySelector('.window.dialog')) {
      win.element.focus({ preventScroll: true });
    }
  }
  // The program centres its boxes over the main window; the page does it in its own pixels,
  // which the chrome's scale makes differ from the program's, and keeps them on the screen.
  place(handle) {
    const win = this.windows.get(handle);
    if (win && win.owner) placeDialog(win, this.mainWindow());
  }
  clientOnPage(handle) {
    const win = this.windows.get(handle);
    if (!win) return { x: 0, y: 0, width: 0, height: 0 };
    const r = win.client.getBoundingClientRect();
    return { x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width),
             height: Math.round(r.height) };
  }
  // The work area: the viewport once the main window is shown. Before (the program centres its
  // main window while it makes it, hidden) the screen's available area: the main window's place
  // on the page is the page's own, and reading the viewport then would lay the whole page out
  // once more on the way to the first frame.
  workArea() {
    const main = this.mainWindow();
    if (main && !main.element.hidden) return { x: 0, y: 0, ...viewport() };
    return { x: 0, y: 0, width: screen.availWidth, height: screen.availHeight };
  }
  destroyWindow(handle) {
    const win = this.windows.get(handle);
    if (!win) return;
    const hadFocus = win.element.contains(document.activeElement);
    win.menu.close();
    win.element.remove();
    this.windows.delete(handle);
    if (hadFocus) {
      const main = [...this.windows.values()].find((w) => !w.owner && w.enabled);
      if (main) main.element.focus({ preventScroll: true });
    }
  }
  present(handle, rgba, width, height, x, y, cw, ch) {
    const win = this.windows.get(handle);
    if (!win || win.frame.width !== width || win.frame.height !== height) return;
    win.frame.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0, x, y, cw, ch);
    if (!win.owner && !this.firstFrame) {
      this.firstFrame = true;
      performance.mark('vantorel-first-frame');  // read by tests/web/performance.mjs
      // The help comes once the browser has drawn the frame (after its next rendering).
      requestAnimationFrame(() => setTimeout(showHelp));
    }
  }

  takeInput() {
    const message = this.queue.shift();
    if (message && message.kind === Tick) {
      this.ticksQueued.delete(message.a);
      ++this.ticksTaken;
      // What waited for a tick comes right after it.
      this.queue.unshift(...this.heldForTick);
      this.heldForTick = [];
    }
    return message || null;
  }
  waitForInput() {
    if (this.queue.length) return Promise.resolve();
    const settled = this.settleWaiters;
    this.settleWaiters = [];
    settled.forEach((resolve) => resolve());
    return new Promise((resolve) => { this.waiter = resolve; });
  }

  timerStart(handle, interval) {
    this.timerStop(handle);
    // A tick is queued only while none of the same timer waits, as the system's timers do.
    const tick = () => {
      if (this.ticksQueued.has(handle)) return;
      this.ticksQueued.add(handle);
      this.post({ kind: Tick, a: handle });
    };
    this.timers.set(handle, hooks && hooks.manualTimers ? tick : setInterval(tick, interval));
  }
  timerStop(handle) {
    const timer = this.timers.get(handle);
    if (timer === undefined) return;
    if (typeof timer === 'number') clearInterval(timer);
    this.timers.delete(handle);
    this.ticksQueued.delete(handle);
    this.queue = this.queue.filter((m) => !(m.kind === Tick && m.a === handle));
    // With no timer left no tick comes: what waited for one goes now.
    if (!this.timers.size && this.heldForTick.length) {
      const waiting = this.heldForTick;
      this.heldForTick = [];
      waiting.forEach((message) => this.post(message));
    }
  }
  calendarSeconds() {
    if (hooks && Number.isInteger(hooks.calendarSeconds)) return hooks.calendarSeconds;
    return Math.floor(Date.now() / 1000);
  }
  setKeyCodes(codes) { this.keyCodes = new Set(codes); }
  failWindowCreation() { return Boolean(hooks && hooks.failWindowCreation); }
  ended(code) {
    this.exitCode = code;
    for (const handle of [...this.windows.keys()]) this.destroyWindow(handle);
    for (const handle of [...this.timers.keys()]) this.timerStop(handle);
    touchElement.hidden = true;
    showEnd(code);
  }

  // --- for the page ---

  post(message) {
    if (this.exitCode !== null) return;
    this.queue.push(message);
    const waiter = this.waiter;
    this.waiter = null;
    if (waiter) waiter();
  }

  // Queues the message after the next tick the program takes (a tap's key let go).
  afterNextTick(message) {
    if (this.exitCode === null) this.heldForTick.push(message);
  }
  cancelAfterNextTick(which) { this.heldForTick = this.heldForTick.filter((m) => !which(m)); }

  // Resolves when the program has taken every message queued so far and waits for more.
  settle() {
    return new Promise((resolve) => {
      if (this.waiter && !this.queue.length) resolve();
      else this.settleWaiters.push(resolve);
    });
  }

  // With the test hook's manual timers: one tick of every running timer.
  tickAll() {
    for (const timer of this.timers.values()) if (typeof timer === 'function') timer();
  }

  mainWindow() { return [...this.windows.values()].find((w) => !w.owner) || null; }
  activeWindow() {
    const all = [...this.windows.values()];
    return all.reverse().find((w) => w.enabled) || null;
  }

  // Shows the main window as large as the screen allows (fit.js) and its boxes inside it. A
  // main window not shown yet is fitted when it is shown: measuring the page for it before then
  // costs the first frame whole layouts of the page (its size, menus and icon come one by one).
  fit() {
    const main = this.mainWindow();
    if (main && main.clientWidth && !main.element.hidden) {
      const fit = fitMainWindow(main, touchWanted());
      this.scale = fit.factor;  // device pixels per frame pixel
    }
    for (const win of this.windows.values()) if (win.owner) placeDialog(win, main);
  }
}

function modifiers(event) {
  return (event.ctrlKey ? ModControl : 0) | (event.shiftKey ? ModShift : 0) |
         (event.altKey ? ModAlt : 0) | (event.repeat ? ModRepeat : 0);
}

// Keys reach the program while one of its windows has the focus.
function onKeyDown(event) {
  if (!desk || desk.exitCode !== null) return;
  const active = desk.activeWindow();
  const main = desk.mainWindow();
  if (main && main.menu.isOpen) {
    event.preventDefault();
    main.menu.key(event);
    return;
  }
  if (active && event.altKey && !event.ctrlKey && /^Key[A-Z]$/.test(event.code)) {
    event.preventDefault();
    active.menu.openByMnemonic(event.code.slice(3).toLowerCase());
    return;
  }
  if (active && event.code === 'F10' && !event.altKey && !event.ctrlKey) {
    event.preventDefault();
    active.menu.openTop(0, true);
    return;
  }
  if (!desk.keyCodes.has(event.code)) return;
  // The browser's own use of the keys (Ctrl+E, Ctrl+H, Ctrl+X, scrolling) is the game's now;
  // Tab and the function keys stay the browser's too.
  if (event.code !== 'Tab' && !/^F\d+$/.test(event.code)) event.preventDefault();
  if (event.altKey) return;  // system keys: the menu's, never the game's
  desk.post({ kind: KeyDown, code: event.code, b: modifiers(event) });
}

function onKeyUp(event) {
  if (!desk || desk.exitCode !== null) return;
  if (!desk.keyCodes.has(event.code)) return;
  if (event.code !== 'Tab' && !/^F\d+$/.test(event.code)) event.preventDefault();
  desk.post({ kind: KeyUp, code: event.code, b: modifiers(event) });
}

// The help beside the game, held back while the game starts (boot.js).
function showHelp() {
  document.documentElement.classList.remove('help-waits');
}

function say(html) {
  statusElement.innerHTML = html;
  statusElement.hidden = false;
}

function showEnd(code) {
  showHelp();
  if (code === 0) {
    say('<strong>The game has ended.</strong> ' +
        '<button type="button" id="again">Start the game again</button>');
  } else {
    say('<strong>The game could not start:</strong> its window could not be made ' +
        `(exit code ${code}). <button type="button" id="again">Try again</button>`);
  }
  const again = document.getElementById('again');
  again.addEventListener('click', start);
  again.focus();
}

// The compiled program, kept so that starting again needs nothing more from the network. Its
// fetch and compile began in the page's head (boot.js); without streaming compilation, or when
// it failed (a server that gives .wasm another type), it is fetched and compiled here.
let compiled = null;
async function compile() {
  if (!compiled) {
    const early = window.vantorelCompiled;
    const late = async () => WebAssembly.compile(await (await fetch('vantorel.wasm')).arrayBuffer());
    compiled = early ? await early.catch(late) : await late();
  }
  return compiled;
}

let desk = null;
function start() {
  say('Starting the game…');
  desk = new Desk();
  window.vantorelDesk = hooks ? desk : undefined;
  createVantorel({
    desk,
    // The compiled module is instantiated at once where the browser allows it (an older one
    // refuses a large module on its main thread): the asynchronous instantiate hands the page to
    // the browser between the scripts and the program's start, for a rendering of the page
    // without the game on the way to the first frame.
    instantiateWasm(imports, receive) {
      compile()
          .then((module) => {
            try {
              return new WebAssembly.Instance(module, imports);
            } catch (error) {
              if (error instanceof RangeError) return WebAssembly.instantiate(module, imports);
              throw error;
            }
          })
          .then((instance) => receive(instance))
          .catch((error) => fail('the program could not be loaded (' + error.message + ').'));
      return {};
    },
    onAbort(what) { fail('the program stopped with an error (' + what + ').'); },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  });
}

function fail(words) {
  if (desk) {
    for (const handle of [...desk.windows.keys()]) desk.destroyWindow(handle);
    desk.exitCode = -1;
  }
  touchElement.hidden = true;
  showHelp();
  say('<strong>The game could not run:</strong> ' + words.replace(/</g, '&lt;'));
}

// Clicks anywhere outside an open menu close it.
document.addEventListener('pointerdown', (event) => {
  const main = desk && desk.mainWindow();
  if (main && main.menu.isOpen && !event.target.closest('.menu-popup, .menu-title')) {
    main.menu.close();
  }
});
deskElement.addEventListener('keydown', onKeyDown);
deskElement.addEventListener('keyup', onKeyUp);
document.body.addEventListener('keydown', (event) => {
  if (event.target.closest && event.target.closest('.window.dialog')) onKeyDown(event);
});
document.body.addEventListener('keyup', (event) => {
  if (event.target.closest && event.target.closest('.window.dialog')) onKeyUp(event);
});
watchScreen(() => desk && desk.fit());
// The program hears when its keyboard goes elsewhere: to another element of the page, or away
// from the page (another tab or program). A key let go meanwhile never reaches it. A press on
// the page outside any window and outside the page's own controls (the help's text, the
// background) gives the keyboard to nothing: the game's active window takes it back at once.
const inGame = (element) => element && element.closest && element.closest('.window');
const focusGone = () => { if (desk && desk.windows.size) desk.post({ kind: FocusLost }); };
let pressedOutside = false;  // the last press on the page was outside the game and its controls
document.addEventListener('pointerdown', (event) => {
  const target = event.target;
  pressedOutside = !inGame(target) &&
                   !(target.closest && target.closest('a, button, input, select, textarea, #touch'));
}, true);
const keepKeyboard = () => {
  const active = desk && desk.exitCode === null && desk.activeWindow();
  const now = document.activeElement;
  if (active && (!now || now === document.body)) active.element.focus({ preventScroll: true });
};
window.addEventListener('blur', focusGone);
document.addEventListener('focusout', (event) => {
  if (!inGame(event.target) || inGame(event.relatedTarget)) return;
  if (!event.relatedTarget && pressedOutside) {
    setTimeout(keepKeyboard);  // once the browser has moved the focus
    return;
  }
  if (document.hasFocus()) focusGone();
});
setUpTouch();

if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
  showHelp();
  say('<strong>This browser cannot run the game:</strong> it has no WebAssembly. ' +
      'Any current Firefox, Chrome, Edge or Safari can.');
} else if (typeof createVantorel !== 'function') {
  showHelp();
  say('<strong>The game could not be loaded:</strong> its loader is missing.');
} else {
  start();
}
