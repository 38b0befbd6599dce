// The web build as a visitor meets it: served on the loopback address, opened in headless
// Chromium (software WebGL), looked at in screenshots, played with the keyboard and the mouse.
// Prints the budgets: the first frame's time, the whole download, the frames' times.
//
//   node --test tests/web/web.test.mjs      (after `make web`; MORVANE_WEB_DIR names another build)
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { decodePng } from './png.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.MORVANE_WEB_DIR || path.join(here, '..', '..', 'build-web');
const chromium = process.env.MORVANE_CHROMIUM || '/usr/bin/chromium';

const FIRST_FRAME_BUDGET_MS = 5000;
const DOWNLOAD_BUDGET_BYTES = 4 * 1024 * 1024;
const FRAME_BUDGET_MS = 33;

// The picture and the engine's event kinds, keys and buttons (InputEvent.h, Keyboard.h, Mouse.h).
const PICTURE = { width: 1920, height: 1080, columns: 160, rows: 48 };
const KIND = { KEY_PRESSED: 3, KEY_RELEASED: 4, MOUSE_PRESSED: 5, MOUSE_RELEASED: 6, MOUSE_MOVED: 7, MOUSE_WHEEL: 8 };
const KEY = { UNDEFINED: -1, SPACE: 0, RETURN: 1, TAB: 3, LEFTARROW: 4, MINUS: 9, PLUS: 10, TILDE: 11, F1: 19, A: 31, P: 46, NUM1: 57, NUM0: 66 };
const BUTTON = { LEFT: 0, RIGHT: 1, MIDDLE: 2 };

// What the demonstration page draws (tests/web/demo/main.cpp).
const TITLE = { text: 'S H A R K   T A N K', row: 18 };
TITLE.column = Math.floor((PICTURE.columns - TITLE.text.length) / 2);
const EMPTY_CELL = { column: 45, row: 20 };

const isYellow = ([r, g, b]) => r > 160 && g > 160 && b < 100;
const isRed = ([r, g, b]) => r > 160 && g < 90 && b < 90;
const isSea = ([r, g, b]) => b > 160 && r < 90;
const isBlack = ([r, g, b]) => r + g + b < 24;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

function budgetLine(name, figure, limit, unit) {
  const verdict = figure <= limit ? 'within' : 'OVER';
  console.log(`budget: ${name}: ${figure.toFixed(unit === 'MiB' ? 2 : 1)} ${unit} (${verdict} ${limit} ${unit})`);
}

