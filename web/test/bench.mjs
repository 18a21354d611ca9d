// The page's figures, printed next to the native game's (scripts/web bench):
//  - navigation to the first game frame at the phone size (median of runs),
//  - bytes transferred, as compressed on the wire,
//  - frame CPU time (median, p99) and frame interval p99 of a late game,
//    played by the bot in the page, beside the native game's CPU per frame
//    for the same seed and length under Xvfb when a display is at hand.
// A benchmark, not a test: it prints and never fails on a figure.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const lateSeconds = Number(process.env.OCTOLINE_BENCH_SECONDS || 150);
const startRuns = Number(process.env.OCTOLINE_BENCH_RUNS || 7);
const measuredSeconds = 10;

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor((v.length - 1) / 2)] : NaN;
};
const percentile = (values, p) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor(p * v.length))] : NaN;
};
const ms = (x) => `${x.toFixed(2)} ms`;
const mean = (values) => values.reduce((a, b) => a + b, 0) / Math.max(1, values.length);

async function firstFrame(launch, url, size) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(size);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(url);
    await page.waitForFunction(() => window.octolinePage && window.octolinePage.firstFrameAt, { timeout: 60000 });
    const at = await page.evaluate(() => window.octolinePage.firstFrameAt);
    return { at, bytes };
  } finally {
    await close();
  }
}

async function lateGame(launch, url, size, seconds) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    // What went wrong, should the page go away before it is measured.
    page.on('error', (e) => console.error(`late game ${size.name}: the page crashed: ${e.message}`));
    await page.setViewport(size);
    await page.goto(url);
    await page.waitForFunction(() => window.octolinePage && window.octolinePage.firstFrameAt, { timeout: 60000 });
    // Played for real time; the last 10 s are measured.
    await new Promise((r) => setTimeout(r, Math.max(0, seconds - 10) * 1000));
    await page.evaluate(() => window.octolinePage.takeFrames());
    await new Promise((r) => setTimeout(r, measuredSeconds * 1000));
    // Awaited here, before the browser closes under it.
    return await page.evaluate(() => window.octolinePage.takeFrames());
  } finally {
    await close();
  }
}

// The native game's CPU per frame on average (process CPU over its frames),
// or why there is none.
function nativeLateGame(seconds) {
  const binary = join(root, 'build', 'release', 'octoline');
  if (!existsSync(binary)) return { why: 'native: build/release/octoline not built (scripts/play builds it)' };
  if (!process.env.DISPLAY) return { why: 'native: no DISPLAY (run under Xvfb for the native figure)' };
  const data = mkdtempSync(join(tmpdir(), 'octoline-bench-'));
  try {
    const run = spawnSync('/usr/bin/time', ['-f', '%U %S', binary, '--data-dir', data, '--city', 'Madrid', '--new',
      '--seed', '3', '--autoplay', '--seconds', String(seconds), '--log-level', 'off'],
    { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    const lines = run.stderr.trim().split('\n');
    const [user, sys] = lines[lines.length - 1].split(' ').map(Number);
    const frames = seconds * 60;
    return { perFrame: ((user + sys) * 1000) / frames, frames };
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

export async function runBench(url, { launch, sizes }) {
  const phone = sizes.find((s) => s.name === 'phone');
  const starts = [];
  let bytes = 0;
  for (let i = 0; i < startRuns; ++i) {
    const r = await firstFrame(launch, `${url}?city=Madrid&new&seed=3`, phone);
    starts.push(r.at);
    bytes = r.bytes;
  }
  console.log(`first game frame after navigation (phone ${phone.width}x${phone.height}): median ${ms(median(starts))}, all ${starts.map((s) => s.toFixed(0)).join(' ')} ms (goal <= 1000 ms)`);
  console.log(`bytes transferred: ${(bytes / 1e6).toFixed(3)} MB compressed (goal <= 1.5 MB)`);
  const native = nativeLateGame(lateSeconds);
  if (native.why) console.log(native.why);
  else console.log(`native late game (${lateSeconds} s, bot, the desktop size): ${ms(native.perFrame)} CPU per frame on average (process CPU over ${native.frames} frames)`);
  for (const size of sizes) {
    const t = await lateGame(launch, `${url}?city=Madrid&new&seed=3&autoplay`, size, lateSeconds);
    const ratio = native.why ? '' : `; mean ${ms(mean(t.cpu))} = ${(mean(t.cpu) / native.perFrame).toFixed(2)}x native (goal <= 2x)`;
    console.log(`late game ${size.name} (${lateSeconds} s, bot): frame CPU median ${ms(median(t.cpu))}, p99 ${ms(percentile(t.cpu, 0.99))}${ratio}; ` +
      `${(t.cpu.length / measuredSeconds).toFixed(1)} fps (goal 60), frame interval median ${ms(median(t.interval))}, p99 ${ms(percentile(t.interval, 0.99))} (goal <= 20 ms)`);
  }
}

// Chromium on PATH, for the record.
export function chromiumVersion() {
  try {
    return execFileSync('chromium', ['--version']).toString().trim();
  } catch {
    return 'unknown';
  }
}
