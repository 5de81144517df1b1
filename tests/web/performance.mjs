// Measures the browser program for docs/performance.md, in Debian's chromium, headless, each
// figure beside its anchor measured in the same sitting, alternating, medians:
//  - the first visit's transfer: every body the server sends the page, as it is and gzipped
//    (level 9, where that makes it smaller);
//  - the time from navigation to the first frame on the page, to the mark the page sets when it
//    puts the frame on its canvas and to the end of the browser's rendering after it, beside the
//    blank page (anchors/blank.html: fetches and instantiates an empty module) and beside the
//    page without its program (the site's index.html and page.css, whose only script lays the
//    page out and sets the mark): the least the page itself costs, whatever the program does;
//  - the CPU time of all the browser's processes while a game is played (an Easy game, A and D
//    pressed in turn twice a second), beside the anchor page (anchors/anchor.html: the game's
//    480 x 336 canvas at the game's size, one 40 x 16 or 80 x 16 put every 50 ms);
//  - how many of the page's presents (puts on the client canvas) change no pixel while playing
//    (a separate run, as comparing the canvas costs time itself).
// Usage: node performance.mjs SITE_DIR [SECONDS] [ROUNDS]   (prints a report)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from './server.mjs';

const site = process.argv[2];
const seconds = Number(process.argv[3] || 10);
const rounds = Number(process.argv[4] || 5);
const startRuns = 15;
const here = path.dirname(fileURLToPath(import.meta.url));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-perf-'));

const gameServer = await startServer(site);
const anchorServer = await startServer(path.join(here, 'anchors'));
const browserArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync'];
let profiles = 0;
// A fresh browser (fresh profile: no cache, no service worker) for each figure.
async function launch() {
  return chromium.launchPersistentContext(path.join(scratch, `profile-${profiles++}`), {
    executablePath: process.env.VANTOREL_CHROMIUM || '/usr/lib/chromium/chromium',
    headless: true, args: browserArgs, viewport: { width: 1280, height: 800 },
  });
}
const firstFrameShown = () => performance.getEntriesByName('vantorel-first-frame').length > 0;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Transfer of a first visit.
{
  const context = await launch();
  const page = await context.newPage();
  const bodies = [];
  // Every body the server sent (a 304 sends none: the browser had the file already).
  page.on('response', async (response) => {
    if (response.status() !== 200) return;
    const body = await response.body().catch(() => Buffer.alloc(0));
    // Compressed as a server does it: only where that makes it smaller (not the PNGs).
    bodies.push({ url: new URL(response.url()).pathname, bytes: body.length,
                  gzip: Math.min(body.length, zlib.gzipSync(body, { level: 9 }).length) });
  });
  await page.goto(gameServer.url);
  await page.waitForFunction(firstFrameShown);
  await page.waitForTimeout(1000);
  await context.close();
  const total = bodies.reduce((s, b) => s + b.bytes, 0);
  const totalGzip = bodies.reduce((s, b) => s + b.gzip, 0);
  console.log('transfer of a first visit:');
  for (const b of bodies.sort((x, y) => y.bytes - x.bytes)) {
    console.log(`  ${b.url.padEnd(28)} ${String(b.bytes).padStart(7)} B   gzip ${String(b.gzip).padStart(6)} B`);
  }
  console.log(`  total                        ${String(total).padStart(7)} B   gzip ${String(totalGzip).padStart(6)} B` +
              `   (${(total / 1000).toFixed(1)} KB, gzip ${(totalGzip / 1000).toFixed(1)} KB)`);
}

// Navigation to the first frame, the game's page and the blank page in turn, each in a fresh
// browser context's new page with the browser's cache bypassed and no service worker: to the
// mark (the frame put on the canvas) and to the end of the browser's rendering after it (the
// frame laid out and painted: a task posted from the next animation frame's callback).
{
  const context = await launch();
  await context.addInitScript(() => {
    const mark = performance.mark.bind(performance);
    performance.mark = (name, ...rest) => {
      const entry = mark(name, ...rest);
      if (name === 'vantorel-first-frame') {
        requestAnimationFrame(() => setTimeout(() => mark('vantorel-first-frame-painted')));
      }
      return entry;
    };
  });
  const firstFrame = async (url) => {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('vantorel-first-frame-painted').length > 0);
    const ms = await page.evaluate(() => ['vantorel-first-frame', 'vantorel-first-frame-painted']
        .map((name) => performance.getEntriesByName(name)[0].startTime));
    await page.close();
    return ms;
  };
  // The page without its program: the site as it is (the help held back as the game's page holds
  // it), but its scripts only lay the page out and set the mark.
  const pageOnly = path.join(scratch, 'page-only');
  fs.cpSync(site, pageOnly, { recursive: true });
  fs.writeFileSync(path.join(pageOnly, 'boot.js'),
                   "'use strict';\ndocument.documentElement.classList.add('help-waits');\n");
  fs.writeFileSync(path.join(pageOnly, 'page.js'),
                   "'use strict';\ndocument.body.offsetWidth;\nperformance.mark('vantorel-first-frame');\n");
  const pageOnlyServer = await startServer(pageOnly);
  const series = { game: [], blank: [], bare: [] };
  for (let i = 0; i < startRuns; ++i) {
    series.game.push(await firstFrame(gameServer.url));
    series.blank.push(await firstFrame(anchorServer.url + 'blank.html'));
    series.bare.push(await firstFrame(pageOnlyServer.url));
  }
  for (const [which, words] of [[0, 'to the mark'], [1, 'to the rendering after it']]) {
    const [g, b, p] = ['game', 'blank', 'bare'].map((k) => median(series[k].map((t) => t[which])));
    console.log(`first frame, ${words}: game ${g.toFixed(1)} ms, blank page with an empty module ` +
                `${b.toFixed(1)} ms (medians of ${startRuns}; ${(g / b).toFixed(2)} times); the page ` +
                `without its program ${p.toFixed(1)} ms (${(p / b).toFixed(2)} times the blank page)`);
  }
  await pageOnlyServer.close();
  await context.close();
}

