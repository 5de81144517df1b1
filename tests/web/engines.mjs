// The three browser engines the browser program is tried in, each behind the same small page
// interface, so that one table of cases runs in all of them. No browser is downloaded:
//   chromium  Debian's chromium, headless, driven by playwright-core (CDP): pixel ratio, mobile
//             viewport and real touch events
//   firefox   Debian's firefox-esr, headless, driven by puppeteer-core over WebDriver BiDi: pixel
//             ratio, no touch events (the touch layout is asked for by the test hook; taps come
//             as mouse pointer events)
//   webkit    WebKitGTK's MiniBrowser through its WebDriver (webkit2gtk-driver), driven by
//             selenium-webdriver; it needs an X display (run.sh runs everything under xvfb-run).
//             Pixel ratio 1 only, pointer events as mouse, no console: the test server's hook
//             script catches errors in the page.
// A page: eval(fn, arg), click(selector), tap(selector, ms), keyDown(code), keyUp(code),
// press(code, { ctrl, alt }), resize(width, height), errors(), close().
import { createRequire } from 'node:module';
import fs from 'node:fs';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

const require = createRequire(import.meta.url);
const chromiumPath = process.env.VANTOREL_CHROMIUM || '/usr/lib/chromium/chromium';
// The program itself, not Debian's shell wrapper, which puppeteer cannot stop cleanly.
const firefoxPath = process.env.VANTOREL_FIREFOX || '/usr/lib/firefox-esr/firefox-esr';
const webkitDriverPath = process.env.VANTOREL_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowserPath = process.env.VANTOREL_MINIBROWSER ||
    ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']
        .map((dir) => `${dir}/webkit2gtk-4.1/MiniBrowser`).find((file) => fs.existsSync(file));

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const hooksQuery = (hooks) => (hooks ? `?hooks=${encodeURIComponent(JSON.stringify(hooks))}` : '');

// --- chromium ---

const chromiumArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update',
                      '--disable-sync'];

async function launchChromium() {
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                          args: chromiumArgs });
  return {
    name: 'chromium', ratios: true, touchEvents: true,
    async open(url, { hooks, width = 1280, height = 800, ratio = 1, touch = false } = {}) {
      const context = await browser.newContext({
        viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch,
      });
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.goto(url + hooksQuery(hooks));
      const centre = async (selector) => {
        const box = await page.locator(selector).first().boundingBox();
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      };
      return {
        eval: (fn, arg) => page.evaluate(fn, arg),
        click: (selector) => page.locator(selector).first().click(),
        async tap(selector, ms) {
          const point = await centre(selector);
          if (!touch) {
            await page.mouse.move(point.x, point.y);
            await page.mouse.down();
            await pause(ms);
            await page.mouse.up();
            return;
          }
          const session = await context.newCDPSession(page);
          await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
          await pause(ms);
          await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
          await session.detach();
        },
        // Fingers on several controls at once: touches[i] is the selector the i-th finger holds.
        async touchHold(selectors) {
          const session = await context.newCDPSession(page);
          const points = [];
          for (const [id, selector] of selectors.entries()) points.push({ ...(await centre(selector)), id });
          await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
          return async () => {
            await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
            await session.detach();
          };
        },
        keyDown: (code) => page.keyboard.down(code),
        keyUp: (code) => page.keyboard.up(code),
        press: (code, { ctrl = false, alt = false } = {}) =>
          page.keyboard.press(`${ctrl ? 'Control+' : ''}${alt ? 'Alt+' : ''}${code}`),
        resize: (w, h) => page.setViewportSize({ width: w, height: h }),
        errors: async () => errors,
        close: () => context.close(),
        screenshot: (file) => page.screenshot({ path: file }),
      };
    },
    close: () => browser.close(),
  };
}

// --- firefox ---

