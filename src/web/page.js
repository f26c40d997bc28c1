// The page's side of the game: saves kept in the browser's storage, hiding and showing, the
// canvas's size on the page, and (with ?test=1 only) a hook for browser tests.
'use strict';

(function () {
  const kSave = '/save';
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

  // Storage: 'loading' until the stored folder is read, then 'ok', or 'off' when the browser
  // refuses (private browsing, no room) and nothing may be written over what it holds.
  let storage = 'loading';
  let syncing = false;
  let again = false;
  let flushQueued = false;
  let warnedWrite = false;

  function flush() {
    flushQueued = false;
    if (storage !== 'ok') return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error && !warnedWrite) {
        warnedWrite = true;
        console.warn('Quarter Turn: progress could not be stored in this browser (' + error + ')');
      }
      if (again) {
        again = false;
        flush();
      }
    });
  }

  // After whatever frame wrote into the folder: every write of that frame in one sync.
  function written(path) {
    if (typeof path !== 'string' || !path.startsWith(kSave + '/')) return;
    if (!flushQueued) {
      flushQueued = true;
      setTimeout(flush, 0);
    }
  }

  function watchWrites() {
    const write = FS.write, rename = FS.rename, unlink = FS.unlink;
    FS.write = function (stream) {
      const n = write.apply(this, arguments);
      written(stream && stream.path);
      return n;
    };
    FS.rename = function (from, to) {
      rename.apply(this, arguments);
      written(to);
    };
    FS.unlink = function (path) {
      unlink.apply(this, arguments);
      written(path);
    };
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(kSave);
    let settled = false;
    const settle = function (error) {
      if (settled) return;
      settled = true;
      if (error) {
        storage = 'off';
        console.warn('Quarter Turn: this browser keeps no saves here (' + error +
                     '); the game plays, but progress will not be kept');
      } else {
        storage = 'ok';
      }
      watchWrites();
      removeRunDependency('qt-storage');
    };
    addRunDependency('qt-storage');
    try {
      FS.mount(IDBFS, {}, kSave);
      FS.syncfs(true, settle);
    } catch (e) {
      settle(e);
    }
    // An IndexedDB that never answers must not keep the game from starting.
    setTimeout(function () { settle('no answer from storage'); }, 5000);
  });

  // Hidden (another tab, the home screen, the page going away) and shown again.
  let shown = true;
  function setShown(value) {
    if (value === shown || !Module['calledRun']) return;
    shown = value;
    Module['_qt_web_shown'](value ? 1 : 0);
    if (!value) flush();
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
    requestAnimationFrame(function () { firstFrame = performance.now(); });
  });

  // Rotation, the address bar coming and going, safe areas: the canvas's box tells.
  if (typeof ResizeObserver !== 'undefined') {
    new ResizeObserver(function () {
      if (Module['calledRun']) Module['_qt_web_layout_changed']();
    }).observe(Module['canvas']);
  }
  Module['canvas'].addEventListener('contextmenu', function (e) { e.preventDefault(); });

  if (testing) {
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
      'savedFiles': function () {
        return FS.readdir(kSave).filter(function (n) { return n !== '.' && n !== '..'; });
      },
    };
  }
})();
