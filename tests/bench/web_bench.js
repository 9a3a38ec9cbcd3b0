// Figures of the web edition in headless Chromium (a benchmark, not a test):
//   node tests/bench/web_bench.js build-web build/tests/web/web_scripts
// first frame from a local server, model-run click to presented frame, and
// the transfer size gzipped.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, openPage, waitTicks, pagePoint, play } = require('../web/session');

const ROUNDS = 10;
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
  await browser.close();
  server.close();

  const sizes = {};
  let raw = 0, gz = 0;
  for (const f of fs.readdirSync(path.join(site, 'site'))) {
    const bytes = fs.readFileSync(path.join(site, 'site', f));
    sizes[f] = [bytes.length, zlib.gzipSync(bytes, { level: 9 }).length];
    raw += bytes.length;
    gz += sizes[f][1];
  }
  const single = fs.readFileSync(path.join(site, 'corvenna.html'));
  console.log('first frame (navigation to first canvas frame), median of ' + ROUNDS + ': ' + ms(median(first)) +
              ' (min ' + ms(Math.min(...first)) + ', max ' + ms(Math.max(...first)) + ')');
  console.log('model run, press to last frame: ' + ms(median(down)) + '; release to last frame: ' + ms(median(up)) +
              ' (min ' + ms(Math.min(...up)) + ', max ' + ms(Math.max(...up)) + ')');
  for (const f of Object.keys(sizes)) console.log('  ' + f + ': ' + sizes[f][0] + ' bytes, ' + sizes[f][1] + ' gzipped');
  console.log('site: ' + raw + ' bytes, ' + gz + ' gzipped');
  console.log('corvenna.html: ' + single.length + ' bytes, ' + zlib.gzipSync(single, { level: 9 }).length + ' gzipped');
  fs.rmSync(work, { recursive: true, force: true });
})().catch(e => { console.error(e); process.exit(1); });
