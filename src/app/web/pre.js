// The page's side of the web build, run before the game starts: the save and cloud folders in
// IndexedDB, the Web Lock that keeps a second tab off the same game, the back button as the
// game's back key, the timings the browser test reads, and the driver's answers for it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The save folder ($XDG_DATA_HOME/tessera) and the cloud folder beside it.
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tessera-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('tessera: cannot read the save kept in this browser: ' + err);
    removeRunDependency('tessera-storage');
  });
  // 1: this tab holds the game; 2: another tab does; 0: the browser has no locks.
  addRunDependency('tessera-lock');
  var decided = function (state) {
    Module.tesseraLockState = state;
    removeRunDependency('tessera-lock');
  };
  // A reload asks while the page before it may still be letting go: a few tries before
  // another tab is said to hold the game.
  var ask = function (tries) {
    navigator.locks.request('tessera-save', { ifAvailable: true }, function (lock) {
      if (lock) {
        decided(1);
        return new Promise(function () {});  // held until the page goes
      }
      if (tries > 0) {
        setTimeout(function () { ask(tries - 1); }, 100);
      } else {
        decided(2);
      }
      return undefined;
    });
  };
  if (navigator.locks) {
    ask(20);
  } else {
    decided(0);
  }
});

// The folders go to IndexedDB after each save and each cloud write; one asked for while another
// runs follows it.
(function () {
  var syncing = false;
  var again = false;
  Module.tesseraKeepFiles = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('tessera: cannot keep the save in this browser: ' + err);
      if (again) {
        again = false;
        Module.tesseraKeepFiles();
      }
    });
  };
  Module.tesseraFilesKept = function () {
    return !syncing && !again;
  };
})();

// What the browser test and the page read.
Module.tessera = {
  // A driver command's answer, as an object ("dump main", "pref set KEY VALUE", ...).
  command: function (line) {
    return JSON.parse(Module.ccall('tessera_command', 'string', ['number', 'string'],
                                   [Module.tesseraGame, line]));
  },
  // The wasm memory the browser holds, and the part of it in use.
  heapBytes: function () {
    return HEAP8.length;
  },
  heapUsed: function () {
    return Module._tessera_heap_used();
  },
  frameTimes: [],
  firstFrame: 0,
};

Module.onTesseraFrame = function (ms) {
  var t = Module.tessera;
  if (!t.firstFrame) t.firstFrame = performance.now();
  t.frameTimes.push(ms);
  if (t.frameTimes.length > 600) t.frameTimes.shift();
};

// A share code in the page's address: "#stage=CODE". Read once and taken out of the address, so
// that a reload or a bookmark of the page later does not bring the stage again.
Module.tesseraTakeAddressCode = function () {
  var found = /(?:^#|&)stage=([^&]*)/.exec(location.hash);
  if (!found) return '';
  history.replaceState(history.state, '', location.pathname + location.search);
  try {
    return decodeURIComponent(found[1]);
  } catch (e) {
    return found[1];  // not percent-encoded as it should be: the game says the code is damaged
  }
};

// The browser's back button is the game's back key: a history entry of our own takes it. A code
// put into the address while the game runs opens its stage.
Module.onTesseraStarted = function () {
  window.addEventListener('hashchange', function () {
    var code = Module.tesseraTakeAddressCode();
    if (code) Module.ccall('tessera_open', null, ['number', 'string'], [Module.tesseraGame, code]);
  });
  history.pushState({ tessera: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ tessera: true }, '');
    Module._tessera_back(Module.tesseraGame);
  });
};
