// The page side of the web player (WebSettings.cpp, WebPlayer.cpp, main.cpp): localStorage
// and the loading screen's signals.
mergeInto(LibraryManager.library, {
  // The stored string as a malloc'd UTF-8 copy (the caller frees it), or null when the key is
  // missing or storage is unavailable.
  abc_storage_get__deps: ['malloc'],
  abc_storage_get: function (key) {
    try {
      var v = window.localStorage.getItem(UTF8ToString(key));
      if (v === null) return 0;
      var n = lengthBytesUTF8(v) + 1;
      var p = _malloc(n);
      stringToUTF8(v, p, n);
      return p;
    } catch (e) {
      return 0;
    }
  },

  // 1 when stored, 0 when the storage refused (private browsing, quota).
  abc_storage_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // 1 when the item is gone (or was never there), 0 when the storage refused.
  abc_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Every item whose key starts with the prefix goes; 1 when done, 0 when the storage refused.
  abc_storage_remove_prefix: function (prefix) {
    try {
      var start = UTF8ToString(prefix);
      var storage = window.localStorage;
      var doomed = [];
      for (var i = 0; i < storage.length; i++) {
        var key = storage.key(i);
        if (key !== null && start.length > 0 && key.indexOf(start) === 0) doomed.push(key);
      }
      doomed.forEach(function (key) {
        storage.removeItem(key);
      });
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Another tab's writes to localStorage reach the game as abc_storage_changed(key); a
  // cleared storage as the empty key.
  abc_storage_listen__deps: ['malloc', 'free'],
  abc_storage_listen: function () {
    window.addEventListener('storage', function (e) {
      if (e.storageArea !== window.localStorage) return;
      var key = e.key === null ? '' : e.key;
      var n = lengthBytesUTF8(key) + 1;
      var p = _malloc(n);
      stringToUTF8(key, p, n);
      try {
        Module['_abc_storage_changed'](p);
      } finally {
        _free(p);
      }
    });
  },

  // The page hides its loading screen at the first drawn frame.
  abc_first_frame_drawn: function () {
    Module.firstFrameAt = performance.now();
    window.dispatchEvent(new Event('abc-first-frame'));
  },

  // A seed for the game's random source from the browser's cryptographic generator, so every
  // visit asks the parent gate something new.
  abc_random_seed: function () {
    var word = new Uint32Array(1);
    try {
      window.crypto.getRandomValues(word);
    } catch (e) {
      word[0] = (Math.random() * 4294967296) ^ Date.now();
    }
    return word[0];
  },

  // The program's web page in a new tab, cut off from this one (no opener, no referrer).
  abc_open_page: function (url) {
    var address = UTF8ToString(url);
    try {
      window.open(address, '_blank', 'noopener,noreferrer');
    } catch (e) {
      console.warn('cannot open ' + address + ': ' + e);
    }
  },

  // Whether every file of the scene `name` has arrived (the loader knows; 1 without one), and
  // the ring shown while a switch waits for them (an empty name hides it).
  abc_scene_files_ready: function (name) {
    return window.abcSceneReady ? (window.abcSceneReady(UTF8ToString(name)) ? 1 : 0) : 1;
  },
  abc_scene_waiting: function (name) {
    if (window.abcSceneWaiting) window.abcSceneWaiting(UTF8ToString(name));
  },

  // Whether an asset file is still on its way from the server (the sound waits for it).
  abc_asset_arriving: function (name) {
    return window.abcAssetArriving && window.abcAssetArriving(UTF8ToString(name)) ? 1 : 0;
  },

  // The practice sheet's print page: a new tab (its own script opens the print dialog), or a
  // download where the tab is blocked. 1 opened, 2 downloaded, 0 neither.
  abc_open_sheet: function (html, name) {
    try {
      var url = URL.createObjectURL(new Blob([UTF8ToString(html)], {type: 'text/html'}));
      var tab = window.open(url, '_blank');
      if (tab) return 1;
      var link = document.createElement('a');
      link.href = url;
      link.download = UTF8ToString(name);
      document.body.appendChild(link);
      link.click();
      link.remove();
      return 2;
    } catch (e) {
      return 0;
    }
  },

  // navigator.language as a malloc'd UTF-8 copy (the caller frees it), or null.
  abc_browser_language__deps: ['malloc'],
  abc_browser_language: function () {
    var v = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    if (!v) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  },

  abc_start_failed: function (why) {
    if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(why));
  },
});
