// The release's service worker: it keeps this build of the game (kSite, written above by
// make_site.py: the build's files by their hashed names, and its version) in a cache of its
// own, so that the game plays offline and after a restart. The page's address is asked of
// the network first (an update shows at once) and answered from the cache without one;
// every other file is named by its content and comes from the cache when it is there. A new
// build installs beside the old one, and the old cache goes once it is active.
'use strict';

var kCache = 'orvane-' + kSite.version;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    // The hashed files never change under their names: what the page just loaded (the
    // browser's own cache) is the file.
    return Promise.all(kSite.files.map(function (name) {
      return fetch(new Request(name, { cache: 'force-cache' })).then(function (response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        return cache.put(name, response);
      });
    }).concat(fetch(new Request('index.html', { cache: 'no-cache' })).then(function (response) {
      if (!response.ok) throw new Error('index.html: HTTP ' + response.status);
      return cache.put('index.html', response);
    })));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('orvane-') === 0 && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(function () {
      return caches.open(kCache).then(function (cache) { return cache.match('index.html'); })
        .then(function (page) { return page || Response.error(); });
    }));
    return;
  }
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
