// The browser test of the web build: serves the site folder on localhost, opens the game in
// Debian's chromium (headless) as a phone with touch and as a desktop with a mouse, plays the
// first level and reads the game's trace in the browser console.
//
// usage: node web-test.mjs SITE_DIR SCREENSHOT_DIR
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { findChromium, serve } from './serve.mjs';

const site = path.resolve(process.argv[2] ?? 'build/web/site');
const shots = path.resolve(process.argv[3] ?? 'build/web');
const kStartTimeout = 90_000; // wasm compile under a software GPU on a small machine
const kStepTimeout = 15_000;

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

// The page draws at most this many pixels per CSS pixel (Module.maxPixelRatio in the page).
const kMaxPixelRatio = 2;

// The canvas fills the viewport in CSS pixels; its drawing buffer, and the game's screen, are
// that times the device pixel ratio, at most kMaxPixelRatio.
async function expectBuffer(page, trace, size, dpr) {
  const scale = Math.min(dpr, kMaxPixelRatio);
  const c = await page.evaluate(() => {
    const el = document.getElementById('canvas');
    const r = el.getBoundingClientRect();
    return { w: r.width, h: r.height, pw: el.width, ph: el.height };
  });
  if (c.w !== size.width || c.h !== size.height) throw new Error(`canvas is ${c.w}x${c.h} CSS px`);
  const pw = Math.floor(size.width * scale), ph = Math.floor(size.height * scale);
  if (c.pw !== pw || c.ph !== ph) throw new Error(`canvas is ${c.pw}x${c.ph} px, not ${pw}x${ph}`);
  await trace.wait(new RegExp(`web: screen ${pw}x${ph}`));
  return c;
}

