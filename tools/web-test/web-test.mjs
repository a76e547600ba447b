// The browser test of the web build: serves the site folder on localhost, opens the game in
// Debian's chromium (headless) as a phone with touch and as a desktop with a mouse, plays the
// first level and reads the game's trace in the browser console.
//
// usage: node web-test.mjs SITE_DIR SCREENSHOT_DIR
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const site = path.resolve(process.argv[2] ?? 'build/web/site');
const shots = path.resolve(process.argv[3] ?? 'build/web');
const kStartTimeout = 90_000; // wasm compile under a software GPU on a small machine
const kStepTimeout = 15_000;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const rel = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.join(dir, rel);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

// The page's console, with waits for a line that matches.
class Trace {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (msg) => this.add(msg.text()));
    page.on('pageerror', (err) => { this.errors.push(String(err)); this.add(`pageerror: ${err}`); });
  }
  add(line) {
    this.lines.push(line);
    for (const w of [...this.waiters]) {
      const m = line.match(w.re);
      if (m) { this.waiters.splice(this.waiters.indexOf(w), 1); clearTimeout(w.timer); w.resolve(m); }
    }
  }
  // Resolves with the match of the first line after `from` (an index into lines) matching `re`.
  wait(re, { from = 0, timeout = kStepTimeout } = {}) {
    for (const line of this.lines.slice(from)) {
      const m = line.match(re);
      if (m) return Promise.resolve(m);
    }
    return new Promise((resolve, reject) => {
      const w = { re, resolve };
      w.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        reject(new Error(`no trace line matching ${re} within ${timeout} ms`));
      }, timeout);
      this.waiters.push(w);
    });
  }
  get mark() { return this.lines.length; }
}

let passed = 0;
let failed = 0;
async function check(name, page, trace, body) {
  try {
    await body();
    passed++;
    console.log(`ok - ${name}`);
  } catch (err) {
    failed++;
    console.log(`FAILED - ${name}: ${err.message}`);
    console.log(trace.lines.map((l) => `    | ${l}`).join('\n'));
    await page.screenshot({ path: path.join(shots, `failed-${name.replace(/\W+/g, '-')}.png`) }).catch(() => {});
  }
}

// The game's trace: JSON lines with an "ev" field, printed to the console.
const ev = (name) => new RegExp(`^\\{.*"ev":"${name}".*\\}$`);

async function openPage(context, url) {
  const page = await context.newPage();
  const trace = new Trace(page);
  await page.goto(url);
  await trace.wait(/^\[info\] web: screen \d+x\d+/, { timeout: kStartTimeout });
  return { page, trace };
}

// Resolves once `query` (see Module.tiraScreenOf) is on screen and has stopped moving: the
// camera glides in when a level opens and follows the bird.
async function settled(page, query, timeout = kStepTimeout) {
  const end = Date.now() + timeout;
  let last = null;
  for (;;) {
    const at = await page.evaluate((q) => Module.tiraScreenOf(q), query);
    if (at && last && Math.hypot(at.x - last.x, at.y - last.y) < 0.5 &&
        Math.abs(await page.evaluate(() => Module.tiraCameraSize()) - last.size) < 1e-3) return at;
    if (Date.now() > end) throw new Error(`${query} did not come to rest on screen (last ${JSON.stringify(at)})`);
    last = at && { ...at, size: await page.evaluate(() => Module.tiraCameraSize()) };
    await page.waitForTimeout(250);
  }
}

// A zoom gesture must move the camera's size within the player's range [10, 16]: in when
// there is room to zoom in, else out: `dir` +1 asks for in, -1 for out.
async function zoomDirection(page) {
  const size = await page.evaluate(() => Module.tiraCameraSize());
  if (!(size > 0)) throw new Error('the level has no camera');
  return { size, dir: size > 13 ? 1 : -1 };
}

