// The web edition in headless Chromium or Firefox. One test a run:
//   node web_test.js TEST --site BUILD_WEB --headless CORVENNA_HEADLESS
//                    --scripts WEB_SCRIPTS --data DATA_FOLDER [--browser firefox]
//                    [--cmake CMAKE --source SOURCE_FOLDER]   (shipped only)
// TEST: one of the names in `tests` below.
// Sessions are headless scripts (written by web_scripts) replayed as real
// mouse and key events on the page's canvas; each `shot` of the page must
// equal, pixel for pixel, the shot corvenna-headless takes of the same script.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, openPage: open, showAt, download, pagePoint, waitTicks, canvasRgb, play: playFile, W, H } = require('./session');

const PYTHON = '/usr/bin/python3';  // Debian's, with python3-pil

function parseArgs(argv) {
  const o = { test: argv[0] };
  for (let i = 1; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
  return o;
}
const args = parseArgs(process.argv.slice(2));
const BROWSER = args.browser || 'chromium';
process.env.CV_WEB_BROWSER = BROWSER;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'cv_web_'));
const failures = [];

function check(ok, what) {
  if (!ok) {
    failures.push(what);
    console.error('FAILED: ' + what);
  }
}

// ---------------------------------------------------------------------------
// The reference: corvenna-headless on a fresh copy of the data
// ---------------------------------------------------------------------------

const scriptDir = path.join(work, 'scripts');
fs.mkdirSync(scriptDir);
execFileSync(args.scripts, [scriptDir]);

function freshRunFolder(name) {
  const dir = path.join(work, name);
  fs.cpSync(args.data, dir, { recursive: true });
  return path.join(dir, 'BIN');
}

// Runs scripts one after the other in one run folder; returns the folder.
// A failing folder cannot save: the save's lock file is a folder. Each
// session also runs in a second folder of another name, which tells where
// the program writes its folder's name (see sameAsHeadless).
const otherFolder = {};
function headless(name, scripts, { failing = false } = {}) {
  const run = dir => {
    if (failing) fs.mkdirSync(path.join(dir, 'md_000.sav.lock'));
    for (const s of scripts) {
      try {
        execFileSync(args.headless, [path.join(scriptDir, s + '.script')], { cwd: dir, stdio: 'pipe' });
      } catch (e) {
        if (s !== 'quit') throw e;  // Control-Q ends through the fatal path
      }
    }
    return dir;
  };
  const bin = run(freshRunFolder(name));
  const other = fs.mkdtempSync(path.join(os.tmpdir(), 'cvw'));
  fs.cpSync(args.data, other, { recursive: true });
  otherFolder[bin] = run(path.join(other, 'BIN'));
  return bin;
}

// RGB bytes of any picture file, through PIL.
function decodeRgb(file) {
  const code = 'import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert("RGB")\n' +
               'assert im.size == (640, 480), im.size\nsys.stdout.buffer.write(im.tobytes())';
  return execFileSync(PYTHON, ['-c', code, file], { maxBuffer: 4 * W * H });
}

// ---------------------------------------------------------------------------
// The page
// ---------------------------------------------------------------------------

function openPage(browser, url, options = {}) {
  return open(browser, url, { ...options, problem: what => check(false, what) });
}

function play(page, script, shots) { return playFile(page, path.join(scriptDir, script + '.script'), shots); }

// The rows of the line naming the folder: where the two reference runs
// differ, widened to the 12-pixel text cell (their texts may share the top
// or bottom row of their glyphs). The page names none ("in this browser"),
// so those rows are not compared.
const TEXT_CELL = 12;
function folderRows(a, b) {
  const differ = [];
  for (let y = 0; y < H; y++)
    if (!a.subarray(y * W * 3, (y + 1) * W * 3).equals(b.subarray(y * W * 3, (y + 1) * W * 3))) differ.push(y);
  if (differ.length === 0) return { rows: [], oneLine: true };
  const lo = differ[0], hi = differ[differ.length - 1];
  const rows = [];
  for (let y = Math.max(0, hi - TEXT_CELL + 1); y <= Math.min(H - 1, lo + TEXT_CELL - 1); y++) rows.push(y);
  return { rows, oneLine: hi - lo < TEXT_CELL };
}

function sameAsHeadless(shots, bin, names, what) {
  for (const name of names) {
    const want = decodeRgb(path.join(bin, name));
    const { rows, oneLine } = folderRows(want, decodeRgb(path.join(otherFolder[bin], name)));
    check(oneLine, what + ': ' + name + ' differs between folders beyond one line of text');
    const got = shots[name];
    let same = !!got;
    for (let y = 0; same && y < H; y++)
      if (!rows.includes(y)) same = got.subarray(y * W * 3, (y + 1) * W * 3).equals(want.subarray(y * W * 3, (y + 1) * W * 3));
    check(same, what + ': ' + name + ' is not what corvenna-headless shows');
    if (got && !same) fs.writeFileSync(path.join(work, 'browser-' + name + '.rgb'), got);
  }
}

