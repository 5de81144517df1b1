// What every browser test needs whatever the engine: the trace runner's reference frames, the
// frame read from the page, and the comparisons between them.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const trace = process.env.VANTOREL_TRACE;
export const site = process.env.VANTOREL_SITE;
export const seed = 1234567;
export const VK = { A: 0x41, D: 0x44, X: 0x58, Numpad6: 0x66 };
export const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-web-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

// The page's test hooks: manual timers, a fixed calendar (the game's seed).
export const manual = { manualTimers: true, calendarSeconds: seed };

// The main window's client area as 480 x 336 RGB bytes, read in the page.
export function readFrameInPage() {
  const canvas = document.querySelector('.window.main .frame');
  const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let out = '';
  for (let i = 0; i < rgba.length; i += 4) {
    out += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
  }
  return btoa(out);
}

// On a page of a driver whose evaluate runs a function in the page (playwright, puppeteer):
// waits until the program has taken everything queued; delivers ticks of the running timers one
// at a time, each handled before the next; reads the main window's client area as 480 x 336 RGB
// bytes.
export const settle = (page) => page.evaluate(() => window.vantorelDesk.settle());
export async function ticks(page, count) {
  await page.evaluate(async (n) => {
    for (let i = 0; i < n; ++i) {
      window.vantorelDesk.tickAll();
      await window.vantorelDesk.settle();
    }
  }, count);
}
export async function frame(page) {
  return Buffer.from(await page.evaluate(readFrameInPage), 'base64');
}

export function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.subarray(0, 15).toString('latin1');
  assert.equal(header, 'P6\n480 336\n255\n');
  return bytes.subarray(15);
}

// Runs the trace runner on a script (events, and shots at the given ticks); answers the shots by
// tick and the number of ticks the run delivered.
export function traceRun(events, shotTicks = []) {
  assert.ok(trace && fs.existsSync(trace), 'VANTOREL_TRACE: the trace runner');
  const dir = fs.mkdtempSync(path.join(scratch, 'trace-'));
  const lines = [...events];
  for (const t of shotTicks) lines.push(`${t} shot ${path.join(dir, `t${t}.ppm`)}`);
  lines.sort((a, b) => Number(a.split(' ')[0]) - Number(b.split(' ')[0]));
  fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
  const out = execFileSync(trace, ['--seed', String(seed), '--script', path.join(dir, 'script.txt')],
                           { maxBuffer: 1 << 28 }).toString().trim().split('\n');
  const last = Number(out[out.length - 1].match(/^t=(\d+)/)[1]);
  const shots = Object.fromEntries(shotTicks.filter((t) => t <= last)
      .map((t) => [t, readPpm(path.join(dir, `t${t}.ppm`))]));
  return { shots, last };
}
export const traceShots = (events, shotTicks) => traceRun(events, shotTicks).shots;

// Pixels that differ between two frames, outside the given rectangles.
export function differences(a, b, outside = []) {
  let count = 0;
  for (let y = 0; y < 336; ++y) {
    for (let x = 0; x < 480; ++x) {
      if (outside.some((r) => x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)) continue;
      const i = (y * 480 + x) * 3;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
    }
  }
  return count;
}

// The rows of column c (1 to 6) inside the well that show anything but black.
export function litRows(rgb, column) {
  const x = 80 + 40 * column + 5;
  const rows = [];
  for (let y = 16; y < 224; ++y) {
    const i = (y * 480 + x) * 3;
    if (rgb[i] || rgb[i + 1] || rgb[i + 2]) rows.push(y);
  }
  return rows;
}

export function whitePixels(rgb, area) {
  let count = 0;
  for (let y = area.y; y < area.y + area.h; ++y) {
    for (let x = area.x; x < area.x + area.w; ++x) {
      const i = (y * 480 + x) * 3;
      if (rgb[i] === 255 && rgb[i + 1] === 255 && rgb[i + 2] === 255) ++count;
    }
  }
  return count;
}

export const previews = { x: 400, y: 32, w: 53, h: 26 };
export const banner = { x: 120, y: 106, w: 240, h: 23 };

