// Loads the game: the asset files (listed with their sizes in assets.json, fetched beside the
// wasm and put into its file system under /assets) and the wasm itself, with a progress bar;
// then hides the loading screen at the first drawn frame. A file the server does not have is
// left out: the game reports it by name when it asks for it and goes on. ?log=1 in the address
// prints the game's event log (one JSON object a line) to the console.
(function () {
  'use strict';
  var bar = document.getElementById('progress');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  var params = new URLSearchParams(window.location.search);

  function show(fraction, text) {
    bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) status.textContent = text;
  }

  // No page menus, selection or gestures over the game.
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('offline play unavailable: ' + e);
      });
    });
  }

  // The asset files are fetched at once, beside the wasm, and written into the wasm's file
  // system when it is ready (before main runs).
  function fetchAssets() {
    return fetch('assets.json').then(function (r) {
      if (!r.ok) throw new Error('assets.json: HTTP ' + r.status);
      return r.json();
    }).then(function (list) {
      var total = list.reduce(function (n, e) { return n + e[1]; }, 0) || 1;
      var done = 0, next = 0, files = [];
      function one() {
        if (next >= list.length) return Promise.resolve();
        var entry = list[next++];
        return fetch('assets/' + encodeURIComponent(entry[0])).then(function (r) {
          return r.ok ? r.arrayBuffer() : null;
        }).catch(function () { return null; }).then(function (data) {
          if (data) files.push([entry[0], new Uint8Array(data)]);
          done += entry[1];
          show(0.05 + 0.9 * done / total);
          return one();
        });
      }
      var workers = [];
      for (var i = 0; i < 6; ++i) workers.push(one());
      return Promise.all(workers).then(function () { return files; });
    }).catch(function (e) {
      console.warn('asset list unavailable (' + e.message + '): the game runs without pictures');
      return [];
    });
  }

  function installAssets(Module, pending) {
    Module.addRunDependency('assets');
    pending.then(function (files) {
      Module.FS.mkdirTree('/assets');
      files.forEach(function (f) { Module.FS.writeFile('/assets/' + f[0], f[1]); });
      show(1, 'Starting…');
      Module.removeRunDependency('assets');
    });
  }

  var assets = fetchAssets();
  var args = [];
  if (params.get('log') === '1') args.push('--log');

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [function () { installAssets(window.Module, assets); }],
    onStartFailed: function (why) { show(0, 'Sorry, the game cannot start here: ' + why); },
    onAbort: function (why) { show(0, 'Sorry, the game stopped: ' + why); },
  };

  window.addEventListener('abc-first-frame', function () { loading.classList.add('done'); });

  show(0.05, 'Loading…');
  var script = document.createElement('script');
  script.src = window.abcMain || 'abc-trail.js';  // the benchmark page names its own
  script.onerror = function () { show(0, 'Sorry, the game could not be loaded.'); };
  document.body.appendChild(script);
})();
