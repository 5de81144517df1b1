// The service worker that lets the game play offline. It keeps exactly the site's files, one
// cache per build named by the build's version, and answers the site's requests from it; what it
// does not keep (nothing the site itself asks for) goes to the network as without it, and it
// stores nothing else.
//
// A new build comes as a new sw.js (its version and file list differ): the browser installs it
// beside the running one, which it fills from the network whole (a file that cannot be fetched
// fails the install, and the old build stays). It takes over once no page of the old build is
// open, so that a page never mixes the files of two builds; then the old caches are deleted.
// The build writes the version and the file list in (platform/web/site_worker.cmake).
'use strict';

const version = '@SITE_VERSION@';
const files = [@SITE_FILES@];
const cacheName = 'vantorel-' + version;
const prefix = 'vantorel-';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Each file revalidated with the server (a 304 costs nothing), so that every file is the
    // new build's and none an old copy from the browser's HTTP cache.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  // The site asks for its files without a query; anything else is not one of them.
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname) || url.search) return;
  let file = url.pathname.slice(scope.pathname.length);
  if (file === '') file = 'index.html';
  if (!files.includes(file)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(file);
    return kept || fetch(request);
  })());
});
