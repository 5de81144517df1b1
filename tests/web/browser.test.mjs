// The browser program in a real browser: Debian's chromium, headless, driven by playwright-core.
// Usage: node --test browser.test.mjs   with VANTOREL_SITE (build/web/bin) and VANTOREL_TRACE
// (build/linux/bin/vantorel-trace) in the environment; run.sh sets both.
//
// Most tests turn the page's timers into manual ones (a test-only hook, window.vantorelTestHooks,
// set before the page's scripts run) and deliver ticks one at a time, so that what a frame shows
// at a tick is exact; the timer and Hard tests use the browser's own 50 ms timers.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './server.mjs';
import {
  site, seed, VK, scratch, traceRun, traceShots, differences, litRows,
  whitePixels, previews, banner, settle, ticks, frame,
} from './support.mjs';

const browserPath = process.env.VANTOREL_CHROMIUM || '/usr/lib/chromium/chromium';
assert.ok(site && fs.existsSync(path.join(site, 'index.html')), 'VANTOREL_SITE: the built site');

const browserArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync'];
let server;
let contexts = [];

before(async () => {
  server = await startServer(site);
});

after(async () => {
  for (const context of contexts) await context.close();
  await server.close();
});

// A browser of its own for each kind of device, each with a fresh profile.
async function browser(options = {}) {
  const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath, headless: true, args: browserArgs,
    viewport: { width: 1280, height: 800 }, ...options,
  });
  contexts.push(context);
  return context;
}

let desktop;
async function desktopBrowser() {
  desktop ||= await browser();
  return desktop;
}

// Opens the page; answers it with the console errors and requests it made.
async function open(hooks = { manualTimers: true, calendarSeconds: seed }, context = null) {
  context ||= await desktopBrowser();
  const page = await context.newPage();
  const errors = [];
  const requests = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('request', (r) => requests.push(r.url()));
  if (hooks) await page.addInitScript((h) => { window.vantorelTestHooks = h; }, hooks);
  await page.goto(server.url);
  if (hooks && !hooks.failWindowCreation && !hooks.noWebAssembly) await shown(page);
  return { page, errors, requests };
}

async function shown(page) {
  await page.waitForSelector('.window.main:not([hidden])');
  await settle(page);
}


async function menu(page, ...names) {
  for (const name of names) {
    await page.locator('.window.main').getByRole('menuitem', { name, exact: true }).click();
  }
}

async function exitCode(page) {
  await page.waitForFunction(() => window.vantorelDesk.exitCode !== null);
  return page.evaluate(() => window.vantorelDesk.exitCode);
}

// A key through the browser's input pipeline with its Windows key code, as a real keyboard
// sends it (the keypad keys whatever the NumLock state).
async function rawKey(page, type, code, virtualKey, key) {
  const session = await page.context().newCDPSession(page);
  await session.send('Input.dispatchKeyEvent', {
    type, code, key, windowsVirtualKeyCode: virtualKey, nativeVirtualKeyCode: virtualKey,
    location: code.startsWith('Numpad') ? 3 : 0,
  });
  await session.detach();
}

test('the page loads without a console error, titled and labelled, and its first frame is the ' +
     'headless program\'s outside the previews', async () => {
  const { page, errors } = await open({});
  assert.deepEqual(errors, []);
  assert.match(await page.title(), /The Vantorel/);
  assert.equal(await page.getAttribute('html', 'lang'), 'en');
  assert.equal(await page.locator('.window.main .title').textContent(),
               'The Vantorel  -KESTRAVO edition-');
  assert.equal(await page.getAttribute('.window.main', 'aria-label'),
               'The Vantorel  -KESTRAVO edition-');
  // The help comes right after the first frame.
  await page.locator('#help').getByText('How to play').waitFor({ state: 'visible', timeout: 5000 });
  const reference = traceShots(['0 paint'], [0])[0];
  assert.equal(differences(await frame(page), reference, [previews]), 0);
  // No cookie and nothing in the page's storage.
  assert.deepEqual(await page.context().cookies(), []);
  assert.equal(await page.evaluate(() => localStorage.length + sessionStorage.length), 0);
  await page.close();
});

