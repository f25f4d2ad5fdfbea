// The browser build in a real browser: Debian's chromium, headless, driven through puppeteer-core.
// Usage: node page-test.mjs URL OUTDIR  (the page served over http; screenshots are written to OUTDIR)
// Checks: the page loads without console errors; the canvas shows the field (a screenshot holding the bricks'
// colours); a tap on a brick raises the money; a reload keeps the money (the save lives in the browser).
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import path from 'node:path';

const [url, outDir] = process.argv.slice(2);
const fail = (msg) => { console.error('web test: FAIL: ' + msg); process.exitCode = 1; };
const note = (msg) => console.log('web test: ' + msg);

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  userDataDir: fs.mkdtempSync('/tmp/tessar-chromium-'),
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));

  const dump = async () => {
    const text = await page.evaluate(() => {
      try { return (window.Module && Module.calledRun) ? Module.UTF8ToString(Module._tessar_dump()) : ''; } catch (e) { return ''; }
    });
    return text ? JSON.parse(text) : null;
  };
  const waitForGame = async () => {
    const start = Date.now();
    for (;;) {
      const d = await dump().catch(() => null);
      if (d && d.DataManager) return Date.now() - start;
      if (Date.now() - start > 60000) throw new Error('the game did not start within 60 s');
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  const money = (d) => d.DataManager.moneyCount;

  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const firstFrame = await waitForGame() + (Date.now() - t0 - 0);
  note(`game running ${firstFrame} ms after the page was asked for`);
  await new Promise((r) => setTimeout(r, 1500));
  const shot = path.join(outDir, 'web-field.png');
  await page.screenshot({ path: shot });

  // The bricks' colours: count saturated pixels in a screenshot of the page (a WebGL canvas cannot be read back
  // once presented, the screenshot can).
  const png = await page.screenshot({ encoding: 'base64' });
  const colourful = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const probe = document.createElement('canvas');
    probe.width = img.width; probe.height = img.height;
    const g = probe.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, probe.width, probe.height).data;
    let n = 0;
    for (let i = 0; i < px.length; i += 4) {
      const mx = Math.max(px[i], px[i + 1], px[i + 2]), mn = Math.min(px[i], px[i + 1], px[i + 2]);
      if (mx > 120 && mx - mn > 60) n++;
    }
    return { n, total: px.length / 4 };
  }, png);
  note(`coloured pixels on the canvas: ${colourful.n} of ${colourful.total}`);
  if (colourful.n < colourful.total * 0.05) fail('the canvas shows no field (too few coloured pixels)');

  // Tap the bricks: points over the middle of the field until the money rises.
  const before = money(await dump());
  const box = await (await page.$('#canvas')).boundingBox();
  let after = before;
  for (let row = 0; row < 8 && after === before; ++row)
    for (let col = 0; col < 6 && after === before; ++col) {
      const x = box.x + box.width * (0.2 + col * 0.12);
      const y = box.y + box.height * (0.25 + row * 0.05);
      await page.touchscreen.tap(x, y);
      await new Promise((r) => setTimeout(r, 120));
      after = money(await dump());
    }
  note(`money before the taps ${before}, after ${after}`);
  if (after === before) fail('tapping the field raised no money');

  // The save: written back within a second, kept across a reload.
  await new Promise((r) => setTimeout(r, 2500));
  const kept = money(await dump());
  await page.reload({ waitUntil: 'load' });
  await waitForGame();
  const reloaded = money(await dump());
  note(`money before the reload ${kept}, after ${reloaded}`);
  if (reloaded !== kept) fail('the reload lost the money');

  // The late game: a save with 160 balls of every kind, lasers and a late level, then a reload; frames counted
  // over 10 s of play (each browser animation frame is one game frame).
  const late = [
    'store set gameLevel int 4321', 'store set money string 5.5aa', 'store set prestigeLevel4 int 26',
    'store set prestigeLevel3 int 4', 'store set prestigeLevel1 int 10', 'store set prestigeLevel2 int 10',
    ...[1, 2, 3, 4, 5, 6].map((k) => `store set ballCount${k} int ${k === 1 ? 35 : 25}`),
    ...[1, 2, 3, 4, 5, 6].map((k) => `store set speedLevel${k} int 10`),
  ].join('\n') + '\n';
  const ran = await page.evaluate((text) => Module.ccall('tessar_run_script', 'string', ['string'], [text]), late);
  if (ran.startsWith('line ')) fail('the late-game script failed: ' + ran);
  await new Promise((r) => setTimeout(r, 2500));
  await page.reload({ waitUntil: 'load' });
  await waitForGame();
  await new Promise((r) => setTimeout(r, 3000));
  const frames = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const start = performance.now();
    const tick = () => { ++n; if (performance.now() - start < 10000) requestAnimationFrame(tick); else resolve(n / ((performance.now() - start) / 1000)); };
    requestAnimationFrame(tick);
  }));
  const lateState = await dump();
  const balls = lateState.balls ? lateState.balls.length : 0;
  note(`late game: level ${lateState.DataManager.curLevel}, ${balls} balls: ${frames.toFixed(1)} frames per second`);
  await page.screenshot({ path: path.join(outDir, 'web-late-English.png') });
  if (balls < 150) fail(`the late save shows ${balls} balls, expected 160`);
  if (errors.length) fail('console errors: ' + errors.join(' | '));
  if (!process.exitCode) note('passed');
} catch (e) {
  fail(String(e && e.stack || e));
} finally {
  await browser.close();
}