async function expectZoom(page, before, dir) {
  await page.waitForFunction(([b, d]) => (Module.tiraCameraSize() - b) * d < -0.01, [before, dir], { timeout: kStepTimeout })
    .catch(async () => { throw new Error(`camera size stayed ${await page.evaluate(() => Module.tiraCameraSize())} (was ${before}, wanted ${dir > 0 ? 'in' : 'out'})`); });
}

// The files in the data folder (the save file, the preferences), name to bytes in hex.
async function dataFiles(page) {
  return page.evaluate(() => {
    const out = {};
    for (const name of Module.FS.readdir('/data')) {
      if (name === '.' || name === '..') continue;
      const bytes = Module.FS.readFile('/data/' + name);
      out[name] = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return out;
  });
}
const text = (hex) => Buffer.from(hex, 'hex').toString('latin1');

// The stored writes are safe once the last sync is done and none is pending.
async function synced(page, trace, from) {
  await trace.wait(/^tira: data synced/, { from });
  await page.waitForFunction(() => Module.tiraSync && !Module.tiraSync.busy, null, { timeout: kStepTimeout });
}

// Touches through the DevTools protocol: drags and two fingers, which Playwright's tap lacks.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
}

// The moves of a pull on the seated bird: back and down to the left, in eight steps.
function pullPoints(bird, size) {
  const to = { x: bird.x - size.width * 0.12, y: bird.y + size.height * 0.08 };
  return Array.from({ length: 8 }, (_, i) => [bird.x + (to.x - bird.x) * (i + 1) / 8, bird.y + (to.y - bird.y) * (i + 1) / 8]);
}

