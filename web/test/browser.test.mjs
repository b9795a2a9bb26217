// The browser version played in the system's headless Chromium through its DevTools protocol, as a
// player would: every touch lands where the page's node-tree listing shows its button. A new player
// reaches the home screen, flies a run to its game-over window, buys a good in the store, and after
// a reload the purchase and the best score are still there; a phone-shaped window gets the whole
// picture without scrolling and takes two fingers at once; a browser that refuses storage is told
// so on the page while the game plays on.
//   ZD_WEB_SITE=build/web/site node --test browser.test.mjs   (scripts/web test does this)
// Screenshots and the figures (download size, time to the home screen, frame times in flight) go
// to ZD_WEB_TEST_OUT (default: beside this file).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';
import initSqlJs from 'sql.js';

import { startServer } from './serve.mjs';

const site = process.env.ZD_WEB_SITE;
const out = process.env.ZD_WEB_TEST_OUT ?? dirname(fileURLToPath(import.meta.url));
const kDesign = { wide: 480, high: 320 };
const kDataFolder = '/zandrel';  // where the game keeps its saves (web/browser_main.cpp)
const kDatabase = `${kDataFolder}/zandrel.db`;
const kCoinPack = 1000;
// The game clock runs in real time here: a run left alone ends in about 20 s.
const kLongestRunMs = 90_000;
// What a visitor may have to download before the game starts, compressed as served.
const kDownloadBudgetBytes = 6_000_000;

let server;
let browser;
const profiles = [];
const figures = {};
const pageLog = [];  // what the pages printed, kept in page-log.txt

// Debian's chromium on PATH, or ZD_CHROMIUM. Nothing is downloaded.
function chromiumPath() {
  if (process.env.ZD_CHROMIUM) return process.env.ZD_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// A headless Chromium of its own, on a new empty profile; `extraArgs` as a browser's settings.
async function launchBrowser(extraArgs = []) {
  const profileFolder = mkdtempSync(join(tmpdir(), 'zandrel-chromium-'));
  profiles.push(profileFolder);
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profileFolder}`, '--lang=en-US',
    // No GPU here: WebGL on Chromium's software rasteriser.
    '--enable-unsafe-swiftshader', ...extraArgs,
  ];
  // Chromium does not start as root with its sandbox; players are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const launched = await puppeteer.launch({ executablePath: chromiumPath(), ignoreDefaultArgs: true, args });
  launched.on('targetcreated', async (target) => {
    const page = await target.page();
    page?.on('console', (message) => pageLog.push(`${target.url()}: ${message.text()}`));
    page?.on('pageerror', (error) => pageLog.push(`${target.url()}: error: ${error.message}`));
  });
  return launched;
}

before(async () => {
  assert.ok(site, 'ZD_WEB_SITE names the built page\'s folder');
  server = await startServer(site);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.server.close();
  for (const folder of profiles) rmSync(folder, { recursive: true, force: true });
  writeFileSync(join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  writeFileSync(join(out, 'page-log.txt'), pageLog.join('\n') + '\n');
  console.log('figures:', JSON.stringify(figures));
});

// ---- The page's node tree ----

// One line of the listing: KIND[ member=][ selector=][ tag=][ text="..."] rect=X,Y,W,H[ hidden][ disabled]
const kLine = /^( *)(\S+)(?: member=(\S+))?(?: selector=(\S+))?(?: tag=(-?\d+))?(?: text="((?:[^"\\]|\\.)*)")? rect=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)( hidden)?( disabled)?$/;

function parseTree(listing) {
  return listing.split('\n').filter(Boolean).map((line) => {
    const m = kLine.exec(line);
    assert.ok(m, `a listing line that does not read: ${line}`);
    return {
      depth: m[1].length / 2, kind: m[2], member: m[3], selector: m[4], tag: m[5] && Number(m[5]), text: m[6],
      x: Number(m[7]), y: Number(m[8]), wide: Number(m[9]), high: Number(m[10]), hidden: !!m[11], disabled: !!m[12],
    };
  });
}

async function treeOf(page) {
  const listing = await page.evaluate(() =>
    window.Module && Module.calledRun ? Module.UTF8ToString(Module._zd_web_node_tree()) : '');
  return parseTree(listing);
}

const screenOf = (tree) => tree.find((n) => n.depth === 1)?.kind;
const shown = (tree, match) => tree.find((n) => !n.hidden && match(n));
// The pause and game-over windows are one window; only the pause has a restart button.
const isRestart = (n) => n.selector === 'PausedGameLayer::touchRestartButton:';
const showsPause = (tree) => shown(tree, isRestart);
const showsGameOver = (tree) => shown(tree, (n) => n.kind === 'PausedGameLayer') && !shown(tree, isRestart);

async function waitFor(page, what, find, timeoutMs = 15_000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const tree = await treeOf(page);
    const found = find(tree);
    if (found) return { found, tree };
    if (Date.now() >= end) {
      const texts = tree.filter((n) => n.text && !n.hidden).map((n) => n.text).join(' | ');
      assert.fail(`waited ${timeoutMs} ms for ${what}; the screen is ${screenOf(tree)}, showing: ${texts}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// A design point (origin bottom left) as a point of the page.
async function pagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, wide: r.width, high: r.height };
  });
  return { x: box.left + (x / kDesign.wide) * box.wide, y: box.top + ((kDesign.high - y) / kDesign.high) * box.high };
}

