// Plays the built page in headless Chromium with real touch events (the
// DevTools protocol's Input.dispatchTouchEvent), as a player on a phone and
// on a desktop would:
//   node web/test/browser-test.mjs SITE_DIR [--screenshots DIR] [--bench]
// At each size: tap a city on the menu, drag a line between two stations by
// touch, see the line and its train, reload, find "Continue", resume the
// same network, turn the screen and keep playing; a second tab finds the game
// open, takes it over, and the first gives way. Any page error fails the run.
// On the phone, the menu and the game are also measured on the smallest phone
// (360x640): every control at least 44 CSS pixels across, every text 12 high.
// --bench prints the page's figures instead (see runBench).
import { mkdtempSync, rmSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const argv = process.argv.slice(2);
const site = argv[0];
const option = (name) => {
  const i = argv.indexOf(name);
  return i >= 0 ? argv[i + 1] : null;
};
const screenshots = option('--screenshots');
const bench = argv.includes('--bench');
if (!site) {
  console.error('usage: browser-test.mjs SITE_DIR [--screenshots DIR] [--bench]');
  process.exit(2);
}

function findChromium() {
  if (process.env.OCTOLINE_CHROMIUM) return process.env.OCTOLINE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not on PATH
    }
  }
  throw new Error('no chromium on PATH (set OCTOLINE_CHROMIUM)');
}

async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'octoline-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

