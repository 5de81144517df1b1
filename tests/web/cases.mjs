// The cases every engine runs, written against the page interface of engines.mjs: the core
// (load, first frame, Easy, held keys, the About box, exit and start again) and the screens
// (the table of viewports and pixel ratios, the touch controls, the About box on a shrinking
// viewport, short taps, the keyboard kept after a click on the page). A case answers nothing
// when it passes, throws when it fails, and calls skip(reason) where the engine's driver cannot
// do what the case needs.
import assert from 'node:assert/strict';
import { manual, readFrameInPage, traceShots, differences, litRows, previews } from './support.mjs';

// --- what the cases share ---

const settle = (page) => page.eval(() => window.vantorelDesk.settle());

// Ticks of the running timers, one at a time, each handled before the next.
const ticks = (page, count) => page.eval(async (n) => {
  for (let i = 0; i < n; ++i) {
    window.vantorelDesk.tickAll();
    await window.vantorelDesk.settle();
  }
}, count);

const frame = async (page) => Buffer.from(await page.eval(readFrameInPage), 'base64');

// Waits in the page until a selector matches (or stops matching).
const waitFor = (page, selector, present = true) => page.eval(({ selector, present }) =>
  new Promise((resolve, reject) => {
    const started = Date.now();
    const check = () => {
      if (Boolean(document.querySelector(selector)) === present) resolve(true);
      else if (Date.now() - started > 20000) reject(new Error(`waited for ${selector}`));
      else setTimeout(check, 20);
    };
    check();
  }), { selector, present });

async function open(engine, url, options = {}) {
  const page = await engine.open(url, { hooks: manual, ...options });
  await waitFor(page, '.window.main:not([hidden])');
  await page.eval(() => new Promise((resolve) => {
    const wait = () => (window.vantorelDesk ? window.vantorelDesk.settle().then(resolve)
                                            : setTimeout(wait, 20));
    wait();
  }));
  return page;
}

// Clicks the element of `scope` whose text is `name` (a menu title or item, a dialog button).
async function clickText(page, scope, name) {
  const found = await page.eval(({ scope, name }) => {
    const all = [...document.querySelectorAll(scope)];
    const element = all.find((e) => e.textContent.replace('▸', '').trim() === name);
    if (element) element.dataset.testPick = '';
    return Boolean(element);
  }, { scope, name });
  assert.ok(found, `${scope} "${name}"`);
  await page.click('[data-test-pick]');
  await page.eval(() => document.querySelector('[data-test-pick]')?.removeAttribute('data-test-pick'));
}

async function menu(page, ...names) {
  for (const name of names) await clickText(page, '.window.main .menu-title, .menu-item', name);
}

const startEasy = async (page) => {
  await page.press('KeyE', { ctrl: true });
  await settle(page);
  await ticks(page, 1);
};

const easyAtTick1 = () => traceShots(['0 paint', '0 easy'], [1])[1];

const aboutOpen = (page) => page.eval(() => Boolean(document.querySelector('.window.dialog')));

// The piece's column (1 to 6) at the top of the well, from the frame.
async function pieceColumn(page) {
  const rgb = await frame(page);
  const columns = [1, 2, 3, 4, 5, 6].filter((c) => litRows(rgb, c).some((y) => y < 60));
  assert.equal(columns.length, 1, `one column lit at the top: ${columns}`);
  return columns[0];
}

// --- the core ---