const centre = (node) => ({ x: node.x + node.wide / 2, y: node.y + node.high / 2 });

// A press and release with the mouse, long enough for the game to see both in separate frames.
async function click(page, node) {
  const c = centre(node);
  const at = await pagePoint(page, c.x, c.y);
  await page.mouse.click(at.x, at.y, { delay: 80 });
}

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const isPause = (n) => n.selector === 'ZDGameLayer::pauseGame:';

// From the home screen into a run, with `press` (a click or a finger's tap): the play button, then
// the help's next button for as long as the game shows its help first (as it may for a new player).
async function startRun(page, press) {
  await press(shown(await treeOf(page), (n) => n.selector === 'HomeLayer::touchPlayButton:'));
  for (;;) {
    const { tree } = await waitFor(page, 'a run in flight',
      (t) => (screenOf(t) === 'GamePlay' && shown(t, isPause)) || screenOf(t) === 'HelpLayer');
    if (screenOf(tree) === 'GamePlay') break;
    await settle(1500);  // the help's entrance
    await press(shown(await treeOf(page), (n) => n.selector === 'HelpLayer::touchNextButton:'));
    await waitFor(page, 'the help to go', (t) => screenOf(t) !== 'HelpLayer');
  }
  await settle(1500);  // the HUD's entrance
}

async function openGame(page, query = '?seed=1') {
  await page.goto(server.url + query, { waitUntil: 'load' });
}

// ---- The saves in the browser's storage (emscripten's IndexedDB file system) ----

// The stored bytes of a file of the data folder, read or replaced from a page of the same origin
// while the game is not running there.
async function storedFile(page, path) {
  const bytes = await page.evaluate((folder, file) => new Promise((resolve, reject) => {
    const open = indexedDB.open(folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => reject(get.error);
    };
  }), kDataFolder, path);
  return bytes && Uint8Array.from(bytes);
}

// New contents for a stored file, with a new time so the game reads them back.
async function storeFile(page, path, bytes) {
  await page.evaluate((folder, file, contents) => new Promise((resolve, reject) => {
    const open = indexedDB.open(folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const get = store.get(file);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        const put = store.put({ ...get.result, timestamp: new Date(), contents: Uint8Array.from(contents) }, file);
        put.onsuccess = () => resolve();
        put.onerror = () => reject(put.error);
      };
    };
  }), kDataFolder, path, Array.from(bytes));
}

// A page of the site's origin with no game on it: the server answers 404.
async function leaveGame(page) {
  await page.goto(server.url + 'no-game-here.html');
}

let SQL;
async function savedProgress(bytes) {
  SQL ??= await initSqlJs();
  const db = new SQL.Database(bytes);
  const one = (sql, params) => db.exec(sql, params)[0]?.values[0]?.[0];
  const progress = {
    coins: one("SELECT balance FROM currency_balances WHERE id = 'currency_coins'"),
    rockets: one("SELECT balance FROM goods_balances WHERE id = 'MISSILE_TIME'") ?? 0,
    bestScore: one("SELECT value FROM integer_settings WHERE key = 'BEST_SCORE'"),
  };
  db.close();
  return progress;
}

