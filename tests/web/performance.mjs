// Measures the browser program for docs/performance.md, in Debian's chromium, headless:
//  - the page's transfer size: every response of a load, as served and gzipped (level 9);
//  - the time from navigation to the first frame drawn on the page, beside a blank page that
//    loads and instantiates an empty WebAssembly module, both in the same run (medians);
//  - the CPU time the browser's processes take while a game is played for a while, beside the
//    same browser showing the page with no game running.
// Usage: node performance.mjs SITE_DIR [SECONDS]   (run.sh's environment; prints a report)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { startServer } from './server.mjs';

const site = process.argv[2];
const seconds = Number(process.argv[3] || 10);
const runs = 15;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-perf-'));

// The blank page: an empty module (only the header), instantiated, then a mark.
const blank = path.join(scratch, 'blank');
fs.mkdirSync(blank);
fs.writeFileSync(path.join(blank, 'empty.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
fs.writeFileSync(path.join(blank, 'index.html'), `<!doctype html><html lang="en"><title>blank</title>
<script>WebAssembly.instantiateStreaming(fetch('empty.wasm'), {}).then(() =>
  performance.mark('vantorel-first-frame'));</script></html>`);

const gameServer = await startServer(site);
const blankServer = await startServer(blank);
const context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
  executablePath: process.env.VANTOREL_CHROMIUM || '/usr/lib/chromium/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport: { width: 1280, height: 800 },
});

async function firstFrame(url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('vantorel-first-frame').length > 0);
  const ms = await page.evaluate(() => performance.getEntriesByName('vantorel-first-frame')[0].startTime);
  await page.close();
  return ms;
}

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Transfer size.
const page = await context.newPage();
const bodies = [];
page.on('response', async (response) => {
  const body = await response.body().catch(() => Buffer.alloc(0));
  bodies.push({ url: new URL(response.url()).pathname, bytes: body.length,
                gzip: zlib.gzipSync(body, { level: 9 }).length });
});
await page.goto(gameServer.url);
await page.waitForFunction(() => performance.getEntriesByName('vantorel-first-frame').length > 0);
await page.waitForTimeout(500);
await page.close();
const total = bodies.reduce((s, b) => s + b.bytes, 0);
const totalGzip = bodies.reduce((s, b) => s + b.gzip, 0);
console.log('transfer:');
for (const b of bodies.sort((x, y) => y.bytes - x.bytes)) {
  console.log(`  ${b.url.padEnd(16)} ${String(b.bytes).padStart(7)} B   gzip ${String(b.gzip).padStart(6)} B`);
}
console.log(`  total            ${String(total).padStart(7)} B   gzip ${String(totalGzip).padStart(6)} B` +
            `   (${(total / 1024).toFixed(1)} KiB, gzip ${(totalGzip / 1024).toFixed(1)} KiB)`);

// Navigation to first frame, alternating the two pages.
const game = [];
const empty = [];
for (let i = 0; i < runs; ++i) {
  game.push(await firstFrame(gameServer.url));
  empty.push(await firstFrame(blankServer.url));
}
const g = median(game);
const e = median(empty);
console.log(`first frame: game ${g.toFixed(1)} ms, blank page with an empty module ${e.toFixed(1)} ms` +
            ` (medians of ${runs}; ${(g / e).toFixed(2)} times as long)`);

// CPU while playing: the browser's processes, over the same time, idle page and a game.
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
async function cpuOver(play) {
  const p = await context.newPage();
  await p.goto(gameServer.url);
  await p.waitForFunction(() => performance.getEntriesByName('vantorel-first-frame').length > 0);
  if (play) await p.keyboard.press('Control+KeyE');
  const start = browserCpuSeconds();
  const deadline = Date.now() + seconds * 1000;
  const keys = ['KeyA', 'KeyD'];
  let k = 0;
  while (Date.now() < deadline) {
    if (play) {
      await p.keyboard.down(keys[k % 2]);
      await p.waitForTimeout(150);
      await p.keyboard.up(keys[k++ % 2]);
    }
    await p.waitForTimeout(350);
  }
  const used = browserCpuSeconds() - start;
  await p.close();
  return used;
}
const idle = await cpuOver(false);
const playing = await cpuOver(true);
console.log(`cpu over ${seconds} s: playing ${(100 * playing / seconds).toFixed(1)} % of one core, ` +
            `page open without a game ${(100 * idle / seconds).toFixed(1)} %`);

await context.close();
await gameServer.close();
await blankServer.close();
fs.rmSync(scratch, { recursive: true, force: true });
