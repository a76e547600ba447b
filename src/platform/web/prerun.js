// Runs before main(): fills the data folder (in memory) from the browser's storage and holds
// main() back until it is done. The folder's name must match kDataDir in platform/websync.h.
//
// The copy to storage is our own rather than IDBFS's sync: that one listens to neither a
// transaction's abort (Chromium's way of saying the quota is full) nor a stall, so its callback
// may never come and every later save waits for good. Ours settles each copy one way or the
// other: done, failed, or timed out. The stored layout is IDBFS's (database "/data", store
// FILE_DATA, one record per path), so what earlier versions saved is found again.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  var dir = '/data';
  var kStore = 'FILE_DATA';
  var kVersion = 21;  // IDBFS's
  var kTimeoutMs = 8000;

  // The state of the copies; the browser test reads it (busy, count, failures, lastError).
  var s = Module['tiraSync'] = {busy: false, again: false, count: 0, failures: 0, lastError: '',
                                told: 0, db: null};

  // Tells the player once, in the page, that progress is not being kept.
  function failed(what, err) {
    s.failures++;
    s.lastError = what + ': ' + (err && (err.name || err.message) ? (err.name || '') + ' ' + (err.message || '') : String(err));
    console.error('tira: ' + s.lastError);
    if (s.told) return;
    s.told++;
    if (Module['tiraWarn'])
      Module['tiraWarn']('Este navegador no deja guardar la partida. Puedes seguir jugando, ' +
                         'pero el progreso se perderá al cerrar la página.');
  }

  // Calls back once: (null, db) or (error). Never throws, never waits for ever.
  function openDb(callback) {
    if (s.db) return callback(null, s.db);
    var settled = false;
    function done(err, db) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      callback(err, db);
    }
    var timer = setTimeout(function() { done(new Error('storage did not open in time')); }, kTimeoutMs);
    try {
      var idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
      if (!idb) return done(new Error('no IndexedDB in this browser'));
      var req = idb.open(dir, kVersion);
      req.onupgradeneeded = function() {
        var db = req.result;
        if (!db.objectStoreNames.contains(kStore))
          db.createObjectStore(kStore).createIndex('timestamp', 'timestamp', {unique: false});
      };
      req.onsuccess = function() {
        var db = req.result;
        // Another tab's newer version, or the browser, may close it: open again next time.
        db.onversionchange = function() { db.close(); s.db = null; };
        db.onclose = function() { s.db = null; };
        s.db = db;
        done(null, db);
      };
      req.onerror = function(e) { e.preventDefault(); done(req.error || new Error('open failed')); };
      req.onblocked = function() { done(new Error('storage blocked by another tab')); };
    } catch (e) {
      done(e);
    }
  }

  // A transaction's end, whichever way it goes.
  function settle(tx, callback) {
    var settled = false;
    function done(err) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      callback(err);
    }
    var timer = setTimeout(function() {
      try { tx.abort(); } catch (e) { /* already over */ }
      done(new Error('storage did not answer in time'));
    }, kTimeoutMs);
    tx.oncomplete = function() { done(null); };
    // A failed request aborts the whole copy: the stored folder stays as it was.
    tx.onerror = function(e) { done((e.target && e.target.error) || tx.error || new Error('error')); };
    tx.onabort = function() { done(tx.error || new Error('aborted')); };
  }

  function load(callback) {
    openDb(function(err, db) {
      if (err) return callback(err);
      try {
        var tx = db.transaction([kStore], 'readonly');
        var entries = [];
        tx.objectStore(kStore).openCursor().onsuccess = function(e) {
          var c = e.target.result;
          if (!c) return;
          entries.push([String(c.key), c.value]);
          c.continue();
        };
        settle(tx, function(err) {
          if (err) return callback(err);
          entries.sort(function(a, b) { return a[0] < b[0] ? -1 : 1; });  // folders first
          entries.forEach(function(kv) {
            var path = kv[0], v = kv[1];
            if (path.indexOf(dir + '/') !== 0 || !v) return;
            if (FS.isDir(v.mode)) {
              FS.mkdirTree(path);
            } else if (v.contents) {
              FS.writeFile(path, v.contents, {canOwn: true});
              FS.chmod(path, v.mode);
            }
          });
          callback(null);
        });
      } catch (e) {
        callback(e);
      }
    });
  }

  // The folder as records: every file and folder below it, by path.
  function records() {
    var out = [];
    (function walk(path) {
      FS.readdir(path).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var p = path + '/' + name, st = FS.stat(p);
        if (FS.isDir(st.mode)) {
          out.push([p, {timestamp: st.mtime, mode: st.mode}]);
          walk(p);
        } else if (FS.isFile(st.mode)) {
          out.push([p, {timestamp: st.mtime, mode: st.mode, contents: FS.readFile(p)}]);
        }
      });
    })(dir);
    return out;
  }

  // One copy: the stored folder becomes the one in memory, whole, or stays as it was.
  function copy(callback) {
    openDb(function(err, db) {
      if (err) return callback(err);
      try {
        var tx = db.transaction([kStore], 'readwrite');
        var store = tx.objectStore(kStore);
        var range = IDBKeyRange.bound(dir + '/', dir + '/\uffff');
        store.delete(range);
        records().forEach(function(kv) { store.put(kv[1], kv[0]); });
        settle(tx, function(err) {
          if (err) s.db = null;  // a fresh connection for the next try
          callback(err);
        });
      } catch (e) {
        s.db = null;
        callback(e);
      }
    });
  }

  // One copy at a time; calls made meanwhile become one more copy after it. A failed copy is
  // retried at the next save, and the game plays on with its files in memory.
  // "tira: data synced" is part of the page's trace (the browser test waits for it).
  s.save = function() {
    if (s.busy) {
      s.again = true;
      return;
    }
    s.busy = true;
    copy(function(err) {
      if (err) failed('could not save to browser storage', err);
      if (s.again) {
        s.again = false;
        s.busy = false;
        s.save();
        return;
      }
      s.busy = false;
      s.count++;
      if (!err) console.log('tira: data synced');
    });
  };

  FS.mkdir(dir);
  addRunDependency('tira-data');
  load(function(err) {
    if (err) failed('could not load browser storage', err);
    removeRunDependency('tira-data');
  });
});

// Where an object of the game is on the page, in CSS pixels from the canvas's top left:
// {x, y} its centre, {w, h} its size (0 for a scene object), or null. The query is a tag
// ("tag:Pelota") or a path of names ("PanelSonido/Musica/Slider"); see web/probe.cpp.
Module['tiraScreenOf'] = function(query) {
  if (!calledRun) return null;  // the game has not started yet
  var p = ccall('tira_web_screen_of', 'number', ['string'], [query]);
  if (!p) return null;
  var f = HEAPF32.subarray(p >> 2, (p >> 2) + 4);
  var r = Module['canvas'].getBoundingClientRect();
  return {x: r.left + f[0] * r.width, y: r.top + (1 - f[1]) * r.height,
          w: f[2] * r.width, h: f[3] * r.height};
};

// The main camera's orthographic size: smaller is zoomed in. 0 without a camera.
Module['tiraCameraSize'] = function() {
  if (!calledRun) return 0;
  return ccall('tira_web_camera_size', 'number', [], []);
};

// Frames the game has run: still while it waits in the background.
Module['tiraFrames'] = function() {
  if (!calledRun) return 0;
  return ccall('tira_web_frames', 'number', [], []);
};
