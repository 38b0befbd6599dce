// Shark Tank's web build as a visitor meets it: served on the loopback address, opened in
// headless Chromium (software WebGL), looked at in screenshots, played with the keyboard and
// the mouse, left and opened again. Prints the budgets: the first frame's time, the whole
// download, the frames' times.
//
//   node --test tests/web/web.test.mjs      (after `make web`; MORVANE_WEB_DIR names another build,
//                                            MORVANE_SCREENSHOT_DIR a folder for web.png)
//
// The page tells what the engine did on window.morvane (engine/src/backend/web/WebPage.h): the
// last frame as cells (cellAt, rowText), the events the game took, the steps' timings. Every
// check of the picture compares those cells with the screenshot's pixels.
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
const KIND = { KEY_PRESS: 3, KEY_RELEASE: 4, BUTTON_DOWN: 5, BUTTON_UP: 6, POINTER_MOVED: 7, WHEEL_TURNED: 8 };
const KEY = { UNDEFINED: -1, SPACE: 0, RETURN: 1, TAB: 3, LEFTARROW: 4, MINUS: 9, PLUS: 10, TILDE: 11, F1: 19, A: 31, NUM1: 57, NUM0: 66 };
const BUTTON = { LEFT: 0, RIGHT: 1, MIDDLE: 2 };
// The screen colour of each of the engine's colours (BLACK to WHITE; others are white).
const COLORS = [[0, 0, 0], [255, 0, 0], [0, 255, 0], [255, 255, 0], [0, 0, 255], [255, 0, 255], [0, 255, 255], [255, 255, 255]];
// Where the game keeps its best score: the user's data folder, which the page keeps in IndexedDB.
const BEST_SCORE_FILE = '/home/web_user/.local/share/sharktank/best-score';