// ---- The player's session ----

const session = { page: null, bestScore: null, coinsAfterRun: null };

test('the page shows its progress and reaches the home screen', { timeout: 60_000 }, async () => {
  const page = session.page = await browser.newPage();
  await page.setViewport({ width: 960, height: 640 });
  const progress = [];
  await page.exposeFunction('zdSawProgress', (text) => progress.push(text));
  await page.evaluateOnNewDocument(() => {
    new MutationObserver(() => {
      const status = document.getElementById('status');
      if (status) window.zdSawProgress(status.textContent);
      // When the loading screen goes: the game is up and its clock runs.
      if (!window.zdStartedAt && document.getElementById('loading')?.classList.contains('done')) {
        window.zdStartedAt = performance.now();
      }
    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  });
  await openGame(page);
  // Looked for in every frame of the page, so the time is that of the frame that shows it.
  const shownAt = await page.waitForFunction(() => window.Module?.calledRun &&
    /^ {2}HomeLayer /m.test(Module.UTF8ToString(Module._zd_web_node_tree())) && performance.now(),
  { polling: 'raf', timeout: 15_000 });
  figures.homeScreenMs = Math.round(await shownAt.jsonValue());
  const tree = await treeOf(page);
  figures.gameStartedMs = Math.round(await page.evaluate(() => window.zdStartedAt));
  assert.ok(shown(tree, (n) => n.selector === 'HomeLayer::touchPlayButton:'), 'the home screen has its play button');
  assert.ok(progress.some((text) => /Loading… \d+%/.test(text)), `the page showed no loading progress: ${progress}`);
  assert.equal(await page.$eval('#loading', (e) => getComputedStyle(e).display), 'none');
  assert.equal(await page.$eval('#notice', (e) => getComputedStyle(e).display), 'none', 'a storage notice showed');

  // What a visitor downloads, as the server sent it (gzip).
  const sent = Object.fromEntries(server.served);
  figures.wasmGzipBytes = sent['/zandrel.wasm'];
  figures.dataGzipBytes = sent['/zandrel.data'];
  figures.pageGzipBytes = sent['/index.html'] + sent['/zandrel.js'];
  figures.downloadGzipBytes = figures.wasmGzipBytes + figures.dataGzipBytes + figures.pageGzipBytes;
  assert.ok(figures.downloadGzipBytes <= kDownloadBudgetBytes, `the page downloads ${figures.downloadGzipBytes} bytes`);
  await new Promise((resolve) => setTimeout(resolve, 1500));  // the home screen's entrance
  await page.screenshot({ path: join(out, 'home.png') });
});

test('sound starts at the first click', async () => {
  const page = session.page;
  // Headless Chromium lets sound out at once; a browser on a phone holds it back until the
  // player's first gesture, as this does.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
  // A click on nothing in particular: the picture's top edge.
  const at = await pagePoint(page, kDesign.wide / 2, kDesign.high - 2);
  await page.mouse.click(at.x, at.y);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
});

test('a run flies to its game-over window', { timeout: kLongestRunMs + 30_000 }, async () => {
  const page = session.page;
  await startRun(page, (node) => click(page, node));

  // The frames in flight: the time the page's frame callback takes, the game's frames in it.
  await page.evaluate(() => {
    window.zdFrameMs = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { window.zdFrameMs.push(performance.now() - start); };
  });
  // A climb with the mouse held down, then the airplane is left to glide.
  const middle = await pagePoint(page, 240, 160);
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.down();
  await new Promise((resolve) => setTimeout(resolve, 600));
  await page.mouse.up();
  await new Promise((resolve) => setTimeout(resolve, 2500));
  await page.screenshot({ path: join(out, 'flight.png') });
  const frameMs = await page.evaluate(() => {
    const times = window.zdFrameMs;
    Module.preMainLoop = Module.postMainLoop = undefined;
    return times;
  });
  frameMs.sort((a, b) => a - b);
  figures.framesMeasured = frameMs.length;
  figures.medianFrameMs = Number(frameMs[Math.floor(frameMs.length / 2)].toFixed(2));
  figures.p95FrameMs = Number(frameMs[Math.floor(frameMs.length * 0.95)].toFixed(2));
  assert.ok(frameMs.length > 60, `only ${frameMs.length} frames in 3 s of flight`);

  await waitFor(page, 'the game-over window', showsGameOver, kLongestRunMs);
  await new Promise((resolve) => setTimeout(resolve, 1500));  // the window slides in
  const tree = await treeOf(page);
  session.bestScore = Number(shown(tree, (n) => n.member === 'bestScoreValue').text);
  assert.ok(session.bestScore > 0, 'the run scored nothing');
  await page.screenshot({ path: join(out, 'game-over.png') });

  await click(page, shown(tree, (n) => n.selector === 'PausedGameLayer::touchExitButton:'));
  await waitFor(page, 'the home screen after the run', (t) => screenOf(t) === 'HomeLayer');
});

test('the run is saved in the browser\'s storage', async () => {
  const page = session.page;
  // Each commit is written back within its frame; the storage's own write follows at once.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await leaveGame(page);
  const saved = await savedProgress(await storedFile(page, kDatabase));
  assert.equal(saved.bestScore, session.bestScore);
  session.coinsAfterRun = saved.coins;
});

test('a good is bought in the store, and a reload still has it and the best score', { timeout: 90_000 }, async () => {
  const page = session.page;
  // A beginner's run earns a few coins and the cheapest good costs hundreds: the purse is filled as
  // a bought coin pack would fill it, in the saved database, while no game runs on it.
  SQL ??= await initSqlJs();
  const db = new SQL.Database(await storedFile(page, kDatabase));
  db.run("UPDATE currency_balances SET balance = balance + ? WHERE id = 'currency_coins'", [kCoinPack]);
  await storeFile(page, kDatabase, db.export());
  db.close();

  await openGame(page);
  await waitFor(page, 'the home screen', (t) => screenOf(t) === 'HomeLayer');
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await click(page, shown(await treeOf(page), (n) => n.selector === 'HomeLayer::touchStoreButton:'));
  const coinsShown = (t) => Number(shown(t, (n) => n.member === 'cashValue')?.text);
  const { tree: store } = await waitFor(page, 'the store with the filled purse',
    (t) => screenOf(t) === 'StoreLayer' && coinsShown(t) === session.coinsAfterRun + kCoinPack);
  await new Promise((resolve) => setTimeout(resolve, 2000));  // the store's entrance

  // The first row (rockets) is open: its buy button is the first one shown, and its count of
  // the good held reads "...: N".
  const holdsOne = (n) => /:\s*1$/.test(n.text ?? '');
  const rocketsRow = (t) => t.findIndex((n) => n.kind === 'GameMenuItem' && n.tag === 1);
  const rowNodes = (t) => t.slice(rocketsRow(t) + 1, t.findIndex((n, i) => i > rocketsRow(t) && n.kind === 'GameMenuItem'));
  const row = rowNodes(await treeOf(page));
  const buy = shown(row, (n) => n.selector === 'buyMenuItem');
  assert.ok(buy, 'the rockets row shows no buy button');
  const price = Number(shown(row, (n) => /^\d+$/.test(n.text ?? ''))?.text);
  assert.ok(price > 0, 'the rockets row shows no price');
  await click(page, buy);
  await waitFor(page, 'one rocket held', (t) => shown(rowNodes(t), holdsOne));
  await page.screenshot({ path: join(out, 'store.png') });
  assert.ok(store.length > 0);

  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, 'the home screen after the reload', (t) => screenOf(t) === 'HomeLayer');
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await click(page, shown(await treeOf(page), (n) => n.selector === 'HomeLayer::touchStoreButton:'));
  await waitFor(page, 'the store after the reload, the rocket still held',
    (t) => screenOf(t) === 'StoreLayer' && shown(rowNodes(t), holdsOne) &&
           coinsShown(t) === session.coinsAfterRun + kCoinPack - price);

  await leaveGame(page);
  const saved = await savedProgress(await storedFile(page, kDatabase));
  assert.deepEqual(saved, { coins: session.coinsAfterRun + kCoinPack - price, rockets: 1, bestScore: session.bestScore });
});

test('on a phone the picture fills the screen, nothing scrolls, and two fingers work at once', { timeout: 60_000 }, async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await openGame(page);
  await waitFor(page, 'the home screen on the phone', (t) => screenOf(t) === 'HomeLayer');
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    const doc = document.scrollingElement;
    return { left: r.left, top: r.top, wide: r.width, high: r.height, pixelsWide: canvas.width, pixelsHigh: canvas.height,
             scrollWide: doc.scrollWidth, scrollHigh: doc.scrollHeight, viewWide: innerWidth, viewHigh: innerHeight };
  });
  // The height is what limits a 844 x 390 screen: the picture is as high as the screen, centred.
  assert.ok(Math.abs(layout.high - 390) <= 1, `canvas ${layout.wide} x ${layout.high}`);
  assert.ok(Math.abs(layout.wide / layout.high - 1.5) < 0.01, `canvas ${layout.wide} x ${layout.high}`);
  assert.ok(Math.abs(layout.left - (844 - layout.wide) / 2) <= 1);
  assert.ok(layout.scrollWide <= layout.viewWide && layout.scrollHigh <= layout.viewHigh, JSON.stringify(layout));
  // Its pixels: the design frame times the whole factor that covers the screen's pixels (390 x 3).
  assert.deepEqual([layout.pixelsWide, layout.pixelsHigh], [480 * 4, 320 * 4]);

  const tapAt = async (node) => {
    const at = await pagePoint(page, centre(node).x, centre(node).y);
    const finger = await page.touchscreen.touchStart(at.x, at.y);
    await new Promise((resolve) => setTimeout(resolve, 80));
    await finger.end();
  };
  await settle(1500);  // the home screen's entrance
  await startRun(page, tapAt);
  const pause = shown(await treeOf(page), isPause);
  // One finger holds the thrust while a second one taps the pause button: the run pauses.
  const middle = await pagePoint(page, 240, 160);
  const thrust = await page.touchscreen.touchStart(middle.x, middle.y);
  await new Promise((resolve) => setTimeout(resolve, 300));
  await tapAt(pause);
  await waitFor(page, 'the pause window, the first finger still down', showsPause, 5000);
  await thrust.end();
  // Nothing the fingers did moved or zoomed the page.
  const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport.scale }));
  assert.deepEqual(view, { x: 0, y: 0, scale: 1 });
  await context.close();
});

