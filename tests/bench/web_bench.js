// Figures of the web edition in headless Chromium (a benchmark, not a test):
//   node tests/bench/web_bench.js build-web build/tests/web/web_scripts
// first frame from the tree's server (tools/web_serve.py, precompressed
// files), also over a network of 10 Mbit/s with 20 ms latency; model-run
// click to presented frame; each file's size plain, gzip and brotli.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, openPage, waitTicks, pagePoint, play } = require('../web/session');

const ROUNDS = 10;
const SLOW_ROUNDS = 3;
const SLOW = { offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const [site, scriptsTool] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'cv_web_bench_'));
execFileSync(scriptsTool, [work]);

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}
const ms = v => v.toFixed(1) + ' ms';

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
  for (const f of Object.keys(sizes))
    console.log('  ' + f + ': ' + sizes[f][0] + ' bytes, ' + sizes[f][1] + ' gzip, ' + sizes[f][2] + ' brotli');
  console.log('site: ' + raw + ' bytes, ' + gz + ' gzip, ' + br + ' brotli');
  console.log('corvenna.html: ' + single.length + ' bytes, ' + zlib.gzipSync(single, { level: 9 }).length + ' gzipped');
  fs.rmSync(work, { recursive: true, force: true });
})().catch(e => { console.error(e); process.exit(1); });
