// Figures of the web edition in headless Chromium (a benchmark, not a test):
//   node tests/bench/web_bench.js build-web build/tests/web/web_scripts
// first frame from the tree's server (tools/web_serve.py, precompressed
// files), also over a network of 10 Mbit/s with 20 ms latency; model-run
// click to presented frame; the time a model run takes inside the page and
// the clock reads it makes; each file's size plain, gzip and brotli. The run's
// time comes from the browser's sampling profiler and needs the functions'
// names in the wasm (a build linked with --profiling-funcs); without them it
// is left out.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, openPage, waitTicks, pagePoint, play } = require('../web/session');

const ROUNDS = 10;
const RUNS = 40;           // clicks on Run model in the profiled page
const SAMPLE_US = Number(process.env.CV_SAMPLE_US || 50);  // the profiler's sampling interval
const SLOW_ROUNDS = 3;
const SLOW = { offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const [site, scriptsTool] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'cv_web_bench_'));
execFileSync(scriptsTool, [work]);

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}
const ms = v => v.toFixed(2) + ' ms';

// One page brought up to the run, then RUNS clicks on Run model, and RUNS
// more under the browser's sampling profiler. Of the first: the clock reads
// between each press and the frame after it, and the time from the program
// taking the release from the page's queue to the frame on the canvas (the
// run, its drawing and the start of its log entry, which presents the frame
// before the storage works). Of the others: the time the profiler finds
// inside runmodel (null without function names).
async function profiled_runs(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    const now = performance.now.bind(performance);
    let reads = 0;
    performance.now = () => { reads++; return now(); };
    window.cvClockReads = () => reads;
    window.cvNow = now;
  });
  await page.setViewport({ width: 1000, height: 800 });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.cvFrames >= 1, { timeout: 30000 });
  await page.evaluate(() => {
    const q = Module.cvInput, shift = q.shift.bind(q);
    q.shift = () => {
      const e = shift();
      if (e && e[0] === 2) Module.cvReleaseTakenAt = window.cvNow();
      return e;
    };
  });
  await play(page, path.join(work, 'torun.script'), {});
  const [x, y] = fs.readFileSync(path.join(work, 'run.script'), 'utf8').split('\n')[0].split(' ').slice(1).map(Number);
  const p = await pagePoint(page, x, y);
  await page.mouse.move(p.x, p.y);
  await waitTicks(page, 2);
  const click = async () => {
    const frames = await page.evaluate(() => Module.cvFrames);
    const before = await page.evaluate(() => window.cvClockReads());
    await page.mouse.down();
    await waitTicks(page, 1);
    await page.mouse.up();
    await page.waitForFunction(f => Module.cvFrames > f && Module.cvLastFrameAt > Module.cvReleasedAt,
                               { polling: 2, timeout: 30000 }, frames);
    const r = await page.evaluate(() => [window.cvClockReads(), Module.cvLastFrameAt - Module.cvReleaseTakenAt]);
    await waitTicks(page, 3);
    return [r[0] - before, r[1]];
  };
  const reads = [], taken = [];
  for (let i = 0; i < RUNS; i++) {
    const [n, t] = await click();
    reads.push(n);
    taken.push(t);
  }
  const cdp = await page.createCDPSession();
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: SAMPLE_US });
  await cdp.send('Profiler.start');
  for (let i = 0; i < RUNS; i++) await click();
  const { profile } = await cdp.send('Profiler.stop');
  await context.close();
  return { reads, taken, ms: inside(profile, /runmodel/), nolog: inside(profile, /runmodel/, /VLPfile_saved/) };
}

// Milliseconds of the profile's samples taken inside a function whose name
// matches re and not inside one matching but (null when no function of the
// profile matches re).
function inside(profile, re, but = null) {
  const parent = new Map(), byId = new Map();
  for (const n of profile.nodes) {
    byId.set(n.id, n);
    for (const c of n.children || []) parent.set(c, n.id);
  }
  const within = new Map();
  const isWithin = id => {
    if (within.has(id)) return within.get(id);
    const n = byId.get(id);
    const f = n.callFrame.functionName;
    const r = but && but.test(f) ? false : re.test(f) || (parent.has(id) && isWithin(parent.get(id)));
    within.set(id, r);
    return r;
  };
  let us = 0, named = false;
  for (const n of profile.nodes) if (re.test(n.callFrame.functionName)) named = true;
  if (!named) return null;
  const self = new Map();
  for (let i = 0; i < profile.samples.length; i++) {
    const dt = i + 1 < profile.timeDeltas.length ? profile.timeDeltas[i + 1] : 0;
    if (!isWithin(profile.samples[i])) continue;
    us += dt;
    const f = byId.get(profile.samples[i]).callFrame.functionName || '(anonymous)';
    self.set(f, (self.get(f) || 0) + dt);
  }
  if (but) inside.top = [...self].sort((a, b) => b[1] - a[1]).slice(0, Number(process.env.CV_TOP || 8)).map(([f, t]) => f + ' ' + (100 * t / us).toFixed(0) + ' %');
  return us / 1000;
}

