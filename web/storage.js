// The game's data folder in the browser: an in-memory folder over IndexedDB. Before the
// game starts it is filled from IndexedDB; after every save the game tells the page
// (Module.stuntcarStorageChanged) and the folder is copied back, one copy at a time.
// A copy takes the folder as it stands at the end of the frame that saved (so the saves
// of one moment, say a run's end, travel together) and writes what changed in one
// IndexedDB transaction that any failure aborts whole: a page closed or reloaded during
// it keeps the saves as they were before, never half of them; a copy still waiting when
// the tab is put away starts then. When the browser refuses
// IndexedDB (a private window) or its quota is full, the page says so and the game plays
// on; the next save that fits copies everything still missing.

Module.stuntcarStorage = { ready: false, busy: false, copying: false, copies: 0, problem: '' };

(function () {
  // $HOME/.local/share, where the game keeps tarnwick/stuntcar.
  var folder = '/home/web_user/.local/share';
  var storage = Module.stuntcarStorage;
  var asked = false;    // a copy is wanted at the end of this frame
  var copying = false;  // a copy is under way

  function tell(problem) {
    if (storage.problem === problem) return;  // said once
    storage.problem = problem;
    console.warn('stuntcar: ' + problem);
    if (Module.onStorageProblem) Module.onStorageProblem(problem);
  }

  function describe(error) {
    // IndexedDB reports with DOMExceptions; emscripten's IDBFS sometimes with other values.
    var name = (error && typeof error === 'object' && typeof error.name === 'string' && error.name) ||
      (typeof error === 'string' ? error : 'unknown reason');
    if (name === 'QuotaExceededError') {
      return 'the browser\'s storage for this page is full: the saves from now on are kept only until the page closes';
    }
    return 'the browser refuses to keep the saves (' + name + '): the game plays, but nothing survives a reload';
  }

  // Every folder and file under the data folder, as IDBFS keeps them: path -> entry.
  function localEntries() {
    var entries = {};
    var pending = [folder];
    while (pending.length) {
      var dir = pending.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = PATH.join2(dir, name);
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          entries[path] = { timestamp: stat.mtime, mode: stat.mode };
          pending.push(path);
        } else if (FS.isFile(stat.mode)) {
          entries[path] = { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
        }
      });
    }
    return entries;
  }

  // Writes `entries` over what IndexedDB holds, in one transaction; done(error or null).
  function copy(entries, done) {
    IDBFS.getDB(folder, function (error, db) {
      if (error) return done(error || 'no database');
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (thrown) {
        return done(thrown);
      }
      // A failed request is not caught here: it aborts the whole transaction.
      transaction.oncomplete = function () { done(null); };
      transaction.onabort = function () { done(transaction.error || 'AbortError'); };
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var kept = {};
      store.index('timestamp').openKeyCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (cursor) {
          kept[cursor.primaryKey] = cursor.key;
          cursor.continue();
          return;
        }
        try {
          Object.keys(entries).forEach(function (path) {
            var old = kept[path];
            if (!old || old.getTime() !== entries[path].timestamp.getTime()) store.put(entries[path], path);
          });
          Object.keys(kept).forEach(function (path) {
            if (!entries[path]) store.delete(path);
          });
        } catch (thrown) {
          transaction.abort();
        }
      };
    });
  }

  function copyNow() {
    asked = false;
    copying = storage.copying = true;
    var entries;
    try {
      entries = localEntries();
    } catch (error) {
      return finished(error);
    }
    copy(entries, finished);
  }

  function finished(error) {
    copying = storage.copying = false;
    if (error) {
      tell(describe(error));
    } else {
      storage.copies++;
      storage.problem = '';
    }
    if (asked) copyNow();
    else storage.busy = false;
  }

  Module.stuntcarStorageChanged = function () {
    if (!storage.ready || asked) return;
    asked = true;
    storage.busy = true;
    // After the frame's other saves; a copy under way takes this one up when it is done.
    if (!copying) setTimeout(function () { if (asked && !copying) copyNow(); }, 0);
  };

  // A tab put away (another tab or app, the phone locked, the tab closing) may be frozen
  // or dropped at any moment, and a hidden tab's timers are held back: a copy still
  // waiting starts at once.
  function copyBeforeLeaving() {
    if (asked && !copying) copyNow();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copyBeforeLeaving();
  });
  window.addEventListener('pagehide', copyBeforeLeaving);

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdirTree(folder);
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      tell(describe('no IndexedDB'));
      return;
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      tell(describe(error));
      return;
    }
    addRunDependency('stuntcar-saves');
    FS.syncfs(true, function (error) {
      if (error) tell(describe(error));
      else storage.ready = true;
      removeRunDependency('stuntcar-saves');
    });
  });
})();
