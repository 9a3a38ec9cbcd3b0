// A Corvenna page in headless Chromium or Firefox: the site served by the
// tree's server, the browser, and headless scripts replayed as real mouse,
// touch and key events on the canvas.
'use strict';

const fs = require('fs');
const { spawn } = require('child_process');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = '/usr/bin/chromium';
const W = 640, H = 480;

const SERVER = path.join(__dirname, '..', '..', 'tools', 'web_serve.py');

// The site served by the tree's own server (precompressed files included);
// resolves with { port, close() }.
function serve(root) {
  return new Promise((resolve, reject) => {
    const p = spawn('/usr/bin/python3', [SERVER, root, '0'], { stdio: ['ignore', 'pipe', 'inherit'],
                                                             env: { ...process.env, CV_WEB_QUIET: '1' } });
    let out = '';
    p.stdout.on('data', d => {
      out += d;
      const m = out.match(/^http:\/\/127\.0\.0\.1:(\d+)\//m);
      if (m) resolve({ port: +m[1], address: () => ({ port: +m[1] }), close: () => p.kill() });
    });
    p.on('exit', code => reject(new Error('the web server ended: ' + code)));
  });
}

// before: a function run in the page before its scripts.
async function openPage(browser, url, { noStorage = false, before = null, problem = () => {},
                                       viewport = { width: 1000, height: 800 } } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const origin = new URL(url).origin;
  page.on('request', r => {
    const u = r.url();
    if (!(u.startsWith(origin + '/') || u.startsWith('data:') || u.startsWith('blob:') || u.startsWith('file:')))
      problem('the page asked for ' + u);
  });
  page.on('pageerror', e => problem('page error: ' + e.message));
  if (noStorage) await page.evaluateOnNewDocument(() => { delete window.indexedDB; window.indexedDB = undefined; });
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.cvFrames >= 1, { timeout: 30000 });
  return page;
}

// Sizes the window so that the canvas is shown at scale (device pixels per
// surface pixel) with dpr device pixels per CSS pixel: the width binds (the
// CSS width W * scale / dpr is to be whole).
async function showAt(page, scale, dpr = 1) {
  const cssW = W * scale / dpr;
  await page.setViewport({ width: Math.round(cssW), height: 2000, deviceScaleFactor: dpr });
  const bar = await page.evaluate(() => innerWidth - document.documentElement.clientWidth);
  const top = await page.evaluate(() => document.getElementById('stage').getBoundingClientRect().top + scrollY);
  await page.setViewport({ width: Math.round(cssW) + bar, height: Math.ceil(top + H * scale / dpr) + 40, deviceScaleFactor: dpr });
  await page.waitForFunction((w) => Math.abs(Module.canvas.getBoundingClientRect().width - w) < 0.01,
                             { timeout: 5000 }, cssW);
}

// Downloads name through the page's Download dialog.
async function download(page, name) {
  await page.click('#download');
  const button = await page.waitForSelector('#filelist button[data-file="' + name + '"]', { timeout: 5000 });
  await button.click();
  await page.click('#filesclose');
}

async function ticks(page) { return page.evaluate(() => Module.cvTicks || 0); }

// Waits until the program has handled everything queued and n more ticks.
async function waitTicks(page, n) {
  const from = await ticks(page);
  await page.waitForFunction((from, n) => Module.cvEnded || (Module.cvInput.length === 0 && Module.cvTicks >= from + n),
                             { polling: 2, timeout: 30000 }, from, n);
}

// The screen as shown: the canvas holds each surface pixel as a k x k block
// (k the page's whole factor); the RGB bytes of the 640x480 surface, or null
// where a block is not of one colour.
async function canvasRgb(page) {
  const b64 = await page.evaluate((W, H) => {
    const c = Module.canvas;
    const k = c.width / W;
    if (k !== Math.floor(k) || c.height !== H * k) return null;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let y = 0; y < H; y++)
      for (let x = 0; x < W; x++) {
        const at = 4 * (y * k * c.width + x * k);
        for (let j = 0; j < k; j++)
          for (let i = 0; i < k; i++) {
            const o = at + 4 * (j * c.width + i);
            if (d[o] !== d[at] || d[o + 1] !== d[at + 1] || d[o + 2] !== d[at + 2]) return null;
          }
        s += String.fromCharCode(d[at], d[at + 1], d[at + 2]);
      }
    return btoa(s);
  }, W, H);
  return b64 === null ? null : Buffer.from(b64, 'base64');
}

