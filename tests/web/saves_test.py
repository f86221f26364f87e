"""The saves in the browser under strain: a full storage quota while the game saves, and
the page reloaded in the middle of a copy to IndexedDB. Each check plays short runs as a
player with a keyboard would (into a run, restart it, close the end screen: the run's end
saves the settings, the statistics and the input logs together) in a profile of its own."""

import base64
import json
import shutil
import tempfile

from devtools import Browser
from play import end_run, enter_run

DATABASE = "/home/web_user/.local/share"
FOLDER = DATABASE + "/tarnwick/stuntcar"

# Bytes as base64, in pieces small enough for String.fromCharCode's arguments.
BASE64 = """function base64(bytes) {
  var text = '';
  for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return btoa(text);
}"""

# What IndexedDB holds for the data folder, read before the page's own scripts run (so
# before the game's first save of the new page), kept in window.stuntcarSavesAtLoad as
# {path: base64 of the bytes, or "" for a folder}.
READ_AT_LOAD = BASE64 + """
window.stuntcarSavesAtLoad = new Promise(function (resolve, reject) {
  var request = indexedDB.open(%s);
  request.onerror = function () { reject(String(request.error)); };
  request.onsuccess = function () {
    var db = request.result, found = {};
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(found); return; }
    var cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = function (event) {
      var at = event.target.result;
      if (!at) { db.close(); resolve(found); return; }
      found[at.key] = at.value.contents ? base64(at.value.contents) : '';
      at.continue();
    };
  };
});
""" % json.dumps(DATABASE)

# The data folder in the page's memory, in the same form.
READ_FOLDER = """(function () {
  %s
  var found = {}, pending = [%s];
  while (pending.length) {
    var dir = pending.pop();
    Module.FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name, stat = Module.FS.stat(path);
      if (Module.FS.isDir(stat.mode)) { found[path] = ''; pending.push(path); return; }
      found[path] = base64(Module.FS.readFile(path));
    });
  }
  return found;
})()""" % (BASE64, json.dumps(DATABASE))


def open_reading_saves(browser, url, before=None):
    """The page at `url`, with what IndexedDB held as it loaded; `before(page)` runs first."""
    page = browser.page()
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": READ_AT_LOAD})
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": browser.width, "height": browser.height, "deviceScaleFactor": 1, "mobile": False})
    if before:
        before(page)
    page.navigate(url)
    return page


def saves_at_load(page):
    return page.evaluate("window.stuntcarSavesAtLoad")


def statistics(files):
    """The HighScore of the statistics among `files`, which must be whole JSON."""
    return json.loads(base64.b64decode(files[FOLDER + "/savegame.json"]))["HighScore"]


def changed(old, new):
    return sorted(p for p in set(old) | set(new) if old.get(p) != new.get(p))