test('a browser that refuses storage is told so and the game plays on', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
  });
  await openGame(page);
  await waitFor(page, 'the home screen without storage', (t) => screenOf(t) === 'HomeLayer');
  const notice = await page.$eval('#notice', (e) => ({ shown: getComputedStyle(e).display !== 'none', text: e.textContent }));
  assert.ok(notice.shown, 'no notice on the page');
  assert.match(notice.text, /refused to keep this game's saves/);
  await context.close();
});

test('a browser without WebGL gets the picture through SDL\'s software renderer', async () => {
  const plain = await launchBrowser(['--disable-webgl']);
  try {
    const page = await plain.newPage();
    await page.setViewport({ width: 960, height: 640 });
    await openGame(page);
    await waitFor(page, 'the home screen without WebGL', (t) => screenOf(t) === 'HomeLayer');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    // The play button's green, where the home screen has it, in the canvas's own 2-D pixels.
    const play = shown(await treeOf(page), (n) => n.selector === 'HomeLayer::touchPlayButton:' && n.wide < 100);
    const pixel = await page.evaluate((x, y, design) => {
      const canvas = document.getElementById('canvas');
      const scale = canvas.width / design.wide;
      const drawn = canvas.getContext('2d');
      return drawn && [...drawn.getImageData(Math.round(x * scale), Math.round((design.high - y) * scale), 1, 1).data];
    }, centre(play).x, play.y + 8, kDesign);
    assert.ok(pixel, 'the canvas has no 2-D pixels: SDL drew some other way');
    assert.ok(pixel[1] > pixel[0] + 40 && pixel[1] > pixel[2] + 40, `the play button is not green: ${pixel}`);
  } finally {
    await plain.close();
  }
});