export const coreCases = [
  ['the page loads without a console error and its first frame is the trace runner\'s',
    async ({ engine, url }) => {
      const page = await open(engine, url, { hooks: {} });
      try {
        assert.deepEqual(await page.errors(), []);
        const reference = traceShots(['0 paint'], [0])[0];
        assert.equal(differences(await frame(page), reference, [previews]), 0);
      } finally { await page.close(); }
    }],
  ['Easy by Ctrl+E and by the menu', async ({ engine, url }) => {
    for (const how of ['Ctrl+E', 'menu']) {
      const page = await open(engine, url);
      try {
        if (how === 'menu') await menu(page, 'Game', 'Start', 'Easy');
        else await page.press('KeyE', { ctrl: true });
        await settle(page);
        await ticks(page, 1);
        assert.equal(differences(await frame(page), easyAtTick1()), 0, how);
      } finally { await page.close(); }
    }
  }],
  ['held keys move the piece one column a tick and stop when let go', async ({ engine, url }) => {
    const page = await open(engine, url);
    try {
      await startEasy(page);
      await page.keyDown('KeyD');
      await ticks(page, 2);
      assert.equal(await pieceColumn(page), 5);
      await page.keyUp('KeyD');
      await settle(page);
      await ticks(page, 2);
      assert.equal(await pieceColumn(page), 5);
    } finally { await page.close(); }
  }],
  ['the About box opens from the Help menu and closes by OK and by Esc', async ({ engine, url }) => {
    const page = await open(engine, url);
    try {
      for (const close of ['OK', 'Escape']) {
        await menu(page, 'Help', 'About...');
        await settle(page);
        assert.ok(await aboutOpen(page), close);
        assert.ok(await page.eval(() => document.querySelector('.window.main').classList.contains('disabled')));
        if (close === 'OK') await clickText(page, '.window.dialog .item-button', 'OK');
        else await page.press('Escape');
        await settle(page);
        assert.equal(await aboutOpen(page), false, close);
      }
      // The main window has the keyboard again.
      await startEasy(page);
      assert.equal(differences(await frame(page), easyAtTick1()), 0);
    } finally { await page.close(); }
  }],
  ['Game › Exit ends the program and the page starts it again', async ({ engine, url }) => {
    const page = await open(engine, url);
    try {
      await menu(page, 'Game', 'Exit');
      await waitFor(page, '#again');
      assert.equal(await page.eval(() => window.vantorelDesk.exitCode), 0);
      await page.click('#again');
      await waitFor(page, '.window.main:not([hidden])');
      await page.eval(() => window.vantorelDesk.settle());
      await startEasy(page);
      assert.equal(differences(await frame(page), easyAtTick1()), 0);
    } finally { await page.close(); }
  }],
];

// --- the screens ---

// Phones, tablets and desktops: width x height in CSS pixels at a device pixel ratio, with or
// without a touch screen.
export const viewports = [
  { width: 360, height: 740, ratio: 2, touch: true },
  { width: 390, height: 844, ratio: 3, touch: true },
  { width: 844, height: 390, ratio: 3, touch: true },
  { width: 820, height: 1180, ratio: 2, touch: true },
  { width: 1180, height: 820, ratio: 2, touch: true },
  { width: 1280, height: 800, ratio: 1, touch: false },
  { width: 1366, height: 768, ratio: 1.5, touch: false },
  { width: 1920, height: 1080, ratio: 1, touch: false },
  { width: 3840, height: 2160, ratio: 2, touch: false },
  { width: 320, height: 568, ratio: 2, touch: true },
];

// What the first screen shows: sizes in CSS pixels, measured in the page.
function firstScreen() {
  const rect = (e) => e.getBoundingClientRect();
  const main = document.querySelector('.window.main');
  const canvas = main.querySelector('.frame');
  const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.01 &&
                        r.bottom <= innerHeight + 0.01;
  const touch = document.getElementById('touch');
  const controls = touch.hidden ? [] : [...touch.querySelectorAll('button')].map(rect);
  // The chrome the fitting reckons with (fit.js, chromeSize) against the chrome laid out.
  const root = document.documentElement;
  const ui = parseFloat(getComputedStyle(root).getPropertyValue('--ui'));
  const reckoned = chromeSize(window.vantorelDesk.mainWindow(), ui, root.classList.contains('touch'));
  const client = rect(main.querySelector('.client'));
  const chrome = { ui, reckoned, laidOut: { width: rect(main).width - client.width,
                                            height: rect(main).height - client.height } };
  // Every menu and submenu opens inside the viewport; the first menu's items, for fingers.
  const menusOutside = [];
  let items = null;
  for (const title of main.querySelectorAll('.menu-title')) {
    title.click();
    items ??= [...document.querySelectorAll('.menu-item')].map((e) => rect(e).height);
    main.querySelector('.menu-popup .menu-item[aria-haspopup]')?.click();
    for (const popup of main.querySelectorAll('.menu-popup')) {
      if (!inside(rect(popup))) menusOutside.push(`${title.textContent}: ${JSON.stringify(rect(popup))}`);
    }
    window.vantorelDesk.mainWindow().menu.close();
  }
  return {
    innerWidth, innerHeight, ratio: devicePixelRatio,
    scale: window.visualViewport ? window.visualViewport.scale : 1,
    scrollWidth: document.documentElement.scrollWidth,
    windowInside: inside(rect(main)),
    hintInside: inside(rect(document.getElementById('hint'))),
    hintOverGame: (() => {
      const a = rect(document.getElementById('hint'));
      const b = rect(main);
      return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    })(),
    canvasWidth: rect(canvas).width,
    caption: rect(main.querySelector('.caption')).height,
    menuTitle: rect(main.querySelector('.menu-title')).height,
    items,
    menusOutside,
    controls: controls.map((r) => ({ inside: inside(r), width: r.width, height: r.height })),
    controlsBeside: controls.length > 0 && controls.every((r) => r.left >= rect(main).right),
    chrome,
  };
}