async function launchFirefox() {
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath,
                                           headless: true });
  return {
    name: 'firefox', ratios: true, touchEvents: false,
    async open(url, { hooks, width = 1280, height = 800, ratio = 1 } = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await page.goto(url + hooksQuery(hooks));
      const modifiers = async (how, { ctrl, alt }) => {
        if (ctrl) await page.keyboard[how]('Control');
        if (alt) await page.keyboard[how]('Alt');
      };
      return {
        eval: (fn, arg) => page.evaluate(fn, arg),
        click: (selector) => page.click(selector),
        async tap(selector, ms) {
          const element = await page.$(selector);
          const box = await element.boundingBox();
          await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
          await page.mouse.down();
          await pause(ms);
          await page.mouse.up();
        },
        keyDown: (code) => page.keyboard.down(code),
        keyUp: (code) => page.keyboard.up(code),
        async press(code, mods = {}) {
          await modifiers('down', mods);
          await page.keyboard.press(code);
          await modifiers('up', mods);
        },
        resize: (w, h) => page.setViewport({ width: w, height: h, deviceScaleFactor: ratio }),
        errors: async () => errors,
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// --- webkit ---

// WebDriver types characters, not keys: the physical key a character stands for on a US layout.
function webdriverKey(Key, code) {
  if (/^Key[A-Z]$/.test(code)) return code.slice(3).toLowerCase();
  return { Enter: Key.ENTER, Escape: Key.ESCAPE, Control: Key.CONTROL, Alt: Key.ALT }[code] ?? code;
}

async function launchWebKit() {
  const { Builder, By, Capabilities, Key } = require('selenium-webdriver');
  const { DriverService } = require('selenium-webdriver/remote');
  // The driver must listen on loopback, or it waits on an outside address.
  const service = new DriverService.Builder(webkitDriverPath).setLoopback(true).build();
  const capabilities = new Capabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
  });
  const driver = await new Builder().withCapabilities(capabilities)
      .usingServer(await service.start()).build();
  // The browser's toolbar takes part of the window's height: the window is made larger by what
  // it takes, and the size waited for (GTK resizes its windows a moment later).
  const resize = async (width, height) => {
    const [dx, dy] = await driver.executeScript(
        'return [outerWidth - innerWidth, outerHeight - innerHeight]');
    await driver.manage().window().setRect({ width: width + dx, height: height + dy });
    let inner = [];
    const reached = await driver.wait(async () => {
      inner = await driver.executeScript('return [innerWidth, innerHeight]');
      return inner[0] === width && inner[1] === height;
    }, 5000).catch(() => false);
    if (!reached && inner[0] > width) {
      // Its toolbar keeps the window wider than a phone.
      throw Object.assign(new Error('too narrow'),
                          { skip: `MiniBrowser's window is no narrower than ${inner[0]} pixels` });
    }
    if (!reached) throw new Error(`the window at ${width}×${height}, not ${inner.join('×')}`);
  };
  const element = (selector) => driver.findElement(By.css(selector));
  return {
    name: 'webkit', ratios: false, touchEvents: false,
    async open(url, { hooks, width = 1280, height = 800 } = {}) {
      await driver.get('about:blank');
      await resize(width, height);
      await driver.get(url + hooksQuery(hooks || {}));
      const actions = () => driver.actions({ async: true });
      return {
        eval: (fn, arg) => driver.executeScript(`return (${fn})(arguments[0]);`, arg ?? null),
        async click(selector) {
          const target = await element(selector);
          await driver.executeScript('arguments[0].scrollIntoView({ block: "nearest" });', target);
          await actions().move({ origin: target }).click().perform();
        },
        async tap(selector, ms) {
          await actions().move({ origin: await element(selector) }).press().pause(ms).release()
              .perform();
        },
        keyDown: (code) => actions().keyDown(webdriverKey(Key, code)).perform(),
        keyUp: (code) => actions().keyUp(webdriverKey(Key, code)).perform(),
        async press(code, { ctrl = false, alt = false } = {}) {
          let chain = actions();
          if (ctrl) chain = chain.keyDown(Key.CONTROL);
          if (alt) chain = chain.keyDown(Key.ALT);
          chain = chain.keyDown(webdriverKey(Key, code)).keyUp(webdriverKey(Key, code));
          if (alt) chain = chain.keyUp(Key.ALT);
          if (ctrl) chain = chain.keyUp(Key.CONTROL);
          await chain.perform();
        },
        resize,
        errors: () => driver.executeScript('return window.vantorelErrors || ["no error catcher"]'),
        close: () => driver.get('about:blank'),
      };
    },
    async close() {
      await driver.quit();
      await service.kill();
    },
  };
}

export const engines = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit };
