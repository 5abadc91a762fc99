'use strict';
// Keeps the game's files so it starts without a network once installed. The build is fetched
// afresh whenever the network answers (a new build replaces the old), from the cache when it does not.
const kCache = 'stunt-and-park';
const kFiles = ['./', 'index.html', 'page.js', 'stuntpark.js', 'stuntpark.wasm', 'stuntpark.data',
                'manifest.webmanifest', 'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // Only the page's own files: the remote configuration's POST and anything elsewhere pass untouched.
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(kCache).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((hit) => hit || Response.error())));
});