export function screenCase(v) {
  const name = `${v.width}×${v.height} at ratio ${v.ratio}${v.touch ? ' with touch' : ''}: the ` +
               'window and its controls on the first screen, crisp, large, chrome scaled';
  return [name, async ({ engine, url, skip }) => {
    if (v.ratio !== 1 && !engine.ratios) return skip(`${engine.name}'s driver sets no pixel ratio`);
    const page = await open(engine, url, { ...v, hooks: { ...manual, touch: v.touch } });
    try {
      const s = await page.eval(firstScreen);
      assert.equal(s.innerWidth, v.width, 'no zoom-out');
      assert.equal(s.ratio, v.ratio);
      assert.equal(s.scale, 1, 'no zoom-out');
      assert.ok(s.scrollWidth <= s.innerWidth, `no sideways scroll: ${s.scrollWidth}`);
      assert.ok(s.windowInside, 'the whole window on the first screen');
      assert.ok(s.hintInside && !s.hintOverGame, 'how to start on the first screen, off the game');
      assert.deepEqual(s.menusOutside, [], 'every menu and submenu inside the viewport');
      // The fitting reckons the chrome from the style's numbers: never less than the browser
      // lays out, and no more than its rounding of borders to device pixels takes away.
      const snapped = Number.isInteger(2 * s.chrome.ui * v.ratio) ? 0.01 : 2 / v.ratio;
      for (const side of ['width', 'height']) {
        const reckoned = s.chrome.reckoned[side];
        const laidOut = s.chrome.laidOut[side];
        assert.ok(laidOut <= reckoned + 0.01 && laidOut >= reckoned - snapped,
                  `chrome ${side}: laid out ${laidOut}, reckoned ${reckoned} at ${s.chrome.ui}`);
      }
      const factor = (s.canvasWidth * v.ratio) / 480;
      assert.ok(factor >= 1 && Math.abs(factor - Math.round(factor)) < 1e-3,
                `a whole number of device pixels per frame pixel: ${factor}`);
      const room = Math.min(v.width, v.height * 480 / 336);
      assert.ok(s.canvasWidth >= room / 2, `the game ${s.canvasWidth} wide in ${room}`);
      // The chrome grows with the game (never below its own size), the menus fit a finger.
      const cssScale = s.canvasWidth / 480;
      const ui = s.caption / 24;
      assert.ok(ui >= 1 && ui <= Math.max(1, cssScale) + 1e-6 &&
                ui > Math.max(1, cssScale) - 0.25 - 1e-6, `caption ${s.caption} at game ${cssScale}`);
      if (v.touch) {
        assert.ok(s.menuTitle >= 40 && s.items.every((h) => h >= 40), `menus ${s.menuTitle} ${s.items}`);
        assert.equal(s.controls.length, 5);
        for (const c of s.controls) {
          assert.ok(c.inside, 'every touch control on the first screen');
          assert.ok(c.width >= 44 && c.height >= 44, `control ${c.width}×${c.height}`);
        }
        if (v.width > v.height) assert.ok(s.controlsBeside, 'in landscape the controls stand beside');
      } else {
        assert.equal(s.controls.length, 0);
        assert.ok(Math.abs(s.menuTitle - (22 * ui - 2)) < 1.01, `menu bar scaled: ${s.menuTitle}`);
      }
    } finally { await page.close(); }
  }];
}

// The About box's place after the viewport shrinks under it: whole, inside, its OK reachable.
const shrinks = [
  { from: [2560, 1440], to: [1280, 720] },
  { from: [3840, 2160], to: [1280, 800] },
  { from: [320, 480], to: [320, 480] },
];

