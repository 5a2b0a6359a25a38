// Web Audio for WebAudio.cpp. Sounds are decoded once per file name; music is one looping
// buffer source (gapless), effects one source each. The context starts suspended and is
// resumed by the page's gestures (browsers allow sound only after one).
//
// Browsers grant the right to start sound on different events: some on touchstart or
// pointerdown, the strictest only once a tap ends (touchend, pointerup, click) or on a key.
// So every gesture event asks the context to resume until it runs, and effects asked for after
// the first gesture but before the context runs (the first tap's click, asked for as the finger
// goes down) wait for it and play as it starts, unless they have waited too long to belong to
// that tap. The launch's music starts then too.
mergeInto(LibraryManager.library, {
  $abcAudio: {
    ctx: null,
    unlocked: false,
    visible: true,
    buffers: {},      // name -> AudioBuffer, or a Promise while decoding
    music: { name: '', loop: true, playing: false, source: null, startedAt: 0, offset: 0 },
    effects: null,    // the effect sources playing (a Set, made at init: this object is copied as text)
    musicGain: null,  // GainNode every music source plays through
    effectsGain: 1,   // multiplies each effect's own gain
    waiting: null,    // effects asked for while the context was not running: [[time, play]]
    waitMs: 1000,     // how long such an effect may wait
    decoded: function (name) {
      var b = abcAudio.buffers[name];
      return b instanceof AudioBuffer ? b : null;
    },
    wake: function () {
      var a = abcAudio;
      if (!a.ctx || !a.unlocked || !a.visible || a.ctx.state === 'running') return;
      var p = a.ctx.resume();
      if (p && p.catch) p.catch(function () {});  // not allowed yet: the next gesture retries
    },
    // The context runs: the effects that waited for it play, unless they are stale.
    running: function () {
      var a = abcAudio, now = performance.now(), waiting = a.waiting;
      a.waiting = [];
      waiting.forEach(function (w) { if (now - w[0] <= a.waitMs) w[1](); });
      a.startMusic();
    },
    startMusic: function () {
      var a = abcAudio, m = a.music;
      if (!m.playing || m.source || !a.ctx) return;
      var buffer = a.decoded(m.name);
      if (!buffer) return;  // starts once decoded
      var src = a.ctx.createBufferSource();
      src.buffer = buffer;
      src.loop = m.loop;
      src.connect(a.musicGain);
      var offset = buffer.duration > 0 ? m.offset % buffer.duration : 0;
      src.onended = function () {
        if (m.source === src && !m.loop) { m.source = null; m.offset = 0; m.playing = false; }
      };
      src.start(0, offset);
      m.source = src;
      m.startedAt = a.ctx.currentTime - offset;
    },
    stopMusicSource: function () {
      var a = abcAudio, m = a.music;
      if (!m.source) return;
      if (a.ctx) m.offset = Math.max(0, a.ctx.currentTime - m.startedAt);
      var src = m.source;
      m.source = null;
      try { src.stop(); } catch (e) {}
    },
  },

  abc_audio_init__deps: ['$abcAudio'],
  abc_audio_init: function () {
    var a = abcAudio;
    a.effects = new Set();
    a.waiting = [];
    Module.abcAudio = a;  // for the page's tests
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) { console.warn('Web Audio is not available: the game runs silently'); return; }
    a.ctx = new Ctx();
    a.musicGain = a.ctx.createGain();
    a.musicGain.connect(a.ctx.destination);
    a.ctx.onstatechange = function () { if (a.ctx.state === 'running') a.running(); };
    // Kept for the whole visit: a context the browser suspends again (a phone call on some
    // phones) is woken by the next gesture too.
    var gesture = function () {
      a.unlocked = true;
      a.wake();
    };
    ['pointerdown', 'mousedown', 'touchstart', 'touchend', 'pointerup', 'click', 'keydown']
        .forEach(function (t) { window.addEventListener(t, gesture, true); });
  },

  abc_audio_load__deps: ['$abcAudio', 'malloc', 'free'],
  abc_audio_load: function (namePtr, data, size) {
    var a = abcAudio, name = UTF8ToString(namePtr);
    if (!a.ctx || a.buffers[name]) return;
    var bytes = HEAPU8.slice(data, data + size).buffer;
    a.buffers[name] = a.ctx.decodeAudioData(bytes).then(function (buffer) {
      a.buffers[name] = buffer;
      if (a.music.name === name) a.startMusic();
    }, function () {
      a.buffers[name] = null;
      var n = lengthBytesUTF8(name) + 1, p = _malloc(n);
      stringToUTF8(name, p, n);
      Module['_abc_audio_damaged'](p);  // one warning by name, in the game's log too
      _free(p);
    });
  },

  abc_audio_music_play__deps: ['$abcAudio'],
  abc_audio_music_play: function (namePtr, loop) {
    var a = abcAudio, m = a.music;
    a.stopMusicSource();
    m.name = UTF8ToString(namePtr);
    m.loop = !!loop;
    m.offset = 0;
    m.playing = true;
    a.startMusic();
  },

  abc_audio_music_pause__deps: ['$abcAudio'],
  abc_audio_music_pause: function () {
    abcAudio.stopMusicSource();
    abcAudio.music.playing = false;
  },

  abc_audio_music_resume__deps: ['$abcAudio'],
  abc_audio_music_resume: function () {
    var m = abcAudio.music;
    if (!m.name || m.playing) return;
    m.playing = true;
    abcAudio.startMusic();
  },

  abc_audio_effect_play__deps: ['$abcAudio'],
  abc_audio_effect_play: function (id, namePtr, loop, pitch, pan, gain) {
    var a = abcAudio;
    // Before the first gesture nothing may sound; an effect is dropped, not played late.
    if (!a.ctx || !a.unlocked) return;
    var name = UTF8ToString(namePtr);
    var play = function (buffer) {
      if (!buffer) return;
      var src = a.ctx.createBufferSource();
      src.buffer = buffer;
      src.loop = !!loop;
      src.playbackRate.value = pitch > 0 ? pitch : 1;
      var g = a.ctx.createGain();
      g.gain.value = Math.max(0, gain) * a.effectsGain;
      var node = src;
      if (a.ctx.createStereoPanner) {
        var p = a.ctx.createStereoPanner();
        p.pan.value = Math.max(-1, Math.min(1, pan));
        src.connect(p);
        node = p;
      }
      node.connect(g);
      g.connect(a.ctx.destination);
      src.onended = function () { a.effects.delete(src); };
      a.effects.add(src);
      src.start();
    };
    var stopsSeen = a.stops = a.stops || 0;
    var whenRunning = function () {
      if ((a.stops || 0) !== stopsSeen) return;  // every effect was stopped meanwhile
      if (a.ctx.state === 'running') {
        play(a.decoded(name));
        return;
      }
      var now = performance.now();
      a.waiting = a.waiting.filter(function (w) { return now - w[0] <= a.waitMs; });
      a.waiting.push([now, function () {
        if ((a.stops || 0) === stopsSeen) play(a.decoded(name));
      }]);
    };
    var b = a.buffers[name];
    if (b instanceof AudioBuffer) whenRunning();
    else if (b && b.then) b.then(whenRunning);
  },

  abc_audio_effects_stop__deps: ['$abcAudio'],
  abc_audio_effects_stop: function () {
    var a = abcAudio;
    a.stops = (a.stops || 0) + 1;  // effects still decoding are not started either
    a.effects.forEach(function (src) { try { src.stop(); } catch (e) {} });
    a.effects.clear();
    a.waiting = [];
  },

  abc_audio_set_music_gain__deps: ['$abcAudio'],
  abc_audio_set_music_gain: function (gain) {
    if (abcAudio.musicGain) abcAudio.musicGain.gain.value = Math.max(0, gain);
  },

  abc_audio_set_effects_gain__deps: ['$abcAudio'],
  abc_audio_set_effects_gain: function (gain) {
    abcAudio.effectsGain = Math.max(0, gain);
  },

  abc_audio_seconds__deps: ['$abcAudio'],
  abc_audio_seconds: function (namePtr) {
    var b = abcAudio.decoded(UTF8ToString(namePtr));
    return b ? b.duration : 0;
  },

  abc_audio_set_visible__deps: ['$abcAudio'],
  abc_audio_set_visible: function (visible) {
    var a = abcAudio;
    a.visible = !!visible;
    if (!a.ctx) return;
    if (a.visible) a.wake();
    else if (a.ctx.state === 'running') a.ctx.suspend();
  },
});