const sizes = [
  { name: 'phone', width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  { name: 'desktop', width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: true },
];
const turned = (size) => ({ ...size, width: size.height, height: size.width });
const smallest = { name: 'small phone', width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

class Player {
  constructor(page, size) {
    this.page = page;
    this.size = size;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push('page error: ' + e.message));
    page.on('console', (m) => {
      // The browser's own note on a touchcancel it could not let the page
      // cancel is no fault of the page's.
      if (m.type() === 'error' && !m.text().startsWith('Ignored attempt to cancel a touch'))
        this.errors.push('console error: ' + m.text());
    });
  }

  async open(url) {
    this.cdp = await this.page.createCDPSession();
    await this.page.setViewport(this.size);
    await this.page.goto(url);
    await this.firstFrame();
  }

  async firstFrame() {
    await this.page.waitForFunction(() => window.octolinePage && window.octolinePage.firstFrameAt, { timeout: 60000 });
    await this.frames(5);
  }

  async frames(n) {
    for (let i = 0; i < n; ++i) await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }

  // Where the game draws a thing, in CSS pixels; null when it is not there.
  async locate(point) {
    const text = await this.page.evaluate((p) => Module.ccall('octoline_locate', 'string', ['string'], [p]), JSON.stringify(point));
    if (!text) return null;
    const [x, y] = text.split(',').map(Number);
    const ratio = await this.page.evaluate(() => document.getElementById('canvas').width / window.innerWidth);
    return { x: x / ratio, y: y / ratio };
  }

  async must(point, what) {
    // Things appear over a few frames (a scene loading, a line being built).
    for (let i = 0; i < 120; ++i) {
      const at = await this.locate(point);
      if (at) return at;
      await this.frames(1);
    }
    throw new Error(`${this.size.name}: ${what} (${JSON.stringify(point)}) never appeared`);
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id: p.id ?? id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(at) {
    await this.touch('touchStart', [at]);
    await this.frames(3);
    await this.touch('touchEnd', []);
    await this.frames(3);
  }

  // One finger from `from` to `to` in `steps` moves, a frame apart, as a
  // finger moves; `during` runs half-way with the finger down.
  async drag(from, to, { steps = 24, during = null } = {}) {
    await this.touch('touchStart', [from]);
    await this.frames(2);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
      await this.frames(1);
      if (during && i === Math.floor(steps / 2)) await during();
    }
    await this.frames(3);
    await this.touch('touchEnd', []);
    await this.frames(4);
  }

  // Every control the game shows is at least 44 CSS pixels across and every
  // text at least 12 high, and so is the page's own fullscreen button.
  async checkSizes(where) {
    const ui = JSON.parse(await this.page.evaluate(() => Module.ccall('octoline_describe_ui', 'string', [], [])));
    const ratio = await this.page.evaluate(() => document.getElementById('canvas').width / window.innerWidth);
    const faults = [];
    for (const t of ui.targets) {
      const across = Math.min(t.w, t.h) / ratio;
      if (across < 44 - 0.01) faults.push(`${t.name} is ${across.toFixed(1)} px across`);
    }
    for (const l of ui.labels) {
      const high = l.pixels / ratio;
      if (high < 12 - 0.01) faults.push(`"${l.text}" is ${high.toFixed(1)} px high`);
    }
    const button = await this.page.evaluate(() => {
      const b = document.getElementById('fullscreen');
      if (b.hidden) return null;
      const r = b.getBoundingClientRect();
      return { w: r.width, h: r.height };
    });
    if (button && Math.min(button.w, button.h) < 44) faults.push(`the fullscreen button is ${Math.min(button.w, button.h)} px across`);
    if (!ui.targets.length) faults.push('no control found');
    if (faults.length) throw new Error(`${where}: ${faults.join('; ')}`);
  }

  async shot(name) {
    if (!screenshots) return;
    mkdirSync(screenshots, { recursive: true });
    await this.page.screenshot({ path: join(screenshots, `${this.size.name}-${name}.png`) });
  }
}

async function near(a, b) {
  return Math.abs(a.x - b.x) < 1.5 && Math.abs(a.y - b.y) < 1.5;
}

async function playAt(url, size) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    const player = new Player(page, size);
    await player.open(url);
    await player.shot('menu');
    const small = size.name === 'phone';
    if (small) {
      // The smallest phone first, then back to this one: the page follows.
      await page.setViewport(smallest);
      await player.frames(3);
      await player.must({ ui: 'Madrid' }, 'the Madrid button at 360x640');
      await player.checkSizes('the menu at 360x640');
      await page.setViewport(size);
      await player.frames(3);
    }
    await player.checkSizes(`the menu at ${size.width}x${size.height}`);

    await player.tap(await player.must({ ui: 'Madrid' }, 'the Madrid button'));
    const a = await player.must({ station: 0 }, 'station 0');
    const b = await player.must({ station: 1 }, 'station 1');
    // A second finger landing mid-drag neither cancels the line nor starts
    // anything of its own.
    await player.drag(a, b, {
      during: async () => {
        await player.touch('touchStart', [{ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, id: 0 }, { x: 20, y: size.height / 2, id: 1 }]);
        await player.frames(2);
        // The protocol lifts the points a move no longer lists.
        await player.touch('touchMove', [{ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, id: 0 }]);
      },
    });
    await player.must({ link: [0, 0] }, 'the line between stations 0 and 1');
    await player.must({ train: [0, 0] }, 'the line\'s train');
    if (await player.locate({ link: [1, 0] })) throw new Error(`${size.name}: the second finger drew a line`);
    await player.shot('game');
    // With the walk-through's "Skip" and the line's clear button showing.
    await player.tap(await player.must({ ui: 'line-0' }, 'the line\'s button'));
    await player.must({ ui: 'clear-0' }, 'the line\'s clear button');
    await player.checkSizes(`the game at ${size.width}x${size.height}`);
    if (small) {
      await page.setViewport(smallest);
      await player.frames(3);
      await player.checkSizes('the game at 360x640');
      await player.shot('game-360x640');
      await page.setViewport(size);
      await player.frames(3);
    }
    await player.tap(await player.must({ ui: 'line-0' }, 'the line\'s button'));

    // The game is in IndexedDB within half a second; a reload offers to go on.
    await new Promise((r) => setTimeout(r, 1000));
    await page.reload();
    await player.firstFrame();
    const resume = await player.must({ ui: 'continue' }, '"Continue"');
    await player.shot('menu-continue');
    await player.tap(resume);
    await player.must({ link: [0, 0] }, 'the resumed line');
    const a2 = await player.must({ station: 0 }, 'station 0 after the reload');
    if (!(await near(a, a2))) throw new Error(`${size.name}: station 0 moved from ${JSON.stringify(a)} to ${JSON.stringify(a2)}`);

    // Turn the screen, then extend the line from its end to the next station.
    const b2 = await player.must({ station: 1 }, 'station 1 after the reload');
    const other = turned(size);
    player.size = { ...other, name: size.name };
    await page.setViewport(other);
    await player.frames(10);
    // The map turns with the screen: what runs across a wide one runs down an
    // upright one, at much the same scale (the play area fills either; an
    // upright one, and a wide phone whose grown interface stands in rows,
    // may take it smaller to keep the stations clear of the interface), not
    // shrunk into a band.
    const [a3, b3] = [await player.must({ station: 0 }, 'station 0 turned'), await player.must({ station: 1 }, 'station 1 turned')];
    const [up, wide] = size.height > size.width ? [[a2, b2], [a3, b3]] : [[a3, b3], [a2, b2]];
    const span = (p) => ({ x: p[1].x - p[0].x, y: p[1].y - p[0].y });
    const [u, w] = [span(up), span(wide)];
    const [ul, wl] = [Math.hypot(u.x, u.y), Math.hypot(w.x, w.y)];
    const along = (u.x * -w.y + u.y * w.x) / (ul * wl); // 1: the wide span turned a quarter clockwise
    if (along < 0.999 || ul / wl < 0.65 || ul / wl > 1.6)
      throw new Error(`${size.name}: stations 0 to 1 run ${JSON.stringify(u)} upright and ${JSON.stringify(w)} wide: the map did not turn`);
    // The game runs in real time meanwhile (stations appear, markers move
    // aside), so a drag that found the map changed under it is made again.
    let extended = false;
    for (let attempt = 0; attempt < 3 && !extended; ++attempt) {
      const c = await player.must({ station: 2 }, 'station 2');
      const ends = [await player.must({ marker: [0, 0] }, 'the line\'s first end'), await player.must({ marker: [0, 1] }, 'the line\'s last end')];
      const distance = (p) => Math.hypot(p.x - c.x, p.y - c.y);
      const end = distance(ends[0]) < distance(ends[1]) ? ends[0] : ends[1];
      await player.drag(end, c);
      for (let i = 0; i < 30 && !extended; ++i) {
        extended = !!(await player.locate({ link: [0, 1] }));
        if (!extended) await player.frames(1);
      }
    }
    if (!extended) throw new Error(`${size.name}: the line could not be extended to station 2 after the turn`);
    await player.shot('turned');

    // A finger that leaves the canvas ends its drag as a release would: the
    // next touch starts afresh.
    await player.touch('touchStart', [await player.must({ station: 2 }, 'station 2')]);
    await player.frames(2);
    await player.touch('touchMove', [{ x: other.width + 30, y: 10 }]);
    await player.frames(2);
    await player.touch('touchCancel', []);
    await player.frames(4);

    // A second tab finds the game open, takes it over, and the first gives way.
    const page2 = await browser.newPage();
    const second = new Player(page2, other);
    second.cdp = await page2.createCDPSession();
    await page2.setViewport(other);
    await page2.goto(url);
    await page2.waitForFunction(() => !document.getElementById('elsewhere').hidden, { timeout: 30000 });
    await page2.click('#play-here');
    await second.firstFrame();
    await page.waitForFunction(() => !document.getElementById('elsewhere').hidden, { timeout: 30000 });
    await second.tap(await second.must({ ui: 'continue' }, '"Continue" in the second tab'));
    await second.must({ link: [0, 1] }, 'the extended line in the second tab');

    const errors = [...player.errors, ...second.errors];
    if (errors.length) throw new Error(`${size.name}: ${errors.join('; ')}`);
  } catch (e) {
    // What the page showed when it went wrong.
    for (const page of await browser.pages()) {
      if (!screenshots) break;
      await page.screenshot({ path: join(screenshots, `${size.name}-failed-${page.url().length}-${Date.now()}.png`) }).catch(() => {});
    }
    throw e;
  } finally {
    await close();
  }
}

async function main() {
  const { server, url } = await serve(site);
  let failed = false;
  try {
    if (bench) {
      const { runBench } = await import('./bench.mjs');
      await runBench(url, { launch, Player, sizes });
      return;
    }
    for (const size of sizes) {
      try {
        // A fixed seed: the same stations in the same places every run.
        await playAt(`${url}?seed=5`, size);
        console.log(`browser test ${size.name} ${size.width}x${size.height}: passed`);
      } catch (e) {
        failed = true;
        console.error(`browser test ${size.name} ${size.width}x${size.height}: FAILED: ${e.message}`);
      }
    }
  } finally {
    server.close();
  }
  if (failed) process.exit(1);
}

await main();
