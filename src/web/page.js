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

  // Storage: the save folder in IndexedDB. A file is a record under its path holding its bytes;
  // what was appended to it since it was last written whole (the events) follows as records
  // under [path, n], so an event costs its own bytes. One page at a time holds the saves (a Web
  // Lock): another page of the game says the game is open elsewhere and offers to play there,
  // and the page that takes over reads them afresh before it plays.
  // 'loading' until they are read, then 'ok'; 'off' when the browser refuses (private browsing,
  // no room) and nothing may be written over what it holds; 'elsewhere' while another page
  // holds them.
  const kDatabase = 'quarterturn';
  const kFiles = 'files';
  const kLock = 'quarterturn-saves';
  const kAside = 'set aside';
  let storage = 'loading';
  let database = null;
  let found = [];  // [path, bytes] as read, for the game
  const pending = new Map();  // path -> {whole: bytes, null when it went, undefined; pieces}
  let nextPiece = 0;
  let writing = 0;  // transactions not yet done
  let lastWrite = Promise.resolve();
  let flushQueued = false;
  let warnedWrite = false;
  let started = false;  // main has run
  let patience = 0;  // the timer that starts the game without the saves
  let release = null;  // lets go of the lock while this page holds it
  const locks = navigator['locks'];
  const channel = window['BroadcastChannel'] ? new BroadcastChannel(kLock) : null;

  function warn(text) {
    console.warn('Quarter Turn: ' + text);
  }

  // Every change of a frame in one transaction, which IndexedDB makes whole or not at all;
  // transactions on one store run in the order they were made.
  function flush() {
    flushQueued = false;
    if (storage !== 'ok' || pending.size === 0) return;
    let done = false;
    let ended;
    lastWrite = new Promise(function (resolve) { ended = resolve; });
    const finish = function (error) {
      if (done) return;
      done = true;
      --writing;
      ended();
      if (error && !warnedWrite) {
        warnedWrite = true;
        warn('progress could not be stored in this browser (' + error + ')');
      }
    };
    let transaction = null;
    ++writing;
    try {
      transaction = database.transaction(kFiles, 'readwrite');
      const files = transaction.objectStore(kFiles);
      pending.forEach(function (change, path) {
        if (change.whole !== undefined) {
          files.delete(IDBKeyRange.bound([path], [path, []]));
          if (change.whole) files.put(change.whole, path);
          else files.delete(path);
        }
        change.pieces.forEach(function (bytes) { files.put(bytes, [path, nextPiece++]); });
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

  // Once there is progress to lose, the browser is asked not to clear it when room runs short.
  let askedToKeep = false;
  function keepForGood() {
    const manager = navigator['storage'];
    if (askedToKeep || !manager || !manager['persist']) return;
    askedToKeep = true;
    manager['persist']().catch(quiet);
  }

  // stored_files.cpp, for each file of the save folder that changed: 0 replaced by `bytes`, 1
  // `bytes` appended, 2 gone. Written after the frame; before the saves are read, held.
  Module['qtKeep'] = function (path, kind, bytes) {
    if (storage !== 'ok' && storage !== 'loading') return;
    let change = pending.get(path);
    if (!change) pending.set(path, change = { whole: undefined, pieces: [] });
    if (kind === 1) {
      change.pieces.push(bytes);
    } else {
      change.whole = kind === 0 ? bytes : null;
      change.pieces = [];
    }
    // A level won is the first save.
    if (path === '/save/game.dat') keepForGood();
    if (!flushQueued) {
      flushQueued = true;
      setTimeout(flush, 0);
    }
  };

  function bytesOf(view) {
    return new Uint8Array(view.buffer, view.byteOffset, view.byteLength);
  }
  // The game keeps its files in the save folder itself, never in a folder of it.
  function ours(path) {
    return typeof path === 'string' && /^\/save\/[^/\0]+$/.test(path);
  }

  // Earlier builds kept the folder through Emscripten's IDBFS: a database named after it, a
  // record per path with the file's bytes in `contents`. While this database holds nothing it
  // takes those over (and writes them into itself); the old one is left as it was.
  function readEarlierSaves(done) {
    let earlier;
    const files = [];
    try {
      earlier = indexedDB.open('/save');
    } catch (e) {
      return done(files);
    }
    // None there: make none, rather than an empty database of the old kind.
    earlier.onupgradeneeded = function () { earlier.transaction.abort(); };
    earlier.onerror = function () { done(files); };
    earlier.onsuccess = function () {
      const old = earlier.result;
      const finish = function (kept) {
        old.close();
        done(kept);
      };
      if (!old.objectStoreNames.contains('FILE_DATA')) return finish(files);
      const reading = old.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      reading.onerror = function () { finish([]); };
      reading.onsuccess = function () {
        const at = reading.result;
        if (!at) return finish(files);
        const file = at.value;
        if (ours(at.key) && file && ArrayBuffer.isView(file['contents']))
          files.push([at.key, bytesOf(file['contents'])]);
        at.continue();
      };
    };
  }

  // What the database holds, as the game's files: each file's record and then its pieces (keys
  // that are arrays sort after every string). A record the game cannot have written (another
  // key, a folder-shaped path, something that is not bytes) would stop its saving: it is moved
  // aside, under [kAside, time, key], with one line.
  function sortOut(keys, values) {
    const files = new Map();
    const aside = database.transaction(kFiles, 'readwrite').objectStore(kFiles);
    const now = Date.now();
    keys.forEach(function (key, i) {
      const piece = Array.isArray(key);
      const path = piece ? key[0] : key;
      if (path === kAside) return;
      if (!ArrayBuffer.isView(values[i]) || !ours(path) ||
          (piece && (key.length !== 2 || typeof key[1] !== 'number'))) {
        aside.put(values[i], [kAside, now, key]);
        aside.delete(key);
        return warn(JSON.stringify(key) + ' is not one of the game\'s files: set aside');
      }
      if (!files.has(path)) files.set(path, []);
      files.get(path).push(bytesOf(values[i]));
      if (piece) nextPiece = Math.max(nextPiece, key[1] + 1);
    });
    const out = [];
    files.forEach(function (parts, path) {
      const whole = new Uint8Array(parts.reduce(function (n, p) { return n + p.length; }, 0));
      parts.reduce(function (at, p) { whole.set(p, at); return at + p.length; }, 0);
      out.push([path, whole]);
    });
    return out;
  }

  // done(error, files, earlier): the save folder's files as stored, or those of an earlier build.
  function readSaves(done) {
    try {
      const opening = indexedDB.open(kDatabase, 1);
      opening.onupgradeneeded = function () { opening.result.createObjectStore(kFiles); };
      opening.onerror = function () { done(opening.error || 'refused'); };
      opening.onsuccess = function () {
        database = opening.result;
        const reading = database.transaction(kFiles, 'readonly');
        const keys = reading.objectStore(kFiles).getAllKeys();
        const values = reading.objectStore(kFiles).getAll();
        reading.onabort = function () { done(reading.error || 'unreadable'); };
        reading.oncomplete = function () {
          const files = sortOut(keys.result, values.result);
          if (files.length || keys.result.length) return done(null, files, false);
          readEarlierSaves(function (earlier) { done(null, earlier, true); });
        };
      };
    } catch (e) {
      done(e);
    }
  }

  // The saves, read: into the game before main; or, when main had to start without them, in
  // place of what the game made meanwhile, which never reached the storage.
  function settle(error, files, earlier) {
    if (storage !== 'loading') return;
    if (error) {
      storage = 'off';
      pending.clear();
      warn('this browser keeps no saves here (' + error + '); the game plays, but progress will ' +
           'not be kept');
    } else {
      storage = 'ok';
    }
    files = error ? [] : files;
    if (!started) {
      found = files;
      startGame();
    } else {
      if (files.length) {
        found = files;
        Module['_qt_web_restart']();
        // The new game is shown and moves fully until told otherwise.
        shown = true;
        followMotion();
      } else {
        Module['_qt_web_saves_shown'](1);
      }
      setShown(document.visibilityState === 'visible');
    }
    if (earlier) files.forEach(function (file) { Module['qtKeep'](file[0], 0, file[1]); });
    flush();
  }

  function startGame() {
    if (started) return;
    started = true;
    clearTimeout(patience);
    // A test page's recording notes whether the session began on empty storage.
    if (testing) Module['arguments'].push(found.length ? 'stored' : 'empty');
    if (testing && query.get('today')) Module['arguments'].push(query.get('today'));
    removeRunDependency('qt-storage');
  }

  // The lock, then `then`, or the note that another page has it. Taking over asks the page
  // that holds it to let go, which it does once its last writes are done, and takes the lock
  // after a second from a page too busy or frozen to answer.
  function claim(takeOver, then) {
    if (!locks) return then();  // every page holds the saves, as before there were locks
    const hold = function (lock) {
      if (!lock) return elsewhere();
      return new Promise(function (resolve) {
        release = resolve;
        then();
      });
    };
    // Taken by another page: this one no longer writes.
    const lost = function () {
      if (release) letGo();
    };
    if (!takeOver) return locks.request(kLock, { 'ifAvailable': true }, hold).catch(lost);
    if (channel) channel.postMessage('let go');
    // The first of the two asks to be granted holds; the other, granted later, lets go at once.
    let granted = false;
    const once = function (lock) {
      if (granted) return;
      granted = true;
      return hold(lock);
    };
    locks.request(kLock, once).catch(lost);
    setTimeout(function () {
      if (!granted) locks.request(kLock, { 'steal': true }, once).catch(lost);
    }, 1000);
  }

  // Another page takes over: this one's last changes are written, its game stops, and the lock
  // goes once the writes are done.
  function letGo() {
    flush();
    const free = release;
    release = null;
    lastWrite.then(free, free);
    elsewhere();
  }
  if (channel) channel.onmessage = function (message) {
    if (message.data === 'let go' && release) letGo();
  };

  function elsewhere() {
    storage = 'elsewhere';
    clearTimeout(patience);
    setShown(false);
    const note = document.getElementById('elsewhere');
    if (note) note.hidden = false;
  }
  function playHere() {
    document.getElementById('elsewhere').hidden = true;
    claim(true, function () {
      storage = 'loading';
      readSaves(settle);
    });
  }
  const here = document.getElementById('play-here');
  if (here) here.addEventListener('click', playHere);

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('qt-storage');
    // Storage slower than this must not keep the menu from the screen: the game starts without
    // the saves and takes them up when they come.
    patience = setTimeout(startGame, 1000);
    claim(false, function () { readSaves(settle); });
  });

  // The game's files go in before main, and again when it restarts on saves read late.
  function restock() {
    pending.clear();
    found.forEach(function (file) {
      const at = Module['ccall']('qt_web_stored_file', 'number', ['string', 'number'],
                                 [file[0], file[1].length]);
      if (at) HEAPU8.set(file[1], at);
    });
    found = [];
  }
  Module['onRuntimeInitialized'] = restock;
  Module['qtRestock'] = restock;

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

  // A text the game passes on (web_share.cpp): the share sheet of a phone, else the clipboard.
  // The answer goes back as host::ShareResult's number: 2 shared, 3 copied, 4 the player
  // closed the sheet, 5 neither took it. A sheet the browser will not open here copies.
  Module['qtShare'] = function (ticket, text) {
    const answer = function (result) { Module['_qt_web_shared'](ticket, result); };
    const copy = function () {
      const clipboard = navigator['clipboard'];
      if (!clipboard || !clipboard['writeText']) return answer(5);
      clipboard['writeText'](text).then(function () { answer(3); }, function () { answer(5); });
    };
    if (!navigator['share']) return copy();
    let asked;
    try {
      asked = navigator['share']({ 'text': text });
    } catch (e) {
      return copy();
    }
    Promise.resolve(asked).then(function () { answer(2); }, function (e) {
      if (e && e['name'] === 'AbortError') answer(4);
      else copy();
    });
  };

  // Hidden (another tab, the home screen, the page going away) and shown again.
  let shown = true;
  function setShown(value) {
    // A page that let the saves go stays still until it takes them back.
    value = value && storage !== 'elsewhere';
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
    if (storage === 'loading') Module['_qt_web_saves_shown'](0);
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
      // The hint as last drawn: the piece it points at and its arrow's centre, or null.
      'hint': function () {
        const answer = Module['ccall']('qt_web_hint', 'string', [], []);
        if (!answer) return null;
        const [piece, x, y] = answer.split(' ');
        return { 'piece': piece, 'x': Number(x), 'y': Number(y) };
      },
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
      // Shares as the game does; the latest share's host::ShareResult (1 waiting, 2 shared, 3
      // copied, 4 cancelled, 5 failed).
      'share': function (text) { Module['ccall']('qt_web_share', null, ['string'], [text]); },
      'shareResult': function () { return Module['_qt_web_share_result'](); },
      // Makes the day's level of a date, as the daily scene does; its par.
      'makeDaily': function (date) {
        return Module['ccall']('qt_web_make_daily', 'number', ['string'], [date]);
      },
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
