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

  // The page hides its loading screen at the first drawn frame.
  abc_first_frame_drawn: function () {
    Module.firstFrameAt = performance.now();
    window.dispatchEvent(new Event('abc-first-frame'));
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