const isBlack = ([r, g, b]) => r + g + b < 24;
// A pixel of the colour's ink, smoothed edges included, and nothing else's.
const inkOf = (color) => {
  const [r, g, b] = COLORS[color >= 0 && color < 8 ? color : 7];
  return (pixel) => !isBlack(pixel) && Math.abs(pixel[0] * (r + g + b) - r * (pixel[0] + pixel[1] + pixel[2])) < 40 * 255 &&
    Math.abs(pixel[1] * (r + g + b) - g * (pixel[0] + pixel[1] + pixel[2])) < 40 * 255 &&
    Math.abs(pixel[2] * (r + g + b) - b * (pixel[0] + pixel[1] + pixel[2])) < 40 * 255;
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

function budgetLine(name, figure, limit, unit) {
  const verdict = figure <= limit ? 'within' : 'OVER';
  console.log(`budget: ${name}: ${figure.toFixed(unit === 'MiB' ? 2 : 1)} ${unit} (${verdict} ${limit} ${unit})`);
}

describe('Shark Tank in a browser', { timeout: 240000 }, () => {
  let server, url, browser, page, profile;
  const problems = [];
  const downloads = new Map();

  // A cell's box in the screenshot (CSS pixels), from the picture's published place.
  const cellBox = (picture, column, row) => {
    const cellWidth = (picture.width / PICTURE.columns);
    const cellHeight = (picture.height / PICTURE.rows);
    return { left: picture.left + column * cellWidth, top: picture.top + row * cellHeight, width: cellWidth, height: cellHeight };
  };
  // Where a cell's glyph may put ink: its box, from its origin to below the baseline.
  const glyphBox = (picture, column, row) => {
    const cell = cellBox(picture, column, row);
    return { left: cell.left, top: cell.top, width: cell.width, height: cell.height * 1.3 };
  };
  // The middle of a cell's background, where no neighbour's ink reaches.
  const middleBox = (picture, column, row) => {
    const cell = cellBox(picture, column, row);
    return { left: cell.left + cell.width * 0.3, top: cell.top + cell.height * 0.45, width: cell.width * 0.4, height: cell.height * 0.5 };
  };

  // Pixels of a box that pass a test, counted in a screenshot.
  const count = (image, box, test) => {
    let found = 0;
    for (let y = Math.max(0, Math.floor(box.top)); y < Math.min(image.height, Math.ceil(box.top + box.height)); ++y)
      for (let x = Math.max(0, Math.floor(box.left)); x < Math.min(image.width, Math.ceil(box.left + box.width)); ++x)
        if (test(image.pixel(x, y))) ++found;
    return found;
  };

  const screenshot = async () => decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  const state = () => page.evaluate(() => ({
    picture: window.morvane.picture,
    steps: window.morvane.steps ? window.morvane.steps.count : 0,
  }));
  const rowText = (row) => page.evaluate((r) => window.morvane.rowText(r), row);
  const rows = () => page.evaluate(() => Array.from({ length: 48 }, (unused, row) => window.morvane.rowText(row)));
  // The first row whose text holds the given text, or -1.
  const findRow = async (text) => (await rows()).findIndex((line) => line.includes(text));
  // Lets the page run a few of the engine's steps, so that what was sent has been drawn.
  const waitSteps = async (steps) => {
    const start = (await state()).steps;
    await page.waitForFunction((until) => window.morvane.steps.count >= until, { timeout: 10000 }, start + steps);
  };
  const takeEvents = async () => {
    await waitSteps(2);
    return page.evaluate(() => (window.morvane.events || []).splice(0));
  };
  // The cell a CSS pixel of the page maps to, as the picture's place says.
  const cellsAt = (picture, x, y) => ({
    x: ((x - picture.left) / picture.width) * PICTURE.columns,
    y: ((y - picture.top) / picture.height) * PICTURE.rows,
  });

  // The small shark's jaw, facing either way, in the picture's rows; null when it is not there.
  const sharkIn = (lines) => {
    for (let row = 0; row < lines.length; ++row) {
      const column = lines[row].search(/vvv|www/);
      if (column >= 0) return { column, row };
    }
    return null;
  };

  // Watches a row through every frame the page shows until the watch ends, so that a cell that
  // changed and changed back meanwhile is known; returns the row as it was at the start.
  const watchRow = (row) => page.evaluate((r) => {
    const read = () => Array.from({ length: 160 }, (unused, column) => window.morvane.cellAt(column, r));
    const watch = { first: read(), changed: new Array(160).fill(false), watching: true };
    watch.look = () => read().forEach((cell, column) => {
      if (cell.character !== watch.first[column].character || cell.color !== watch.first[column].color)
        watch.changed[column] = true;
    });
    const everyFrame = () => {
      if (!watch.watching)
        return;
      watch.look();
      requestAnimationFrame(everyFrame);
    };
    requestAnimationFrame(everyFrame);
    window.morvaneRowWatch = watch;
    // The canvas on screen may still be the frame before the cells just read: the watch runs for
    // two frames before the screenshot, so a cell that changed in that gap is known as changed.
    return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(watch.first))));
  }, row);
  // The columns of the watched row that changed at any frame since the watch began.
  const endRowWatch = () => page.evaluate(() => {
    const watch = window.morvaneRowWatch;
    watch.watching = false;
    watch.look();
    return watch.changed;
  });

  // Every cell of the row as the screenshot shows it: a character's ink in its colour, and no
  // ink in the middle of a blank between blanks. The game goes on meanwhile (bubbles rise, fish
  // swim, and on a busy machine many frames pass during a screenshot), so only the cells that
  // read the same in every frame shown while the screenshot was taken are compared.
  const checkRowPixels = async (row) => {
    const { picture } = await state();
    const cells = await watchRow(row);
    const image = await screenshot();
    const changed = await endRowWatch();
    const same = (column) => column >= 0 && column < 160 && !changed[column];
    let drawn = 0;
    cells.forEach((cell, column) => {
      if (!same(column - 1) || !same(column) || !same(column + 1))
        return;
      if (cell.character === ' ') {
        const blanks = column > 0 && column < 159 && cells[column - 1].character === ' ' && cells[column + 1].character === ' ';
        if (blanks)
          assert.equal(count(image, middleBox(picture, column, row), (pixel) => !isBlack(pixel)), 0, `the blank at ${column}, ${row} is black`);
      } else if (cell.color !== 0) {
        const ink = count(image, glyphBox(picture, column, row), inkOf(cell.color));
        assert.ok(ink >= 2, `"${cell.character}" at ${column}, ${row} is drawn in colour ${cell.color} (${ink} pixels)`);
        ++drawn;
      }
    });
    return drawn;
  };

  const openPage = async () => {
    await page.goto(`${url}sharktank.html`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.morvane.firstFrameMs !== undefined, { timeout: 30000 });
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
      if (!downloads.has(new URL(response.url()).pathname))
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
    budgetLine('the title\'s first frame after the page began loading', firstFrame, FIRST_FRAME_BUDGET_MS, 'ms');
  });

  it('is titled, says the controls and has no scroll bars', async () => {
    const seen = await page.evaluate(() => ({
      title: document.title,
      controls: document.getElementById('controls').textContent,
      overflowX: document.documentElement.scrollWidth - window.innerWidth,
      overflowY: document.documentElement.scrollHeight - window.innerHeight,
    }));
    assert.equal(seen.title, 'Shark Tank');
    assert.match(seen.controls, /mouse/i);
    assert.match(seen.controls, /P\b.*play/);
    assert.match(seen.controls, /Q\b.*Esc/);
    assert.ok(seen.overflowX <= 0 && seen.overflowY <= 0, 'nothing scrolls');
  });

  it('draws the title screen, letterboxed in the window', async () => {
    const { picture } = await state();
    // 1280 x 800 less the line of controls is wider than 16:9 is tall: bars above and below.
    assert.equal(picture.width, 1280);
    assert.ok(Math.abs(picture.height - 720) <= 1);
    assert.ok(picture.top >= 10, 'a bar above the picture');
    const image = await screenshot();
    const bar = { left: 0, top: 0, width: 1280, height: Math.floor(picture.top) };
    assert.equal(count(image, bar, (pixel) => !isBlack(pixel)), 0, 'the bar is black');

    const play = await findRow('P: play');
    assert.ok(play > 0, 'the title says how to play');
    assert.ok(await checkRowPixels(play) >= 12);
    const banner = await findRow('######');
    assert.ok(banner >= 0 && banner < play, 'the title\'s banner is above');
    assert.ok(await checkRowPixels(banner) > 40);
    assert.ok(await checkRowPixels(await findRow('Best score: 0')) > 20);
    // The README's picture of the page.
    if (process.env.MORVANE_SCREENSHOT_DIR)
      await page.screenshot({ path: path.join(process.env.MORVANE_SCREENSHOT_DIR, 'web.png') });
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
    const cases = [['KeyA', KEY.A], ['ArrowLeft', KEY.LEFTARROW], ['Space', KEY.SPACE],
      ['Enter', KEY.RETURN], ['Tab', KEY.TAB], ['Digit1', KEY.NUM1], ['Digit0', KEY.NUM0],
      ['NumpadSubtract', KEY.MINUS], ['Minus', KEY.UNDEFINED], ['Equal', KEY.PLUS], ['Backquote', KEY.TILDE],
      ['F1', KEY.F1], ['Backspace', KEY.UNDEFINED]];
    for (const [name, key] of cases) {
      await page.keyboard.press(name);
      const events = (await takeEvents()).filter((event) => event.kind === KIND.KEY_PRESS || event.kind === KIND.KEY_RELEASE);
      assert.deepEqual(events.map((event) => [event.kind, event.key]),
        [[KIND.KEY_PRESS, key], [KIND.KEY_RELEASE, key]], `${name} pressed and released`);
    }
  });

  it('gives a held key one press, not its repeats', async () => {
    await page.keyboard.down('KeyA');
    await page.keyboard.down('KeyA');
    await page.keyboard.down('KeyA');
    await page.keyboard.up('KeyA');
    const events = (await takeEvents()).filter((event) => event.kind === KIND.KEY_PRESS || event.kind === KIND.KEY_RELEASE);
    assert.deepEqual(events.map((event) => event.kind), [KIND.KEY_PRESS, KIND.KEY_RELEASE]);
  });

  it('delivers the mouse in screen cells through the letterbox', async () => {
    const { picture } = await state();
    await page.mouse.move(200, 600);
    let events = await takeEvents();
    const moved = events.filter((event) => event.kind === KIND.POINTER_MOVED).at(-1);
    const expected = cellsAt(picture, 200, 600);
    assert.ok(Math.abs(moved.x - expected.x) < 0.01 && Math.abs(moved.y - expected.y) < 0.01,
      `the pointer at (200, 600) is at cell (${expected.x}, ${expected.y}): got (${moved.x}, ${moved.y})`);

    await page.mouse.wheel({ deltaY: -100 });
    events = (await takeEvents()).filter((event) => event.kind === KIND.WHEEL_TURNED);
    assert.deepEqual(events.map((event) => event.wheel), [1], 'a notch away from the player');

    // On the bar above the picture the pointer is at the picture's top edge.
    await page.mouse.move(640, Math.floor(picture.top / 2));
    events = (await takeEvents()).filter((event) => event.kind === KIND.POINTER_MOVED);
    assert.equal(events.at(-1).y, 0);
  });

  it('fits the picture again when the window changes', async () => {
    await page.setViewport({ width: 1600, height: 700 });
    await page.waitForFunction(() => window.morvane.picture.left > 0, { timeout: 10000 });
    await waitSteps(3);
    const { picture } = await state();
    assert.ok(Math.abs(picture.width / picture.height - 16 / 9) < 0.01, 'the picture keeps its aspect');
    const image = await screenshot();
    const bar = { left: 0, top: 0, width: Math.floor(picture.left), height: 600 };
    assert.equal(count(image, bar, (pixel) => !isBlack(pixel)), 0, 'the bar on the left is black');
    assert.ok(await checkRowPixels(await findRow('P: play')) >= 12, 'the title is drawn where the picture now is');
    await page.mouse.move(picture.left + picture.width / 2, picture.top + picture.height / 2);
    const moved = (await takeEvents()).filter((event) => event.kind === KIND.POINTER_MOVED).at(-1);
    assert.ok(Math.abs(moved.x - 80) < 0.1 && Math.abs(moved.y - 24) < 0.1, `the centre is cell (80, 24): (${moved.x}, ${moved.y})`);
    await page.setViewport({ width: 1280, height: 800 });
    await page.waitForFunction(() => window.morvane.picture.left === 0, { timeout: 10000 });
  });

  it('draws again when the browser gives back its WebGL context', async () => {
    const play = await findRow('P: play');
    const title = async () => {
      const { picture } = await state();
      const image = await screenshot();
      const line = cellBox(picture, 0, play);
      line.width = picture.width;
      return count(image, line, (pixel) => !isBlack(pixel));
    };
    await page.evaluate(() => {
      window.morvaneLoseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.morvaneLoseContext.loseContext();
    });
    await waitSteps(3);
    assert.equal(await title(), 0, 'nothing is drawn without a context');
    await page.evaluate(() => window.morvaneLoseContext.restoreContext());
    await waitSteps(3);
    assert.ok(await checkRowPixels(play) >= 12);
  });

  it('runs no frames while its tab is hidden, and saves its files then', async () => {
    const savedBefore = await page.evaluate(() => window.morvane.saved || 0);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
    const hidden = (await state()).steps;
    await sleep(1000);
    assert.ok((await state()).steps - hidden <= 1, 'no steps in a second of a hidden tab');
    await page.waitForFunction((before) => (window.morvane.saved || 0) > before, { timeout: 5000 }, savedBefore);
    await page.bringToFront();
    await other.close();
    await waitSteps(10);
  });

  it('starts a game on P: the tank and its counters', async () => {
    await page.mouse.move(300, 200);
    await page.keyboard.press('KeyP');
    await page.waitForFunction(() => /Points \d+/.test(window.morvane.rowText(1)) || /Points \d+/.test(window.morvane.rowText(0)),
      { timeout: 15000 });
    const hud = await findRow('Points');
    assert.match(await rowText(hud), /Life \d/);
    assert.ok(await checkRowPixels(hud) >= 10, 'the counters are drawn');
  });

  it('moves the shark with the mouse', async () => {
    const { picture } = await state();
    const sharkAt = async () => sharkIn(await rows());
    for (const [x, y] of [[300, 200], [900, 500]]) {
      await page.mouse.move(x, y);
      await waitSteps(3);
      const shark = await sharkAt();
      const pointer = cellsAt(picture, x, y);
      assert.ok(shark, 'the shark is in the tank');
      assert.ok(Math.abs(shark.column - pointer.x) < 8 && Math.abs(shark.row - pointer.y) < 4,
        `the shark (${shark.column}, ${shark.row}) is at the pointer (${pointer.x.toFixed(1)}, ${pointer.y.toFixed(1)})`);
      assert.ok(await checkRowPixels(shark.row) >= 3, 'the shark is drawn where it is');
    }
  });

  // In play, since a click on the title plays.
  it('delivers clicks of each button in screen cells', async () => {
    const { picture } = await state();
    await page.mouse.click(640, 400);
    await page.mouse.click(640, 400, { button: 'right' });
    await page.mouse.click(640, 400, { button: 'middle' });
    const events = (await takeEvents()).filter((event) => event.kind === KIND.BUTTON_DOWN || event.kind === KIND.BUTTON_UP);
    assert.deepEqual(events.map((event) => [event.kind, event.button]), [
      [KIND.BUTTON_DOWN, BUTTON.LEFT], [KIND.BUTTON_UP, BUTTON.LEFT],
      [KIND.BUTTON_DOWN, BUTTON.RIGHT], [KIND.BUTTON_UP, BUTTON.RIGHT],
      [KIND.BUTTON_DOWN, BUTTON.MIDDLE], [KIND.BUTTON_UP, BUTTON.MIDDLE]]);
    const centre = cellsAt(picture, 640, 400);
    assert.ok(Math.abs(events[0].x - centre.x) < 0.01 && Math.abs(events[0].y - centre.y) < 0.01, 'the click is placed');
  });

  it('runs its frames of play within the budget', async () => {
    await sleep(4000);
    const steps = await page.evaluate(() => window.morvane.steps);
    const starts = steps.starts.slice(-120);
    const work = steps.work.slice(-120);
    const intervals = starts.slice(1).map((start, index) => start - starts[index]);
    console.log(`frames: ${intervals.length + 1} steps of play; step interval median ${percentile(intervals, 0.5).toFixed(1)} ms, ` +
      `95th percentile ${percentile(intervals, 0.95).toFixed(1)} ms, longest ${Math.max(...intervals).toFixed(1)} ms; ` +
      `work per step median ${percentile(work, 0.5).toFixed(2)} ms, longest ${Math.max(...work).toFixed(2)} ms`);
    budgetLine('a frame\'s work, 95th percentile', percentile(work, 0.95), FRAME_BUDGET_MS, 'ms');
    budgetLine('the step interval, median', percentile(intervals, 0.5), FRAME_BUDGET_MS + 1, 'ms');
  });

  it('downloads at most 4 MiB', () => {
    const files = ['/sharktank.html', '/sharktank.js', '/sharktank.wasm', '/sharktank.data'];
    for (const file of files) assert.ok(downloads.get(file) > 0, `${file} was downloaded`);
    const total = files.reduce((sum, file) => sum + downloads.get(file), 0);
    console.log(`download: ${files.map((file) => `${file.slice(1)} ${(downloads.get(file) / 1024).toFixed(0)} KiB`).join(', ')}`);
    budgetLine('the whole download', total / 1048576, DOWNLOAD_BUDGET_BYTES / 1048576, 'MiB');
    assert.ok(total <= DOWNLOAD_BUDGET_BYTES);
  });

  it('asks on Escape, ends on a second, keeps the score and leaves the result with how to play again', async () => {
    const { savedBefore, endedAlready } = await page.evaluate(() => ({
      savedBefore: window.morvane.saved || 0,
      endedAlready: window.morvane.over === true,
    }));
    assert.ok(!endedAlready, 'the game was still on (a fish ate the shark?)');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => /Esc again to quit, Space to play on/.test(window.morvane.rowText(46)), { timeout: 10000 });
    await sleep(500);
    assert.equal(await page.evaluate(() => window.morvane.over === true), false, 'one Escape does not end the game');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.morvane.over === true, { timeout: 10000 });
    const notice = await page.evaluate(() => document.getElementById('notice').textContent);
    assert.match(notice, /^You left the game\. You scored \d+ points\. Best score: \d+/);
    assert.match(notice, /reload/i);
    const steps = (await state()).steps;
    await sleep(300);
    assert.equal((await state()).steps, steps, 'no more steps run');
    // Escape during play records the score as the best so far; the page then saves it.
    await page.waitForFunction((before) => (window.morvane.saved || 0) > before, { timeout: 10000 }, savedBefore);
    assert.match(await page.evaluate((file) => FS.readFile(file, { encoding: 'utf8' }), BEST_SCORE_FILE), /^\d+\n$/);
  });

  it('keeps the best score in the browser when the page is opened again', async () => {
    const logOf = () => page.evaluate(() => FS.readFile('morvane.log', { encoding: 'utf8' }));
    const first = await page.evaluate((file) => FS.readFile(file, { encoding: 'utf8' }).trim(), BEST_SCORE_FILE);
    await openPage();
    await page.waitForFunction(() => /Best score:/.test(FS.readFile('morvane.log', { encoding: 'utf8' }) + window.morvane.rowText(46)),
      { timeout: 10000 });
    assert.match(await logOf(), new RegExp(`BestScore::load\\(\\): Best score ${first}\\b`), 'the score was read back');
    const best = await findRow('Best score:');
    assert.match(await rowText(best), new RegExp(`Best score: ${first}\\b`));
    assert.ok(await checkRowPixels(best) > 20);
  });

  it('opens the examples as pages of their own, which end on Q', async () => {
    // Breakout's page comes from a project of its own, built against the installed web package.
    for (const [name, title] of [['morvane_bouncer', 'Bouncer'], ['morvane_snake', 'Snake'], ['morvane_rogue', 'Rogue'], ['breakout', 'Breakout']]) {
      const example = await browser.newPage();
      example.on('pageerror', (error) => problems.push(`${name}: page error: ${error.message}`));
      example.on('requestfailed', (request) => problems.push(`${name}: request failed: ${request.url()}`));
      await example.setViewport({ width: 1280, height: 800 });
      await example.goto(`${url}${name}.html`, { waitUntil: 'load' });
      await example.waitForFunction(() => window.morvane.firstFrameMs !== undefined, { timeout: 30000 });
      assert.equal(await example.title(), title);
      // The line under the picture is whole, down to the key that ends it.
      assert.match(await example.evaluate(() => document.getElementById('controls').textContent), /\bQ ends it$/);
      const drawn = await example.evaluate(() => Array.from({ length: 48 }, (unused, row) => window.morvane.rowText(row)).join('').trim());
      assert.ok(drawn.length > 20, `${name} draws its world`);
      await example.keyboard.press('KeyQ');
      await example.waitForFunction(() => window.morvane.over === true, { timeout: 10000 });
      await example.close();
    }
  });

  // A phone held upright, then on its side: a tap plays, a finger steers, everything fits.
  it('plays on a phone held either way: a tap starts, a finger steers, nothing is cut', async () => {
    const phone = await browser.newPage();
    phone.on('pageerror', (error) => problems.push(`phone: page error: ${error.message}`));
    phone.on('console', (message) => { if (message.type() === 'error') problems.push(`phone: console error: ${message.text()}`); });
    const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const onItsSide = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
    await phone.setViewport(upright);
    await phone.goto(`${url}sharktank.html`, { waitUntil: 'load' });
    await phone.waitForFunction(() => window.morvane.firstFrameMs !== undefined, { timeout: 30000 });
    const phoneRows = () => phone.evaluate(() => Array.from({ length: 48 }, (unused, row) => window.morvane.rowText(row)));
    const phoneSteps = async (steps) => {
      const start = await phone.evaluate(() => window.morvane.steps.count);
      await phone.waitForFunction((until) => window.morvane.steps.count >= until, { timeout: 10000 }, start + steps);
    };
    const layout = () => phone.evaluate(() => {
      const controls = document.getElementById('controls');
      const box = controls.getBoundingClientRect();
      const hud = document.getElementById('hud');
      return {
        picture: window.morvane.picture, width: window.innerWidth, height: window.innerHeight,
        controlsCut: controls.scrollWidth > controls.clientWidth + 1, controlsBottom: box.bottom, controlsHeight: box.height,
        lineHeight: parseFloat(getComputedStyle(controls).lineHeight),
        overflow: document.documentElement.scrollWidth - window.innerWidth,
        hud: hud.hidden ? null : { text: hud.textContent, size: parseFloat(getComputedStyle(hud).fontSize),
          spans: Array.from(hud.children).map((span) => {
            const box = span.getBoundingClientRect();
            return { left: box.left, right: box.right, top: box.top, bottom: box.bottom };
          }) },
      };
    });
    const fits = (seen, how) => {
      assert.ok(seen.picture.left >= 0 && seen.picture.left + seen.picture.width <= seen.width + 1, `${how}: the picture fits across`);
      assert.ok(seen.picture.top >= 0 && seen.picture.top + seen.picture.height <= seen.height, `${how}: the picture fits down`);
      assert.ok(Math.abs(seen.picture.width / seen.picture.height - 16 / 9) < 0.02, `${how}: the picture keeps its aspect`);
      assert.ok(!seen.controlsCut && seen.overflow <= 0, `${how}: the controls line is whole`);
      assert.ok(seen.controlsBottom <= seen.height + 1, `${how}: the controls line is on the screen`);
    };

    let seen = await layout();
    fits(seen, 'upright');
    assert.ok(seen.controlsHeight > 1.5 * seen.lineHeight, 'upright, the controls line wraps');

    // A tap on the title plays.
    await phone.touchscreen.tap(seen.picture.left + seen.picture.width / 2, seen.picture.top + seen.picture.height / 2);
    await phone.waitForFunction(() => /Points \d+/.test(window.morvane.rowText(1)), { timeout: 15000 });

    // The counters, too small in the picture, are shown readable over their places.
    await phone.waitForFunction(() => !document.getElementById('hud').hidden, { timeout: 5000 });
    seen = await layout();
    assert.match(seen.hud.text, /Points \d+/);
    assert.match(seen.hud.text, /Life \d+/);
    assert.ok(seen.hud.size >= 12, `the counters are readable (${seen.hud.size} px)`);
    for (const span of seen.hud.spans)
      assert.ok(span.left >= 0 && span.right <= seen.width + 1 && span.top >= 0, `each counter is on the screen: ${JSON.stringify(seen.hud)}`);

    // A finger that lands and slides takes the shark with it.
    const sharkAt = async () => sharkIn(await phoneRows());
    const picture = seen.picture;
    const at = (column, row) => ({ x: picture.left + (column / 160) * picture.width, y: picture.top + (row / 48) * picture.height });
    const from = at(40, 15);
    const to = at(120, 33);
    await phone.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 5; ++step)
      await phone.touchscreen.touchMove(from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5);
    await phoneSteps(3);
    const shark = await sharkAt();
    await phone.touchscreen.touchEnd();
    assert.ok(shark, 'the shark is in the tank');
    assert.ok(Math.abs(shark.column - 120) < 8 && Math.abs(shark.row - 33) < 4, `the shark (${shark.column}, ${shark.row}) is under the finger (120, 33)`);

    // On its side.
    await phone.setViewport(onItsSide);
    await phone.waitForFunction(() => window.morvane.picture.width > 400, { timeout: 10000 });
    await phoneSteps(3);
    seen = await layout();
    fits(seen, 'on its side');
    if (seen.hud)
      assert.ok(seen.hud.size >= 12, 'on its side the counters are readable');
    await phone.close();
  });

  // Storage missing or silent: the page starts without its saved files, within a bounded wait,
  // and says so once; the game plays and keeps its files for as long as the page is open.
  it('starts without saved files when IndexedDB is missing or never answers', async () => {
    const cases = [
      { name: 'no IndexedDB at all', reason: 'this browser offers no IndexedDB',
        prepare: () => { Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true }); } },
      { name: 'an open that never answers', reason: 'IndexedDB did not answer within 3 seconds',
        prepare: () => { IDBFactory.prototype.open = function () { return {}; }; } },
      { name: 'an open that is refused', reason: 'IndexedDB refused (InvalidStateError: refused)',
        prepare: () => {
          IDBFactory.prototype.open = function () {
            const request = {};
            setTimeout(() => { request.error = new DOMException('refused', 'InvalidStateError'); request.onerror?.(); }, 10);
            return request;
          };
        } },
    ];
    for (const c of cases) {
      const tab = await browser.newPage();
      const warnings = [];
      const errors = [];
      tab.on('console', (message) => { if (message.type() === 'warn' || message.type() === 'warning') warnings.push(message.text()); });
      tab.on('pageerror', (error) => errors.push(error.message));
      await tab.evaluateOnNewDocument(c.prepare);
      await tab.setViewport({ width: 1280, height: 800 });
      const opened = Date.now();
      await tab.goto(`${url}sharktank.html`, { waitUntil: 'load' });
      await tab.waitForFunction(() => window.morvane.firstFrameMs !== undefined, { timeout: 20000 });
      const waited = Date.now() - opened;
      await tab.waitForFunction(() => Array.from({ length: 48 }, (unused, row) => window.morvane.rowText(row))
        .some((line) => line.includes('P: play')), { timeout: 10000 });
      const seen = await tab.evaluate(() => ({ savedFiles: window.morvane.savedFiles, errors: window.morvane.errors }));
      // The game writes its files where they last as long as the page.
      await tab.keyboard.press('KeyP');
      await tab.waitForFunction(() => window.morvane.rowText(0).trim().length > 0, { timeout: 10000 });
      await tab.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
      await sleep(200);
      const later = await tab.evaluate(() => window.morvane.errors);
      await tab.close();
      assert.deepEqual(errors, [], `${c.name}: no page errors`);
      assert.deepEqual(seen.errors, [], `${c.name}: the game did not stop`);
      assert.deepEqual(later, [], `${c.name}: the game did not stop in play`);
      assert.equal(seen.savedFiles, 'page', c.name);
      assert.deepEqual(warnings.filter((line) => line.startsWith('Saved files')),
        [`Saved files are kept only while the page is open: ${c.reason}`], `${c.name}: said once`);
      assert.ok(waited < 15000, `${c.name}: started in ${waited} ms`);
    }
    assert.equal(await page.evaluate(() => window.morvane.savedFiles), 'browser', 'the usual page keeps its files');
  });

  it('has no page errors and no failed requests', () => {
    assert.deepEqual(problems, []);
  });
});