def quota_full_keeps_the_saves(base, width, height, no_page_errors):
    profile = tempfile.mkdtemp(prefix="stuntcar-chromium-quota-")
    origin = base.rstrip("/")
    try:
        with Browser(width, height, profile=profile) as roomy:
            page = open_reading_saves(roomy, base)
            page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
            enter_run(page)
            page.pump(4.0)  # a few seconds on the clock: a best score above nought
            end_run(page)
            page.wait_for("Module.stuntcarStorage.copies > 0 && !Module.stuntcarStorage.busy", 30, "the saves' copy")
            best = page.evaluate("stuntcarPage.snapshot().highScore")
            no_page_errors(page)
            page.close()
        assert best > 0, f"the first run scored nothing ({best}): nothing to keep"

        # A new browser on the same profile, its quota full before the page first opens
        # IndexedDB (the browser looks at the quota afresh only now and then).
        with Browser(width, height, profile=profile) as full:
            page = open_reading_saves(full, base, lambda p: p.send(
                "Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1}))
            page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
            kept = saves_at_load(page)
            enter_run(page)
            end_run(page)
            notice = page.wait_for("Module.stuntcarStorage.problem && !Module.stuntcarStorage.busy && "
                                   "document.getElementById('notice').textContent", 30, "the notice")
            warned = [t for level, t in page.console if level == "warning" and "storage for this page is full" in t]
            # The game plays on: into the next run.
            enter_run(page)
            in_memory = page.evaluate(READ_FOLDER)
            # Away from the game first, so that nothing is saved once there is room again.
            page.navigate("about:blank")
            page.send("Storage.overrideQuotaForOrigin", {"origin": origin})
            page.navigate(base + "?fixedstep&frames=30")
            page.wait_for("window.stuntcarPage && stuntcarPage.exitStatus !== null", 60, "30 frames")
            after = saves_at_load(page)
            score = page.evaluate("stuntcarPage.snapshot().highScore")
            status = page.evaluate("stuntcarPage.exitStatus")
            page.close()
        assert "storage for this page is full" in notice, f"the page said: {notice!r}"
        assert warned, "no warning in the console"
        assert changed(kept, in_memory), "the run saved nothing, so the full quota was never met"
        assert after == kept, f"the saves in IndexedDB changed under a full quota: {changed(kept, after)}"
        assert status == 0 and score == best == statistics(after), \
            f"best score {best} before; after the reload the game has {score} (exit status {status})"
    finally:
        shutil.rmtree(profile, ignore_errors=True)


# Where the reload comes in the copy that carries a run's end saves, as JavaScript run
# inside the page's IndexedDB calls: `stage` is 'transaction' (the copy opens its
# transaction) or 'put' (each write the copy sends, counted in `writes`).
RELOADS = [
    ("as the copy opens its transaction", "stage === 'transaction'"),
    ("after the copy's first write is sent", "stage === 'put' && writes === 1"),
    ("after a write, the page held a while first", "stage === 'put' && writes === 2 && hold(300)"),
]

# Installed while IndexedDB holds the folder as it is. Each copy's folder is noted as it
# opens its transaction: the one with a new input log of the last run carries the run's
# end, and the folder of the copy before it is what IndexedDB held then. Both go to
# sessionStorage, which the reload keeps, and the page reloads at the given moment.
HOOK = """(function () {
  function folder() { return %(folder)s; }
  var marker = %(marker)s;
  var last = folder(), before = last[marker], writes = 0, armed = false, fired = false;
  function hold(ms) { var until = performance.now() + ms; while (performance.now() < until) {} return true; }
  function at(stage) {
    if (armed && !fired && (%(condition)s)) { fired = true; location.reload(); }
  }
  var transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode) {
    if (mode === 'readwrite' && !armed) {
      var now = folder();
      if (now[marker] !== before) {
        armed = true;
        sessionStorage.setItem('stuntcar-copy', JSON.stringify({old: last, new: now}));
      } else {
        last = now;
      }
    }
    var made = transaction.apply(this, arguments);
    if (mode === 'readwrite') at('transaction');
    return made;
  };
  var put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () {
    var request = put.apply(this, arguments);
    if (armed) writes++;
    at('put');
    return request;
  };
})()"""


def reload_mid_copy_keeps_whole_saves(base, width, height, no_page_errors):
    outcomes = []
    with Browser(width, height) as browser:
        page = open_reading_saves(browser, base)
        page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
        for where, condition in RELOADS:
            enter_run(page)
            page.pump(1.0)
            page.wait_for("!Module.stuntcarStorage.busy", 30, "the saves' copy")
            loaded = page.evaluate("performance.timeOrigin")
            page.evaluate(HOOK % {"folder": READ_FOLDER, "marker": json.dumps(FOLDER + "/lastrun.replay"),
                                  "condition": condition})
            end_run(page, wait_for_next=False)
            page.wait_for(f"performance.timeOrigin !== {loaded} && window.stuntcarPage && stuntcarPage.titleShownAt "
                          "&& stuntcarPage.snapshot().frames > 30", 60, f"the game after the reload {where}")
            found = saves_at_load(page)
            copy = json.loads(page.evaluate("sessionStorage.getItem('stuntcar-copy')") or "null")
            page.evaluate("sessionStorage.removeItem('stuntcar-copy')")
            assert copy, f"the reload {where}: no copy carried the run's end"
            old, new = copy["old"], copy["new"]
            outcome = "old" if found == old else "new" if found == new else None
            assert outcome, (f"the reload {where} left a mix: against the old saves {changed(old, found)} differ, "
                             f"against the new {changed(new, found)}")
            score = page.evaluate("stuntcarPage.snapshot().highScore")
            assert score == statistics(found), f"the game started with best {score}, the saves say {statistics(found)}"
            no_page_errors(page)
            outcomes.append(f"{where}: the {outcome} saves ({len(changed(old, new))} files changed)")
        page.close()
    return outcomes