(async () => {
  const server = await serve(path.join(site, 'site'));
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html';
  const browser = await launch(path.join(work, 'profile'));
  const first = [], down = [], up = [];
  for (let i = 0; i < ROUNDS; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({ width: 1000, height: 800 });
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.cvFrames >= 1, { timeout: 30000 });
    first.push(await page.evaluate(() => Module.cvFirstFrameAt));

    await play(page, path.join(work, 'torun.script'), {});
    const [x, y] = fs.readFileSync(path.join(work, 'run.script'), 'utf8').split('\n')[0].split(' ').slice(1).map(Number);
    const p = await pagePoint(page, x, y);
    await page.mouse.move(p.x, p.y);
    await waitTicks(page, 2);
    await page.mouse.down();
    await waitTicks(page, 1);
    await page.mouse.up();
    await waitTicks(page, 30);
    const t = await page.evaluate(() => [Module.cvPressedAt, Module.cvReleasedAt, Module.cvLastFrameAt]);
    down.push(t[2] - t[0]);
    up.push(t[2] - t[1]);
    await context.close();
  }
  const runs = await profiled_runs(browser, url);
  // A fresh visit over a 10 Mbit/s line.
  const slow = [];
  for (let i = 0; i < SLOW_ROUNDS; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({ width: 1000, height: 800 });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW);
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.cvFrames >= 1, { timeout: 60000 });
    slow.push(await page.evaluate(() => Module.cvFirstFrameAt));
    await context.close();
  }
  await browser.close();
  server.close();

  const sizes = {};
  let raw = 0, gz = 0, br = 0;
  const size = f => (fs.existsSync(f) ? fs.statSync(f).size : NaN);
  for (const f of fs.readdirSync(path.join(site, 'site'))) {
    if (/\.(gz|br)$/.test(f)) continue;
    const p = path.join(site, 'site', f);
    sizes[f] = [size(p), size(p + '.gz'), size(p + '.br')];
    raw += sizes[f][0];
    gz += sizes[f][1];
    br += sizes[f][2];
  }
  const single = fs.readFileSync(path.join(site, 'corvenna.html'));
  console.log('first frame (navigation to first canvas frame), median of ' + ROUNDS + ': ' + ms(median(first)) +
              ' (min ' + ms(Math.min(...first)) + ', max ' + ms(Math.max(...first)) + ')');
  console.log('first frame at 10 Mbit/s, 20 ms, median of ' + SLOW_ROUNDS + ': ' + ms(median(slow)) +
              ' (min ' + ms(Math.min(...slow)) + ', max ' + ms(Math.max(...slow)) + ')');
  console.log('model run, press to last frame: ' + ms(median(down)) + '; release to last frame: ' + ms(median(up)) +
              ' (min ' + ms(Math.min(...up)) + ', max ' + ms(Math.max(...up)) + ')');
  console.log('clock reads (performance.now) from press to frame, median of ' + RUNS + ' clicks: ' + median(runs.reads));
  console.log('model run, release taken by the program to the frame on the canvas, median of ' + RUNS + ': ' +
              ms(median(runs.taken)) + ' (min ' + ms(Math.min(...runs.taken)) + ', max ' + ms(Math.max(...runs.taken)) + ')');
  if (runs.ms === null) console.log('model run inside the page: no function names in the wasm (link with --profiling-funcs)');
  else console.log('model run inside the page (runmodel, sampled every ' + SAMPLE_US + ' µs, ' + RUNS + ' runs): ' +
                   (runs.ms / RUNS).toFixed(2) + ' ms a run, ' + (runs.nolog / RUNS).toFixed(2) +
                   ' ms without the browser storage step (VLPfile_saved: a present and the storage); its own time in ' + inside.top.join(', '));
  for (const f of Object.keys(sizes))
    console.log('  ' + f + ': ' + sizes[f][0] + ' bytes, ' + sizes[f][1] + ' gzip, ' + sizes[f][2] + ' brotli');
  console.log('site: ' + raw + ' bytes, ' + gz + ' gzip, ' + br + ' brotli');
  console.log('corvenna.html: ' + single.length + ' bytes, ' + zlib.gzipSync(single, { level: 9 }).length + ' gzipped');
  fs.rmSync(work, { recursive: true, force: true });
})().catch(e => { console.error(e); process.exit(1); });