async function phone(browser, base) {
  const size = { width: 915, height: 412 };
  const dpr = 2;
  const context = await browser.newContext({ viewport: size, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  // Headless chromium lets any page play sound; a phone does not before the first gesture.
  // Audio contexts here start suspended, so the page must resume them on a touch.
  await context.addInitScript(() => {
    const Real = window.AudioContext || window.webkitAudioContext;
    if (!Real) return;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) { super(...args); this.suspend(); }
    };
  });
  let { page, trace } = await openPage(context, `${base}?level=1`);
  const cdp = await context.newCDPSession(page);

  await check('phone: the canvas fills the landscape viewport at the device pixel ratio', page, trace, async () => {
    const c = await page.evaluate(() => {
      const el = document.getElementById('canvas');
      const r = el.getBoundingClientRect();
      return { w: r.width, h: r.height, pw: el.width, ph: el.height };
    });
    if (c.w !== size.width || c.h !== size.height) throw new Error(`canvas is ${c.w}x${c.h} CSS px`);
    if (c.pw !== size.width * dpr || c.ph !== size.height * dpr) throw new Error(`canvas is ${c.pw}x${c.ph} px`);
    await trace.wait(new RegExp(`web: screen ${size.width * dpr}x${size.height * dpr}`));
  });

  await check('phone: the level opens and seats a bird', page, trace, async () => {
    await trace.wait(ev('seated'), { timeout: kStartTimeout });
  });

  await check('phone: sound waits for the first touch', page, trace, async () => {
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'suspended', null, { timeout: kStepTimeout });
  });

  await check('phone: a tap asks for full screen and starts the sound', page, trace, async () => {
    // High in the sky: no button there, and a tap without a move pans nothing.
    await page.touchscreen.tap(size.width / 2, size.height * 0.3);
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: kStepTimeout });
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, { timeout: kStepTimeout });
  });

  // The level as it opens, the bird at rest on the slingshot.
  await settled(page, 'tag:Pelota').catch(() => {});
  await page.screenshot({ path: path.join(shots, 'phone.png') });

  await check('phone: two fingers pinch the camera', page, trace, async () => {
    await settled(page, 'tag:Pelota');
    const { size: before, dir } = await zoomDirection(page);
    const cx = size.width * 0.6, cy = size.height * 0.4;
    const gap = (i) => 60 + dir * 12 * i; // spreading zooms in
    await touch(cdp, 'touchStart', [[cx - gap(0), cy], [cx + gap(0), cy]]);
    for (let i = 1; i <= 6; i++) await touch(cdp, 'touchMove', [[cx - gap(i), cy], [cx + gap(i), cy]]);
    await touch(cdp, 'touchEnd', []);
    await expectZoom(page, before, dir);
  });

  await check('phone: a touch drags the seated bird back and launches it', page, trace, async () => {
    const bird = await settled(page, 'tag:Pelota');
    const from = trace.mark;
    await touch(cdp, 'touchStart', [[bird.x, bird.y]]);
    for (const p of pullPoints(bird, size)) await touch(cdp, 'touchMove', [p]);
    await touch(cdp, 'touchEnd', []);
    const line = (await trace.wait(ev('launch'), { from }))[0];
    const launch = JSON.parse(line);
    if (!(launch.vx > 0)) throw new Error(`pulled left, launched with vx ${launch.vx}: ${line}`);
  });

  let stored = {};
  await check('phone: the sound slider and a watched video write the preferences and the save file', page, trace, async () => {
    await page.goto(base);
    const button = await settled(page, 'Principal/MusicaYSonido');
    await page.touchscreen.tap(button.x, button.y);
    const slider = await settled(page, 'PanelSonido/Musica/Slider');
    let from = trace.mark;
    // From the slider's middle to its left end: the music level goes down.
    const y = slider.y;
    await touch(cdp, 'touchStart', [[slider.x, y]]);
    for (let i = 1; i <= 6; i++) await touch(cdp, 'touchMove', [[slider.x - (slider.w / 2) * i / 6, y]]);
    await touch(cdp, 'touchEnd', []);
    await synced(page, trace, from);
    const prefs = text((await dataFiles(page))['preferences.txt'] ?? '');
    const musica = prefs.match(/^float Musica (\S+)$/m);
    if (!musica || !(Number(musica[1]) < -20)) throw new Error(`preferences after the slider: ${JSON.stringify(prefs)}`);

    const close = await settled(page, 'PanelSonido/Cerrar');
    await page.touchscreen.tap(close.x, close.y);
    // The offer's badge shows once a video has arrived.
    await settled(page, 'MenuCanvas/Video/Insignia', 30_000);
    const video = await settled(page, 'MenuCanvas/Video');
    from = trace.mark;
    const before = await dataFiles(page);
    await page.touchscreen.tap(video.x, video.y);
    await page.waitForFunction(() => Module.FS.analyzePath('/data/12122.yin').exists, null, { timeout: 30_000 })
      .catch(() => { throw new Error(`no save file after the video (data folder: ${Object.keys(before)})`); });
    await synced(page, trace, from);
    stored = await dataFiles(page);
  });

  await check('phone: the preferences and the save file survive a reload and a closed tab', page, trace, async () => {
    if (!stored['12122.yin'] || !stored['preferences.txt']) throw new Error('nothing was stored before');
    const same = (files, when) => {
      for (const name of ['12122.yin', 'preferences.txt'])
        if (files[name] !== stored[name]) throw new Error(`${when}: ${name} is ${text(files[name] ?? '')}, was ${text(stored[name])}`);
    };
    const from = trace.mark;
    await page.reload();
    await trace.wait(/web: screen/, { from, timeout: kStartTimeout });
    same(await dataFiles(page), 'after a reload');
    await page.close();
    ({ page, trace } = await openPage(context, base));
    same(await dataFiles(page), 'in a new tab');
  });

  if (trace.errors.length) { failed++; console.log(`FAILED - phone: page errors: ${trace.errors.join('; ')}`); }
  await context.close();
}