// Where surface pixel (x, y) is on the page.
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = Module.canvas.getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x + 0.5) * r.width / W, y: r.top + (y + 0.5) * r.height / H };
}

const KEYS = { space: ' ', enter: 'Enter', tab: 'Tab', escape: 'Escape', esc: 'Escape', backspace: 'Backspace',
               left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown', delete: 'Delete',
               f1: 'F1' };

// The mouse, or a finger (touch: true): down, move while down, up. A finger
// has no hover, so moves without a press do nothing.
function pointer(page, touch) {
  if (!touch) return { down: () => page.mouse.down(), up: () => page.mouse.up(), to: (x, y) => page.mouse.move(x, y),
                       hover: (x, y) => page.mouse.move(x, y) };
  let at = null, down = false;
  const t = page.touchscreen;
  return {
    to: async (x, y) => { at = { x, y }; if (down) await t.touchMove(x, y); },
    hover: async (x, y) => { at = { x, y }; if (down) await t.touchMove(x, y); },
    down: async () => { down = true; await t.touchStart(at.x, at.y); },
    up: async () => { down = false; await t.touchEnd(); },
  };
}

// Plays a headless script file on the page; each shot goes to shots[name].
// With touch, every press is a finger's.
async function play(page, scriptFile, shots, { touch = false } = {}) {
  const lines = fs.readFileSync(scriptFile, 'utf8').split('\n');
  const mouse = pointer(page, touch);
  const to = async (x, y) => { const p = await pagePoint(page, x, y); await mouse.to(p.x, p.y); };
  for (const line of lines) {
    const w = line.trim().split(/\s+/);
    const n = w.slice(1).map(Number);
    switch (w[0]) {
      case '': case '#': break;
      case 'expose': break;
      case 'move': { const p = await pagePoint(page, n[0], n[1]); await mouse.hover(p.x, p.y); await waitTicks(page, 0); break; }
      case 'down': await to(n[0], n[1]); await mouse.down(); break;
      case 'up': await to(n[0], n[1]); await mouse.up(); break;
      case 'click':
        await to(n[0], n[1]);
        await mouse.down();
        await waitTicks(page, 1);
        await mouse.up();
        break;
      case 'drag': {
        await to(n[0], n[1]);
        await mouse.down();
        await waitTicks(page, 1);
        const dx = n[2] - n[0], dy = n[3] - n[1];
        const steps = Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / 8);
        for (let i = 1; i <= steps; i++) {
          await to(n[0] + Math.trunc(dx * i / steps), n[1] + Math.trunc(dy * i / steps));
          await waitTicks(page, 1);
        }
        await mouse.up();
        break;
      }
      case 'key': {
        const k = w[1];
        if (k.startsWith('ctrl-')) {
          await page.keyboard.down('Control');
          await page.keyboard.press(k.slice(5));
          await page.keyboard.up('Control');
        } else {
          await page.keyboard.press(KEYS[k] || k);
        }
        break;
      }
      case 'tick': await waitTicks(page, n[0]); break;
      case 'wait': await waitTicks(page, Math.ceil(n[0] / 10)); break;
      case 'shot': await waitTicks(page, 1); shots[w[1]] = await canvasRgb(page); break;
      default: throw new Error('cannot play: ' + line);
    }
  }
}

// Chromium, or Firefox (driven over WebDriver BiDi) where BROWSER says so.
// Downloads land in options.downloads.
const FIREFOX = '/usr/bin/firefox-esr';
async function launch(profile, { browser = process.env.CV_WEB_BROWSER || 'chromium', downloads = null } = {}) {
  if (browser === 'firefox') {
    const prefs = { 'media.autoplay.default': 0, 'media.volume_scale': '0.0' };
    if (downloads) {
      Object.assign(prefs, { 'browser.download.dir': downloads, 'browser.download.folderList': 2,
                             'browser.download.useDownloadDir': true,
                             'browser.download.always_ask_before_handling_new_types': false,
                             'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream,text/csv,image/png,image/gif,image/bmp,application/postscript' });
    }
    return puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true, userDataDir: profile,
                              extraPrefsFirefox: prefs });
  }
  const b = await puppeteer.launch({ executablePath: CHROMIUM, headless: true,
                                     args: ['--no-sandbox', '--mute-audio', '--autoplay-policy=no-user-gesture-required'],
                                     userDataDir: profile });
  if (downloads) {
    const cdp = await b.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  return b;
}

module.exports = { serve, launch, openPage, showAt, download, ticks, waitTicks, canvasRgb, pagePoint, play, W, H };