// Placed again on the resize event, which some engines raise a moment after the resize: waits
// for the box to be inside (3 s at most), then answers where it is.
function aboutPlace() {
  const measure = () => {
    const box = document.querySelector('.window.dialog').getBoundingClientRect();
    const ok = [...document.querySelectorAll('.window.dialog .item-button')]
        .find((b) => b.textContent === 'OK').getBoundingClientRect();
    const hit = document.elementFromPoint(ok.left + ok.width / 2, ok.top + ok.height / 2);
    return {
      inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
      okHit: Boolean(hit && hit.textContent === 'OK'),
    };
  };
  return new Promise((resolve) => {
    const started = Date.now();
    const check = () => {
      const place = measure();
      if ((place.inside && place.okHit) || Date.now() - started > 3000) resolve(place);
      else setTimeout(check, 20);
    };
    check();
  });
}

// A tablet with a touch screen (at ratio 1 where the driver sets none; the touch layout asked
// for by the hook where the driver makes no touch screen): a size every engine's window takes.
const tablet = (engine) => ({ width: 820, height: 1180, ratio: engine.ratios ? 2 : 1, touch: true,
                              hooks: { ...manual, touch: true } });

export const screenCases = [
  ...shrinks.map(({ from, to }) => [
    `the About box opened at ${from.join('×')} stays whole and inside at ${to.join('×')}`,
    async ({ engine, url }) => {
      const page = await open(engine, url, { width: from[0], height: from[1] });
      try {
        await menu(page, 'Help', 'About...');
        await settle(page);
        await page.resize(to[0], to[1]);
        const place = await page.eval(aboutPlace);
        assert.ok(place.inside, 'the box inside the viewport');
        assert.ok(place.okHit, 'OK reachable');
        await clickText(page, '.window.dialog .item-button', 'OK');
        await settle(page);
        assert.equal(await aboutOpen(page), false);
      } finally { await page.close(); }
    }]),
  ['the touch controls stay after the About box and still move the piece', async ({ engine, url }) => {
    const page = await open(engine, url, tablet(engine));
    try {
      await startEasy(page);
      await menu(page, 'Help', 'About...');
      await settle(page);
      assert.ok(await page.eval(() => !document.getElementById('touch').hidden), 'with the box');
      await clickText(page, '.window.dialog .item-button', 'OK');
      await settle(page);
      assert.ok(await page.eval(() => !document.getElementById('touch').hidden), 'after it');
      await page.tap('#touch [data-key="right"]', 0);
      await settle(page);
      await ticks(page, 1);
      assert.equal(await pieceColumn(page), 4);
    } finally { await page.close(); }
  }],
  ['taps of 0, 30 and 60 ms each move the piece one column', async ({ engine, url }) => {
    const page = await open(engine, url, tablet(engine));
    try {
      await startEasy(page);
      let column = 3;
      for (const ms of [0, 30, 60]) {
        await page.tap('#touch [data-key="right"]', ms);
        await settle(page);
        await ticks(page, 2);
        assert.equal(await pieceColumn(page), ++column, `${ms} ms`);
      }
    } finally { await page.close(); }
  }],
  ['the touch bar\'s Easy starts the game the menu\'s Easy starts', async ({ engine, url }) => {
    const page = await open(engine, url, tablet(engine));
    try {
      await page.tap('#touch [data-menu="Game/Start/Easy"]', 0);
      await settle(page);
      await ticks(page, 1);
      assert.equal(differences(await frame(page), easyAtTick1()), 0);
    } finally { await page.close(); }
  }],
  ['the keyboard stays with the game after a click on the help', async ({ engine, url }) => {
    const page = await open(engine, url);
    try {
      await page.click('#help p');
      await page.eval(() => new Promise((resolve) => setTimeout(resolve, 50)));
      await startEasy(page);
      assert.equal(differences(await frame(page), easyAtTick1()), 0);
      await page.keyDown('KeyD');
      await ticks(page, 1);
      await page.keyUp('KeyD');
      assert.equal(await pieceColumn(page), 4);
    } finally { await page.close(); }
  }],
];

// Where the engine has real touch events: two fingers, a move and the drop, at once.
export const touchCases = [
  ['two touch controls at once: a move and the drop', async ({ engine, url }) => {
    const page = await open(engine, url, { width: 390, height: 844, ratio: 3, touch: true });
    try {
      await startEasy(page);
      const release = await page.touchHold(['#touch [data-key="right"]', '#touch [data-key="drop"]']);
      await settle(page);
      await ticks(page, 2);
      await release();
      await settle(page);
      const reference = traceShots(['0 paint', '0 easy', '1 keydown 0x44', '1 keydown 0x58',
                                    '3 keyup 0x44', '3 keyup 0x58'], [3])[3];
      assert.equal(differences(await frame(page), reference), 0);
    } finally { await page.close(); }
  }],
];