test('the client area is shown at the largest whole factor that fits, never smoothed', async () => {
  const { page } = await open();
  const size = await page.evaluate(() => {
    const canvas = document.querySelector('.window.main .frame');
    return { w: canvas.clientWidth, h: canvas.clientHeight, w0: canvas.width,
             rendering: getComputedStyle(canvas).imageRendering };
  });
  assert.equal(size.w0, 480);
  assert.equal(size.w % 480, 0);
  assert.equal(size.h, (size.w / 480) * 336);
  assert.ok(size.w / 480 >= 1);
  assert.equal(size.rendering, 'pixelated');
  await page.setViewportSize({ width: 1800, height: 1200 });
  // The page fits the window again on the resize event that follows.
  await page.waitForFunction((w) => document.querySelector('.window.main .frame').clientWidth !== w,
                             size.w);
  const bigger = await page.evaluate(() => document.querySelector('.window.main .frame').clientWidth);
  assert.ok(bigger > size.w && bigger % 480 === 0);
  await page.close();
});

test('Easy by a menu click and by Ctrl+E, the browser\'s own Ctrl+E kept from it', async () => {
  for (const how of ['menu', 'accelerator']) {
    const { page } = await open();
    if (how === 'menu') await menu(page, 'Game', 'Start', 'Easy');
    else await page.keyboard.press('Control+KeyE');
    await settle(page);
    await ticks(page, 1);
    // The first piece stands at its spawn cell, column 3, at the top of the well.
    assert.deepEqual(litRows(await frame(page), 3).slice(0, 1), [16], how);
    const reference = traceShots(['0 paint', '0 easy'], [1])[1];
    assert.equal(differences(await frame(page), reference), 0, how);
    await page.close();
  }
});

test('held keys move the piece, the keypad by its keys whatever NumLock, key-ups too', async () => {
  const cases = [
    { name: 'D', down: (p) => p.keyboard.down('KeyD'), up: (p) => p.keyboard.up('KeyD') },
    { name: 'keypad 6', down: (p) => rawKey(p, 'rawKeyDown', 'Numpad6', VK.Numpad6, '6'),
      up: (p) => rawKey(p, 'keyUp', 'Numpad6', VK.Numpad6, '6') },
  ];
  for (const c of cases) {
    const { page } = await open();
    await page.keyboard.press('Control+KeyE');
    await ticks(page, 1);
    await c.down(page);
    await ticks(page, 2);  // one column per tick
    let rgb = await frame(page);
    assert.equal(litRows(rgb, 3).length, 0, c.name);
    assert.ok(litRows(rgb, 5).length > 0, c.name);
    await c.up(page);
    await ticks(page, 2);  // released: it stays in its column
    rgb = await frame(page);
    assert.ok(litRows(rgb, 5).length > 0, c.name);
    assert.equal(litRows(rgb, 6).length, 0, c.name);
    await page.close();
  }
});

test('a held key is let go when the page or the game loses the keyboard', async () => {
  const ways = {
    'another element': (page) => page.locator('#help h1').evaluate((h) => {
      h.tabIndex = -1;
      h.focus();
    }),
    // Headless chromium keeps every page focused; the page's own blur is what another tab or
    // program in front of it raises.
    'the page': (page) => page.evaluate(() => window.dispatchEvent(new FocusEvent('blur'))),
  };
  for (const [name, away] of Object.entries(ways)) {
    const { page } = await open();
    await page.keyboard.press('Control+KeyE');
    await ticks(page, 1);
    await page.keyboard.down('KeyD');
    await ticks(page, 1);
    await away(page);
    await settle(page);
    await ticks(page, 2);
    const shot = traceShots(['0 paint', '0 easy', '1 keydown 0x44', '2 keyup 0x44'], [4])[4];
    assert.equal(differences(await frame(page), shot), 0, name);
    await page.close();
  }
});

