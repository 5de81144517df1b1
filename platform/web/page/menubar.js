// The menu bar of a window on the page: built from the program's menu tree, opened and walked
// by mouse, touch and keys; a chosen item goes to the program as its command.
'use strict';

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

// An icon's canvas; `sized` gives it its size at the chrome's scale (a dialog's picture), else
// the class's style sizes it (the caption's icon, drawn in its slot).
function iconCanvas(rgba, width, height, className, sized) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.className = className;
  if (sized) {
    canvas.style.width = scaled(width);
    canvas.style.height = scaled(height);
  }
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
    // Inside the viewport, as a system keeps its menus on the screen: a popup that would pass
    // the right edge opens to the left of its item (a submenu) or is pulled back (a menu), one
    // that would pass the bottom opens above its title or is pulled up; never past the top left.
    const box = anchor.getBoundingClientRect();
    const base = this.win.element.getBoundingClientRect();
    const width = popup.offsetWidth;
    const height = popup.offsetHeight;
    let left = beside ? box.right - 2 : box.left;
    let top = beside ? box.top - 3 : box.bottom;
    const seen = viewport();
    if (beside && left + width > seen.width && box.left + 2 - width >= 0) {
      left = box.left + 2 - width;
    }
    if (!beside && top + height > seen.height && box.top - height >= 0) {
      top = box.top - height;
    }
    const at = insideViewport(left, top, width, height);
    // (The popup is placed in the window's padding box, inside its border.)
    popup.style.left = at.left - base.left - this.win.element.clientLeft + 'px';
    popup.style.top = at.top - base.top - this.win.element.clientTop + 'px';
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
