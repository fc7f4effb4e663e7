// The service worker that lets the page play without a network: it keeps
// the site and the free pack in a cache named for this build, so a new
// build (a new sw.js) fills a new cache and drops the old one. scripts/web.sh
// writes the build's version and its file list into the two lines below.
'use strict';
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = 'vshoot-' + VERSION;

self.addEventListener('install', (e) => {
  // Revalidated rather than taken from the browser's cache, which may still
  // hold the last build's files.
  e.waitUntil(caches.open(CACHE)
    .then((c) => c.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('vshoot-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page names the other files its visit used (a replay, another data
// folder); they are kept too, and the page is told when all are.
self.addEventListener('message', (e) => {
  const keep = Array.isArray(e.data && e.data.keep) ? e.data.keep.filter((p) => typeof p === 'string') : [];
  const reply = e.ports && e.ports[0];
  e.waitUntil(caches.open(CACHE).then((c) => Promise.all(keep.map((p) => {
    const req = new Request(new URL(p, self.registration.scope), { cache: 'no-cache' });
    if (new URL(req.url).origin !== self.location.origin) return null;
    return c.match(req).then((hit) => hit || fetch(req).then((r) => (r.ok ? c.put(req, r) : null)));
  }))).catch(() => null).then(() => reply && reply.postMessage('kept')));
});

// The site's own files come from the cache (this build's, so never stale);
// anything else of the site from the network first, kept for the next
// visit, and from the cache when there is no network. The page's query
// (index.html?replay=...) does not name another page.
const OWN = new Set(FILES.map((f) => new URL(f, self.registration.scope).href));
self.addEventListener('fetch', (e) => {
  const req = e.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  const page = req.mode === 'navigate';
  const own = page ? new URL(url.pathname.endsWith('/') ? 'index.html' : url.pathname, url).href
                   : url.origin + url.pathname;
  e.respondWith(caches.open(CACHE).then((c) => {
    const network = () => fetch(req).then((r) => {
      if (r.ok && !r.redirected && !page) c.put(req, r.clone());
      return r;
    });
    if (OWN.has(own)) return c.match(own).then((hit) => hit || network());
    return network().catch(() => c.match(req).then((kept) => kept || Response.error()));
  }));
});
