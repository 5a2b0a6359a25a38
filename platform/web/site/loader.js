// Loads the game: the program (abc-trail.js, and the wasm, compiled while it streams) and the
// asset files the menu reads and plays (assets.json lists every file with its size, scenes.json
// which files each scene needs), with a progress bar counting every byte of them on a loading
// screen shown once the start takes longer than SHOW_LOADING_MS (or fails); then hides it at
// the first drawn frame. The other asset files follow in the background, the parent gate's
// first, then the tracing scene's, the learning scene's and the rest, each written into the
// wasm's file system under /assets as it arrives; a switch to a scene (or the gate's first
// opening) whose files are not all here waits on a small progress ring until they are. A file the server does not have is left out: the
// game reports it by name when it asks for it and goes on. ?log=1 in the address prints the
// game's event log (one JSON object a line) to the console.
//
// The loader always ends: a request that stalls is tried again, then given up; a damaged or
// missing program, a list that is not one, or a start with nothing arriving for STALL_MS shows
// "Sorry, the game stopped: ..." naming what failed, with a button that tries again. Once
// everything has arrived the service worker is registered, and fills its cache from the
// browser's copies of the same files (one download on a first visit).
(function () {
  'use strict';
  var bar = document.getElementById('progress');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  var retry = document.getElementById('retry');
  var params = new URLSearchParams(window.location.search);
  var PROGRAM_SIZES = @PROGRAM_SIZES@;
  var REQUEST_STALL_MS = 6000;  // a request with no byte for this long is tried again
  var ATTEMPTS = 2;
  var BACKGROUND_ATTEMPTS = 5;  // a scene waits for these: worth more patience
  var STALL_MS = 15000;         // the start gives up when nothing moved for this long
  var SHOW_LOADING_MS = 400;    // a start that draws its menu sooner never shows the loading screen
  var main = window.abcMain || 'abc-trail.js';  // the benchmark page names its own
  // A page of its own (the benchmark) draws no menu: it gets every file before main.
  var staged = !window.abcMain;
  var wasmName = main.replace(/\.js$/, '.wasm');

  var stopped = false;
  var started = false;
  var running = false;  // main has been called
  var lastProgress = Date.now();
  var pending = {};  // what is on its way, by name: the message names it if the start stalls
  var total = (PROGRAM_SIZES[main] || 0) + (PROGRAM_SIZES[wasmName] || 0);
  var done = 0;

  var soon = setTimeout(showLoading, SHOW_LOADING_MS);
  function showLoading() {
    clearTimeout(soon);
    loading.classList.remove('soon');
  }

  function show(fraction, text) {
    if (stopped) return;
    bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) status.textContent = text;
  }

  function arrived(bytes) {
    done += bytes;
    lastProgress = Date.now();
    show(total > 0 ? 0.95 * done / total : 0);
  }

  // The start failed: the page says what, and offers to try again. Said once.
  function fail(what) {
    if (stopped || started) return;
    show(0, 'Sorry, the game stopped: ' + what);
    showLoading();
    stopped = true;
    loading.classList.add('failed');
    if (retry) retry.hidden = false;
  }
  if (retry) retry.addEventListener('click', function () { window.location.reload(); });

  // No page menus, selection or gestures over the game.
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});

  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('offline play unavailable: ' + e);
    });
  }

  // The body of `url` as a stream that counts its bytes (to `tally` when given, else on the
  // bar), and fails when no byte comes for REQUEST_STALL_MS. Resolves with the Response
  // (status as the server gave it).
  function request(url, tally) {
    var controller = new AbortController();
    var timer = null;
    function watch() {
      clearTimeout(timer);
      timer = setTimeout(function () { controller.abort(); }, REQUEST_STALL_MS);
    }
    watch();
    pending[url] = true;
    return fetch(url, {signal: controller.signal}).then(function (r) {
      if (!r.ok || !r.body) {
        clearTimeout(timer);
        delete pending[url];
        return r;
      }
      // Read as the bytes come (whether or not anyone reads the copy yet), so the count and
      // the stall watch follow the network.
      var reader = r.body.getReader();
      var body = new ReadableStream({
        start: function (out) {
          function pump() {
            return reader.read().then(function (step) {
              if (step.done) {
                clearTimeout(timer);
                delete pending[url];
                out.close();
                return;
              }
              watch();
              (tally || arrived)(step.value.byteLength);
              out.enqueue(step.value);
              return pump();
            }, function (e) {
              clearTimeout(timer);
              out.error(controller.signal.aborted ? new Error(url + ' stopped arriving') : e);
            });
          }
          pump();
        },
        cancel: function () { controller.abort(); },
      });
      return new Response(body, {status: r.status, headers: r.headers});
    }, function (e) {
      clearTimeout(timer);
      throw controller.signal.aborted ? new Error(url + ' did not arrive') : e;
    });
  }

  // The whole body of `url`, tried again if it stalls or fails: Uint8Array, or null when the
  // server does not have it. Throws with what went wrong after the last try.
  function fetchBytes(url, attempts, tally) {
    return request(url, tally).then(function (r) {
      if (r.status === 404) return null;
      if (!r.ok) throw new Error(url + ': HTTP ' + r.status);
      return r.arrayBuffer().then(function (data) { return new Uint8Array(data); });
    }).catch(function (e) {
      if (attempts > 1) return fetchBytes(url, attempts - 1, tally);
      throw e;
    });
  }

  // An entry of assets.json: [name, size], the name one plain file name (the list is outside
  // input: nothing in it may lead out of the assets folder).
  function checkEntry(entry) {
    var ok = Array.isArray(entry) && entry.length === 2 && typeof entry[0] === 'string' &&
             Number.isInteger(entry[1]) && entry[1] >= 0 && entry[0] !== '' &&
             entry[0] !== '.' && entry[0] !== '..' && !/[\/\\\u0000-\u001f\u007f]/.test(entry[0]);
    if (!ok) throw new Error('assets.json: a bad entry ' + JSON.stringify(entry).slice(0, 80));
  }

  // scenes.json: {scene: [file, ...]} naming only files of the asset list.
  function checkScenes(scenes, names) {
    if (!scenes || typeof scenes !== 'object' || Array.isArray(scenes))
      throw new Error('scenes.json is not a table of scenes');
    Object.keys(scenes).forEach(function (scene) {
      var files = scenes[scene];
      if (!Array.isArray(files) || files.some(function (f) { return !names.has(f); }))
        throw new Error('scenes.json: a bad list for ' + JSON.stringify(scene).slice(0, 80));
    });
  }

  function fetchList(url, required) {
    return fetchBytes(url, ATTEMPTS).then(function (data) {
      if (data === null) {
        if (required) console.warn('asset list unavailable (' + url + ': HTTP 404): the game ' +
                                   'runs without pictures');
        return null;
      }
      try {
        return JSON.parse(new TextDecoder().decode(data));
      } catch (e) {
        throw new Error(url + ' is damaged');
      }
    });
  }

  // The asset files in order of need: the ones the menu draws (the start waits for them),
  // then the launch music, the parent gate's, the tracing scene's, the learning scene's and
  // the rest. The promise resolves once the menu's are here; the rest starts once the menu shows (`later`), so it
  // does not slow the start. `settledFiles` holds every file that has arrived or is known to be
  // missing; each is written into the file system as it arrives.
  var sceneFiles = {};
  var settledFiles = new Set();
  var fsReady = null;  // the wasm's file system, once main may run
  var early = [];      // files that arrived before it
  var assetsDone;
  var allAssets = new Promise(function (resolve) { assetsDone = resolve; });

  function keep(name, data) {
    if (data) {
      if (fsReady) fsReady.writeFile('/assets/' + name, data);
      else early.push([name, data]);
    }
    settledFiles.add(name);
    if (waitingFor) sceneProgress();
  }

  var ahead = new Map();  // name: the early request of a file the menu draws (below)
  // The file `name`, from its early request when it had one (asked again with the attempts it
  // has left when that one failed).
  function assetBytes(name, attempts) {
    var url = 'assets/' + encodeURIComponent(name);
    var early = ahead.get(name);
    if (!early) return fetchBytes(url, attempts);
    ahead.delete(name);
    return early.got.catch(function (e) {
      if (attempts > ATTEMPTS) return fetchBytes(url, attempts - ATTEMPTS);
      throw e;
    });
  }

  function fetchAssets(later) {
    return Promise.all([fetchList('assets.json', true), fetchList('scenes.json', false)])
        .then(function (lists) {
      var list = lists[0] || [], scenes = lists[1] || {};
      if (!Array.isArray(list)) throw new Error('assets.json is not a list');
      list.forEach(checkEntry);
      var sizes = new Map(list.map(function (e) { return [e[0], e[1]]; }));
      listed = new Set(sizes.keys());
      checkScenes(scenes, sizes);
      sceneFiles = scenes;
      // The launch's music is heard from the first touch on: it comes just after the first
      // frame (WebAudio starts it when it is here), ahead of everything else. Without the
      // scene lists every file is needed at the start.
      launchMusic = new Set(staged ? scenes.launchMusic || [] : []);
      var menu = (lists[1] && staged ? scenes.MainMenu || []
                                     : list.map(function (e) { return e[0]; }))
                     .filter(function (n) { return !launchMusic.has(n); });
      var order = [], seen = new Set();
      [menu, Array.from(launchMusic), scenes.ParentGate || [], scenes.Learn_Part2_Trace || [],
       scenes.Learn_Part1 || [], list.map(function (e) { return e[0]; })].forEach(function (names) {
        names.forEach(function (n) {
          if (!seen.has(n)) {
            seen.add(n);
            order.push(n);
          }
        });
      });
      menu.forEach(function (n) { total += sizes.get(n); });
      // The menu's files asked for early count on the bar from now on, with what they have
      // brought so far: before, the bar did not know their sizes.
      menu.forEach(function (n) {
        var early = ahead.get(n);
        if (!early || early.counted) return;
        early.counted = true;
        arrived(early.bytes);
      });

      // `parallel` at a time; with the program's two requests the start stays within the six
      // connections a browser opens to one server, so no request of it waits in a queue.
      function runQueue(names, parallel, attempts) {
        var next = 0;
        function one() {
          if (next >= names.length || stopped) return Promise.resolve();
          var name = names[next++];
          return assetBytes(name, attempts).catch(function (e) {
            console.warn(e.message + ': left out');
            return null;
          }).then(function (data) {
            keep(name, data);
            return one();
          });
        }
        var workers = [];
        for (var i = 0; i < parallel; ++i) workers.push(one());
        return Promise.all(workers);
      }
      var first = runQueue(order.slice(0, menu.length), 4, ATTEMPTS);
      later.then(function () {
        return runQueue(order.slice(menu.length), 6, BACKGROUND_ATTEMPTS);
      }).then(function () { assetsDone(); });
      return first;
    }, function (e) {
      assetsDone();
      throw e;
    });
  }

  // The running game asks before each scene switch (js/page.js): are its files all here?
  var waitingFor = null;
  var ring = document.getElementById('ring');
  var launchMusic = new Set();
  var listed = new Set();
  function sceneMissing(scene) {
    return (sceneFiles[scene] || []).filter(function (f) {
      return !settledFiles.has(f) && !launchMusic.has(f);
    });
  }
  // Whether the asset `name` is on its way (listed, not yet arrived nor given up).
  window.abcAssetArriving = function (name) {
    return listed.has(name) && !settledFiles.has(name);
  };
  function sceneProgress() {
    var files = sceneFiles[waitingFor] || [];
    var fraction = files.length ? 1 - sceneMissing(waitingFor).length / files.length : 1;
    if (ring) ring.style.setProperty('--done', Math.round(fraction * 100) + '%');
  }
  window.abcSceneReady = function (scene) { return sceneMissing(scene).length === 0; };
  window.abcSceneWaiting = function (scene) {
    waitingFor = scene || null;
    if (ring) ring.hidden = !waitingFor;
    if (waitingFor) sceneProgress();
  };

  function installAssets(Module, assets) {
    Module.addRunDependency('assets');
    assets.then(function () {
      Module.FS.mkdirTree('/assets');
      fsReady = Module.FS;
      early.forEach(function (f) { Module.FS.writeFile('/assets/' + f[0], f[1]); });
      early = [];
      lastProgress = Date.now();
      show(0.97, 'Starting…');
      Module.removeRunDependency('assets');
    }, function (e) { fail(e.message); });
  }

  // The wasm, asked for at once (beside abc-trail.js, not after it) and compiled while it
  // streams in, before the program asks for it; the program's imports only link it.
  function compileWasm(attempts) {
    return request(wasmName).then(function (r) {
      if (!r.ok) throw new Error(wasmName + ': HTTP ' + r.status);
      var typed = new Response(r.body, {headers: {'Content-Type': 'application/wasm'}});
      return WebAssembly.compileStreaming(typed);
    }).catch(function (e) {
      if (attempts > 1 && !(e instanceof WebAssembly.CompileError)) return compileWasm(attempts - 1);
      throw e;
    });
  }
  var wasmModule = compileWasm(ATTEMPTS);
  wasmModule.catch(function () {});  // its failure is taken up by instantiateWasm
  function instantiateWasm(imports, receive) {
    wasmModule.then(function (module) {
      // At once, in this task: the asynchronous form waits for a task of its own, queued
      // behind whatever else the page has to do meanwhile (the menu's files arriving). A
      // browser that refuses this on its main thread gets that form.
      try {
        return new WebAssembly.Instance(module, imports);
      } catch (e) {
        if (!(e instanceof RangeError)) throw e;
        return WebAssembly.instantiate(module, imports);
      }
    }).then(function (instance) {
      lastProgress = Date.now();
      receive(instance);
    }, function (e) {
      fail(e instanceof WebAssembly.CompileError || e instanceof WebAssembly.LinkError
               ? wasmName + ' is damaged (' + e.message + ')' : e.message);
    });
    return {};
  }

  // The program, as a script of the page: the browser compiles it while it arrives and runs it
  // as soon as it is here (the page's preload hint asked for it first). It counts on the bar
  // once it has arrived, is tried again when it fails to load, and an error while it runs
  // first (a damaged file) stops the start naming it. One that never arrives is named by the
  // watchdog below.
  function loadProgram(attempts) {
    var script = document.createElement('script');
    var url = new URL(main, document.baseURI).href;
    function onError(e) {
      if (e.filename === url) fail(main + ' is damaged (' + (e.message || 'a script error') + ')');
    }
    function settled() {
      delete pending[main];
      window.removeEventListener('error', onError);
    }
    pending[main] = true;
    window.addEventListener('error', onError);
    script.onload = function () {
      settled();
      arrived(PROGRAM_SIZES[main] || 0);
    };
    script.onerror = function () {
      settled();
      script.remove();
      if (stopped) return;
      if (attempts > 1) loadProgram(attempts - 1);
      else fail(main + ' could not be loaded');
    };
    script.src = main;
    document.body.appendChild(script);
  }
  loadProgram(ATTEMPTS);

  var shown;
  var menuShown = new Promise(function (resolve) { shown = resolve; });
  var assets = fetchAssets(menuShown);
  // The menu's files, named by the page's preload hints (the build writes them from the same
  // scene list), are asked for now, after the program and the lists, rather than once both
  // lists have been read on a busy page; the queue takes each up when the lists name it (a
  // hint they do not name is left alone).
  if (staged) {
    document.querySelectorAll('link[rel="preload"][as="fetch"][href^="assets/"]')
        .forEach(function (link) {
      var name;
      try {
        name = decodeURIComponent(link.getAttribute('href').slice('assets/'.length));
      } catch (e) {
        return;
      }
      var early = {bytes: 0, counted: false};
      early.got = fetchBytes('assets/' + encodeURIComponent(name), ATTEMPTS, function (n) {
        if (early.counted) return arrived(n);
        early.bytes += n;
        lastProgress = Date.now();
      });
      early.got.catch(function () {});  // taken up (or not needed) below
      ahead.set(name, early);
    });
  }
  var args = [];
  if (params.get('log') === '1') args.push('--log');

  // The WebGL context is made now, while the program and the menu's files download, rather
  // than in main, which would wait for it. The attributes are the ones the game asks for
  // (WebPlayer.cpp), so it is the same context; when none can be made here, main tries again
  // itself and says why it cannot start. The canvas gets the size main gives it first (its CSS
  // size at the device's pixel ratio, as WebPlayer's fitCanvas), so that its drawing buffer is
  // made once, at that size.
  var canvas = document.getElementById('canvas');
  var earlyContext = null;
  try {
    var box = canvas.getBoundingClientRect();
    var ratio = Math.max(0.25, window.devicePixelRatio || 1);
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
    earlyContext = canvas.getContext('webgl', {
      alpha: false, depth: true, stencil: true, antialias: false, premultipliedAlpha: true,
      preserveDrawingBuffer: true, powerPreference: 'default',
      failIfMajorPerformanceCaveat: false,
    });
  } catch (e) {
    earlyContext = null;
  }

  window.Module = {
    canvas: canvas,
    preinitializedWebGLContext: earlyContext || undefined,
    arguments: args,
    instantiateWasm: instantiateWasm,
    preRun: [function () { installAssets(window.Module, assets); }],
    onStartFailed: function (why) {
      show(0, 'Sorry, the game cannot start here: ' + why);
      showLoading();
      stopped = true;
    },
    onAbort: function (why) { fail(String(why)); },
    // From here on main runs, and a failure of it says so itself (onStartFailed, onAbort).
    onRuntimeInitialized: function () { running = true; },
  };

  window.addEventListener('abc-first-frame', function () {
    started = true;
    clearTimeout(soon);
    loading.classList.add('done');
    shown();
    // Once every file has arrived the worker copies them from the browser's cache.
    allAssets.then(registerWorker);
  });

  // However it goes, the start ends: nothing moving for STALL_MS is a failure that names what
  // it was waiting for.
  var watchdog = setInterval(function () {
    if (started || stopped || running) {
      clearInterval(watchdog);
      return;
    }
    if (Date.now() - lastProgress < STALL_MS) return;
    var waiting = Object.keys(pending);
    fail(waiting.length ? waiting.join(', ') + ' did not arrive'
                        : main + ' did not start the game');
  }, 1000);

  show(0, 'Loading…');
})();