// ---------------------------------------------------------------------------
// Tests
// ---------------------------------------------------------------------------

const ROAD_SHOTS = ['intro.png', 'decade.png', 'picked.png', 'dragged.png', 'run.png', 'state.png', 'help.png',
                    'slots.png', 'savealert.png', 'saved.png'];

// The site served and a fresh browser; downloads go to work/downloads.
const downloads = path.join(work, 'downloads');
async function withSite(fn) {
  const site = path.join(args.site, 'site');
  const server = await serve(site);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html';
  fs.mkdirSync(downloads, { recursive: true });
  const browser = await launch(path.join(work, 'profile'), { downloads });
  try {
    await fn(browser, url, server);
  } finally {
    await browser.close();
    server.close();
  }
}

// What the program hands the screen reader, from now on, in window.cvHeard.
function listen(page) {
  return page.evaluate(() => {
    window.cvHeard = [];
    const say = Module.cvAnnounce;
    Module.cvAnnounce = t => { window.cvHeard.push(t); say(t); };
  });
}

function pageFile(page, name) {
  return page.evaluate(n => {
    try { return Array.from(Module.FS.readFile('/corvenna/BIN/' + n)); } catch (e) { return null; }
  }, name).then(a => a && Buffer.from(a));
}

// The records the browser's storage holds: name -> { data, mtime }.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const r = indexedDB.open('corvenna');
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const tx = r.result.transaction('files', 'readonly');
      const st = tx.objectStore('files');
      const keys = st.getAllKeys(), vals = st.getAll();
      tx.oncomplete = () => {
        const out = {};
        keys.result.forEach((k, i) => { out[k] = { data: Array.from(vals.result[i].data), mtime: vals.result[i].mtime }; });
        r.result.close();
        resolve(out);
      };
    };
  })).then(o => {
    for (const k of Object.keys(o)) o[k].data = Buffer.from(o[k].data);
    return o;
  });
}