test('the 50 ms timer: a held key carries the piece across, and Hard runs to GAME OVER with ' +
     'its banner', async () => {
  const { page } = await open({ calendarSeconds: seed });
  await page.keyboard.press('Control+KeyE');
  await page.keyboard.down('KeyD');
  await page.waitForTimeout(400);
  await page.keyboard.up('KeyD');
  await settle(page);
  assert.ok(litRows(await frame(page), 6).length > 0);

  await page.keyboard.press('Control+KeyH');
  await page.keyboard.down('KeyX');
  await page.waitForFunction(() => window.vantorelDesk.timers.size === 0, null, { timeout: 60000 });
  await page.keyboard.up('KeyX');
  await settle(page);
  const rgb = await frame(page);
  assert.ok(whitePixels(rgb, banner) > 500, 'the words GAME OVER');
  await page.close();
});

test('the About box opens by mouse and by Alt+H then A, closes every way while the game goes ' +
     'on, and the main window takes no keys meanwhile', async () => {
  const opens = {
    mouse: (page) => menu(page, 'Help', 'About...'),
    keys: async (page) => { await page.keyboard.press('Alt+KeyH'); await page.keyboard.press('KeyA'); },
  };
  const closes = {
    'OK button': (page) => page.locator('.window.dialog').getByRole('button', { name: 'OK' }).click(),
    Enter: (page) => page.keyboard.press('Enter'),
    Esc: (page) => page.keyboard.press('Escape'),
    'close box': (page) => page.locator('.window.dialog .close').click(),
  };
  // The drop key is held when the box opens: the main window loses the keyboard, so the game
  // lets it go; behind the box the game goes on tick by tick exactly as the trace runner's game
  // with X pressed and let go at tick 1.
  const { page } = await open();
  await page.keyboard.press('Control+KeyE');
  await ticks(page, 1);
  await page.keyboard.down('KeyX');
  let turn = 0;
  let tick = 1;
  for (const [closeName, close] of Object.entries(closes)) {
    const [openName, openBox] = Object.entries(opens)[turn++ % 2];
    const what = `${openName} / ${closeName}`;
    await openBox(page);
    await settle(page);
    const box = page.locator('.window.dialog');
    assert.ok(await box.isVisible(), what);
    assert.equal(await box.locator('.title').textContent(), 'About The Vantorel -KESTRAVO edition-');
    assert.ok(await box.getByText('VANTOREL_KV.EXE (ver 0.63)').isVisible(), what);
    assert.ok(await page.locator('.window.main.disabled').isVisible(), what);
    // Keys, accelerators and menu clicks do not reach the main window meanwhile.
    await page.keyboard.down('KeyD');
    await page.keyboard.press('Control+KeyE');
    await page.locator('.window.main .menu-title').first().click({ force: true });
    await settle(page);
    assert.equal(await page.locator('.menu-popup').count(), 0, what);
    await ticks(page, 15);
    tick += 15;
    await page.keyboard.up('KeyD');
    await close(page);
    await settle(page);
    assert.equal(await page.locator('.window.dialog').count(), 0, what);
    assert.equal(await page.locator('.window.main.disabled').count(), 0, what);
  }
  // The main window takes keys again.
  await page.keyboard.down('KeyD');
  await ticks(page, 1);
  const shots = traceShots(['0 paint', '0 easy', '1 keydown 0x58', '1 keyup 0x58',
                           `${tick} keydown 0x44`], [1, tick + 1]);
  const after = await frame(page);
  assert.equal(differences(after, shots[tick + 1]), 0);
  assert.notEqual(differences(after, shots[1]), 0, 'the game went on');
  await page.close();
});

test('Exit, Ctrl+X and the close box end the program with exit code 0; the page offers to ' +
     'start again', async () => {
  const ways = {
    Exit: (page) => menu(page, 'Game', 'Exit'),
    'Ctrl+X': (page) => page.keyboard.press('Control+KeyX'),
    'close box': (page) => page.locator('.window.main .close').click(),
  };
  for (const [name, exit] of Object.entries(ways)) {
    const { page, requests } = await open();
    const loaded = requests.length;
    await page.keyboard.press('Control+KeyE');
    await ticks(page, 3);
    await exit(page);
    assert.equal(await exitCode(page), 0, name);
    assert.equal(await page.locator('.window').count(), 0, name);
    assert.ok(await page.getByText('The game has ended.').isVisible(), name);
    await page.getByRole('button', { name: 'Start the game again' }).click();
    await shown(page);
    assert.equal(requests.length, loaded, `${name}: starting again uses no network`);
    await page.close();
  }
});

