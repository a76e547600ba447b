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
