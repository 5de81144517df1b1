// The first script of the page, run from its head after the links that set every other file's
// fetch going (a script that blocks the parser keeps the links behind it from the browser until
// it has run). It starts compiling the program (vantorel.wasm) as it arrives, so that the compile
// overlaps the loading of the page's other scripts; desk.js instantiates the compiled module
// when it starts the program. The help beside the game waits until the game's first frame is on
// the screen (desk.js shows it then, or when the game cannot start): laying its text out is not
// in the first frame's way. Once the page has loaded, it registers the service worker (sw.js)
// that keeps the site's files for offline play, where the browser has service workers; the page
// works the same without one.
'use strict';

document.documentElement.classList.add('help-waits');
// The page's scripts run before the load event; where they never came (a connection lost
// half-way), the page says so and shows the help.
window.addEventListener('load', () => {
  if (window.vantorelDeskRan) return;
  document.documentElement.classList.remove('help-waits');
  const status = document.getElementById('status');
  if (status) status.textContent = 'The game could not be loaded: reload the page to try again.';
});
window.vantorelCompiled = null;
if (typeof WebAssembly === 'object' && typeof WebAssembly.compileStreaming === 'function') {
  window.vantorelCompiled = WebAssembly.compileStreaming(fetch('vantorel.wasm'));
  // A failure here (a server that gives .wasm another type) is desk.js's to handle.
  window.vantorelCompiled.catch(() => {});
}

if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', () => {
    // Refused in some private windows and by some hosts: the page then simply needs the network.
    navigator.serviceWorker.register('sw.js').catch(() => {});
  });
}
