// Keeps every file of the site in a cache, so a later visit plays with no network. The build
// fills in the file list (URL, size, SHA-256) and a version that changes with any file.
//
// A version is taken whole or not at all: it installs only when every file of the list has
// arrived with its size and hash, otherwise its cache is dropped and the version before stays
// in use, complete (the browser tries again on a later visit). The worker never skips waiting,
// so a page is served by one version from start to end; a new version takes over at the next
// launch, and only then are the old caches deleted. The files come from the browser's HTTP
// cache where the page has just fetched them (a first visit downloads each file once), and
// from the network where that copy is missing or is not this version's.
const VERSION = '@VERSION@';
const CACHE = 'abc-trail-' + VERSION;
// [URL relative to the worker, size in bytes, SHA-256 in hex]
const FILES = [
@FILES@];
const TIMEOUT_MS = 30000;  // a file that takes longer is tried again, then fails the update
const ATTEMPTS = 2;
const PARALLEL = 6;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The response for `url` if it is the file the list names; throws with what is wrong otherwise.
async function fetchChecked(url, size, hash, cacheMode) {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), TIMEOUT_MS);
  try {
    const response = await fetch(new Request(url, {cache: cacheMode,
                                                   signal: controller.signal}));
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (body.byteLength !== size)
      throw new Error(`${url}: ${body.byteLength} bytes, the list says ${size}`);
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== hash)
      throw new Error(`${url}: not the file of version ${VERSION}`);
    return response;
  } finally {
    clearTimeout(timer);
  }
}

async function fetchFile([name, size, hash]) {
  const url = encodeURI(name);
  try {
    return await fetchChecked(url, size, hash, 'force-cache');
  } catch (e) {
    let last = e;
    for (let i = 0; i < ATTEMPTS; ++i) {
      try {
        return await fetchChecked(url, size, hash, 'reload');
      } catch (again) {
        last = again;
      }
    }
    throw last;
  }
}

async function install() {
  await caches.delete(CACHE);  // what an earlier, failed try of this version left
  const cache = await caches.open(CACHE);
  try {
    let next = 0;
    const worker = async () => {
      while (next < FILES.length) {
        const entry = FILES[next++];
        await cache.put(encodeURI(entry[0]), await fetchFile(entry));
      }
    };
    await Promise.all(Array.from({length: PARALLEL}, worker));
  } catch (e) {
    await caches.delete(CACHE);
    throw new Error(`version ${VERSION} not installed: ${e.message}`);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(install());
});

// Activation comes once no page uses the version before: its cache can go.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('abc-trail-') && k !== CACHE)
                                      .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));  // a first visit's page, loaded from the network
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
