// The page's service worker: every file of one build in a cache named after that build, so the
// game plays offline, and never a file of one build with a file of another.
//
// BUILD and FILES are written by stamp_sw.py when the page is built: BUILD from the contents
// of every file, FILES each file's SHA-256. A new build's worker fetches all of its files,
// checks each (a plain 200, not redirected, of the type its name calls for, and its hash), and
// only then installs; a build that fails is not taken, and the running one plays on. It waits
// while a page of the old build is open, and takes over once the last one is closed, so the next launch is the new build's.
// The build serves this file without its comment lines and indentation (strip_page.py).
'use strict';

const BUILD = '@BUILD@';
const FILES = @FILES@;
const PREFIX = 'quarterturn-';
const CACHE = PREFIX + BUILD;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// What each file's name calls for. A script served as an image, say, would pass its hash and
// then be refused by the page at every launch, online or offline: such a build is not taken.
const TYPES = {
  html: 'text/html',
  js: 'text/javascript application/javascript',
  wasm: 'application/wasm',
  webmanifest: 'application/manifest+json application/json',
  png: 'image/png',
  webp: 'image/webp',
};

// Why `response` cannot be the file `name` of this build; nothing when it can.
function problemWith(name, response) {
  if (response.status !== 200) return `${name}: ${response.status}`;
  if (response.redirected || response.type !== 'basic') return `${name}: redirected elsewhere`;
  const type = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
  const fits = (TYPES[name.slice(name.lastIndexOf('.') + 1)] || '').split(' ');
  if (!type || !fits.includes(type)) return `${name}: served as '${type}'`;
  return null;
}

// One file, checked. The page has just fetched most of them: asked for with the validators of
// the copy in the HTTP cache, the server answers "not modified" and no body comes twice. A copy
// that is not of this build (a server that moved on within the second of its Last-Modified)
// is fetched again past the cache; a server that moved to another build while we fetched fails
// the install, and the next launch tries again. The page itself is asked for first at the
// address players open (the worker's folder), whose copy the visit left in the cache.
async function fetchChecked(cache, name) {
  let problem = null;
  for (const [address, mode] of [[name === 'index.html' ? './' : name, 'no-cache'], [name, 'reload']]) {
    const response = await fetch(address, { cache: mode });
    problem = problemWith(name, response);
    if (problem) continue;
    const body = await response.clone().arrayBuffer();
    const digest = hex(await crypto.subtle.digest('SHA-256', body));
    if (digest === FILES[name]) return cache.put(name, response);
    problem = `${name} is not of build ${BUILD}`;
  }
  throw new Error(problem);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(Object.keys(FILES).map((name) => fetchChecked(cache, name)));
    } catch (e) {
      // Half a build is no build.
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// Pages of earlier builds ask the waiting worker to take over at launch, and wait for it. This
// build's pages never ask: Chromium can lose a hand-over asked for while the old worker answers
// one of the page's requests, and the page then waits for good. Those pages must still start.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The page asks which build the worker in charge serves: the one it came from, or it reloads.
const BUILD_QUERY = 'quarterturn-build';

// Cache first for the build's own files; the page's address (with ?test=1 or not) is its
// index.html. Anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) name = 'index.html';
  if (name === BUILD_QUERY) {
    event.respondWith(new Response(BUILD, { headers: { 'Content-Type': 'text/plain' } }));
    return;
  }
  if (name === null || !(name in FILES)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(name);
    return hit || fetch(request);
  })());
});
