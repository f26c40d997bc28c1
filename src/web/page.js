// The page's side of the game: saves kept in the browser's storage, hiding and showing, the
// canvas's size on the page, sound, reduced motion, and (with ?test=1 only) a hook for browser
// tests and the session's recording.
'use strict';

(function () {
  const query = new URLSearchParams(location.search);
  const testing = query.get('test') === '1';
  if (testing) Module['arguments'] = ['--test'];

  Module['canvas'] = document.getElementById('canvas');
  Module['qtProblem'] = function (text) {
    const box = document.getElementById('problem');
    if (box) {
      box.textContent = text;
      box.hidden = false;
    }
  };

  // Storage: the save folder's files in IndexedDB, one record per file (its path, its bytes).
  // 'loading' until they are read, then 'ok', or 'off' when the browser refuses (private
  // browsing, no room) and nothing may be written over what it holds.
  const kDatabase = 'quarterturn';
  const kFiles = 'files';
  let storage = 'loading';
  let database = null;
  let found = [];  // [path, bytes] as the last visit left them, for the game before main
  const pending = new Map();  // path -> its new bytes, or null when it went
  let writing = 0;  // transactions not yet done
  let flushQueued = false;
  let warnedWrite = false;

  // Every change of a frame in one transaction, which IndexedDB makes whole or not at all;
  // transactions on one store run in the order they were made.
  function flush() {
    flushQueued = false;
    if (storage !== 'ok' || pending.size === 0) return;
    let done = false;
    const finish = function (error) {
      if (done) return;
      done = true;
      --writing;
      if (error && !warnedWrite) {
        warnedWrite = true;
        console.warn('Quarter Turn: progress could not be stored in this browser (' + error + ')');
      }
    };
    let transaction = null;
    ++writing;
    try {
      transaction = database.transaction(kFiles, 'readwrite');
      const files = transaction.objectStore(kFiles);
      pending.forEach(function (bytes, path) {
        if (bytes) files.put(bytes, path);
        else files.delete(path);
      });
      transaction.oncomplete = function () { finish(null); };
      transaction.onabort = function () { finish(transaction.error || 'the write was abandoned'); };
    } catch (e) {
      // Half a frame's changes would mix two saves: none of them, then.
      if (transaction) try { transaction.abort(); } catch (ignored) {}
      finish(e);
    }
    pending.clear();
  }

  // stored_files.cpp, for each file of the save folder that changed; written after the frame.
  Module['qtKeep'] = function (path, bytes) {
    pending.set(path, bytes);
    if (!flushQueued) {
      flushQueued = true;
      setTimeout(flush, 0);
    }
  };

  function bytesOf(view) {
    return new Uint8Array(view.buffer, view.byteOffset, view.byteLength);
  }

  // Earlier builds kept the folder through Emscripten's IDBFS: a database named after it, a
  // record per path with the file's bytes in `contents`. While this database holds nothing it
  // takes those over and writes them into itself; the old one is left as it was.
  function takeOverEarlierSaves(done) {
    let earlier;
    try {
      earlier = indexedDB.open('/save');
    } catch (e) {
      return done(null);
    }
    // None there: make none, rather than an empty database of the old kind.
    earlier.onupgradeneeded = function () { earlier.transaction.abort(); };
    earlier.onerror = function () { done(null); };
    earlier.onsuccess = function () {
      const old = earlier.result;
      const finish = function () {
        old.close();
        found.forEach(function (file) { Module['qtKeep'](file[0], file[1]); });
        done(null);
      };
      if (!old.objectStoreNames.contains('FILE_DATA')) return finish();
      const reading = old.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      reading.onerror = function () {
        found = [];
        finish();
      };
      reading.onsuccess = function () {
        const at = reading.result;
        if (!at) return finish();
        const file = at.value;
        if (typeof at.key === 'string' && at.key.startsWith('/save/') && file &&
            ArrayBuffer.isView(file['contents']))
          found.push([at.key, bytesOf(file['contents'])]);
        at.continue();
      };
    };
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    let settled = false;
    const settle = function (error) {
      if (settled) return;
      settled = true;
      if (error) {
        storage = 'off';
        found = [];
        console.warn('Quarter Turn: this browser keeps no saves here (' + error +
                     '); the game plays, but progress will not be kept');
      } else {
        storage = 'ok';
      }
      // A test page's recording notes whether the session began on empty storage.
      if (testing) Module['arguments'].push(found.length ? 'stored' : 'empty');
      removeRunDependency('qt-storage');
    };
    addRunDependency('qt-storage');
    try {
      const opening = indexedDB.open(kDatabase, 1);
      opening.onupgradeneeded = function () { opening.result.createObjectStore(kFiles); };
      opening.onerror = function () { settle(opening.error || 'refused'); };
      opening.onsuccess = function () {
        database = opening.result;
        const reading = database.transaction(kFiles, 'readonly').objectStore(kFiles).openCursor();
        reading.onerror = function () { settle(reading.error || 'unreadable'); };
        reading.onsuccess = function () {
          const at = reading.result;
          if (!at) return found.length ? settle(null) : takeOverEarlierSaves(settle);
          // Only what this page wrote: a path and bytes.
          if (typeof at.key === 'string' && ArrayBuffer.isView(at.value))
            found.push([at.key, bytesOf(at.value)]);
          at.continue();
        };
      };
    } catch (e) {
      settle(e);
    }
    // An IndexedDB that never answers must not keep the game from starting.
    setTimeout(function () { settle('no answer from storage'); }, 5000);
  });

  // Before main: the files found go into the game's own, where it reads them like a disk's.
  Module['onRuntimeInitialized'] = function () {
    found.forEach(function (file) {
      const at = Module['ccall']('qt_web_stored_file', 'number', ['string', 'number'],
                                 [file[0], file[1].length]);
      if (at) HEAPU8.set(file[1], at);
    });
    found = [];
  };

  // Sound: the game makes each cue's samples once the first picture is up and asks for a cue
  // after the frame that hears it. Browsers let a page sound only after the player's touch,
  // click or key, so the AudioContext is made (or woken) then, and a cue asked for before it
  // runs plays nothing.
  const cueSamples = [];
  let audio = null;
  const buffers = [];
  let playing = [];
  let muted = false;
  let cuesPlayed = 0;
  Module['qtSoundSamples'] = function (cue, samples, rate) {
    cueSamples[cue] = { samples: samples, rate: rate };
  };
  Module['qtSoundPlay'] = function (cue) {
    if (muted || !shown || !audio || audio.state !== 'running' || !cueSamples[cue]) return;
    if (!buffers[cue]) {
      const made = cueSamples[cue];
      buffers[cue] = audio.createBuffer(1, made.samples.length, made.rate);
      buffers[cue].getChannelData(0).set(made.samples);
    }
    const source = audio.createBufferSource();
    source.buffer = buffers[cue];
    source.connect(audio.destination);
    source.onended = function () {
      playing = playing.filter(function (s) { return s !== source; });
    };
    playing.push(source);
    source.start();
    ++cuesPlayed;
  };
  Module['qtSoundMuted'] = function (value) {
    muted = !!value;
    if (muted) playing.forEach(function (s) { s.stop(); });
  };
  // A refusal (no gesture yet, a closed context) only means no sound for now.
  function quiet() {}
  function unlockSound() {
    const Context = window['AudioContext'] || window['webkitAudioContext'];
    if (!Context || !shown) return;
    if (!audio) audio = new Context();
    // Also after the system took the sound away (a call on a phone): the next touch wins it back.
    if (audio.state !== 'running') audio.resume().catch(quiet);
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  });

  // Hidden (another tab, the home screen, the page going away) and shown again.
  let shown = true;
  function setShown(value) {
    if (value === shown || !Module['calledRun']) return;
    shown = value;
    Module['_qt_web_shown'](value ? 1 : 0);
    if (!value) flush();
    if (audio) (value ? audio.resume() : audio.suspend()).catch(quiet);
  }
  document.addEventListener('visibilitychange', function () {
    setShown(document.visibilityState === 'visible');
  });
  window.addEventListener('pagehide', function () { setShown(false); });
  window.addEventListener('pageshow', function () {
    setShown(document.visibilityState === 'visible');
  });
  // Opened in a background tab: the game starts hidden and hears when it is shown.
  Module['postRun'] = Module['postRun'] || [];
  // The first frame is drawn in the animation frame main asked for; this one comes after it.
  let firstFrame = null;
  Module['postRun'].push(function () {
    setShown(document.visibilityState === 'visible');
    followMotion();
    requestAnimationFrame(function () {
      firstFrame = performance.now();
      Module['_qt_web_make_sounds']();
      // The page's files are in: a first visit's worker may now take them (index.html).
      window.dispatchEvent(new Event('quarterturn-running'));
    });
  });

  // The player's wish for less motion, followed when it changes (in the system's settings).
  const motion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  function followMotion() {
    if (motion && Module['calledRun']) Module['_qt_web_reduce_motion'](motion.matches ? 1 : 0);
  }
  if (motion && motion.addEventListener) motion.addEventListener('change', followMotion);
  else if (motion) motion.addListener(followMotion);

  // Rotation, the address bar coming and going, safe areas: the canvas's box tells.
  if (typeof ResizeObserver !== 'undefined') {
    new ResizeObserver(function () {
      if (Module['calledRun']) Module['_qt_web_layout_changed']();
    }).observe(Module['canvas']);
  }
  Module['canvas'].addEventListener('contextmenu', function (e) { e.preventDefault(); });

  if (testing) {
    const recording = function () {
      return Module['ccall']('qt_web_recording', 'string', [], []);
    };
    const call = function (name, text) {
      return Module['ccall'](name, 'string', ['string'], [text]);
    };
    const point = function (answer) {
      if (!answer) return null;
      const [x, y] = answer.split(' ').map(Number);
      return { x: x, y: y };
    };
    window['quarterturnTest'] = {
      'ready': function () { return !!Module['calledRun']; },
      'sceneName': function () { return Module['ccall']('qt_web_scene_name', 'string', [], []); },
      // The centre of a piece ("Cube1") or of a button by its text ("PLAY"), in CSS pixels
      // from the canvas's top left; null when it is not in the scene.
      'piecePosition': function (name) { return point(call('qt_web_piece_position', name)); },
      'buttonPosition': function (text) { return point(call('qt_web_button_position', text)); },
      // Whether the page is asking for animation frames (false while idle).
      'labelText': function (name) { return call('qt_web_label_text', name); },
      // Milliseconds from the start of the navigation to the game's first drawn frame.
      'firstFrameMs': function () { return firstFrame; },
      'running': function () { return Module['_qt_web_running']() === 1; },
      'storage': function () { return storage; },
      // The save folder's files, and whether every change has reached the browser's storage.
      'savedFiles': function () {
        const names = Module['ccall']('qt_web_saved_files', 'string', [], []);
        return names ? names.split('\n') : [];
      },
      'written': function () { return pending.size === 0 && writing === 0; },
      // 'none' before the first gesture, else the AudioContext's state.
      'audioState': function () { return audio ? audio.state : 'none'; },
      'cuesPlayed': function () { return cuesPlayed; },
      'muted': function () { return Module['_qt_web_muted']() === 1; },
      'reducedMotion': function () { return Module['_qt_web_reduced_motion']() === 1; },
      // The session so far as a quarterturn-sim script.
      'recording': recording,
    };

    const save = document.createElement('button');
    save.id = 'save-session';
    save.textContent = 'save session';
    // Top centre, above the level's number: clear of SOUND, the diamonds and every piece.
    save.style.cssText = 'position:fixed;left:50%;top:0;transform:translateX(-50%);' +
                         'font:10px sans-serif;padding:0 4px;opacity:.6';
    save.addEventListener('click', function () {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([recording()], { type: 'text/plain' }));
      link.download = 'quarterturn-session.qts';
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    });
    document.body.appendChild(save);
  }
})();