// The page in Chinese: a browser whose language is Chinese, on a fresh profile.
if (!process.exitCode) {
  const zh = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--lang=zh-CN'],
    userDataDir: fs.mkdtempSync('/tmp/tessar-chromium-'),
  });
  try {
    const page = await zh.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'language', { get: () => 'zh-CN' });
      Object.defineProperty(navigator, 'languages', { get: () => ['zh-CN', 'zh'] });
    });
    await page.goto(url, { waitUntil: 'load' });
    for (let i = 0; i < 600; ++i) {
      const ok = await page.evaluate(() => {
        try { return !!(window.Module && Module.calledRun && Module.UTF8ToString(Module._tessar_dump())); } catch (e) { return false; }
      });
      if (ok) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: path.join(outDir, 'web-field-Chinese.png') });
    note('Chinese page: screenshot written');
  } finally {
    await zh.close();
  }
}

// A browser that refuses storage (no IndexedDB): the game plays on and says on screen that nothing is saved.
if (!process.exitCode) {
  const denied = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
    userDataDir: fs.mkdtempSync('/tmp/tessar-chromium-'),
  });
  try {
    const page = await denied.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.evaluateOnNewDocument(() => {
      for (const name of ['indexedDB', 'webkitIndexedDB', 'mozIndexedDB', 'msIndexedDB'])
        Object.defineProperty(window, name, { get: () => undefined });
    });
    await page.goto(url, { waitUntil: 'load' });
    let started = false;
    for (let i = 0; i < 600 && !started; ++i) {
      started = await page.evaluate(() => {
        try { return !!(window.Module && Module.calledRun && Module.UTF8ToString(Module._tessar_dump())); } catch (e) { return false; }
      });
      if (!started) await new Promise((r) => setTimeout(r, 100));
    }
    if (!started) fail('without storage the game did not start');
    await new Promise((r) => setTimeout(r, 500));
    const line = await page.evaluate(() => Module.ccall('tessar_run_script', 'string', ['string'], ['text SaveStatusLine/band/text\n']));
    note('without storage the screen says: ' + line.trim());
    if (!/not being saved/.test(line)) fail('without storage the game does not say that progress is not saved');
    await page.screenshot({ path: path.join(outDir, 'web-no-storage.png') });
  } finally {
    await denied.close();
  }
}
