// The browser program in three engines: chromium, firefox-esr and WebKitGTK (engines.mjs), each
// running the same tables of cases (cases.mjs). VANTOREL_ENGINES (comma-separated) narrows the
// run to some engines; by default all three run, and an engine that cannot start fails.
// Usage: node --test engines.test.mjs   with VANTOREL_SITE and VANTOREL_TRACE set (run.sh).
import { describe, test, before, after } from 'node:test';
import { engines } from './engines.mjs';
import { startServer } from './server.mjs';
import { site } from './support.mjs';
import { coreCases, screenCases, screenCase, touchCases, viewports } from './cases.mjs';

const wanted = (process.env.VANTOREL_ENGINES || Object.keys(engines).join(',')).split(',');

for (const name of wanted) {
  describe(name, () => {
    let server;
    let engine;
    before(async () => {
      server = await startServer(site);
      engine = await engines[name]();
    });
    after(async () => {
      if (engine) await engine.close();
      if (server) await server.close();
    });
    const cases = [...coreCases, ...viewports.map(screenCase), ...screenCases, ...touchCases];
    for (const [title, run] of cases) {
      test(title, async (t) => {
        if (touchCases.some(([other]) => other === title) && !engine.touchEvents) {
          t.skip(`${name}'s driver makes no touch events`);
          return;
        }
        try {
          await run({ engine, url: server.url, skip: (why) => t.skip(why) });
        } catch (error) {
          // A size or an input the engine's driver cannot make is said, not failed.
          if (!error.skip) throw error;
          t.skip(error.skip);
        }
      });
    }
  });
}
