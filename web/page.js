// The page around the program: the canvas fitted to the window, mouse,
// touch and keys queued for the program, the kept files (CvStorage), the
// downloads and uploads, the words for screen readers, the offline copy.
'use strict';
(function () {
  const W = 640, H = 480;
  const RUN_DIR = '/corvenna/BIN';      // the program's working folder
  const SLOT_NAME = /^md_\d{3}\.sav$/;  // the program's slots
  const LOG_NAME = 'experiments.csv';   // the experiment log
  const MAX_SAVE_BYTES = 1 << 20;       // the program reads no larger simulation file
  const canvas = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const statusEl = document.getElementById('status');
  const endedEl = document.getElementById('ended');
  const saidEl = document.getElementById('said');
  const printed = [];
  // The one-file page carries its program inside (known once the page is read).
  function single() { return !document.querySelector('script[src]'); }

  function status(text, bad) {
    statusEl.textContent = text;
    statusEl.className = bad ? 'bad' : '';
  }

  // The page with its program beside it cannot fetch it from disk.
  document.addEventListener('DOMContentLoaded', function () {
    if (location.protocol === 'file:' && !single()) {
      ended('This copy of Corvenna has to be opened through a web server: the browser does not let a page ' +
            'read its program files from disk. Open the single file corvenna.html instead, or publish this ' +
            'folder on a web space.');
    }
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    document.getElementById('nowasm').hidden = false;
    loading.textContent = '';
  }

  // -------------------------------------------------------------------------
  // The picture: the surface (640x480) is drawn k times as large with
  // square pixels into the canvas, k the next whole factor above the shown
  // size; the browser shrinks that smoothly to the shown size. At a whole
  // scale nothing is shrunk: every surface pixel is k x k device pixels.
  // -------------------------------------------------------------------------

  const surface = document.createElement('canvas');
  surface.width = W;
  surface.height = H;
  const surfaceContext = surface.getContext('2d', { alpha: false });
  let surfaceImage = null;
  let shownContext = null;

  function draw() {
    if (!shownContext) {
      shownContext = canvas.getContext('2d', { alpha: false });
    }
    shownContext.imageSmoothingEnabled = false;
    shownContext.drawImage(surface, 0, 0, canvas.width, canvas.height);
  }

  const SNAP = 0.015;
  let fitWide = null;  // whether the last fit was the sideways touch screen's
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const stage = canvas.parentElement;
    const top = stage.getBoundingClientRect().top + window.scrollY;
    const availW = document.documentElement.clientWidth;
    // A touch screen held sideways gives the program the whole screen (the
    // header scrolls away above it): its full width where the shape allows.
    const wide = window.matchMedia('(orientation: landscape) and (pointer: coarse)').matches;
    const availH = wide ? window.innerHeight : window.innerHeight - top;
    const cssW = Math.min(availW, availH * W / H);
    let device = Math.max(W / 4, Math.floor(cssW * dpr + 1e-6));  // whole device pixels
    // Just above a whole scale: the whole scale, crisp, with a little more border.
    const whole = Math.floor(device / W) * W;
    if (whole >= W && device - whole <= SNAP * whole) device = whole;
    const k = Math.max(1, Math.ceil(device / W - 1e-9));
    canvas.style.width = device / dpr + 'px';
    canvas.style.height = device * H / W / dpr + 'px';
    // Letterboxed: a window wider than the picture gets borders left and
    // right, down to its foot; a narrower one has the text right below.
    const shownH = device * H / W / dpr;
    stage.style.height = (availH * W / H <= availW ? Math.max(availH, shownH) : shownH) + 'px';
    if (wide && fitWide !== true) stage.scrollIntoView({ block: 'start' });
    fitWide = wide;
    // Whole scale: square pixels, nothing to smooth; else a smooth shrink.
    canvas.style.imageRendering = device === W * k ? 'pixelated' : 'auto';
    if (canvas.width !== W * k) {
      canvas.width = W * k;
      canvas.height = H * k;
      shownContext = null;
      if (Module.cvFrames) draw();
    }
    Module.cvScale = { factor: k, device: device, dpr: dpr };
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  // A window moved to a screen of another density may see no resize.
  function watchDensity() {
    if (!window.matchMedia) return;
    const mq = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    if (mq.addEventListener) mq.addEventListener('change', function () { fit(); watchDensity(); }, { once: true });
  }
  watchDensity();

  // -------------------------------------------------------------------------
  // Input: queued for the program in surface coordinates; a waiting
  // program wakes at once. Mouse, pen and touch come as pointer events: a
  // finger on the canvas presses, drags and releases as the mouse does.
  // -------------------------------------------------------------------------

  const input = [];
  function queue(e) {
    input.push(e);
    if (Module.cvWake) Module.cvWake();
  }
  function surfacePoint(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * W / r.width);
    const y = Math.floor((e.clientY - r.top) * H / r.height);
    return [Math.min(W - 1, Math.max(0, x)), Math.min(H - 1, Math.max(0, y))];
  }
  let pressedBy = null;  // the pointer holding the press
  canvas.addEventListener('pointerdown', function (e) {
    canvas.focus({ preventScroll: true });
    e.preventDefault();
    if (pressedBy !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    pressedBy = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (x) { /* the press still counts */ }
    const p = surfacePoint(e);
    if (e.pointerType !== 'mouse') queue([4, p[0], p[1], 0]);  // a finger comes down where it was not
    queue([1, p[0], p[1], 0]);
    Module.cvPressedAt = performance.now();
  });
  function release(e) {
    if (e.pointerId !== pressedBy) return;
    pressedBy = null;
    const p = surfacePoint(e);
    queue([2, p[0], p[1], 0]);
    Module.cvReleasedAt = performance.now();
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('pointermove', function (e) {
    if (pressedBy !== null && e.pointerId !== pressedBy) return;
    if (pressedBy === null && e.pointerType !== 'mouse') return;
    const p = surfacePoint(e);
    queue([4, p[0], p[1], 0]);
  });
  // A long press or a right click is no second click, and no menu.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('touchstart', function (e) { e.preventDefault(); }, { passive: false });

  // The program's codes of keys that are no printable character.
  const NAMED_KEYS = { ArrowLeft: 28, ArrowRight: 29, ArrowUp: 30, ArrowDown: 31, Delete: 8, Backspace: 8,
                       Tab: 9, Enter: 13, Escape: 27, F1: 127,
                       PageUp: 0x82, PageDown: 0x83, Home: 0x84, End: 0x85 };
  canvas.addEventListener('keydown', function (e) {
    let code = -1;
    if (e.key === 'Tab' && e.shiftKey) code = 0x81;
    else if (e.key in NAMED_KEYS) code = NAMED_KEYS[e.key];
    else if (e.ctrlKey && !e.altKey && !e.metaKey && /^[a-z]$/i.test(e.key)) code = e.key.toLowerCase().charCodeAt(0) - 96;
    else if (!e.ctrlKey && !e.metaKey && e.key.length === 1 && e.key.charCodeAt(0) <= 255) code = e.key.charCodeAt(0);
    if (code < 0) return;
    queue([3, 0, 0, code > 127 ? code - 256 : code]);
    e.preventDefault();
  });
  // Closing or leaving the page while the program runs asks first, as the
  // desktop window's close button does (the browser words the question).
  window.addEventListener('beforeunload', function (e) {
    if (Module.cvEnded || !Module.cvFrames) return;
    e.preventDefault();
    e.returnValue = '';
  });
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden) queue([0, 0, 0, 0]);
  });

  // -------------------------------------------------------------------------
  // Words for screen readers: what the program says goes to the live
  // region, the same words not twice within a short while; of words said
  // together the last two are read, as one.
  // -------------------------------------------------------------------------

  const SAID_GAP_MS = 150, REPEAT_MS = 3000, SAID_MAX = 320, SAID_TEXTS = 2;
  const lastSaid = new Map();
  let saying = [];
  let sayTimer = null;
  function announce(text) {
    text = String(text).replace(/\s+/g, ' ').trim();
    if (!text) return;
    const now = performance.now();
    if (saying.includes(text) || now - (lastSaid.get(text) || -Infinity) < REPEAT_MS) return;
    saying.push(text);
    if (!sayTimer) sayTimer = setTimeout(function () {
      sayTimer = null;
      let words = saying.slice(-SAID_TEXTS).join(' ');  // what a burst of words ends with
      const at = performance.now();
      for (const t of saying) lastSaid.set(t, at);
      saying = [];
      if (words.length > SAID_MAX) words = words.slice(0, SAID_MAX - 1) + '…';
      saidEl.textContent = words;
    }, SAID_GAP_MS);
  }

  // -------------------------------------------------------------------------
  // Files
  // -------------------------------------------------------------------------

  function fs() { return Module.FS; }
  function exists(path) {
    try { fs().stat(path); return true; } catch (e) { return false; }
  }
  function baseName(path) { return path.split('/').pop(); }

  // A file storage holds, put in the program's folder (with its time).
  function place(name, rec) {
    if (!fs()) return;
    try {
      fs().mkdirTree(RUN_DIR);
      fs().writeFile(RUN_DIR + '/' + name, rec.data);
      fs().utime(RUN_DIR + '/' + name, rec.mtime, rec.mtime);
    } catch (e) {
      console.warn('cannot put ' + name + ' in the program\'s folder: ' + e);
    }
  }

  let storage = CvStorage.available();
  // Before the program starts: what the browser kept goes into its folder,
  // over any packed file of the same name. The start waits no longer than
  // storage's time limit.
  function startStorage() {
    if (!storage) {
      status('This browser keeps no files for this page: a saved simulation lasts until the page is closed. Use Download to keep it.', true);
      return;
    }
    Module.cvHoldStart();
    let started = false;
    const go = function () {
      if (started) return;
      started = true;
      Module.cvReleaseStart();
    };
    const late = setTimeout(go, CvStorage.LIMIT_MS + 500);
    CvStorage.start(place).then(function () {
      Module.cvStorageReady = true;
    }, function (e) {
      status('The browser\'s storage could not be read (' + e.message + '): saves may not be kept. ' +
             'Use Download to keep a simulation.', true);
    }).finally(function () {
      clearTimeout(late);
      go();
    });
  }

  function offer(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }
  const FILE_TYPES = { '.gif': 'image/gif', '.bmp': 'image/bmp', '.ps': 'application/postscript', '.png': 'image/png',
                       '.csv': 'text/csv', '.sav': 'application/octet-stream' };
  function typeOf(name) { return FILE_TYPES[name.slice(name.lastIndexOf('.')).toLowerCase()] || 'application/octet-stream'; }

  // A finished save: kept in storage (the log merged with other pages'
  // runs). Resolves true once storage has it. A save that cannot be kept is
  // offered as a download, and the folder goes back to what storage holds,
  // so the slot list shows what is kept.
  function keepFile(path) {
    const name = baseName(path);
    let bytes;
    try {
      bytes = fs().readFile(path);
    } catch (e) {
      return Promise.resolve(false);
    }
    const isLog = name === LOG_NAME;
    const began = performance.now();
    const noted = function (ok) { Module.cvKeeps.push({ name: name, ok: ok, ms: performance.now() - began }); return ok; };
    const stored = storage ? CvStorage.keep(name, bytes) : Promise.reject(new Error('no storage'));
    return stored.then(function (data) {
      if (data !== bytes) place(name, CvStorage.kept(name));
      return noted(true);
    }, function (e) {
      noted(false);
      console.warn('not kept: ' + name + ': ' + e.message);
      if (isLog) return false;  // the program notes it in its log; no download at every run
      offer(name, bytes, typeOf(name));
      status(name + ' could not be kept in this browser (' + e.message + '): it is in your downloads instead.', true);
      const before = CvStorage.kept(name);
      try {
        if (before) place(name, before);
        else fs().unlink(path);
      } catch (x) { /* the folder keeps the new file */ }
      return false;
    });
  }

  // Download: the slots and the experiment log that the program's folder
  // holds, each a button.
  const filesDialog = document.getElementById('files');
  const fileList = document.getElementById('filelist');
  function keptFiles() {
    if (!fs() || !exists(RUN_DIR)) return [];
    return fs().readdir(RUN_DIR).filter(function (n) { return SLOT_NAME.test(n) || n === LOG_NAME; }).sort();
  }
  function describe(name) {
    const st = fs().stat(RUN_DIR + '/' + name);
    const when = new Date(st.mtime).toLocaleString();
    const what = name === LOG_NAME ? 'the experiment log' : 'simulation';
    return name + ' — ' + what + ', ' + when + ', ' + Math.max(1, Math.round(st.size / 1024)) + ' KB';
  }
  function openFiles() {
    fileList.textContent = '';
    const names = keptFiles();
    for (const name of names) {
      const li = document.createElement('li');
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = describe(name);
      b.dataset.file = name;
      b.addEventListener('click', function () {
        offer(name, fs().readFile(RUN_DIR + '/' + name), typeOf(name));
        status(name + ' is in your downloads.');
      });
      li.appendChild(b);
      fileList.appendChild(li);
    }
    document.getElementById('nofiles').hidden = names.length > 0;
    if (filesDialog.showModal) filesDialog.showModal();
    else filesDialog.setAttribute('open', '');
  }
  function closeFiles() {
    fileList.textContent = '';
    if (filesDialog.close) filesDialog.close();
    else filesDialog.removeAttribute('open');
    canvas.focus({ preventScroll: true });
  }
  document.getElementById('download').addEventListener('click', function () {
    if (!Module.FS) return;
    if (storage) CvStorage.refresh().catch(function () {}).finally(openFiles);
    else openFiles();
  });
  document.getElementById('filesclose').addEventListener('click', closeFiles);
  filesDialog.addEventListener('close', function () { fileList.textContent = ''; });

  // Upload: the file is put in for the program, which checks that it loads
  // and lets the user choose its slot (asking before it replaces one).
  const HANDED_DIR = '/corvenna/handed';  // outside the program's folder
  const uploadInput = document.getElementById('upload');
  document.getElementById('uploadbutton').addEventListener('click', function () { uploadInput.click(); });
  uploadInput.addEventListener('change', function (e) {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file || !Module.FS) return;
    if (file.size > MAX_SAVE_BYTES) {
      status(file.name + ' is too large to be a simulation file.', true);
      return;
    }
    const name = file.name.replace(/[^A-Za-z0-9._-]/g, '_').slice(-60) || 'upload.sav';
    file.arrayBuffer().then(function (buf) {
      fs().mkdirTree(HANDED_DIR);
      Module.cvHanded = HANDED_DIR + '/' + name;
      fs().writeFile(Module.cvHanded, new Uint8Array(buf));
      status('');
      queue([5, 0, 0, 0]);
    });
    canvas.focus({ preventScroll: true });
  });
  function handedTaken(taken) {
    const path = Module.cvHanded;
    Module.cvHanded = null;
    if (taken) return;
    try { fs().unlink(path); } catch (e) { /* gone already */ }
    status('Close the window that is open in the program (the introduction, a dialog or an alert), ' +
           'then upload the file again.', true);
  }

  // -------------------------------------------------------------------------
  // Offline: the site's service worker keeps this build for visits without a
  // network (not the one-file page, which needs none).
  // -------------------------------------------------------------------------

  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', function () {
      if (single()) return;
      const had = !!navigator.serviceWorker.controller;
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        if (had) status('A new version of Corvenna is ready: it starts when you reload the page.');
      });
    });
  }

  function ended(text) {
    Module.cvEnded = true;
    endedEl.style.display = 'block';
    endedEl.textContent = text;
    loading.textContent = '';
  }

  window.Module = {
    canvas: canvas,
    cvInput: input,
    arguments: [],
    // The program prints only what ends it: shown at once, kept for the end.
    print: function (text) { printed.push(text); console.log(text); if (text.trim()) status(text, true); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (!text) return;
      const m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
      loading.textContent = m ? 'Loading Corvenna… ' + Math.round(100 * m[1] / m[3]) + ' %' : 'Loading Corvenna…';
    },
    cvBeforeStart: startStorage,
    onRuntimeInitialized: function () {
      fs().chdir(RUN_DIR);
    },
    // A frame of the program: rgba holds the surface's pixels.
    cvShow: function (rgba) {
      if (!surfaceImage) surfaceImage = surfaceContext.createImageData(W, H);
      surfaceImage.data.set(rgba);
      surfaceContext.putImageData(surfaceImage, 0, 0);
      draw();
      Module.cvFrames = (Module.cvFrames || 0) + 1;
      Module.cvLastFrameAt = performance.now();
      if (Module.cvFrames === 1) {
        Module.cvFirstFrameAt = Module.cvLastFrameAt;
        loading.textContent = '';
        canvas.focus({ preventScroll: true });
      }
    },
    cvSurface: surface,
    cvKeepFile: keepFile,
    cvKeeps: [],  // each keep: name, whether it was kept, how long it took
    cvOfferDownload: function (path) {
      const name = baseName(path);
      offer(name, fs().readFile(path), typeOf(name));
      status(name + ' is in your downloads.');
    },
    cvAnnounce: announce,
    cvHandedTaken: handedTaken,
    onExit: function (code) {
      const said = printed.join('\n').trim();
      ended((said ? said + '\n\n' : '') + 'Corvenna has ended. Reload the page to start it again.');
    },
    onAbort: function (what) {
      ended('Corvenna could not run in this page' +
            (location.protocol === 'file:' ? ': this copy has to be opened through a web server (or open the single file corvenna.html instead).' : '.') +
            '\n' + (what || ''));
    },
  };
  fit();
})();