const tests = {
  // Decade, pick list, slider drags, state map, run, help and save by mouse,
  // on a canvas shown at twice its size (the mouse is mapped back).
  async road() {
    const bin = headless('road', ['road']);
    await withSite(async (browser, url) => {
      const page = await openPage(browser, url, { viewport: { width: 1400, height: 1100 } });
      await showAt(page, 2);
      const backing = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      check(backing[0] === 2 * W && backing[1] === 2 * H, 'the canvas holds twice the surface: ' + backing);
      await listen(page);
      const shots = {};
      await play(page, 'road', shots);
      sameAsHeadless(shots, bin, ROAD_SHOTS, 'road');
      // A screen reader hears the hints, the agreement, the alert and the place
      // under the pointer (a county in the middle of the decade map); the
      // page's controls are buttons.
      const middle = await pagePoint(page, 150, 200);
      await page.mouse.move(middle.x, middle.y);
      await waitTicks(page, 3);
      const heard = await page.evaluate(() => window.cvHeard);
      check(heard.some(t => /^Agreement -?\d\.\d{3}$/.test(t)), 'the agreement is spoken');
      check(heard.some(t => /^[^;]+, [A-Z][A-Z]; .*;/.test(t)), 'the place under the pointer is spoken');
      check(heard.some(t => /The simulation was saved to the file/.test(t)), 'the save alert is spoken: ' + heard.join(' | '));
      check(heard.some(t => /^[A-Z].{20,}/.test(t) && !/simulation/.test(t)), 'the hints are spoken');
      const region = await page.$eval('#said', e => [e.getAttribute('aria-live'), e.getAttribute('role'), e.textContent]);
      check(region[0] === 'polite' && region[1] === 'status' && region[2].length > 0 && region[2].length <= 320,
            'the live region holds the last words: ' + region);
      const a11y = await page.evaluate(() => [Module.canvas.getAttribute('role'), Module.canvas.getAttribute('aria-label'),
        [...document.querySelectorAll('header [id]')].filter(e => e.id !== 'upload').every(e => e.tagName === 'BUTTON')]);
      check(a11y[0] === 'application' && a11y[1] && a11y[2], 'the canvas is labelled, the page\'s controls are buttons');
    });
  },

  // A save lasts to the next visit; Download hands out the same file, and an
  // uploaded file loads the same simulation in a browser that never saved.
  async reload() {
    const bin = headless('reload', ['road', 'reload']);
    const other1 = headless('reload1', ['slot1']);
    await withSite(async (browser, url) => {
      let page = await openPage(browser, url);
      await play(page, 'road', {});
      await page.close();
      page = await openPage(browser, url);
      await page.waitForFunction(() => Module.cvStorageReady === true, { timeout: 30000 });
      const shots = {};
      await play(page, 'reload', shots);
      sameAsHeadless(shots, bin, ['loaded.png'], 'reload');
      const loaded = decodeRgb(path.join(bin, 'loaded.png'));
      check(loaded.equals(decodeRgb(path.join(bin, 'saved.png'))), 'the loaded screen is the saved one');

      await download(page, 'md_000.sav');
      const got = await waitForFile(path.join(downloads, 'md_000.sav'));
      check(got && got.equals(fs.readFileSync(path.join(bin, 'md_000.sav'))),
            'the downloaded md_000.sav is the one corvenna-headless saved');
      // The experiment log of the first visit's run, as kept and as offered.
      const log = await pageFile(page, 'experiments.csv');
      const stored = (await storedFiles(page))['experiments.csv'];
      check(log && log.toString().split('\n').filter(Boolean).length === 2, 'the log holds its header and the run');
      check(stored && log && stored.data.equals(log), 'the page\'s experiment log is the one kept');
      await download(page, 'experiments.csv');
      const gotLog = await waitForFile(path.join(downloads, 'experiments.csv'));
      check(gotLog && log && gotLog.equals(log), 'the downloaded experiment log is the page\'s file');

      const other = await browser.createBrowserContext();
      const fresh = await other.newPage();
      await fresh.setViewport({ width: 1000, height: 800 });
      await fresh.goto(url);
      await fresh.waitForFunction(() => window.Module && Module.cvFrames >= 1 && Module.cvStorageReady, { timeout: 30000 });
      // Files kept by the earlier edition (its file-system mirror) come over once.
      const saved = [...fs.readFileSync(path.join(bin, 'md_000.sav'))];
      await fresh.evaluate(bytes => new Promise((resolve, reject) => {
        const r = indexedDB.open('/kept', 21);
        r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        r.onerror = () => reject(r.error);
        r.onsuccess = () => {
          const tx = r.result.transaction('FILE_DATA', 'readwrite');
          tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 16877 }, '/kept');
          tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes) }, '/kept/md_004.sav');
          tx.oncomplete = () => { r.result.close(); resolve(); };
        };
      }), saved);
      await fresh.evaluate(() => { Module.cvEnded = true; });
      await fresh.reload();
      await fresh.waitForFunction(() => window.Module && Module.cvFrames >= 1 && Module.cvStorageReady, { timeout: 30000 });
      const adopted = await pageFile(fresh, 'md_004.sav');
      check(adopted && adopted.equals(Buffer.from(saved)), 'the earlier edition\'s kept slot is in the folder');
      const oldGone = await fresh.evaluate(() => indexedDB.databases ? indexedDB.databases().then(d => !d.some(x => x.name === '/kept')) : true);
      check(oldGone, 'the earlier edition\'s storage is removed once copied');
      // Upload: the program checks the file and asks for its slot.
      await play(fresh, 'intro', {});
      const upload = async file => {
        await (await fresh.$('#upload')).uploadFile(file);
        await fresh.waitForFunction(() => !Module.cvHanded, { timeout: 10000 });
      };
      await listen(fresh);
      await upload(path.join(bin, 'md_000.sav'));
      await play(fresh, 'take0', {});
      const kept = await storedFiles(fresh);
      check(kept['md_000.sav'] && kept['md_000.sav'].data.equals(fs.readFileSync(path.join(bin, 'md_000.sav'))),
            'the uploaded file is kept in the chosen slot');
      // A damaged file: the load alert, nothing kept.
      const damaged = path.join(work, 'damaged.sav');
      fs.writeFileSync(damaged, fs.readFileSync(path.join(bin, 'md_000.sav')).subarray(0, 3000));
      await upload(damaged);
      const refusedShots = {};
      await play(fresh, 'refused', refusedShots);
      const heard = await fresh.evaluate(() => window.cvHeard);
      check(heard.some(t => /could not be loaded from damaged\.sav/.test(t)), 'a damaged upload gets the load alert: ' + heard.join(' | '));
      const after = await storedFiles(fresh);
      check(Object.keys(after).join() === Object.keys(kept).join() &&
            after['md_000.sav'].data.equals(kept['md_000.sav'].data), 'a damaged upload keeps nothing');
      check(await fresh.evaluate(() => Module.FS.readdir('/corvenna/handed').length === 2), 'the handed-in files are gone');
      // Another file into the used slot: asked first, then replaced.
      await upload(path.join(other1, 'md_001.sav'));
      const askShots = {};
      await play(fresh, 'take0again', askShots);
      const replaced = await storedFiles(fresh);
      check(replaced['md_000.sav'].data.equals(fs.readFileSync(path.join(other1, 'md_001.sav'))), 'the used slot is replaced');
      check(askShots['takeask.png'] && refusedShots['refused.png'] && !askShots['takeask.png'].equals(refusedShots['refused.png']),
            'the question is on the screen');
      check((await fresh.evaluate(() => window.cvHeard)).some(t => /^md_000\.sav already holds a simulation \(.*\)\. Replace it with the uploaded one\?$/.test(t)),
            'the question is spoken');
      // The first upload again, loaded from its slot as the desktop loads it.
      await upload(path.join(bin, 'md_000.sav'));
      await play(fresh, 'take0again', {});
      const upShots = {};
      await play(fresh, 'loadonly0', upShots);
      sameAsHeadless(upShots, bin, ['loaded.png'], 'upload');
      await other.close();
    });
  },

  // A save that the browser's storage cannot keep is the program's failed
  // save, within the time limit, whatever the storage does: none at all, an
  // open that never answers, a full store. The file is offered as a
  // download, the run's log line that was not kept is in error.log, the
  // folder keeps what storage holds, and the program goes on.
  async storage() {
    const bin = headless('storage', ['road'], { failing: true });
    const good = headless('saving', ['road']);
    const cases = [
      { what: 'no storage', options: { noStorage: true }, warned: /keeps no files/ },
      { what: 'storage that never answers', warned: /could not be read/, options: { before: () => {
        const open = IDBFactory.prototype.open;
        IDBFactory.prototype.open = function (name) {
          if (name !== 'corvenna') return open.apply(this, arguments);
          return { set onsuccess(f) {}, set onerror(f) {}, set onupgradeneeded(f) {}, set onblocked(f) {} };
        };
      } } },
      { what: 'full storage', warned: null, options: { before: () => {
        IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
      } } },
    ];
    for (const c of cases) {
      fs.rmSync(downloads, { recursive: true, force: true });
      await withSite(async (browser, url) => {
        const page = await openPage(browser, url, c.options);
        if (c.warned) {
          const warned = await page.$eval('#status', e => e.textContent);
          check(c.warned.test(warned), c.what + ': the page says saves may not be kept: ' + warned);
        }
        await listen(page);
        const shots = {};
        await play(page, 'road', shots);
        sameAsHeadless(shots, bin, ['run.png', 'savealert.png', 'saved.png'], c.what);
        check(shots['savealert.png'] && !shots['savealert.png'].equals(decodeRgb(path.join(good, 'savealert.png'))),
              c.what + ': the save is not a success');
        const keeps = await page.evaluate(() => Module.cvKeeps);
        const save = keeps.find(k => k.name === 'md_000.sav');
        check(save && !save.ok && save.ms < 7500, c.what + ': the save failed within the time limit: ' + JSON.stringify(save));
        const log = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/corvenna/BIN/error.log')));
        check(/Error keeping the saved simulation/.test(log), c.what + ': the failed save is in error.log');
        check(/experiments\.csv\| for this visit only/.test(log), c.what + ': the run not kept is in error.log');
        check((await pageFile(page, 'md_000.sav')) === null, c.what + ': the slot list shows no file that is not kept');
        const offered = await waitForFile(path.join(downloads, 'md_000.sav'));
        check(offered && offered.equals(fs.readFileSync(path.join(good, 'md_000.sav'))),
              c.what + ': the save is offered as a download');
        const heard = await page.evaluate(() => window.cvHeard);
        check(heard.some(t => /could not be saved/.test(t)), c.what + ': the failed save is spoken: ' + heard.join(' | '));
      });
    }
  },

  // Two pages of one origin: saves to different slots both stay, the same
  // slot holds the newest save, and each page sees the other's new files.
  async tabs() {
    const bin = headless('tabs', ['road', 'slot1again0']);
    await withSite(async (browser, url) => {
      const b = await openPage(browser, url);
      const a = await openPage(browser, url);
      // The page played on is in front: a page behind runs its timers slowly.
      await a.bringToFront();
      await play(a, 'road', {});
      const a0 = await pageFile(a, 'md_000.sav');
      await b.waitForFunction(() => { try { Module.FS.stat('/corvenna/BIN/md_000.sav'); return true; } catch (e) { return false; } },
                              { timeout: 5000 });
      check((await pageFile(b, 'md_000.sav')).equals(a0), 'the second page has the first page\'s new slot');
      await b.bringToFront();
      await play(b, 'slot1', {});
      let stored = await storedFiles(a);
      const b1 = await pageFile(b, 'md_001.sav');
      check(stored['md_000.sav'] && stored['md_000.sav'].data.equals(a0), 'the first page\'s save stays');
      check(stored['md_001.sav'] && stored['md_001.sav'].data.equals(b1), 'the second page\'s save is kept');
      const shots = {};
      await play(b, 'again0', shots);  // asks before replacing the first page's slot 0
      sameAsHeadless(shots, bin, ['again0.png'], 'tabs');
      const b0 = await pageFile(b, 'md_000.sav');
      stored = await storedFiles(a);
      check(!b0.equals(a0) && stored['md_000.sav'].data.equals(b0), 'the same slot holds the newest save');
      await a.waitForFunction(() => {
        try { return Module.FS.stat('/corvenna/BIN/md_001.sav').size > 0; } catch (e) { return false; }
      }, { timeout: 5000 }).catch(() => {});
      check((await pageFile(a, 'md_000.sav')).equals(b0), 'the first page has the newest slot 0');
      check((await pageFile(a, 'md_001.sav') || Buffer.alloc(0)).equals(b1), 'the first page has the second page\'s slot 1');
      // Both pages' runs are in the one kept log.
      const lines = stored['experiments.csv'].data.toString().split('\n').filter(Boolean);
      check(lines.length === 2, 'the kept log holds the header and the run: ' + lines.length);
    });
  },

  // Fitted at any size and pixel density: the canvas holds the surface at
  // the next whole factor, shown at the size that fits, letterboxed, and the
  // pointer maps through the same scale (the session matches the desktop's).
  async scale() {
    const bin = headless('scale', ['keys']);
    const cases = [
      { scale: 2, dpr: 2, factor: 2, whole: true },      // 640 CSS pixels on a dense screen
      { scale: 1050 / 640, dpr: 1.5, factor: 2, whole: false },
      { scale: 3, dpr: 1.25, factor: 3, whole: true },
      { scale: 0.8, dpr: 1, factor: 1, whole: false },   // a small window: shrunk
    ];
    await withSite(async (browser, url) => {
      // A wide window: the height binds, borders left and right.
      const wide = await openPage(browser, url, { viewport: { width: 1400, height: 700 } });
      const box = await wide.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect(), st = document.getElementById('stage').getBoundingClientRect();
        return { left: r.left, width: r.width, height: r.height, bottom: st.bottom, room: document.documentElement.clientWidth };
      });
      check(Math.abs(box.left - (box.room - box.width) / 2) < 1 && Math.abs(box.bottom - 700) < 1 &&
            Math.abs(box.height * W - box.width * H) < 2, 'a wide window: letterboxed, filled to its foot: ' + JSON.stringify(box));
      await wide.evaluate(() => { Module.cvEnded = true; });
      await wide.close();
      for (const c of cases) {
        const what = 'scale ' + c.scale.toFixed(3) + ' at ' + c.dpr + ' device pixels per CSS pixel';
        const page = await openPage(browser, url);
        await showAt(page, c.scale, c.dpr);
        const got = await page.evaluate(() => {
          const r = Module.canvas.getBoundingClientRect();
          return { w: Module.canvas.width, h: Module.canvas.height, cssW: r.width, cssH: r.height, left: r.left,
                   room: document.documentElement.clientWidth, look: Module.canvas.style.imageRendering };
        });
        check(got.w === W * c.factor && got.h === H * c.factor, what + ': the canvas holds ' + got.w + 'x' + got.h);
        check(Math.abs(got.cssW * c.dpr - W * c.scale) < 1 && Math.abs(got.cssH * W - got.cssW * H) < 1,
              what + ': shown at ' + got.cssW + 'x' + got.cssH);
        check((got.look === 'pixelated') === c.whole, what + ': smoothed only when shrunk: ' + got.look);
        const shots = {};
        await play(page, 'keys', shots);
        sameAsHeadless(shots, bin, ['keyhelp.png', 'keyleft.png'], what);
        await page.evaluate(() => { Module.cvEnded = true; });  // leaves without the question
        await page.close();
      }
    });
  },

  // A finger on the canvas: taps click, a drag moves a slider's knob, the
  // page neither scrolls nor zooms, and a long press is one press.
  async touch() {
    const bin = headless('touch', ['road']);
    await withSite(async (browser, url) => {
      const page = await openPage(browser, url, { viewport: { width: 1000, height: 800, hasTouch: true, isMobile: false } });
      const scrolled = await page.evaluate(() => [scrollX, scrollY]);
      const shots = {};
      await play(page, 'road', shots, { touch: true });
      sameAsHeadless(shots, bin, ['intro.png', 'picked.png', 'dragged.png', 'run.png'], 'touch');
      check(shots['picked.png'] && shots['dragged.png'] && !shots['picked.png'].equals(shots['dragged.png']),
            'the touch drags moved the knobs');
      const view = await page.evaluate(() => [scrollX, scrollY, visualViewport ? visualViewport.scale : 1]);
      check(view[0] === scrolled[0] && view[1] === scrolled[1] && view[2] === 1,
            'the page did not scroll or zoom: ' + view + ' from ' + scrolled);
      // A long press on an empty spot of the map: one press, one release, no menu.
      await page.evaluate(() => {
        window.cvQueued = [];
        const push = Module.cvInput.push.bind(Module.cvInput);
        Module.cvInput.push = e => { window.cvQueued.push(e[0]); return push(e); };
        window.cvMenus = 0;
        window.addEventListener('contextmenu', e => { if (!e.defaultPrevented) window.cvMenus++; });
      });
      const p = await pagePoint(page, 620, 470);
      await page.touchscreen.touchStart(p.x, p.y);
      await new Promise(r => setTimeout(r, 1200));
      await page.touchscreen.touchEnd();
      await new Promise(r => setTimeout(r, 100));
      const q = await page.evaluate(() => [window.cvQueued, window.cvMenus]);
      check(q[0].filter(t => t === 1).length === 1 && q[0].filter(t => t === 2).length === 1 && q[1] === 0,
            'a long press is one press and release, no menu: ' + JSON.stringify(q));
      const style = await page.$eval('#screen', e => getComputedStyle(e).touchAction);
      check(style === 'none', 'the canvas takes the touches itself: touch-action ' + style);
    });
  },

  // After a first visit the page opens without the server; a new build
  // (other content) brings a new version that replaces the stored one.
  async offline() {
    const bin = headless('offline', ['keys']);
    const copy = path.join(work, 'site');
    fs.cpSync(path.join(args.site, 'site'), copy, { recursive: true });
    const server = await serve(copy);
    const url = 'http://127.0.0.1:' + server.port + '/';
    const browser = await launch(path.join(work, 'profile'));
    const caches = p => p.evaluate(() => caches.keys());
    try {
      const page = await openPage(browser, url);
      page.on('dialog', d => d.accept());
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
      const first = await caches(page);
      check(first.length === 1 && /^corvenna-[0-9a-f]{16}$/.test(first[0]), 'the site is stored under its version: ' + first);
      if (BROWSER === 'chromium') {
        const cdp = await page.createCDPSession();
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        check(installabilityErrors.length === 0, 'the page can be installed: ' + JSON.stringify(installabilityErrors));
      }

      // A new build: the page changed, the site finished again.
      const html = path.join(copy, 'index.html');
      fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('</body>', '<!-- the new build --></body>'));
      execFileSync(PYTHON, [path.join(args.source, 'web', 'finish_site.py'), copy, path.join(args.source, 'web'), '']);
      await page.evaluate(() => { Module.cvEnded = true; });
      await page.reload();
      await page.waitForFunction(old => caches.keys().then(k => k.length === 1 && k[0] !== old), { timeout: 15000 },
                                 first[0]).catch(() => {});
      const second = await caches(page);
      check(second.length === 1 && second[0] !== first[0], 'the new build replaced the stored one: ' + second);

      server.close();
      await new Promise(r => setTimeout(r, 200));
      await page.evaluate(() => { Module.cvEnded = true; });
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.cvFrames >= 1, { timeout: 30000 });
      const fresh = await page.evaluate(() => document.documentElement.outerHTML.includes('<!-- the new build -->'));
      check(fresh, 'offline, the page is the new build');
      const shots = {};
      await play(page, 'keys', shots);
      sameAsHeadless(shots, bin, ['keyhelp.png', 'keyright.png'], 'offline');
    } finally {
      await browser.close();
      server.close();
    }
  },

  // The server sends the precompressed files to a browser that takes them,
  // the plain ones to one that does not; the browser's transfer is the
  // compressed size.
  async compressed() {
    const site = path.join(args.site, 'site');
    const server = await serve(site);
    const get = (name, enc) => new Promise((resolve, reject) => {
      const headers = enc === null ? {} : { 'Accept-Encoding': enc };
      http.get({ host: '127.0.0.1', port: server.port, path: '/' + name, headers }, res => {
        const parts = [];
        res.on('data', d => parts.push(d));
        res.on('end', () => resolve({ encoding: res.headers['content-encoding'] || null, type: res.headers['content-type'],
                                      body: Buffer.concat(parts) }));
      }).on('error', reject);
    });
    const brotli = fs.existsSync(path.join(site, 'index.wasm.br'));
    if (!brotli) console.log('no brotli files in the site: gzip only');
    const unpack = { br: b => zlib.brotliDecompressSync(b), gzip: b => zlib.gunzipSync(b), null: b => b };
    try {
      for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js', 'manifest.webmanifest']) {
        const raw = fs.readFileSync(path.join(site, name));
        const cases = [['br, gzip', brotli ? 'br' : 'gzip'], ['gzip, deflate', 'gzip'], [null, null],
                       ['br;q=0, gzip;q=0', null], ['identity', null]];
        for (const [accept, want] of cases) {
          const r = await get(name, accept);
          check(r.encoding === want, name + ' asked with ' + accept + ': sent as ' + r.encoding);
          check(unpack[r.encoding](r.body).equals(raw), name + ' asked with ' + accept + ': the file itself');
        }
      }
      const types = { 'index.wasm': 'application/wasm', 'manifest.webmanifest': 'application/manifest+json' };
      for (const [name, type] of Object.entries(types)) check((await get(name, 'gzip')).type === type, name + ' is ' + type);

      const browser = await launch(path.join(work, 'profile'));
      try {
        const page = await openPage(browser, 'http://127.0.0.1:' + server.port + '/index.html');
        const sizes = await page.evaluate(() => performance.getEntriesByType('resource')
          .filter(e => /index\.(wasm|data)$/.test(e.name)).map(e => [e.name.split('/').pop(), e.encodedBodySize, e.decodedBodySize]));
        check(sizes.length === 2, 'the page fetched its wasm and data: ' + JSON.stringify(sizes));
        for (const [name, enc, dec] of sizes) {
          const want = fs.statSync(path.join(site, name + (brotli ? '.br' : '.gz'))).size;
          check(enc === want && dec === fs.statSync(path.join(site, name)).size,
                name + ' came compressed: ' + enc + ' of ' + dec + ' bytes (the compressed file has ' + want + ')');
        }
      } finally {
        await browser.close();
      }
    } finally {
      server.close();
    }
  },

  // The site packs the shipped files only: what a desktop session leaves in
  // the data folder stays out, and the built package holds no other file.
  async shipped() {
    const listOf = root => {
      const out = path.join(work, 'list.txt');
      execFileSync(args.cmake, ['-DSOURCE=' + args.source, '-DROOT=' + root, '-DOUT=' + out, '-P',
                                path.join(__dirname, 'shipped_list.cmake')]);
      return fs.readFileSync(out, 'utf8').split('\n').filter(Boolean);
    };
    const shipped = listOf(args.data);
    const data = path.join(work, 'data');
    fs.cpSync(args.data, data, { recursive: true });
    const session = ['BIN/md_000.sav', 'BIN/md_007.sav', 'BIN/md_000.sav.lock', 'BIN/md_001.sav.tmp', 'BIN/error.log',
                     'BIN/output.log', 'BIN/experiments.csv', 'BIN/corvenna00.png', 'BIN/pelnor03.bmp', 'BIN/corvenna01.ps',
                     'BIN/corvenna-1970s-counties.csv', 'DBASE/error.log', 'DBASE/notes.txt', 'INFO/output.log'];
    for (const f of session) fs.writeFileSync(path.join(data, f), 'left by a desktop session\n');
    const after = listOf(data);
    check(JSON.stringify(after) === JSON.stringify(shipped), 'a desktop session adds nothing: ' +
          after.filter(f => !shipped.includes(f)).join(' '));
    for (const f of ['BIN/config.rck', 'BIN/drovan.inf', 'DBASE/70county.dat', 'DBASE/county.pic', 'INFO/intro.hlp'])
      check(shipped.includes(f), f + ' is shipped');
    const js = fs.readFileSync(path.join(args.site, 'site', 'index.js'), 'utf8');
    const packed = [...js.matchAll(/"filename":\s*"\/corvenna\/([^"]+)"/g)].map(m => m[1]).sort();
    check(JSON.stringify(packed) === JSON.stringify([...shipped].sort()),
          'the site\'s package holds the shipped files: ' + packed.filter(f => !shipped.includes(f)).join(' '));
  },

  // Pictures and exports arrive as downloads: the PNG (the configured
  // format, made by the browser's encoder) shows the screen's pixels exactly;
  // the GIF (chosen in the dialog) and the CSV export are the desktop's files.
  async picture() {
    const bin = headless('picture', ['picture']);
    const png = 'corvenna00.png', gif = 'corvenna00.gif', csv = 'corvenna-1970s-counties.csv';
    for (const f of [png, gif, csv]) check(fs.existsSync(path.join(bin, f)), 'corvenna-headless wrote ' + f);
    await withSite(async (browser, url) => {
      const page = await openPage(browser, url);
      await listen(page);
      const shots = {};
      await play(page, 'picture', shots);
      sameAsHeadless(shots, bin, ['beforepicture.png', 'picturealert.png', 'pictured.png', 'exported.png'], 'picture');
      const heard = await page.evaluate(() => window.cvHeard);
      check(heard.some(t => t.startsWith('The screen was saved to file:    ' + png + ' in this browser')),
            'the picture\'s result is spoken: ' + heard.join(' | '));
      const screen = shots['beforepicture.png'];

      const gotPng = await waitForFile(path.join(downloads, png));
      check(gotPng && decodeRgb(path.join(downloads, png)).equals(screen), 'the PNG download shows the screen');
      check(gotPng && decodeRgb(path.join(bin, png)).equals(screen), 'the desktop PNG shows the same screen');

      const gotGif = await waitForFile(path.join(downloads, gif));
      check(gotGif && gotGif.equals(fs.readFileSync(path.join(bin, gif))), 'the GIF download is the desktop one');
      if (gotGif) {
        // The GIF scales the palette's six bits its own way: every colour of
        // the screen is one colour of the picture and back.
        const pic = decodeRgb(path.join(downloads, gif));
        const there = new Map(), back = new Map();
        let consistent = true;
        for (let i = 0; i < W * H * 3; i += 3) {
          const a = screen.readUIntBE(i, 3), b = pic.readUIntBE(i, 3);
          if (!there.has(a)) there.set(a, b);
          if (!back.has(b)) back.set(b, a);
          if (there.get(a) !== b || back.get(b) !== a) consistent = false;
          if (![0, 1, 2].every(k => Math.abs(screen[i + k] - pic[i + k]) <= 3)) consistent = false;
        }
        check(consistent, 'the GIF shows the screen\'s pixels');
      }

      const gotCsv = await waitForFile(path.join(downloads, csv));
      check(gotCsv && gotCsv.equals(fs.readFileSync(path.join(bin, csv))), 'the CSV download is the desktop export');
    });
  },

  // Keys typed on the page have the desktop's meaning.
  async keys() {
    const bin = headless('keys', ['keys']);
    await withSite(async (browser, url) => {
      const page = await openPage(browser, url);
      const shots = {};
      await play(page, 'keys', shots);
      sameAsHeadless(shots, bin, ['keyhelp.png', 'keyclosed.png', 'keyleft.png', 'keyright.png'], 'keys');
      const differ = (a, b) => !shots[a].equals(shots[b]);
      check(differ('keyhelp.png', 'keyclosed.png') && differ('keyclosed.png', 'keyleft.png'), 'each key changed the screen');
      check(await asksBeforeLeaving(page), 'leaving the running program asks first');
    });
  },

  // Control-Q and the File menu's Quit end the program; the page says so,
  // with the program's message where it gives one.
  async quit() {
    const cases = [
      { script: 'quit', shot: 'beforequit.png', says: "Program terminated by the user pressing 'Control-Q'." },
      { script: 'quitmenu', shot: 'askquit.png', says: '' },
    ];
    for (const c of cases) {
      const bin = headless(c.script, [c.script]);
      await withSite(async (browser, url) => {
        const page = await openPage(browser, url);
        const shots = {};
        await play(page, c.script, shots);
        sameAsHeadless(shots, bin, [c.shot], c.script);
        await page.waitForFunction(() => getComputedStyle(document.getElementById('ended')).display !== 'none',
                                   { timeout: 10000 });
        const text = await page.$eval('#ended', e => e.textContent);
        check(text.includes(c.says), c.script + ": the program's message is on the page: " + text);
        check(/has ended/.test(text), c.script + ': the page says the program has ended');
        check(!(await asksBeforeLeaving(page)), c.script + ': leaving the ended program asks nothing');
      });
    }
  },

  // The one-file page works opened from disk, saving included.
  async single() {
    const bin = headless('single', ['road']);
    const browser = await launch(path.join(work, 'profile'));
    try {
      const page = await openPage(browser, 'file://' + path.resolve(args.site, 'corvenna.html'));
      const shots = {};
      await play(page, 'road', shots);
      sameAsHeadless(shots, bin, ['intro.png', 'run.png', 'savealert.png'], 'single file');
    } finally {
      await browser.close();
    }
  },
};

