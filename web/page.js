// The page around the game: turns the address' parameters into the game's flags, picks
// the phone behaviour on a touch screen, checks WebGL 2, shows the loading bar, holds
// the start for a tap when the browser keeps sound back until a gesture, and puts the
// game's own error text on the page instead of a blank canvas. The figures of a session
// (frames, game time, the moment the title showed) are kept in window.stuntcarPage.
(function () {
  'use strict';

  // Canvas pixels per CSS pixel at most: a phone's 3x screen draws at 2x, which keeps it fast.
  var MAX_PIXEL_RATIO = 2;

  function element(id) { return document.getElementById(id); }
  function show(id, on) { element(id).classList.toggle('hidden', !on); }

  var page = window.stuntcarPage = {
    lines: [],          // what the game printed (the bot's run lines and summary)
    errors: [],         // what it printed as errors
    titleShownAt: null, // ms since navigation: the first drawn frame (the title)
    exitStatus: null,   // set when the game is over
    started: false,
    snapshot: function () {
      if (!Module._stuntcar_snapshot) return null;
      return JSON.parse(Module.ccall('stuntcar_snapshot', 'string', [], []));
    }
  };

  function fail(text) {
    element('error-text').textContent = text;
    show('error', true);
    show('loading', false);
    show('tap', false);
  }

  function notice(text) {
    var box = element('notice');
    box.textContent = text;
    show('notice', true);
    clearTimeout(notice.timer);
    notice.timer = setTimeout(function () { show('notice', false); }, 8000);
  }

  // ?platform=android&seed=3&autoplay&runs=3&lang=de -> the game's flags. The values go
  // to the game's own parser as they are, so a malformed one gets the game's message.
  function flagsFromAddress(search) {
    var flags = [];
    var language = '';
    var params = new URLSearchParams(search);
    var platformGiven = false;
    params.forEach(function (value, name) {
      switch (name) {
        case 'platform': flags.push('--platform', value); platformGiven = true; break;
        case 'seed': flags.push('--seed', value); break;
        case 'runs': flags.push('--runs', value); break;
        case 'frames': flags.push('--frames', value); break;
        case 'autoplay': if (value !== '0' && value !== 'false') flags.push('--autoplay'); break;
        case 'fixedstep': if (value !== '0' && value !== 'false') flags.push('--fixed-step'); break;
        case 'development': if (value !== '0' && value !== 'false') flags.push('--development'); break;
        case 'lang':
          if (/^[a-z]{2}$/.test(value)) language = value;
          else console.warn('stuntcar: ignoring lang=' + value + ' (a two-letter language code such as de)');
          break;
        default: console.warn('stuntcar: ignoring the unknown parameter "' + name + '"');
      }
    });
    if (!platformGiven && touchFirst()) flags.push('--platform', apple() ? 'ios' : 'android');
    return { flags: flags, language: language };
  }

  // A phone or tablet: a coarse pointer and no fine one (a mouse or a trackpad).
  function touchFirst() {
    return window.matchMedia('(pointer: coarse)').matches && !window.matchMedia('(any-pointer: fine)').matches;
  }
  function apple() {
    return /iPhone|iPad|iPod/.test(navigator.userAgent) ||
      (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);
  }

  function capPixelRatio() {
    var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
    if (!own || !own.get) return;
    try {
      Object.defineProperty(window, 'devicePixelRatio', {
        configurable: true,
        get: function () { return Math.min(own.get.call(window) || 1, MAX_PIXEL_RATIO); }
      });
    } catch (error) {
      // The full ratio then; the game still draws, only with more pixels.
    }
  }

  function webgl2Missing() {
    try {
      var probe = document.createElement('canvas').getContext('webgl2');
      if (!probe) return true;
      var lose = probe.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return false;
    } catch (error) {
      return true;
    }
  }

  function soundHeldBack() {
    if (navigator.getAutoplayPolicy) return navigator.getAutoplayPolicy('audiocontext') !== 'allowed';
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    try {
      var probe = new Context();
      var held = probe.state === 'suspended';
      probe.close();
      return held;
    } catch (error) {
      return false;
    }
  }

  // Bytes arrived of the two big files, for the loading bar.
  var progress = { wasm: [0, 0], data: [0, 0] };
  function drawProgress() {
    var done = progress.wasm[0] + progress.data[0];
    var total = Math.max(progress.wasm[1], progress.wasm[0]) + Math.max(progress.data[1], progress.data[0]);
    var share = total > 0 ? done / total : 0;
    element('loading-fill').style.width = Math.round(share * 100) + '%';
    element('loading-text').textContent = total > 0
      ? 'Loading… ' + (done / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB'
      : 'Loading…';
  }

  function fetchWithProgress(url, into) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      into[1] = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      function next() {
        return reader.read().then(function (part) {
          if (part.done) return new Blob(parts).arrayBuffer();
          parts.push(part.value);
          into[0] += part.value.length;
          drawProgress();
          return next();
        });
      }
      return next();
    });
  }

  function watchFrames() {
    function tick() {
      var shot = page.snapshot();
      if (shot && shot.frames > 0 && page.titleShownAt === null) {
        page.titleShownAt = performance.now();
        show('loading', false);
      }
      if (page.exitStatus === null) requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
  }

  // One tab of the game keeps the saves: it holds a Web Lock for its life, as the desktop
  // game holds a lock on its data folder. A second tab plays without saving, so the two
  // never overwrite each other's saves. Without the Web Locks API every tab saves.
  function takeSavesLock(then) {
    var answered = false;
    function answer(held) {
      if (answered) return;
      answered = true;
      then(held);
    }
    if (!navigator.locks || !navigator.locks.request) return answer(true);
    navigator.locks.request('stuntcar-saves', { ifAvailable: true }, function (lock) {
      answer(lock !== null);
      return lock ? new Promise(function () {}) : undefined;  // held until the tab goes
    }).catch(function () { answer(true); });
  }

  function start(setup) {
    takeSavesLock(function (held) {
      if (!held) notice('The game is open in another tab: this one plays, but saves nothing.');
      load(setup, held);
    });
  }

  function load(setup, savesHeld) {
    var canvas = element('canvas');
    canvas.addEventListener('webglcontextlost', function (event) {
      event.preventDefault();
      fail('The browser took the graphics away from the game (WebGL context lost). Reload the page to play on; your saves are kept.');
    });
    window.Module = {
      canvas: canvas,
      arguments: setup.flags,
      // The game's first start follows the system language; ?lang= sets it (language.js).
      stuntcarLanguage: setup.language,
      // Read by the game when it takes its data folder (another tab has the saves).
      stuntcarSavesElsewhere: !savesHeld,
      print: function (line) {
        console.log(line);
        page.lines.push(line);
      },
      printErr: function (line) {
        // The game's log: "[info] ..." lines are news, the rest warnings and errors.
        if (/^\[info\]/.test(line)) {
          console.info(line);
          return;
        }
        console.warn(line);
        page.errors.push(line);
        // The game says why it cannot start on stderr, before its first frame.
        if (/^stuntcar: /.test(line) && page.titleShownAt === null) fail(line.replace(/^stuntcar: /, ''));
      },
      setStatus: function (text) {
        var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
        if (parts) {
          progress.data = [Number(parts[1]), Number(parts[2])];
          drawProgress();
        }
      },
      instantiateWasm: function (imports, receive) {
        fetchWithProgress('stuntcar.wasm', progress.wasm)
          .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { receive(result.instance, result.module); })
          .catch(function (error) { fail('The game could not be loaded: ' + error); });
        return {};
      },
      onRuntimeInitialized: function () {
        page.started = true;
        watchFrames();
      },
      onAbort: function (what) {
        fail('The game stopped: ' + what + '. Reload the page to play again; your saves are kept.');
      },
      onGameOver: function (status) {
        page.exitStatus = status;
        if (status === 0 || status === 3) notice('The session is over. Reload the page to play again.');
        else if (!element('error').classList.contains('hidden')) return;
        else fail('The game stopped (exit status ' + status + '). See the browser console for the reason.');
      },
      onStorageProblem: function (problem) {
        notice(problem.charAt(0).toUpperCase() + problem.slice(1) + '.');
      }
    };
    var script = document.createElement('script');
    script.src = 'stuntcar.js';
    script.async = true;
    script.onerror = function () { fail('The game could not be loaded (stuntcar.js is missing). Is the page served whole?'); };
    document.body.appendChild(script);
  }

  window.addEventListener('error', function (event) {
    var what = String(event.message || event.error);
    page.errors.push('uncaught: ' + what);
    // Before the first frame nothing of the game shows (say, its packed files did not
    // arrive): the reason goes on the page instead of a loading bar that never ends.
    if (page.titleShownAt === null && page.exitStatus === null && element('error').classList.contains('hidden')) {
      fail('The game could not be loaded: ' + what.replace(/^Uncaught (\w*Error: )?/, '') + '. Is the page served whole?');
    }
  });

  if (webgl2Missing()) {
    fail('Stunt Car needs WebGL 2, which this browser lacks or has switched off. ' +
         'Try a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
    return;
  }
  capPixelRatio();
  var setup = flagsFromAddress(window.location.search);
  if (soundHeldBack()) {
    show('loading', false);
    show('tap', true);
    var go = function () {
      ['pointerdown', 'keydown', 'touchend'].forEach(function (type) { window.removeEventListener(type, go, true); });
      show('tap', false);
      show('loading', true);
      start(setup);
    };
    ['pointerdown', 'keydown', 'touchend'].forEach(function (type) { window.addEventListener(type, go, true); });
  } else {
    start(setup);
  }
})();
