// The page side of the web backend: shows the program's windows as elements of the page (caption
// bar with icon, caption and close box; the menu bar; the client area, a canvas showing the
// frame the program draws), queues what the user does and the timers' ticks as input messages
// for the program's message loop, and says when the program has ended or could not start.
// The program calls the methods of Desk (platform/web/web_bridge.cpp); nothing here decides
// what a key or a command does: the program does.
'use strict';

(function () {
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
  const touchKeys = { left: 0x41, right: 0x44, drop: 0x58 };

  const hooks = window.vantorelTestHooks || null;  // set only by the browser tests
  const deskElement = document.getElementById('desk');
  const statusElement = document.getElementById('status');
  const touchElement = document.getElementById('touch');

  // "&Game" as text with the mnemonic underlined; answers the element and the mnemonic letter.
  function mnemonicLabel(text) {
    const span = document.createElement('span');
    let mnemonic = '';
    let plain = '';
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (c === '\t') break;
      if (c === '&' && text[i + 1] === '&') {
        plain += '&';
        ++i;
      } else if (c === '&' && i + 1 < text.length) {
        if (plain) span.append(plain);
        plain = '';
        const u = document.createElement('u');
        u.textContent = text[i + 1];
        span.append(u);
        if (!mnemonic) mnemonic = text[i + 1].toLowerCase();
        ++i;
      } else {
        plain += c;
      }
    }
    if (plain) span.append(plain);
    return { element: span, mnemonic };
  }

  function iconCanvas(rgba, width, height, className) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.className = className;
    canvas.getContext('2d').putImageData(
        new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    return canvas;
  }

  // The menu bar of one window, built from the program's menu tree, by mouse, touch and keys.
  class MenuBar {
    constructor(win) {
      this.win = win;
      this.element = win.element.querySelector('.menubar');
      this.clear();
    }

    clear() {
      this.close();
      this.root = { children: [] };
      this.stack = [this.root];
      this.element.replaceChildren();
      this.element.hidden = true;
    }

    entry(depth, kind, command, text) {
      this.stack.length = depth + 1;
      const node = { kind, command, text, children: [], parent: this.stack[depth] };
      this.stack[depth].children.push(node);
      if (kind === MenuPopup) this.stack[depth + 1] = node;
    }

    done() {
      this.element.replaceChildren();
      this.root.children.forEach((node, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'menu-title';
        button.setAttribute('role', 'menuitem');
        button.setAttribute('aria-haspopup', 'true');
        button.tabIndex = -1;
        const label = mnemonicLabel(node.text);
        node.mnemonic = label.mnemonic;
        button.append(label.element);
        node.element = button;
        button.addEventListener('click', (event) => {
          event.stopPropagation();
          if (this.open.length && this.open[0].node === node) this.close();
          else this.openTop(index, false);
        });
        button.addEventListener('pointerenter', (event) => {
          if (event.pointerType === 'mouse' && this.open.length && this.open[0].node !== node) {
            this.openTop(index, false);
          }
        });
        this.element.append(button);
      });
      this.element.hidden = this.root.children.length === 0;
    }

    get isOpen() { return this.open.length > 0; }

    // Closes every open popup.
    close() {
      for (const level of this.open || []) {
        level.popup.remove();
        if (level.node.element) level.node.element.classList.remove('open');
      }
      this.open = [];
    }

    // Opens popup node as the next level (below the title, or beside its parent item).
    openPopup(node, anchor, beside, highlightFirst) {
      const popup = document.createElement('div');
      popup.className = 'menu-popup';
      popup.setAttribute('role', 'menu');
      const level = { node, popup, items: [], index: -1 };
      node.children.forEach((child) => {
        if (child.kind === MenuSeparator) {
          const line = document.createElement('div');
          line.className = 'menu-separator';
          line.setAttribute('role', 'separator');
          popup.append(line);
          return;
        }
        const row = document.createElement('div');
        row.className = 'menu-item';
        row.setAttribute('role', 'menuitem');
        const label = mnemonicLabel(child.text);
        child.mnemonic = label.mnemonic;
        row.append(label.element);
        if (child.kind === MenuPopup) {
          row.setAttribute('aria-haspopup', 'true');
          const arrow = document.createElement('span');
          arrow.className = 'arrow';
          arrow.setAttribute('aria-hidden', 'true');
          arrow.textContent = '▸';
          row.append(arrow);
        }
        child.element = row;
        const at = level.items.length;
        level.items.push(child);
        row.addEventListener('click', (event) => {
          event.stopPropagation();
          this.activate(this.open.indexOf(level), at, false);
        });
        row.addEventListener('pointerenter', (event) => {
          if (event.pointerType !== 'mouse') return;
          const depth = this.open.indexOf(level);
          if (depth < 0) return;
          this.highlight(depth, at);
          if (child.kind === MenuPopup) this.activate(depth, at, false);
        });
        popup.append(row);
      });
      this.win.element.append(popup);
      const box = anchor.getBoundingClientRect();
      const base = this.win.element.getBoundingClientRect();
      popup.style.left = (beside ? box.right - base.left - 2 : box.left - base.left) + 'px';
      popup.style.top = (beside ? box.top - base.top - 3 : box.bottom - base.top) + 'px';
      node.element.classList.add('open');
      this.open.push(level);
      if (highlightFirst) this.highlight(this.open.length - 1, 0);
    }

    openTop(index, highlightFirst) {
      this.close();
      const node = this.root.children[index];
      if (!node || !this.win.enabled) return;
      this.openPopup(node, node.element, false, highlightFirst);
    }

    highlight(depth, index) {
      this.open.length = Math.max(this.open.length, 0);
      // Deeper levels than the one highlighted in close.
      while (this.open.length > depth + 1) {
        const gone = this.open.pop();
        gone.popup.remove();
        gone.node.element.classList.remove('open');
      }
      const level = this.open[depth];
      level.items.forEach((item, i) => item.element.classList.toggle('highlight', i === index));
      level.index = index;
    }

    // Chooses item index of the popup at depth: opens a submenu, or runs the command.
    activate(depth, index, byKeyboard) {
      const level = this.open[depth];
      const node = level && level.items[index];
      if (!node) return;
      this.highlight(depth, index);
      if (node.kind === MenuPopup) {
        this.openPopup(node, node.element, true, byKeyboard);
        return;
      }
      this.close();
      desk.post({ kind: MenuCommand, window: this.win.handle, a: node.command });
    }

    // Alt plus the letter of a title opens that menu; answers whether it did.
    openByMnemonic(letter) {
      const index = this.root.children.findIndex((node) => node.mnemonic === letter);
      if (index < 0) return false;
      this.openTop(index, true);
      return true;
    }

    // A key while a menu is open; every key is the menu's then.
    key(event) {
      const depth = this.open.length - 1;
      const level = this.open[depth];
      const count = level.items.length;
      const top = this.root.children.indexOf(this.open[0].node);
      switch (event.key) {
        case 'Escape':
          if (depth === 0) this.close();
          else this.highlight(depth - 1, this.open[depth - 1].index);
          return;
        case 'ArrowDown':
          this.highlight(depth, (level.index + 1) % count);
          return;
        case 'ArrowUp':
          this.highlight(depth, (level.index - 1 + count) % count);
          return;
        case 'ArrowRight':
          if (level.index >= 0 && level.items[level.index].kind === MenuPopup) {
            this.activate(depth, level.index, true);
          } else {
            this.openTop((top + 1) % this.root.children.length, true);
          }
          return;
        case 'ArrowLeft':
          if (depth > 0) this.highlight(depth - 1, this.open[depth - 1].index);
          else this.openTop((top - 1 + this.root.children.length) % this.root.children.length, true);
          return;
        case 'Enter':
        case ' ':
          if (level.index >= 0) this.activate(depth, level.index, true);
          return;
        default: {
          const letter = event.key.length === 1 ? event.key.toLowerCase() : '';
          const index = level.items.findIndex((node) => node.mnemonic === letter);
          if (letter && index >= 0) this.activate(depth, index, true);
        }
      }
    }
  }

  // One window of the program on the page.
  class PageWindow {
    constructor(handle, owner, caption, font, closeBox) {
      this.handle = handle;
      this.owner = owner;
      this.enabled = true;
      const element = document.createElement('section');
      element.className = owner ? 'window dialog' : 'window main';
      element.setAttribute('role', owner ? 'dialog' : 'application');
      element.setAttribute('aria-label', caption);
      if (owner) element.setAttribute('aria-modal', 'true');
      element.tabIndex = 0;
      element.hidden = true;
      if (/ゴシック|Gothic/i.test(font)) {
        element.classList.add(/Ｐ|PGothic/.test(font) ? 'font-gothic-p' : 'font-gothic');
      }
      element.innerHTML =
          '<div class="caption"><span class="icon"></span><span class="title"></span>' +
          '<button type="button" class="close" aria-label="Close" tabindex="-1"></button></div>' +
          '<nav class="menubar" role="menubar" hidden></nav>' +
          '<div class="client"><canvas class="frame"></canvas><div class="items"></div></div>';
      element.querySelector('.title').textContent = caption;
      const close = element.querySelector('.close');
      close.hidden = !closeBox;
      close.addEventListener('click', (event) => {
        event.stopPropagation();
        if (this.enabled) desk.post({ kind: CloseBox, window: this.handle });
      });
      element.addEventListener('pointerdown', () => {
        if (this.enabled) element.focus({ preventScroll: true });
      });
      this.element = element;
      this.client = element.querySelector('.client');
      this.frame = element.querySelector('.frame');
      this.items = element.querySelector('.items');
      this.itemElements = [];
      this.menu = new MenuBar(this);
      (owner ? document.body : deskElement).append(element);
    }

    setClientSize(width, height) {
      this.frame.width = width;
      this.frame.height = height;
      this.clientWidth = width;
      this.clientHeight = height;
      this.client.style.width = width + 'px';
      this.client.style.height = height + 'px';
      if (!this.owner) desk.fit();
    }

    addItem(index, kind, id, text, x, y, width, height, flags) {
      let item;
      if (kind === ItemButton) {
        item = document.createElement('button');
        item.type = 'button';
        item.className = 'item-button' + (flags & ItemDefault ? ' default' : '');
        item.textContent = text.replace(/&(.)/g, '$1');
        item.addEventListener('click', (event) => {
          event.stopPropagation();
          if (this.enabled) desk.post({ kind: Button, window: this.handle, a: id });
        });
      } else {
        item = document.createElement('div');
        item.className = kind === ItemText ? 'item-text' : kind === ItemIcon ? 'item-icon' : 'item';
        if (kind === ItemText) item.textContent = text.replace(/&(.)/g, '$1');
      }
      Object.assign(item.style, {
        left: x + 'px', top: y + 'px',
        width: kind === ItemIcon ? '' : width + 'px', height: kind === ItemIcon ? '' : height + 'px',
      });
      item.hidden = !(flags & ItemVisible);
      item.dataset.id = id;
      this.itemElements[index] = item;
      this.items.append(item);
    }

    setDefaultItem(id) {
      for (const item of this.itemElements) {
        if (item && item.tagName === 'BUTTON') item.classList.toggle('default', item.dataset.id == id);
      }
    }
  }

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
      if (item) item.replaceChildren(iconCanvas(rgba, width, height, 'picture'));
    }
    setDefaultItem(handle, id) { this.windows.get(handle)?.setDefaultItem(id); }
    show(handle) {
      const win = this.windows.get(handle);
      if (!win) return;
      win.element.hidden = false;
      statusElement.hidden = true;
      touchElement.hidden = !(win.owner === 0 && touchWanted());
      this.fit();
      // A window shown for the first time is painted.
      this.post({ kind: Paint, window: handle });
      if (win.owner) {
        const button = win.element.querySelector('.item-button.default') ||
                       win.element.querySelector('.item-button');
        (button || win.element).focus({ preventScroll: true });
      } else {
        win.element.focus({ preventScroll: true });
      }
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
    place(handle, x, y) {
      const win = this.windows.get(handle);
      if (win && win.owner) {
        win.element.style.left = x + 'px';
        win.element.style.top = y + 'px';
      }
    }
    clientOnPage(handle) {
      const win = this.windows.get(handle);
      if (!win) return { x: 0, y: 0, width: 0, height: 0 };
      const r = win.client.getBoundingClientRect();
      return { x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width),
               height: Math.round(r.height) };
    }
    workArea() {
      return { x: 0, y: 0, width: document.documentElement.clientWidth, height: window.innerHeight };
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
      }
    }

    takeInput() {
      const message = this.queue.shift();
      if (message && message.kind === Tick) this.ticksQueued.delete(message.a);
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
    }
    calendarSeconds() {
      if (hooks && Number.isInteger(hooks.calendarSeconds)) return hooks.calendarSeconds;
      return Math.floor(Date.now() / 1000);
    }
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

    // Shows the main window's client area at the largest whole factor that fits the viewport.
    fit() {
      const main = this.mainWindow();
      if (!main || !main.clientWidth) return;
      // The help beside the window wraps below it when the window is better larger.
      const width = window.innerWidth - 32;
      const chrome = 24 + (main.menu.element.hidden ? 0 : 22) + 8 + 24;
      const touch = touchElement.hidden ? 0 : touchElement.offsetHeight + 12;
      const height = window.innerHeight - chrome - touch;
      const scale = Math.max(1, Math.floor(Math.min(width / main.clientWidth,
                                                    height / main.clientHeight)));
      this.scale = scale;
      main.frame.style.width = main.clientWidth * scale + 'px';
      main.frame.style.height = main.clientHeight * scale + 'px';
      main.client.style.width = main.clientWidth * scale + 'px';
      main.client.style.height = main.clientHeight * scale + 'px';
    }
  }

  function touchWanted() {
    return (hooks && hooks.touch) || navigator.maxTouchPoints > 0 ||
           window.matchMedia('(pointer: coarse)').matches;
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
    const virtualKey = virtualKeys[event.code];
    if (!virtualKey) return;
    // The browser's own use of the keys (Ctrl+E, Ctrl+H, Ctrl+X, scrolling) is the game's now;
    // Tab and the function keys stay the browser's too.
    if (event.code !== 'Tab' && !/^F\d+$/.test(event.code)) event.preventDefault();
    if (event.altKey) return;  // system keys: the menu's, never the game's
    desk.post({ kind: KeyDown, a: virtualKey, b: modifiers(event) });
  }

  function onKeyUp(event) {
    if (!desk || desk.exitCode !== null) return;
    const virtualKey = virtualKeys[event.code];
    if (!virtualKey) return;
    if (event.code !== 'Tab' && !/^F\d+$/.test(event.code)) event.preventDefault();
    desk.post({ kind: KeyUp, a: virtualKey, b: modifiers(event) });
  }

  // The touch controls hold their key while a finger (or the mouse) is on them.
  function setUpTouch() {
    for (const button of touchElement.querySelectorAll('button[data-key]')) {
      const key = touchKeys[button.dataset.key];
      let held = false;
      const release = () => {
        if (!held) return;
        held = false;
        button.classList.remove('held');
        if (desk) desk.post({ kind: KeyUp, a: key, b: 0 });
      };
      button.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        if (held || !desk) return;
        held = true;
        button.classList.add('held');
        button.setPointerCapture(event.pointerId);
        desk.post({ kind: KeyDown, a: key, b: 0 });
      });
      button.addEventListener('pointerup', release);
      button.addEventListener('pointercancel', release);
      button.addEventListener('lostpointercapture', release);
      button.addEventListener('contextmenu', (event) => event.preventDefault());
    }
  }

  function say(html) {
    statusElement.innerHTML = html;
    statusElement.hidden = false;
  }

  function showEnd(code) {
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

  // The compiled program, kept so that starting again needs nothing more from the network.
  let compiled = null;
  async function compile() {
    if (!compiled) {
      const response = fetch('vantorel.wasm');
      compiled = WebAssembly.compileStreaming
          ? await WebAssembly.compileStreaming(response).catch(async () =>
                WebAssembly.compile(await (await fetch('vantorel.wasm')).arrayBuffer()))
          : await WebAssembly.compile(await (await response).arrayBuffer());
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
      instantiateWasm(imports, receive) {
        compile()
            .then((module) => WebAssembly.instantiate(module, imports))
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
  window.addEventListener('resize', () => desk && desk.fit());
  // The program hears when its keyboard goes elsewhere: to another element of the page, or away
  // from the page (another tab or program). A key let go meanwhile never reaches it.
  const inGame = (element) => element && element.closest && element.closest('.window');
  const focusGone = () => { if (desk && desk.windows.size) desk.post({ kind: FocusLost }); };
  window.addEventListener('blur', focusGone);
  document.addEventListener('focusout', (event) => {
    if (inGame(event.target) && !inGame(event.relatedTarget) && document.hasFocus()) focusGone();
  });
  setUpTouch();

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('<strong>This browser cannot run the game:</strong> it has no WebAssembly. ' +
        'Any current Firefox, Chrome, Edge or Safari can.');
  } else if (typeof createVantorel !== 'function') {
    say('<strong>The game could not be loaded:</strong> vantorel.js is missing.');
  } else {
    start();
  }
})();
