// The game's data folder in the browser: an in-memory folder over IndexedDB. Before the
// game starts it is filled from IndexedDB; after every save the game tells the page
// (Module.stuntcarStorageChanged) and the changes are copied back, one copy at a time.
// A copy is one IndexedDB transaction: a page closed or reloaded during it keeps the
// saves as they were before, never half of a file. When the browser refuses IndexedDB
// (a private window) or its quota is full, the page says so and the game plays on.

Module.stuntcarStorage = { ready: false, busy: false, again: false, copies: 0, problem: '' };

(function () {
  // $HOME/.local/share, where the game keeps tarnwick/stuntcar.
  var folder = '/home/web_user/.local/share';
  var storage = Module.stuntcarStorage;

  function tell(problem) {
    if (storage.problem === problem) return;  // said once
    storage.problem = problem;
    console.warn('stuntcar: ' + problem);
    if (Module.onStorageProblem) Module.onStorageProblem(problem);
  }

  function describe(error) {
    var name = (error && (error.name || (error.target && error.target.error && error.target.error.name))) || '';
    if (name === 'QuotaExceededError') {
      return 'the browser\'s storage for this page is full: the last save is kept only until the page closes';
    }
    return 'the browser refuses to keep the saves (' + (name || error) + '): the game plays, but nothing survives a reload';
  }

  Module.stuntcarStorageChanged = function () {
    if (!storage.ready) return;
    if (storage.busy) {
      storage.again = true;  // copied when the copy in progress is done
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      if (error) tell(describe(error));
      else storage.copies++;
      if (storage.again) {
        storage.again = false;
        Module.stuntcarStorageChanged();
      }
    });
  };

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
