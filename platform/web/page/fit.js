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

function setChromeScale(ui) {
  pageRoot.style.setProperty('--ui', String(ui));
}

// The window's size around its client area at chrome scale ui, measured.
function chromeSize(win, ui) {
  setChromeScale(ui);
  return { width: win.element.offsetWidth - win.client.offsetWidth,
           height: win.element.offsetHeight - win.client.offsetHeight };
}

// The space left for the main window with the side part (how to start, touch controls) placed
// as `arrangement` says: 'below' or 'beside' the window.
function spaceFor(arrangement) {
  playElement.dataset.arrangement = arrangement;
  const style = getComputedStyle(playElement);
  const gap = parseFloat(style.rowGap) || 0;
  const main = playElement.parentElement;
  const mainStyle = getComputedStyle(main);
  const padX = parseFloat(mainStyle.paddingLeft) + parseFloat(mainStyle.paddingRight);
  const padY = parseFloat(mainStyle.paddingTop) + parseFloat(mainStyle.paddingBottom);
  const width = pageRoot.clientWidth - padX;
  const height = window.innerHeight - padY;
  const side = sideElement.hidden ? { width: 0, height: 0 }
                                  : { width: sideElement.offsetWidth, height: sideElement.offsetHeight };
  if (arrangement === 'beside') {
    return { width: width - side.width - (side.width ? gap : 0), height };
  }
  return { width, height: height - side.height - (side.height ? gap : 0) };
}

// The largest whole factor (device pixels per frame pixel) whose window fits `space`; below
// factor 1 (a screen narrower than the frame at one device pixel each) the largest fraction.
// `chromeAt(ui)` gives the chrome's size at scale ui (measured once per scale in a fitting).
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

// Chooses the arrangement and the factor, and shows the main window so.
function fitMainWindow(win, touch) {
  pageRoot.classList.toggle('touch', touch);
  const ratio = window.devicePixelRatio || 1;
  const landscape = window.innerWidth > window.innerHeight;
  // On a touch screen in landscape the controls stand beside the window when that costs the
  // game nothing; otherwise the arrangement that lets the game be larger wins.
  const order = touch && landscape ? ['beside', 'below'] : ['below', 'beside'];
  // The chrome (caption, menu bar) is the same in either arrangement: each scale is measured
  // once, as every measurement is a layout of the whole page.
  const chromes = new Map();
  const chromeAt = (ui) => {
    if (!chromes.has(ui)) chromes.set(ui, chromeSize(win, ui));
    return chromes.get(ui);
  };
  let best = null;
  for (const arrangement of order) {
    const fit = factorFor(win, spaceFor(arrangement), ratio, chromeAt);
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
  return { left: Math.max(0, Math.min(left, pageRoot.clientWidth - width)),
           top: Math.max(0, Math.min(top, window.innerHeight - height)) };
}

// A dialog's place: centred over the main window's client area, pulled back inside the
// viewport (a box larger than the viewport scrolls inside).
function placeDialog(dialog, main) {
  const area = main ? main.client.getBoundingClientRect()
                    : { left: 0, top: 0, width: pageRoot.clientWidth, height: window.innerHeight };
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