test('failures are said in plain words: no window (exit code -1), no WebAssembly, no scripts', async () => {
  let { page } = await open({ failWindowCreation: true });
  assert.equal(await exitCode(page), -1);
  assert.ok(await page.getByText('its window could not be made').isVisible());
  assert.ok(await page.locator('#help').isVisible(), 'the help, though the game could not start');
  await page.close();

  ({ page } = await open(null));
  await page.close();
  const context = await desktopBrowser();
  page = await context.newPage();
  await page.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(server.url);
  assert.ok(await page.getByText('it has no WebAssembly').isVisible());
  assert.ok(await page.locator('#help').isVisible(), 'the help, though the game cannot run');
  await page.close();

  // The page's scripts lost on the way (a browser with no service worker to answer for them).
  page = await (await browser({ serviceWorkers: 'block' })).newPage();
  await page.route('**/page.js', (route) => route.abort());
  await page.goto(server.url);
  await page.getByText('The game could not be loaded').waitFor({ timeout: 5000 });
  assert.ok(await page.locator('#help').isVisible(), 'the help, though the scripts never came');
  await page.close();
});

test('determinism: a scripted Hard game\'s frames equal the trace runner\'s shots', async () => {
  const events = ['0 paint', '0 hard', '0 keydown 0x58', '20 keydown 0x41', '30 keyup 0x41',
                  '60 keydown 0x44', '75 keyup 0x44'];
  const { last } = traceRun(events);
  const shotTicks = [1, 20, 60, 100, last];
  const reference = traceShots(events, shotTicks);
  const { page } = await open();
  await page.keyboard.press('Control+KeyH');
  await page.keyboard.down('KeyX');
  const keys = { 20: ['down', 'KeyA'], 30: ['up', 'KeyA'], 60: ['down', 'KeyD'], 75: ['up', 'KeyD'] };
  for (let t = 1; t <= last; ++t) {
    await ticks(page, 1);
    if (shotTicks.includes(t)) {
      assert.equal(differences(await frame(page), reference[t]), 0, `tick ${t}`);
    }
    if (keys[t]) await page.keyboard[keys[t][0]](keys[t][1]);
  }
  // The game is over: its timer stopped, the banner complete.
  assert.equal(await page.evaluate(() => window.vantorelDesk.timers.size), 0);
  assert.ok(whitePixels(await frame(page), banner) > 500);
  await page.close();
});

test('touch controls move and drop the piece as held keys do; menus open by a tap', async () => {
  const context = await browser({ hasTouch: true, isMobile: true, viewport: { width: 820, height: 1180 } });
  const { page } = await open(undefined, context);
  assert.ok(await page.locator('#touch').isVisible());
  await page.locator('.window.main .menu-title').first().tap();
  await page.getByRole('menuitem', { name: 'Start' }).tap();
  await page.getByRole('menuitem', { name: 'Easy', exact: true }).tap();
  await settle(page);
  await ticks(page, 1);
  const session = await context.newCDPSession(page);
  let tick = 1;
  const hold = async (key, count) => {
    const box = await page.locator(`#touch button[data-key="${key}"]`).boundingBox();
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await settle(page);
    await ticks(page, count);
    tick += count;
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await settle(page);
  };
  // Right for 2 ticks, left for 1, drop for 30: as the keys D, A and X held as long.
  await hold('right', 2);
  await hold('left', 1);
  await hold('drop', 30);
  const reference = traceShots(
      ['0 paint', '0 easy', '1 keydown 0x44', '3 keyup 0x44', '3 keydown 0x41', '4 keyup 0x41',
       '4 keydown 0x58', '34 keyup 0x58'], [tick])[tick];
  assert.equal(differences(await frame(page), reference), 0);
  await session.detach();
  await page.close();
});
