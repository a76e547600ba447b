// Measures the page's first visit on a slow phone: 4 Mbit/s down and up, 150 ms latency and a
// CPU four times slower, through the DevTools protocol, with an empty cache. Prints the bytes
// that crossed the network and the time from the request of the page to the game's start
// (its first log line) and to its first drawn frame, the median of RUNS visits.
//
// usage: node load-time.mjs SITE_DIR [RUNS] [--compress]
//   --compress: the server gzips what it has no pre-compressed copy of (as many servers do);
//   without it, only .br/.gz copies beside a file are served compressed.
import { chromium } from 'playwright-core';
import path from 'node:path';
import { findChromium, serve } from './serve.mjs';

const args = process.argv.slice(2);
const compress = args.includes('--compress');
const rest = args.filter((a) => !a.startsWith('--'));
const site = path.resolve(rest[0] ?? 'build/web/site');
const runs = Number(rest[1] ?? 3);

const server = await serve(site, { compress });
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({
  executablePath: findChromium(), headless: true,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});

async function visit() {
  const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  let bytes = 0;
  const names = {}, finished = [];
  cdp.on('Network.requestWillBeSent', (e) => { names[e.requestId] = new URL(e.request.url).pathname.slice(1) || '/'; });
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
    finished.push(`${names[e.requestId]} ${Date.now() - t0}`);
  });
  const t0 = Date.now();
  let started = 0, drawn = 0;
  const done = new Promise((resolve) => {
    page.on('console', (m) => {
      const t = m.text();
      if (!started && /^\[info\] web: screen/.test(t)) started = Date.now() - t0;
      // The menu's first frame: the game has drawn and its loop runs.
      if (started && !drawn && /"ev":"frame"|^\[info\] renderer:/.test(t)) drawn = Date.now() - t0;
      if (started) resolve();
    });
  });
  await page.goto(url, { waitUntil: 'commit' });
  await Promise.race([done, new Promise((_, reject) => setTimeout(() => reject(new Error('no start in 180 s')), 180_000))]);
  // One animation frame after the start: the first picture is on screen.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  drawn = Date.now() - t0;
  await context.close();
  return { bytes, started, drawn, finished: finished.join(', ') };
}

const results = [];
for (let i = 0; i < runs; i++) {
  const r = await visit();
  console.log(`visit ${i + 1}: ${r.bytes} bytes over the network, started at ${r.started} ms, drawn at ${r.drawn} ms (loaded, ms: ${r.finished})`);
  results.push(r);
}
await browser.close();
server.close();
const median = (k) => results.map((r) => r[k]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`median: ${median('bytes')} bytes, start ${median('started')} ms, first frame ${median('drawn')} ms` +
  ` (4 Mbit/s, 150 ms, CPU x4${compress ? ', gzip on the fly' : ''})`);