// Whether reloading the page brings up the browser's leave-the-page question
// (dismissed, so the page stays).
async function asksBeforeLeaving(page) {
  const asked = new Promise(resolve => {
    page.once('dialog', async d => {
      await d.dismiss();
      resolve(d.type() === 'beforeunload');
    });
    setTimeout(() => resolve(false), 3000);
  });
  const reloaded = page.evaluate(() => location.reload()).catch(() => {});
  const result = await asked;
  await reloaded;
  return result;
}

function removeOtherFolders() {
  for (const other of Object.values(otherFolder)) fs.rmSync(path.dirname(other), { recursive: true, force: true });
}

async function waitForFile(file) {
  for (let i = 0; i < 200; i++) {
    if (fs.existsSync(file)) {
      const a = fs.readFileSync(file);
      await new Promise(r => setTimeout(r, 50));
      const b = fs.readFileSync(file);
      if (a.length > 0 && a.equals(b)) return b;
    }
    await new Promise(r => setTimeout(r, 50));
  }
  return null;
}

(async () => {
  if (!tests[args.test]) throw new Error('no test ' + args.test);
  await tests[args.test]();
})().then(() => {
  removeOtherFolders();
  if (failures.length === 0) fs.rmSync(work, { recursive: true, force: true });
  else console.error('kept for a look: ' + work);
  process.exit(failures.length === 0 ? 0 : 1);
}, e => {
  removeOtherFolders();
  console.error(e);
  console.error('kept for a look: ' + work);
  process.exit(1);
});
