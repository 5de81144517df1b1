// The browser program as an installable, offline, strictly confined site, in Debian's chromium
// (headless) driven by playwright-core: the web app manifest, the service worker that keeps the
// site, a game played with the network gone, a new build replacing the old one, and no
// Content-Security-Policy violation while a game is played.
// Usage: node --test offline.test.mjs   with VANTOREL_SITE and VANTOREL_TRACE (run.sh sets both).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './server.mjs';
import { site, seed, traceShots, settle, ticks, frame } from './support.mjs';

const browserPath = process.env.VANTOREL_CHROMIUM || '/usr/lib/chromium/chromium';
assert.ok(site && fs.existsSync(path.join(site, 'index.html')), 'VANTOREL_SITE: the built site');

let scratch;
const contexts = [];
const servers = [];
before(() => { scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-offline-')); });
after(async () => {
  for (const context of contexts) await context.close();
  for (const server of servers) await server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The site's files as the service worker lists them: every file of the site but sw.js.
const swText = (dir) => fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
const listedFiles = (dir) => JSON.parse(swText(dir).match(/const files = (\[.*\]);/)[1]
    .replace(/'/g, '"'));
const version = (dir) => swText(dir).match(/const version = '([^']+)';/)[1];

// A copy of the site on a server of its own (so that a test can change its files or stop it),
// and a browser with a fresh profile.
async function serve(dir = site) {
  const copy = fs.mkdtempSync(path.join(scratch, 'site-'));
  fs.cpSync(dir, copy, { recursive: true });
  const server = await startServer(copy);
  servers.push(server);
  return { dir: copy, server };
}
async function browser() {
  const context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(scratch, 'profile-')), {
    executablePath: browserPath, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1280, height: 800 },
  });
  contexts.push(context);
  return context;
}

// Opens the page with manual timers and a fixed clock; records console errors and the page's
// Content-Security-Policy violations (as events and as the console reports them).
async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.addInitScript((s) => {
    window.vantorelTestHooks = { manualTimers: true, calendarSeconds: s };
    window.vantorelViolations = [];
    document.addEventListener('securitypolicyviolation', (e) => {
      window.vantorelViolations.push(`${e.violatedDirective} ${e.blockedURI}`);
    });
  }, seed);
  await page.goto(url);
  await page.waitForSelector('.window.main:not([hidden])');
  await settle(page);
  return { page, errors };
}
// Waits until the page's service worker is active and controls the page; answers its state.
const swReady = (page) => page.evaluate(async () => {
  const worker = (await navigator.serviceWorker.ready).active;
  if (worker.state !== 'activated') {
    await new Promise((resolve) => worker.addEventListener('statechange', () => {
      if (worker.state === 'activated') resolve();
    }));
  }
  if (!navigator.serviceWorker.controller) {
    await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
  }
  return worker.state;
});
const cacheNames = (page) => page.evaluate(() => caches.keys());

// An Easy game: Ctrl+E, the piece moved right (D held for two ticks) and dropped (X held), and
// its frame against the trace runner's.
async function playAndCompare(page) {
  await page.keyboard.press('Control+KeyE');
  await ticks(page, 1);
  await page.keyboard.down('KeyD');
  await ticks(page, 2);
  await page.keyboard.up('KeyD');
  await page.keyboard.down('KeyX');
  await ticks(page, 6);
  await page.keyboard.up('KeyX');
  await ticks(page, 1);
  const shot = traceShots(['0 paint', '0 easy', '1 keydown 0x44', '3 keyup 0x44', '3 keydown 0x58',
                           '9 keyup 0x58'], [10])[10];
  assert.deepEqual(await frame(page), shot, 'the frame equals the trace runner\'s');
}

test('the web app manifest parses without an error and names its icons, which the site serves',
     async () => {
  const { server } = await serve();
  const context = await browser();
  const { page } = await open(context, server.url);
  const session = await context.newCDPSession(page);
  const manifest = await session.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.display, 'standalone');
  assert.ok(data.name && data.short_name && data.start_url && data.theme_color && data.background_color);
  const icons = Object.fromEntries(data.icons.map((i) => [i.sizes, i]));
  assert.deepEqual(Object.keys(icons).sort(), ['192x192', '512x512']);
  assert.ok(data.icons.some((i) => i.purpose === 'maskable'));
  for (const icon of data.icons) {
    const response = await page.request.get(new URL(icon.src, server.url).href);
    assert.equal(response.status(), 200, icon.src);
    const png = await response.body();
    const size = Number(icon.sizes.split('x')[0]);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], icon.src);
  }
});

