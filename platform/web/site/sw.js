// Keeps every file of the site in a cache, so a later visit plays with no network. The build
// fills in the file list and a version that changes with any file; a new version caches the
// new files and drops the old cache.
const VERSION = '@VERSION@';
const CACHE = 'abc-trail-' + VERSION;
const FILES = [
  './',
@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // One by one: a file the server lacks is left out instead of failing the whole cache.
      .then((cache) => Promise.all(FILES.map((f) =>
        cache.add(new Request(encodeURI(f), {cache: 'reload'})).catch(() => undefined))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('abc-trail-') && k !== CACHE)
                                      .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// Cache first (the files of one version never change), the network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
