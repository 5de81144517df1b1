// Fits the game to the screen the player holds: the main window's client area at the largest
// whole number of device pixels per frame pixel that fits the viewport (devicePixelRatio taken
// into account), the windows' chrome (caption, menu bar, menus, dialogs) scaled with it as a
// system scales its programs at the same DPI, the touch controls and the line that says how to
// start below the window or beside it (whichever lets the game be larger), and the program's
// dialogs kept inside the viewport, centred over the main window. The page loads this after
// window.js and before desk.js; Desk.fit and Desk.place call into it.
'use strict';

const pageRoot = document.documentElement;
const playElement = document.getElementById('play');
const sideElement = document.getElementById('side');

// The chrome's scale for a game shown at `cssScale` CSS pixels per frame pixel: as large as the
// game, in the quarter steps a system's DPI settings take (100 %, 125 %, 150 % ...), never below
// 100 % so that captions and menus stay readable on a phone where the game is drawn smaller.
function chromeScaleFor(cssScale) {
  return Math.max(1, Math.floor(cssScale * 4 + 1e-9) / 4);
}

// The viewport in CSS pixels, without its scroll bar: what the game, its boxes and menus keep to.
function viewport() {
  return { width: pageRoot.clientWidth, height: window.innerHeight };
}

function setChromeScale(ui) {
  pageRoot.style.setProperty('--ui', String(ui));
}

// The window's chrome at scale ui (CSS pixels around its client area) as page.css draws it: a
// border of 2 on every side (.window), the caption of 24 (.caption) and, once the window has a
// menu, the menu bar of 22 (.menubar; on a touch screen at least 42 CSS pixels); the main window
// is no wider than its client area and borders (a long caption is cut short). Computed, not
// measured: measuring a scale means laying the whole page out for it. A browser draws a border
// no wider than this (it rounds borders down to whole device pixels), so a window fitted by it
// never comes out larger than its space.
const chromePixels = { border: 2, caption: 24, menuBar: 22, touchMenuBar: 42 };
function chromeSize(win, ui, touch) {
  const bar = chromePixels.menuBar * ui;
  const menu = win.menu.element.hidden ? 0 : touch ? Math.max(bar, chromePixels.touchMenuBar) : bar;
  const border = 2 * chromePixels.border * ui;
  return { width: border, height: border + chromePixels.caption * ui + menu };
}

// The space for the main window with the side part (how to start, touch controls) below it and
// beside it, from one reading of the page's layout: the viewport without its scroll bar, the
// padding and gaps around the window, and the side part as it stands below the window. Beside it
// the side part is 15rem wide (page.css, #play[data-arrangement="beside"] #side).
const sideBesideRem = 15;
function spaces() {
  playElement.dataset.arrangement = 'below';
  const mainStyle = getComputedStyle(playElement.parentElement);
  const gap = parseFloat(getComputedStyle(playElement).rowGap) || 0;
  const rem = parseFloat(getComputedStyle(pageRoot).fontSize) || 16;
  const seen = viewport();
  const width = seen.width - parseFloat(mainStyle.paddingLeft) - parseFloat(mainStyle.paddingRight);
  const height = seen.height - parseFloat(mainStyle.paddingTop) -
                 parseFloat(mainStyle.paddingBottom);
  const below = sideElement.hidden ? 0 : sideElement.offsetHeight;
  const beside = sideElement.hidden ? 0 : sideBesideRem * rem;
  return {
    below: { width, height: height - below - (below ? gap : 0) },
    beside: { width: width - beside - (beside ? gap : 0), height },
  };
}

// The largest whole factor (device pixels per frame pixel) whose window fits `space`; below
// factor 1 (a screen narrower than the frame at one device pixel each) the largest fraction.
// `chromeAt(ui)` gives the chrome's size at scale ui.
function factorFor(win, space, ratio, chromeAt) {
  const frameWidth = win.clientWidth;
  const frameHeight = win.clientHeight;
  for (let factor = Math.floor(Math.min(space.width / frameWidth, space.height / frameHeight) *
                               ratio); factor >= 1; --factor) {
    const cssScale = factor / ratio;
    const ui = chromeScaleFor(cssScale);
    const chrome = chromeAt(ui);
    if (frameWidth * cssScale + chrome.width <= space.width + 1e-6 &&
        frameHeight * cssScale + chrome.height <= space.height + 1e-6) {
      return { factor, cssScale, ui };
    }
  }
  const chrome = chromeAt(1);
  const cssScale = Math.max(0.1, Math.min((space.width - chrome.width) / frameWidth,
                                          (space.height - chrome.height) / frameHeight));
  return { factor: cssScale * ratio, cssScale, ui: 1 };
}

// Chooses the arrangement and the factor, and shows the main window so. The page is read once
// (spaces) and written after: a fitting lays the page out once, not once per value it reads.
function fitMainWindow(win, touch) {
  pageRoot.classList.toggle('touch', touch);
  const ratio = window.devicePixelRatio || 1;
  const landscape = window.innerWidth > window.innerHeight;
  // On a touch screen in landscape the controls stand beside the window when that costs the
  // game nothing; otherwise the arrangement that lets the game be larger wins.
  const order = touch && landscape ? ['beside', 'below'] : ['below', 'beside'];
  const space = spaces();
  const chromeAt = (ui) => chromeSize(win, ui, touch);
  let best = null;
  for (const arrangement of order) {
    const fit = factorFor(win, space[arrangement], ratio, chromeAt);
    if (!best || fit.cssScale > best.cssScale + 1e-9) best = { ...fit, arrangement };
  }
  playElement.dataset.arrangement = best.arrangement;
  setChromeScale(best.ui);
  const width = win.clientWidth * best.cssScale + 'px';
  const height = win.clientHeight * best.cssScale + 'px';
  Object.assign(win.frame.style, { width, height });
  Object.assign(win.client.style, { width, height });
  return best;
}

// The place of a box of width x height at (left, top) in the viewport, pulled back inside it,
// never past its top-left corner. Dialogs and menus both keep to it.
function insideViewport(left, top, width, height) {
  const seen = viewport();
  return { left: Math.max(0, Math.min(left, seen.width - width)),
           top: Math.max(0, Math.min(top, seen.height - height)) };
}

// A dialog's place: centred over the main window's client area, pulled back inside the
// viewport (a box larger than the viewport scrolls inside).
function placeDialog(dialog, main) {
  const area = main ? main.client.getBoundingClientRect()
                    : { left: 0, top: 0, ...viewport() };
  const box = dialog.element;
  const width = box.offsetWidth;
  const height = box.offsetHeight;
  const at = insideViewport(area.left + (area.width - width) / 2,
                            area.top + (area.height - height) / 2, width, height);
  box.style.left = Math.floor(at.left) + 'px';
  box.style.top = Math.floor(at.top) + 'px';
}

// Fits again when the viewport, the zoom or the pixel ratio changes (a zoom that keeps the
// viewport's size in CSS pixels raises no resize, only the ratio's media query changes).
function watchScreen(refit) {
  window.addEventListener('resize', refit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', refit);
  const watchRatio = () => {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => {
      refit();
      watchRatio();
    }, { once: true });
  };
  watchRatio();
}