// A drag on the seated bird, by touch, pulled back and to the left: it must launch rightwards.
async function dragLaunches(page, trace, cdp, size) {
  const bird = await settled(page, 'tag:Pelota');
  const from = trace.mark;
  await touch(cdp, 'touchStart', [[bird.x, bird.y]]);
  for (const p of pullPoints(bird, size)) await touch(cdp, 'touchMove', [p]);
  await touch(cdp, 'touchEnd', []);
  const line = (await trace.wait(ev('launch'), { from }))[0];
  const launch = JSON.parse(line);
  if (!(launch.vx > 0)) throw new Error(`pulled left, launched with vx ${launch.vx}: ${line}`);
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

  await check(`phone: the canvas fills the landscape viewport at the device pixel ratio, at most ${kMaxPixelRatio}`, page, trace, async () => {
    await expectBuffer(page, trace, size, dpr);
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
    await dragLaunches(page, trace, cdp, size);
  });

  // The life cycle: the portrait notice, a hidden page and a lost focus each stop the frames
  // and the sound; a level waits behind its pause panel when the player is back.
  const frames = () => page.evaluate(() => Module.tiraFrames());
  const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state);
  async function standsStill(what) {
    const f = await frames();
    await page.waitForTimeout(800);
    const f2 = await frames();
    if (f2 !== f) throw new Error(`${what}: ${f2 - f} frames ran`);
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'suspended', null, { timeout: kStepTimeout })
      .catch(async () => { throw new Error(`${what}: the sound is ${await audioState()}`); });
    return f2;
  }
  async function runsAgain(what, since) {
    await page.waitForFunction((f) => Module.tiraFrames() > f, since, { timeout: kStepTimeout })
      .catch(() => { throw new Error(`${what}: no frame ran after the return`); });
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, { timeout: kStepTimeout })
      .catch(async () => { throw new Error(`${what}: the sound stayed ${await audioState()}`); });
  }
  async function resumeFromPause(from) {
    const panel = await settled(page, 'pause/panel/reanudar');
    await page.touchscreen.tap(panel.x, panel.y);
    await trace.wait(ev('resume'), { from });
  }

  await check('phone: turned to portrait the game stands still and silent behind the notice, and waits paused when turned back', page, trace, async () => {
    const from = trace.mark;
    await page.setViewportSize({ width: size.height, height: size.width });
    await trace.wait(/^\[info\] suspended /, { from });
    const notice = await page.evaluate(() => {
      const el = document.getElementById('rotate');
      return getComputedStyle(el).display !== 'none' ? el.textContent : null;
    });
    if (notice !== 'Gira el teléfono para jugar') throw new Error(`the notice in portrait: ${notice}`);
    const still = await standsStill('portrait');
    const back = trace.mark;
    await page.setViewportSize(size);
    await trace.wait(/^\[info\] resumed /, { from: back });
    await runsAgain('landscape again', still);
    await trace.wait(ev('pause'), { from });
    await resumeFromPause(back);
  });

  await check('phone: a hidden page and a lost focus stop frames and sound until they are back', page, trace, async () => {
    const cases = [
      {
        name: 'hidden page',
        away: () => {
          Object.defineProperty(document, 'hidden', { value: true, configurable: true });
          Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        },
        back: () => {
          delete document.hidden;
          delete document.visibilityState;
          document.dispatchEvent(new Event('visibilitychange'));
        },
      },
      {
        name: 'focus lost',
        away: () => window.dispatchEvent(new FocusEvent('blur')),
        back: () => window.dispatchEvent(new FocusEvent('focus')),
      },
    ];
    const from = trace.mark;
    for (const c of cases) {
      const at = trace.mark;
      await page.evaluate(c.away);
      await trace.wait(/^\[info\] suspended /, { from: at });
      const still = await standsStill(c.name);
      await page.evaluate(c.back);
      await trace.wait(/^\[info\] resumed /, { from: at });
      await runsAgain(c.name, still);
    }
    // Once, however many times the game went away.
    await trace.wait(ev('pause'), { from });
    const pauses = trace.lines.slice(from).filter((l) => ev('pause').test(l)).length;
    if (pauses !== 1) throw new Error(`${pauses} pause events`);
    await resumeFromPause(from);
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
  const cdp = await context.newCDPSession(page);
  let buffer = { pw: 0, ph: 0 };
  await check(`phone at ratio ${dpr}: the drawing buffer is the CSS size times the ratio, at most ${kMaxPixelRatio}`, page, trace, async () => {
    buffer = await expectBuffer(page, trace, size, dpr);
  });
  const name = `phone ${size.width}x${size.height} at ratio ${dpr}: a level in play uploads nothing in a steady frame`;
  await check(name, page, trace, async () => {
    await trace.wait(ev('seated'), { timeout: kStartTimeout });
    await settled(page, 'tag:Pelota');
    // The first full stretch of 3 s after the view came to rest.
    const from = trace.mark;
    await trace.wait(/^frame-stats /, { from });
    const line = (await trace.wait(/^frame-stats (.*)$/, { from: trace.mark, timeout: 20_000 }))[1];
    const s = JSON.parse(line);
    console.log(`web: ${s.fps} fps at ratio ${dpr} (${buffer.pw}x${buffer.ph} px), frame p50 ${s.frame_ms.p50} ms p95 ${s.frame_ms.p95} ms, ${s.uploads_per_frame} uploads and ${s.draw_calls_per_frame} draw calls per frame`);
    if (s.uploads !== 0) throw new Error(`${s.uploads} texture uploads in ${s.frames} steady frames: ${line}`);
    if (s.atlas_resets !== 0) throw new Error(`the texture store was reset: ${line}`);
  });
  // Fewer pixels than the screen has must not move the touches: the drag lands on the bird.
  await check(`phone at ratio ${dpr}: a touch drags the seated bird back and launches it`, page, trace, async () => {
    await dragLaunches(page, trace, cdp, size);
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


// The Salir button: a page is left, not quit.
async function desktopMenu(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, trace } = await openPage(context, base);
  await check('desktop: the menu offers no quit, and back on the main screen asks nothing', page, trace, async () => {
    await settled(page, 'Principal/Jugar');
    if (await page.evaluate(() => Module.tiraScreenOf('Principal/Salir'))) throw new Error('a quit button on the page');
    await page.mouse.click(640, 600);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(500);
    if (await page.evaluate(() => Module.tiraScreenOf('PanelSalir'))) throw new Error('back asked to quit');
    if (!(await page.evaluate(() => Module.tiraScreenOf('Principal/Jugar')))) throw new Error('the main screen went away');
  });
  await context.close();
}

// A phone opened in portrait and turned: its UI as if the level had opened in landscape
// (a 19.5:9 screen, where the level's fit differs from a portrait one).
async function turnedPhone(browser, base) {
  const land = { width: 844, height: 390 };
  const phoneOf = (viewport) => browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const turnedCtx = await phoneOf({ width: land.height, height: land.width });
  const { page, trace } = await openPage(turnedCtx, `${base}?level=1`);
  await check('phone turned mid-level: the UI is the size it has when the level opens in landscape', page, trace, async () => {
    const from = trace.mark;
    await page.setViewportSize(land);
    await trace.wait(/^\[info\] resumed /, { from });
    const turned = await settled(page, 'botonPausa');
    const freshCtx = await phoneOf(land);
    const fresh = await openPage(freshCtx, `${base}?level=1`);
    const want = await settled(fresh.page, 'botonPausa');
    await freshCtx.close();
    if (Math.abs(turned.w - want.w) > 1 || Math.abs(turned.h - want.h) > 1)
      throw new Error(`the pause button is ${turned.w}x${turned.h} turned, ${want.w}x${want.h} opened so`);
  });
  await turnedCtx.close();
}

// Storage that fails: the page starts, says so once in Spanish, plays on with its files in
// memory and tries again at every save; no save waits for ever.
async function storage(browser, base) {
  const origin = new URL(base).origin;
  const cases = [
    // `why`: what the failed copy reports (the quota only through the transaction's abort).
    { name: 'quota full', quota: true, why: /QuotaExceededError/ },
    { name: 'IndexedDB missing', why: /no IndexedDB/, init: () => Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }) },
    { name: 'open() throwing', why: /SecurityError/, init: () => { IDBFactory.prototype.open = function () { throw new DOMException('denied', 'SecurityError'); }; } },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    if (c.init) await context.addInitScript(c.init);
    const { page, trace } = await openPage(context, base);
    const cdp = await context.newCDPSession(page);
    await check(`storage, ${c.name}: the game plays on, tells the player once and keeps trying`, page, trace, async () => {
      if (c.quota) await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
      const button = await settled(page, 'Principal/MusicaYSonido');
      await page.mouse.click(button.x, button.y);
      const slider = await settled(page, 'PanelSonido/Musica/Slider');
      const drag = async (to) => {
        await page.mouse.move(slider.x, slider.y);
        await page.mouse.down();
        for (let i = 1; i <= 4; i++) await page.mouse.move(slider.x + (to - slider.x) * i / 4, slider.y);
        await page.mouse.up();
      };
      const failures = (n) => page.waitForFunction((k) => Module.tiraSync.failures >= k && !Module.tiraSync.busy, n, { timeout: 30_000 })
        .catch(async () => { throw new Error(`saves: ${JSON.stringify(await page.evaluate(() => ({ ...Module.tiraSync, db: undefined })))}`); });
      await drag(slider.x - slider.w / 2);
      await failures(1);
      const why = await page.evaluate(() => Module.tiraSync.lastError);
      if (!c.why.test(why)) throw new Error(`the copy failed with: ${why}`);
      const aviso = await page.evaluate(() => {
        const el = document.getElementById('aviso');
        return getComputedStyle(el).display !== 'none' ? el.textContent : null;
      });
      if (!aviso || !/no deja guardar la partida/.test(aviso)) throw new Error(`the page said: ${aviso}`);
      const prefs = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/preferences.txt')));
      if (!/^float Musica -/m.test(prefs)) throw new Error(`no music level in memory: ${prefs}`);
      // The next save tries again, and says nothing more.
      const before = await page.evaluate(() => Module.tiraSync.failures);
      await drag(slider.x + slider.w / 2);
      await failures(before + 1);
      const told = await page.evaluate(() => Module.tiraSync.told);
      if (told !== 1) throw new Error(`told the player ${told} times`);
      if (!c.quota) return;
      // Room again: the next save keeps everything.
      await cdp.send('Storage.overrideQuotaForOrigin', { origin });
      const from = trace.mark;
      await drag(slider.x - slider.w / 4);
      await synced(page, trace, from);
      const kept = await dataFiles(page);
      const at = trace.mark;
      await page.reload();
      await trace.wait(/web: screen/, { from: at, timeout: kStartTimeout });
      const again = await dataFiles(page);
      if (again['preferences.txt'] !== kept['preferences.txt']) throw new Error('the preferences did not survive the reload');
    });
    if (trace.errors.length) { failed++; console.log(`FAILED - storage, ${c.name}: page errors: ${trace.errors.join('; ')}`); }
    await context.close();
  }
}

// The page as an app: its manifest, its offline worker, a new build at the next visit.
async function app(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tira-site-'));
  fs.cpSync(site, dir, { recursive: true });
  const own = await serve(dir);
  const base = `http://127.0.0.1:${own.address().port}/index.html`;
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  let { page, trace } = await openPage(context, `${base}?level=1`);
  const build = () => page.evaluate(() => document.querySelector('meta[name=tira-build]').content);

  await check('app: the manifest names the game, its icons, landscape and full screen', page, trace, async () => {
    const m = await page.evaluate(async () => {
      const href = document.querySelector('link[rel=manifest]').href;
      const manifest = await (await fetch(href)).json();
      const icons = [];
      for (const icon of manifest.icons) {
        const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, href))).blob());
        icons.push(`${icon.sizes}=${bitmap.width}x${bitmap.height}`);
      }
      return { ...manifest, icons };
    });
    const want = { name: 'Tirachinas', display: 'fullscreen', orientation: 'landscape', theme_color: '#1b1530' };
    for (const [k, v] of Object.entries(want)) if (m[k] !== v) throw new Error(`${k} is ${m[k]}, not ${v}`);
    for (const s of ['192x192=192x192', '512x512=512x512'])
      if (!m.icons.includes(s)) throw new Error(`icons: ${m.icons}`);
  });

  await check('app: after a reload the offline worker serves the page', page, trace, async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const from = trace.mark;
    await page.reload();
    await trace.wait(/web: screen/, { from, timeout: kStartTimeout });
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) throw new Error('no worker controls the page');
  });

  await check('app: a new build is taken at the next visit', page, trace, async () => {
    const old = await build();
    const next = 'nextbuild000';
    for (const f of ['index.html', 'sw.js']) {
      const file = path.join(dir, f);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(old, next));
      for (const ext of ['.gz', '.br']) fs.rmSync(file + ext, { force: true });
    }
    const from = trace.mark;
    await page.reload();
    await trace.wait(/web: screen/, { from, timeout: kStartTimeout });
    if ((await build()) !== next) throw new Error(`the page is still build ${await build()}`);
    await page.waitForFunction((n) => caches.keys().then((k) => k.length === 1 && k[0] === `tirachinas-${n}`), next, { timeout: 30_000, polling: 500 })
      .catch(async () => { throw new Error(`caches: ${await page.evaluate(() => caches.keys())}`); });
  });

  await check('app: with the network cut the game starts and plays from the offline copy', page, trace, async () => {
    await own.cut();
    await context.setOffline(true);
    const served = own.requests.length;
    const from = trace.mark;
    await page.reload();
    await trace.wait(/web: screen/, { from, timeout: kStartTimeout });
    await trace.wait(ev('seated'), { from, timeout: kStartTimeout });
    if (own.requests.length !== served) throw new Error('the server was asked while cut');
  });

  if (trace.errors.length) { failed++; console.log(`FAILED - app: page errors: ${trace.errors.join('; ')}`); }
  await context.close();
  fs.rmSync(dir, { recursive: true, force: true });
}