describe('Shark Tank in a browser', { timeout: 180000 }, () => {
  let server, url, browser, page, profile;
  const problems = [];
  const downloads = new Map();

  // A cell's box in the screenshot (CSS pixels), from the picture's published place.
  const cellBox = (picture, column, row) => {
    const scale = picture.width / PICTURE.width;
    const cellWidth = (PICTURE.width / PICTURE.columns) * scale;
    const cellHeight = (PICTURE.height / PICTURE.rows) * scale;
    return { left: picture.left + column * cellWidth, top: picture.top + row * cellHeight, width: cellWidth, height: cellHeight };
  };

  // Pixels of a box that pass a test, counted in a screenshot.
  const count = (image, box, test) => {
    let found = 0;
    for (let y = Math.max(0, Math.floor(box.top)); y < Math.min(image.height, Math.ceil(box.top + box.height)); ++y)
      for (let x = Math.max(0, Math.floor(box.left)); x < Math.min(image.width, Math.ceil(box.left + box.width)); ++x)
        if (test(image.pixel(x, y))) ++found;
    return found;
  };

  // Where a cell's ink lies: the glyph's body, clear of the neighbours' edges.
  const inkBox = (picture, column, row) => {
    const cell = cellBox(picture, column, row);
    return { left: cell.left + cell.width * 0.15, top: cell.top + cell.height * 0.35, width: cell.width * 0.7, height: cell.height * 0.8 };
  };

  const screenshot = async () => decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  const state = () => page.evaluate(() => ({
    picture: window.morvane.picture,
    steps: window.morvane.steps ? window.morvane.steps.count : 0,
  }));
  // Lets the page run a few of the engine's steps, so that what was sent has been drawn.
  const waitSteps = async (steps) => {
    const start = (await state()).steps;
    await page.waitForFunction((until) => window.morvane.steps.count >= until, { timeout: 10000 }, start + steps);
  };
  const takeEvents = async () => {
    await waitSteps(2);
    return page.evaluate(() => window.morvane.events.splice(0));
  };
  // The cell a CSS pixel of the page maps to, as the picture's place says.
  const cellsAt = (picture, x, y) => ({
    x: ((x - picture.left) / picture.width) * PICTURE.columns,
    y: ((y - picture.top) / picture.height) * PICTURE.rows,
  });

  const checkTitle = async () => {
    const { picture } = await state();
    const image = await screenshot();
    [...TITLE.text].forEach((character, index) => {
      const ink = count(image, inkBox(picture, TITLE.column + index, TITLE.row), isYellow);
      if (character === ' ') assert.equal(ink, 0, `the blank at ${index} of the title has no ink`);
      else assert.ok(ink >= 6, `the title's "${character}" is drawn in yellow in its cell (${ink} pixels)`);
    });
    const empty = cellBox(picture, EMPTY_CELL.column, EMPTY_CELL.row);
    assert.equal(count(image, empty, (pixel) => !isBlack(pixel)), 0, 'a blank cell of the title box is black');
    const seaRow = cellBox(picture, 0, 1);
    seaRow.width = picture.width;
    assert.ok(count(image, seaRow, isSea) > 500, 'the sea fills the rows above the box');
    return { picture, image };
  };

  before(async () => {
    assert.ok(existsSync(path.join(buildDir, 'sharktank.html')), `${buildDir}/sharktank.html exists (make web builds it)`);
    ({ server, url } = await startServer(buildDir));
    profile = mkdtempSync(path.join(tmpdir(), 'morvane-chromium-'));
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
    page = await browser.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console error: ${message.text()}`); });
    page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
    page.on('response', (response) => {
      if (response.status() >= 400) problems.push(`status ${response.status()}: ${response.url()}`);
      downloads.set(new URL(response.url()).pathname, Number(response.headers()['content-length'] || 0));
    });
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(`${url}sharktank.html`, { waitUntil: 'load' });
  });

  after(async () => {
    await browser?.close();
    server?.close();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  it('shows its first frame within the budget', async () => {
    await page.waitForFunction(() => window.morvane.firstFrameMs !== undefined, { timeout: 30000 });
    const firstFrame = await page.evaluate(() => window.morvane.firstFrameMs);
    budgetLine('first frame after the page began loading', firstFrame, FIRST_FRAME_BUDGET_MS, 'ms');
  });

  it('is titled, says the controls and has no scroll bars', async () => {
    const page_ = await page.evaluate(() => ({
      title: document.title,
      controls: document.getElementById('controls').textContent,
      overflowX: document.documentElement.scrollWidth - window.innerWidth,
      overflowY: document.documentElement.scrollHeight - window.innerHeight,
    }));
    assert.equal(page_.title, 'Shark Tank');
    assert.match(page_.controls, /mouse/i);
    assert.match(page_.controls, /P\b.*play/);
    assert.match(page_.controls, /Q\b.*Esc/);
    assert.ok(page_.overflowX <= 0 && page_.overflowY <= 0, 'nothing scrolls');
  });

  it('draws the title in its cells, letterboxed in the window', async () => {
    const { picture, image } = await checkTitle();
    // 1280 x 800 less the line of controls is wider than 16:9 is tall: bars above and below.
    assert.equal(picture.width, 1280);
    assert.ok(Math.abs(picture.height - 720) <= 1);
    assert.ok(picture.top >= 10, 'a bar above the picture');
    const bar = { left: 0, top: 0, width: 1280, height: Math.floor(picture.top) };
    assert.equal(count(image, bar, (pixel) => !isBlack(pixel)), 0, 'the bar is black');
  });

  it('starts its audio on the first key, not before', async () => {
    assert.equal(await page.evaluate(() => window.morvane.audio), undefined, 'no audio before any input');
    await page.keyboard.press('KeyA');
    const audio = await page.evaluate(() => window.morvane.audio && window.morvane.audio.state);
    console.log(`audio output after the first key: ${audio}`);
    assert.ok(audio === 'running' || audio === 'suspended', `an audio output exists (${audio})`);
    await takeEvents();
  });

  it('delivers keys as the engine\'s keys', async () => {
    const cases = [['KeyP', KEY.P], ['KeyA', KEY.A], ['ArrowLeft', KEY.LEFTARROW], ['Space', KEY.SPACE],
      ['Enter', KEY.RETURN], ['Tab', KEY.TAB], ['Digit1', KEY.NUM1], ['Digit0', KEY.NUM0],
      ['NumpadSubtract', KEY.MINUS], ['Minus', KEY.UNDEFINED], ['Equal', KEY.PLUS], ['Backquote', KEY.TILDE],
      ['F1', KEY.F1], ['Backspace', KEY.UNDEFINED]];
    for (const [name, key] of cases) {
      await page.keyboard.press(name);
      const events = await takeEvents();
      assert.deepEqual(events.map((event) => [event.kind, event.key]),
        [[KIND.KEY_PRESSED, key], [KIND.KEY_RELEASED, key]], `${name} pressed and released`);
    }
  });

  it('gives a held key one press, not its repeats', async () => {
    await page.keyboard.down('KeyA');
    await page.keyboard.down('KeyA');
    await page.keyboard.down('KeyA');
    await page.keyboard.up('KeyA');
    const events = await takeEvents();
    assert.deepEqual(events.map((event) => event.kind), [KIND.KEY_PRESSED, KIND.KEY_RELEASED]);
  });

  it('delivers the mouse in screen cells through the letterbox', async () => {
    const { picture } = await state();
    await page.mouse.move(200, 600);
    let events = await takeEvents();
    const moved = events.filter((event) => event.kind === KIND.MOUSE_MOVED).at(-1);
    const expected = cellsAt(picture, 200, 600);
    assert.ok(Math.abs(moved.x - expected.x) < 0.01 && Math.abs(moved.y - expected.y) < 0.01,
      `the pointer at (200, 600) is at cell (${expected.x}, ${expected.y}): got (${moved.x}, ${moved.y})`);

    // The demonstration marks the pointer's cell with a red @.
    const image = await screenshot();
    assert.ok(count(image, inkBox(picture, moved.x, moved.y), isRed) >= 6, 'the pointer\'s cell is drawn where the pointer is');

    await page.mouse.click(640, 400);
    await page.mouse.click(640, 400, { button: 'right' });
    await page.mouse.click(640, 400, { button: 'middle' });
    events = (await takeEvents()).filter((event) => event.kind === KIND.MOUSE_PRESSED || event.kind === KIND.MOUSE_RELEASED);
    assert.deepEqual(events.map((event) => [event.kind, event.button]), [
      [KIND.MOUSE_PRESSED, BUTTON.LEFT], [KIND.MOUSE_RELEASED, BUTTON.LEFT],
      [KIND.MOUSE_PRESSED, BUTTON.RIGHT], [KIND.MOUSE_RELEASED, BUTTON.RIGHT],
      [KIND.MOUSE_PRESSED, BUTTON.MIDDLE], [KIND.MOUSE_RELEASED, BUTTON.MIDDLE]]);
    const centre = cellsAt(picture, 640, 400);
    assert.ok(Math.abs(events[0].x - centre.x) < 0.01 && Math.abs(events[0].y - centre.y) < 0.01, 'the click is placed');

    await page.mouse.wheel({ deltaY: -100 });
    events = (await takeEvents()).filter((event) => event.kind === KIND.MOUSE_WHEEL);
    assert.deepEqual(events.map((event) => event.wheel), [1], 'a notch away from the player');

    // On the bar above the picture the pointer is at the picture's top edge.
    await page.mouse.move(640, Math.floor(picture.top / 2));
    events = (await takeEvents()).filter((event) => event.kind === KIND.MOUSE_MOVED);
    assert.equal(events.at(-1).y, 0);
  });

  it('fits the picture again when the window changes', async () => {
    await page.setViewport({ width: 1600, height: 700 });
    await page.waitForFunction(() => window.morvane.picture.left > 0, { timeout: 10000 });
    await waitSteps(3);
    const { picture, image } = await checkTitle();
    assert.ok(Math.abs(picture.width / picture.height - 16 / 9) < 0.01, 'the picture keeps its aspect');
    const bar = { left: 0, top: 0, width: Math.floor(picture.left), height: 600 };
    assert.equal(count(image, bar, (pixel) => !isBlack(pixel)), 0, 'the bar on the left is black');
    await page.mouse.move(picture.left + picture.width / 2, picture.top + picture.height / 2);
    const moved = (await takeEvents()).filter((event) => event.kind === KIND.MOUSE_MOVED).at(-1);
    assert.ok(Math.abs(moved.x - 80) < 0.1 && Math.abs(moved.y - 24) < 0.1, `the centre is cell (80, 24): (${moved.x}, ${moved.y})`);
  });

  it('draws again when the browser gives back its WebGL context', async () => {
    const title = async () => {
      const { picture } = await state();
      const image = await screenshot();
      return count(image, inkBox(picture, TITLE.column, TITLE.row), isYellow);
    };
    await page.evaluate(() => {
      window.morvaneLoseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.morvaneLoseContext.loseContext();
    });
    await waitSteps(3);
    assert.equal(await title(), 0, 'nothing is drawn without a context');
    await page.evaluate(() => window.morvaneLoseContext.restoreContext());
    await waitSteps(3);
    await checkTitle();
  });

  it('runs its frames within the budget', async () => {
    await page.mouse.move(300, 300);
    await sleep(5000);
    const steps = await page.evaluate(() => window.morvane.steps);
    const starts = steps.starts.slice(-150);
    const work = steps.work.slice(-150);
    const intervals = starts.slice(1).map((start, index) => start - starts[index]);
    console.log(`frames: ${intervals.length + 1} steps; step interval median ${percentile(intervals, 0.5).toFixed(1)} ms, ` +
      `95th percentile ${percentile(intervals, 0.95).toFixed(1)} ms, longest ${Math.max(...intervals).toFixed(1)} ms; ` +
      `work per step median ${percentile(work, 0.5).toFixed(2)} ms, longest ${Math.max(...work).toFixed(2)} ms`);
    budgetLine('a frame\'s work, 95th percentile', percentile(work, 0.95), FRAME_BUDGET_MS, 'ms');
    budgetLine('the step interval, median', percentile(intervals, 0.5), FRAME_BUDGET_MS + 1, 'ms');
  });

  it('downloads at most 4 MiB', () => {
    const files = ['/sharktank.html', '/sharktank.js', '/sharktank.wasm', '/sharktank.data'];
    for (const file of files) assert.ok(downloads.get(file) > 0, `${file} was downloaded`);
    const total = [...downloads.values()].reduce((sum, bytes) => sum + bytes, 0);
    console.log(`download: ${files.map((file) => `${file.slice(1)} ${(downloads.get(file) / 1024).toFixed(0)} KiB`).join(', ')}`);
    budgetLine('the whole download', total / 1048576, DOWNLOAD_BUDGET_BYTES / 1048576, 'MiB');
    assert.ok(total <= DOWNLOAD_BUDGET_BYTES);
  });

  it('ends on Escape and says how to play again', async () => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.morvane.over === true, { timeout: 10000 });
    const notice = await page.evaluate(() => document.getElementById('notice').textContent);
    assert.match(notice, /game is over/i);
    assert.match(notice, /reload/i);
    const steps = (await state()).steps;
    await sleep(300);
    assert.equal((await state()).steps, steps, 'no more steps run');
  });

  it('has no page errors and no failed requests', () => {
    assert.deepEqual(problems, []);
  });
});
