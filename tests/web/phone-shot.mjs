// The README's picture of the game on a phone: the browser program in Debian's chromium with
// mobile emulation (390 x 844 CSS pixels at device pixel ratio 3, a touch screen), playing a
// trace script of docs/screenshots/ tick by tick as the trace runner does (the page's test hook
// gives manual timers and the calendar's seed), and shooting the whole first screen.
// Usage: node phone-shot.mjs SITE_DIR SCRIPT.trace OUT.png      (scripts/screenshots.sh runs it)
import fs from 'node:fs';
import { engines } from './engines.mjs';
import { startServer } from './server.mjs';

const [site, script, out] = process.argv.slice(2);
const seed = 1234;  // scripts/screenshots.sh runs the trace runner with --seed 1234
const events = fs.readFileSync(script, 'utf8').split('\n')
    .filter((line) => /^\d+ /.test(line))
    .map((line) => {
      const [tick, what, arg] = line.split(' ');
      return { tick: Number(tick), what, arg };
    });

const server = await startServer(site);
const chromium = await engines.chromium();
try {
  const page = await chromium.open(server.url, {
    width: 390, height: 844, ratio: 3, touch: true,
    hooks: { manualTimers: true, calendarSeconds: seed },
  });
  await page.eval(() => new Promise((resolve) => {
    const wait = () => (document.querySelector('.window.main:not([hidden])') && window.vantorelDesk
                        ? window.vantorelDesk.settle().then(resolve) : setTimeout(wait, 20));
    wait();
  }));
  // The events of each tick, then the tick, as the trace runner delivers them.
  await page.eval(async (events) => {
    const desk = window.vantorelDesk;
    const last = Math.max(...events.map((e) => e.tick));
    for (let tick = 0; tick <= last; ++tick) {
      for (const e of events.filter((x) => x.tick === tick)) {
        if (e.what === 'easy' || e.what === 'hard') {
          document.querySelector(`#touch [data-menu="Game/Start/${e.what === 'easy' ? 'Easy' : 'Hard'}"]`)
              .click();
        } else if (e.what === 'keydown' || e.what === 'keyup') {
          desk.post({ kind: e.what === 'keydown' ? 1 : 2, a: Number(e.arg), b: 0 });
        }
      }
      await desk.settle();
      if (tick < last) {
        desk.tickAll();
        await desk.settle();
      }
    }
  }, events);
  await page.screenshot(out);
  await page.close();
} finally {
  await chromium.close();
  await server.close();
}
