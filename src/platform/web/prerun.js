// Runs before main(): mounts the browser's persistent storage at the data folder and holds
// main() back until the files saved by earlier visits are loaded. The folder's name must
// match kDataDir in platform/websync.h.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  var dir = '/data';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('tira-data');
  FS.syncfs(true, function(err) {
    // Without storage (a private window, a full disk) the game plays and saves in memory.
    if (err) console.error('tira: could not load browser storage: ' + err);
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