// CPU while playing beside the anchor page, alternating, one fresh page each.
function browserCpuSeconds() {
  const tick = 100;  // clock ticks per second on Linux
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes(scratch)) continue;  // our browser's processes carry its profile dir
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch { /* gone */ }
  }
  return total;
}
async function play(page) {
  const deadline = Date.now() + seconds * 1000;
  const keys = ['KeyA', 'KeyD'];
  for (let k = 0; Date.now() < deadline; ++k) {
    await page.keyboard.down(keys[k % 2]);
    await page.waitForTimeout(150);
    await page.keyboard.up(keys[k % 2]);
    await page.waitForTimeout(350);
  }
}
{
  const context = await launch();
  const cpuOver = async (url, game) => {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(firstFrameShown);
    if (game) await page.keyboard.press('Control+KeyE');
    await page.waitForTimeout(500);
    const start = browserCpuSeconds();
    if (game) await play(page);
    else await page.waitForTimeout(seconds * 1000);
    const used = browserCpuSeconds() - start;
    await page.close();
    return 100 * used / seconds;
  };
  const game = [];
  const anchor = [];
  const ratios = [];
  for (let i = 0; i < rounds; ++i) {
    anchor.push(await cpuOver(anchorServer.url + 'anchor.html', false));
    game.push(await cpuOver(gameServer.url, true));
    ratios.push(game[i] / anchor[i]);
  }
  console.log(`cpu, share of one core over ${seconds} s: playing ${median(game).toFixed(1)} %, anchor page ` +
              `${median(anchor).toFixed(1)} % (medians of ${rounds} alternating rounds; median ratio ` +
              `${median(ratios).toFixed(2)}; rounds ${game.map((g, i) => `${g.toFixed(1)}/${anchor[i].toFixed(1)}`).join(' ')})`);
  await context.close();
}

// Presents that change no pixel while playing: every put on a canvas is compared with what the
// canvas held there before.
{
  const context = await launch();
  const page = await context.newPage();
  await page.addInitScript(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    const count = { presents: 0, unchanged: 0 };
    window.vantorelPresents = count;
    CanvasRenderingContext2D.prototype.putImageData = function (data, dx, dy, x = 0, y = 0,
                                                                w = data.width, h = data.height) {
      if (w > 0 && h > 0) {
        const before = this.getImageData(dx + x, dy + y, w, h).data;
        let same = true;
        for (let row = 0; row < h && same; ++row) {
          for (let i = 0; i < w * 4; ++i) {
            if (before[row * w * 4 + i] !== data.data[((y + row) * data.width + x) * 4 + i]) {
              same = false;
              break;
            }
          }
        }
        ++count.presents;
        if (same) ++count.unchanged;
      }
      return put.call(this, data, dx, dy, x, y, w, h);
    };
  });
  await page.goto(gameServer.url);
  await page.waitForFunction(firstFrameShown);
  await page.keyboard.press('Control+KeyE');
  await page.waitForTimeout(500);
  const before = await page.evaluate(() => ({ ...window.vantorelPresents }));
  await play(page);
  const after = await page.evaluate(() => ({ ...window.vantorelPresents }));
  const presents = after.presents - before.presents;
  const unchanged = after.unchanged - before.unchanged;
  console.log(`presents while playing ${seconds} s: ${presents} (${(presents / seconds).toFixed(1)} a second), ` +
              `${unchanged} of them change no pixel (${(100 * unchanged / Math.max(1, presents)).toFixed(1)} %)`);
  await context.close();
}

// The program's time per wake: 400 ticks of an Easy game (20 s of play) delivered one after the
// other, each taking the page's wake of the sleeping program (a resolved promise, Asyncify's
// rewind), the tick's handler, the present and the unwind back to sleep: the whole of what a
// direct call in place of the wake could save, and more (the test hook's own promise per tick).
{
  const context = await launch();
  const page = await context.newPage();
  await page.addInitScript(() => { window.vantorelTestHooks = { manualTimers: true }; });
  await page.goto(gameServer.url);
  await page.waitForFunction(firstFrameShown);
  await page.keyboard.press('Control+KeyE');
  const perTick = [];
  for (let i = 0; i < rounds; ++i) {
    perTick.push(await page.evaluate(async () => {
      const desk = window.vantorelDesk;
      await desk.settle();
      const start = performance.now();
      for (let t = 0; t < 400; ++t) {
        desk.tickAll();
        await desk.settle();
      }
      return (performance.now() - start) / 400;
    }));
  }
  const us = 1000 * median(perTick);
  console.log(`wake to sleep, one tick: ${us.toFixed(0)} us (median of ${rounds} runs of 400 ticks); ` +
              `at 20 ticks a second ${(100 * us * 20 / 1e6).toFixed(2)} % of one core`);
  await context.close();
}

await gameServer.close();
await anchorServer.close();
fs.rmSync(scratch, { recursive: true, force: true });