test('the service worker becomes ready, keeps exactly the site\'s files, and a reload with the ' +
     'network gone plays a game', async () => {
  const { dir, server } = await serve();
  const context = await browser();
  const { page, errors } = await open(context, server.url);
  assert.equal(await swReady(page), 'activated');
  assert.deepEqual(await cacheNames(page), [`vantorel-${version(dir)}`]);
  const kept = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  });
  const onDisk = fs.readdirSync(dir).filter((f) => f !== 'sw.js').sort();
  assert.deepEqual(kept, onDisk, 'exactly the site\'s files, sw.js aside');
  assert.deepEqual(listedFiles(dir).sort(), onDisk);

  await server.close();
  servers.splice(servers.indexOf(server), 1);
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('.window.main:not([hidden])');
  await settle(page);
  await playAndCompare(page);
  assert.deepEqual(errors, []);
});

test('a new build\'s files replace the old ones whole on the next visit, and the old cache goes',
     async () => {
  const { dir, server } = await serve();
  const context = await browser();
  let { page } = await open(context, server.url);
  await swReady(page);
  const oldVersion = version(dir);
  await page.close();

  // The next build: another page.css and another version of the worker.
  const newVersion = oldVersion + '-next';
  fs.appendFileSync(path.join(dir, 'page.css'), '/* the next build */\n');
  fs.writeFileSync(path.join(dir, 'sw.js'), swText(dir).replace(oldVersion, newVersion));

  // The visit that finds it is still the old build's, whole; the new worker waits for it to go.
  ({ page } = await open(context, server.url));
  const css = () => page.evaluate(async () => (await fetch('page.css')).text());
  assert.ok(!(await css()).includes('the next build'));
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    for (let i = 0; i < 200 && !registration.waiting; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  });
  assert.ok(!(await css()).includes('the next build'), 'no mix while the old build runs');
  await page.close();

  // The next visit is the new build's, and only its cache is left.
  let names = [];
  for (let i = 0; i < 40; ++i) {
    ({ page } = await open(context, server.url));
    names = await cacheNames(page);
    if (names.length === 1 && names[0] === `vantorel-${newVersion}`) break;
    await page.close();
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.deepEqual(names, [`vantorel-${newVersion}`]);
  assert.ok((await css()).includes('the next build'));
  await page.close();
});

test('no Content-Security-Policy violation while a game is played, the About box shown and ' +
     'the game ended', async () => {
  const { server } = await serve();
  const context = await browser();
  const { page, errors } = await open(context, server.url);
  const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
  assert.match(policy, /default-src 'self'/);
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/);
  assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'/);
  await playAndCompare(page);
  await page.keyboard.press('Alt+KeyH');
  await page.keyboard.press('KeyA');
  await page.waitForSelector('.window.dialog:not([hidden])');
  await page.keyboard.press('Enter');
  await settle(page);
  await page.keyboard.press('Control+KeyX');
  await page.waitForFunction(() => window.vantorelDesk.exitCode !== null);
  assert.deepEqual(await page.evaluate(() => window.vantorelViolations), []);
  assert.deepEqual(errors.filter((e) => /Content.Security.Policy/i.test(e)), []);
  assert.deepEqual(errors, []);
});