// Frames per second of a level in play, the bird seated and the view at rest, from the
// game's own frame statistics (?frame-stats: a line every 3 s). A steady frame uploads no
// texture. `level` is the busiest shipped level.
async function frameRate(browser, base, { dpr, level = 40 }) {
  const size = { width: 844, height: 390 };
  const context = await browser.newContext({ viewport: size, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  const { page, trace } = await openPage(context, `${base}?level=${level}&frame-stats`);
  const name = `phone ${size.width}x${size.height} at ratio ${dpr}: a level in play uploads nothing in a steady frame`;
  await check(name, page, trace, async () => {
    await trace.wait(ev('seated'), { timeout: kStartTimeout });
    await settled(page, 'tag:Pelota');
    // The first full stretch of 3 s after the view came to rest.
    const from = trace.mark;
    await trace.wait(/^frame-stats /, { from });
    const line = (await trace.wait(/^frame-stats (.*)$/, { from: trace.mark, timeout: 20_000 }))[1];
    const s = JSON.parse(line);
    console.log(`web: ${s.fps} fps at ratio ${dpr} (${size.width * dpr}x${size.height * dpr} px), frame p50 ${s.frame_ms.p50} ms p95 ${s.frame_ms.p95} ms, ${s.uploads_per_frame} uploads and ${s.draw_calls_per_frame} draw calls per frame`);
    if (s.uploads !== 0) throw new Error(`${s.uploads} texture uploads in ${s.frames} steady frames: ${line}`);
    if (s.atlas_resets !== 0) throw new Error(`the texture store was reset: ${line}`);
  });
  if (trace.errors.length) { failed++; console.log(`FAILED - frame rate: page errors: ${trace.errors.join('; ')}`); }
  await context.close();
}

async function desktop(browser, base) {
  const size = { width: 1280, height: 720 };
  const context = await browser.newContext({ viewport: size });
  const { page, trace } = await openPage(context, `${base}?level=1`);

  await check('desktop: the level opens and seats a bird', page, trace, async () => {
    await trace.wait(ev('seated'), { timeout: kStartTimeout });
  });

  await check('desktop: the loading screen names the version of the build', page, trace, async () => {
    const cmake = fs.readFileSync(new URL('../../CMakeLists.txt', import.meta.url), 'utf8');
    const version = cmake.match(/project\(tirachinas VERSION ([0-9.]+)/)[1];
    const text = await page.textContent('#version');
    if (text !== `Tirachinas ${version}`) throw new Error(`the page says '${text}', not ${version}`);
  });

  await settled(page, 'tag:Pelota').catch(() => {});
  await page.screenshot({ path: path.join(shots, 'desktop.png') });

  await check('desktop: the wheel zooms the camera, forward in', page, trace, async () => {
    await settled(page, 'tag:Pelota');
    const { size: before, dir } = await zoomDirection(page);
    await page.mouse.move(size.width / 2, size.height / 2);
    await page.mouse.wheel(0, -100 * dir);
    await expectZoom(page, before, dir);
  });

  await check('desktop: the mouse drags the seated bird back and launches it; no full screen', page, trace, async () => {
    const bird = await settled(page, 'tag:Pelota');
    const from = trace.mark;
    await page.mouse.move(bird.x, bird.y);
    await page.mouse.down();
    for (const [x, y] of pullPoints(bird, size)) await page.mouse.move(x, y);
    await page.mouse.up();
    await trace.wait(ev('launch'), { from });
    if (await page.evaluate(() => document.fullscreenElement !== null))
      throw new Error('a click on a desktop went full screen');
  });

  await check('desktop: the game follows a resize of the window', page, trace, async () => {
    const from = trace.mark;
    await page.setViewportSize({ width: 1000, height: 600 });
    await trace.wait(/web: screen 1000x600/, { from });
  });

  if (trace.errors.length) { failed++; console.log(`FAILED - desktop: page errors: ${trace.errors.join('; ')}`); }
  await context.close();
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
fs.mkdirSync(shots, { recursive: true });
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // WebGL on the CPU.
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
try {
  await phone(browser, url);
  await desktop(browser, url);
  await frameRate(browser, url, { dpr: 3 });
  await frameRate(browser, url, { dpr: 1 });
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
