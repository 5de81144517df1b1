// One window of the program on the page: caption bar with icon, caption and close box, the menu
// bar, the client canvas, and a dialog's items made from its template.
'use strict';

// A length of the program's pixels in the page's, at the chrome's scale (fit.js sets --ui).
const scaled = (pixels) => `calc(${pixels} * var(--ui, 1) * 1px)`;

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
    // A box is as large as the chrome's scale makes it; the main window's client area is the
    // game's, sized by Desk.fit.
    this.client.style.width = scaled(width);
    this.client.style.height = scaled(height);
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
      left: scaled(x), top: scaled(y),
      width: kind === ItemIcon ? '' : scaled(width), height: kind === ItemIcon ? '' : scaled(height),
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
