// The first script of the page, run from its head before anything else: it starts fetching and
// compiling the program (vantorel.wasm) at once, so that both overlap the loading of the page's
// other scripts; desk.js instantiates the compiled module when it starts the program. Once the
// page has loaded, it registers the service worker (sw.js) that keeps the site's files for
// offline play, where the browser has service workers; the page works the same without one.
'use strict';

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