// The loading bar on a slow phone connection: a share of everything, in Spanish.
async function loading(browser, base) {
  const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await context.addInitScript(() => {
    window.__carga = [];
    document.addEventListener('DOMContentLoaded', () => {
      const el = document.getElementById('cargaTexto');
      const note = () => { if (window.__carga.at(-1) !== el.textContent) window.__carga.push(el.textContent); };
      note();
      new MutationObserver(note).observe(el, { childList: true, characterData: true, subtree: true });
    });
  });
  const page = await context.newPage();
  const trace = new Trace(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8 });
  await check('page: in Spanish, loading counts up to 100 % of everything', page, trace, async () => {
    await page.goto(base);
    const lang = await page.evaluate(() => document.documentElement.lang);
    if (lang !== 'es') throw new Error(`lang="${lang}"`);
    await page.waitForFunction(() => /Cargando… ([3-8]\d) %/.test(document.getElementById('cargaTexto').textContent), null, { timeout: 60_000 });
    await page.screenshot({ path: path.join(shots, 'loading.png') });
    await trace.wait(/^\[info\] web: screen/, { timeout: kStartTimeout });
    const texts = await page.evaluate(() => window.__carga);
    let last = -1;
    for (const t of texts) {
      const m = t.match(/^Cargando… (\d+) %$/);
      if (!m && t !== 'Preparando el juego…') throw new Error(`loading said "${t}"`);
      if (m && Number(m[1]) < last) throw new Error(`went back: ${texts.join(' | ')}`);
      if (m) last = Number(m[1]);
    }
    if (await page.isVisible('#carga')) throw new Error('the bar stays over the game');
  });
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
  await loading(browser, url);
  await phone(browser, url);
  await turnedPhone(browser, url);
  await desktop(browser, url);
  await frameRate(browser, url, { dpr: 3 });
  await frameRate(browser, url, { dpr: 1 });
  await desktopMenu(browser, url);
  await storage(browser, url);
  await app(browser);
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
