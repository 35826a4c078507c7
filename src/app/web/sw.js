// Keeps the bundle in the browser's cache, so that the game starts without a network. The build
// writes the bundle's version in, and a new version replaces the old cache.
const VERSION = 'tessera-@VERSION@';
const FILES = ['./', 'index.html', 'tessera.js', 'tessera.wasm', 'tessera.data', 'tessera-data.js',
               'manifest.webmanifest', 'icons/icon_64.png', 'icons/icon_256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first; the network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
