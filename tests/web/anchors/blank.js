// The blank page for the browser program's first-frame figure (tests/web/performance.mjs): the
// least a page that runs WebAssembly does, fetching and instantiating an empty module, then the
// mark the game's page sets at its first frame.
'use strict';

WebAssembly.instantiateStreaming(fetch('empty.wasm'), {})
    .then(() => performance.mark('vantorel-first-frame'));
