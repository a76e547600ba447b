// The browser test of the web build: serves the site folder on localhost, opens the page in
// Debian's chromium (headless) as a phone with touch and as a desktop with a mouse, and reads
// the page's trace in the browser console.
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

function near(actual, expected, tolerance, what) {
  if (Math.abs(actual - expected) > tolerance)
    throw new Error(`${what}: ${actual}, expected ${expected} ± ${tolerance}`);
}

async function openPage(context, url) {
  const page = await context.newPage();
  const trace = new Trace(page);
  await page.goto(url);
  const ready = await trace.wait(/^\[info\] web: ready, taps so far (\d+)/, { timeout: kStartTimeout });
  return { page, trace, taps: Number(ready[1]) };
}

// Touches through the DevTools protocol: drags and two fingers, which Playwright's tap lacks.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
}

async function phone(browser, url) {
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
  let { page, trace, taps } = await openPage(context, url);
  const cdp = await context.newCDPSession(page);

  await check('phone: the canvas fills the landscape viewport at the device pixel ratio', page, trace, async () => {
    const c = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      const el = document.getElementById('canvas');
      return { w: r.width, h: r.height, pw: el.width, ph: el.height };
    });
    if (c.w !== size.width || c.h !== size.height) throw new Error(`canvas is ${c.w}x${c.h} CSS px`);
    if (c.pw !== size.width * dpr || c.ph !== size.height * dpr) throw new Error(`canvas is ${c.pw}x${c.ph} px`);
    await trace.wait(new RegExp(`web: screen ${size.width * dpr}x${size.height * dpr}`));
  });

  await check('phone: sound waits for the first touch', page, trace, async () => {
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'suspended', null, { timeout: kStepTimeout });
  });

  await check('phone: a tap reaches the game as a touch, at its place on screen, y up', page, trace, async () => {
    const from = trace.mark;
    await page.touchscreen.tap(100, 300);
    const m = await trace.wait(/web: press touch at (\d+),(\d+) taps=(\d+)/, { from });
    near(Number(m[1]), 100 * dpr, 2, 'x');
    near(Number(m[2]), (size.height - 300) * dpr, 2, 'y');
    if (Number(m[3]) !== taps + 1) throw new Error(`taps=${m[3]} after ${taps}`);
    await trace.wait(/web: release touch/, { from });
    taps++;
  });

  await check('phone: a tap asks for full screen', page, trace, async () => {
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: kStepTimeout });
  });

  await check('phone: sound runs after the first touch', page, trace, async () => {
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, { timeout: kStepTimeout });
  });

  await check('phone: a touch drag moves the pointer and releases where the finger left', page, trace, async () => {
    const from = trace.mark;
    await touch(cdp, 'touchStart', [[600, 200]]);
    await trace.wait(/web: press touch at/, { from });
    for (let i = 1; i <= 5; i++) await touch(cdp, 'touchMove', [[600 - 40 * i, 200 + 10 * i]]);
    await touch(cdp, 'touchEnd', []);
    const m = await trace.wait(/web: release touch at (\d+),(\d+)/, { from });
    near(Number(m[1]), 400 * dpr, 2, 'release x');
    near(Number(m[2]), (size.height - 250) * dpr, 2, 'release y');
    taps++;
  });

  await check('phone: a second finger is a second touch, not a second press', page, trace, async () => {
    const from = trace.mark;
    await touch(cdp, 'touchStart', [[300, 200]]);
    await touch(cdp, 'touchStart', [[300, 200], [500, 220]]);
    await trace.wait(/web: second finger/, { from });
    await touch(cdp, 'touchEnd', []);
    await trace.wait(/web: release touch/, { from });
    taps++;
    const presses = trace.lines.slice(from).filter((l) => /web: press/.test(l)).length;
    if (presses !== 1) throw new Error(`${presses} presses for one two-finger touch`);
  });

  await page.screenshot({ path: path.join(shots, 'phone.png') });

  await check('phone: the data folder survives a reload and a closed tab', page, trace, async () => {
    await trace.wait(new RegExp(`taps=${taps}$`));
    // The last write is stored once its sync is done and none is pending.
    await page.waitForFunction(() => Module.tiraSync && !Module.tiraSync.busy, null, { timeout: kStepTimeout })
      .catch(() => { throw new Error('the data folder was never synced to storage after a write'); });
    const from = trace.mark;
    await page.reload();
    const again = await trace.wait(/web: ready, taps so far (\d+)/, { from, timeout: kStartTimeout });
    if (Number(again[1]) !== taps) throw new Error(`after the reload: ${again[1]} taps, expected ${taps}`);
    await page.close();
    const reopened = await openPage(context, url);
    page = reopened.page;
    trace = reopened.trace;
    if (reopened.taps !== taps) throw new Error(`in a new tab: ${reopened.taps} taps, expected ${taps}`);
  });

  if (trace.errors.length) { failed++; console.log(`FAILED - phone: page errors: ${trace.errors.join('; ')}`); }
  await context.close();
}

async function desktop(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, trace } = await openPage(context, url);

  await check('desktop: a click reaches the game as the mouse, y up', page, trace, async () => {
    const from = trace.mark;
    await page.mouse.click(640, 200);
    const m = await trace.wait(/web: press mouse at (\d+),(\d+)/, { from });
    near(Number(m[1]), 640, 2, 'x');
    near(Number(m[2]), 720 - 200, 2, 'y');
    await trace.wait(/web: release mouse/, { from });
    if (await page.evaluate(() => document.fullscreenElement !== null))
      throw new Error('a click on a desktop went full screen');
  });

  await check('desktop: the wheel reaches the game, forward positive', page, trace, async () => {
    const from = trace.mark;
    await page.mouse.move(640, 360);
    await page.mouse.wheel(0, -100);
    const m = await trace.wait(/web: wheel (-?[\d.]+)/, { from });
    if (!(Number(m[1]) > 0)) throw new Error(`wheel up gave ${m[1]}`);
  });

  await page.screenshot({ path: path.join(shots, 'desktop.png') });

  await check('desktop: the game follows a resize of the window', page, trace, async () => {
    const from = trace.mark;
    await page.setViewportSize({ width: 1000, height: 600 });
    await trace.wait(/web: screen 1000x600/, { from });
  });

  if (trace.errors.length) { failed++; console.log(`FAILED - desktop: page errors: ${trace.errors.join('; ')}`); }
  await context.close();
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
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
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
