// The page's offline copy: every file of one build in a cache named after the build. The page
// is asked of the network first (a new build shows at the next visit), and from the cache
// when there is no network; the rest come from the cache, as they never change within a build.
// web-build.sh fills in the build and its files.
var kBuild = '__TIRA_BUILD__';
var kCache = 'tirachinas-' + kBuild;
var kFiles = __TIRA_FILES__;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(kCache).then(function(cache) {
    return cache.addAll(kFiles);
  }).then(function() {
    return self.skipWaiting();
  }));
});

// Older builds go; this one takes the open pages at once.
self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(n) {
      return n.indexOf('tirachinas-') === 0 && n !== kCache;
    }).map(function(n) { return caches.delete(n); }));
  }).then(function() {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(function() {
      return caches.match('index.html', {cacheName: kCache, ignoreSearch: true});
    }));
    return;
  }
  event.respondWith(caches.match(request, {cacheName: kCache}).then(function(hit) {
    return hit || fetch(request);
  }));
});
