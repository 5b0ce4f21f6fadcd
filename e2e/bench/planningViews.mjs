// Planning figures in Chromium on a generated 300-scene book (30 chapters of
// 10): drawing the Outline and the Corkboard from the editor (budget 200 ms
// each, median of 7), and the work each frame takes while a scene is dragged
// through the Outline's 300 rows (budget: 95 % of frames under 16 ms; the
// median of three drags).
// Printed, never checked, with the machine's load average before and after,
// since other work on a shared machine moves these figures. Needs
// `npm run build` first.
//
//   node e2e/bench/planningViews.mjs
import { loadavg } from 'node:os';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveStatic } from '../browser/server.mjs';

const DRAW_BUDGET_MS = 200;
const FRAME_BUDGET_MS = 16;
const DRAGS = 3;
const P = 'bench-planning';

function book() {
  const now = Date.now();
  const chapters = Array.from({ length: 30 }, (_, c) => ({
    id: `c${c}`, projectId: P, partId: `p${Math.floor(c / 10)}`, title: `Chapter ${c + 1}`, order: c % 10, targetWords: 0, numbered: true,
  }));
  const scenes = Array.from({ length: 300 }, (_, s) => ({
    id: `s${s}`, projectId: P, chapterId: `c${Math.floor(s / 10)}`, title: `Scene ${s + 1}`,
    synopsis: 'Mara climbs to the lamp room and finds the log book open at a page she never wrote.',
    content: '', status: ['todo', 'drafting', 'done'][s % 3], pov: ['Mara', 'Tom', 'Ines'][s % 3], wordCount: 500, order: s % 10,
    updatedAt: now, fields: { day: `Day ${(s * 7) % 40}` },
  }));
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id: P, title: 'Bench', author: '', targetWords: 150000, createdAt: now, updatedAt: now, sceneFields: [{ id: 'day', label: 'Day', type: 'text' }] },
    parts: [0, 1, 2].map((p) => ({ id: `p${p}`, projectId: P, title: `Part ${p + 1}`, order: p, targetWords: 0 })),
    chapters, scenes, entities: [], matter: [], events: [], notes: [], snapshots: [],
  };
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))] ?? Number.NaN;
}

function report(what, ms, budget) {
  console.log(`${what}: ${ms.toFixed(1)} ms, ${ms < budget ? 'within' : 'OVER'} the ${budget} ms budget`);
}

// From the click to the first frame painted after it.
async function drawTime(page, view) {
  await page.getByRole('button', { name: 'Editor', exact: true }).click();
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  return page.evaluate(async (name) => {
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent === name);
    const start = performance.now();
    button.click();
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const view = document.querySelector('[role="region"][aria-label="Outline of the book"]') ?? document.querySelector('[aria-label="Corkboard of the book"]');
    if (!view || view.querySelectorAll('[aria-label="Reorder"]').length < 300) throw new Error(`${name} drew too few rows`);
    return performance.now() - start;
  }, view);
}

// Each frame's work: from the first pointer event of the frame to the task
// that runs once the frame's rendering is done.
async function watchFrames(page) {
  await page.evaluate(() => {
    window.frameWork = [];
    let first;
    addEventListener('pointermove', () => { first ??= performance.now(); }, { capture: true });
    const loop = () => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        if (first !== undefined) window.frameWork.push(performance.now() - first);
        first = undefined;
      };
      channel.port2.postMessage(0);
      requestAnimationFrame(loop);
    };
    requestAnimationFrame(loop);
  });
}

// One drag from the top of the Outline down 1,440 px, cancelled at the end,
// so each drag starts from the same list.
async function dragFrames(page) {
  const region = page.getByRole('region', { name: 'Outline of the book' });
  await region.evaluate((el) => { for (let e = el; e; e = e.parentElement) e.scrollTop = 0; });
  const grip = region.getByRole('button', { name: 'Reorder' }).nth(1);
  await grip.hover();
  const box = await grip.boundingBox();
  const x = box.x + box.width / 2;
  let y = box.y + box.height / 2;
  await page.evaluate(() => { window.frameWork = []; });
  await page.mouse.down();
  for (let i = 0; i < 240; i += 1) {
    y += 6;
    await page.mouse.move(x, y);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  }
  await page.keyboard.press('Escape');
  await page.mouse.up();
  return page.evaluate(() => window.frameWork);
}

function printLoad(when) {
  console.log(`load average ${when}: ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);
}

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../dist');
const server = await serveStatic(root);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
printLoad('before');
try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  await page.goto(server.url);
  await page.locator('input[type=file]').first().setInputFiles({ name: 'bench.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(book())) });
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.getByRole('button', { name: 'Outline', exact: true }).waitFor();
  for (const view of ['Outline', 'Corkboard']) {
    const times = [];
    for (let i = 0; i < 7; i += 1) times.push(await drawTime(page, view));
    report(`drawing the ${view} of 300 scenes (median)`, percentile(times, 50), DRAW_BUDGET_MS);
  }
  await page.getByRole('button', { name: 'Outline', exact: true }).click();
  await watchFrames(page);
  // A single drag's p95 rests on its dozen slowest frames, which a burst of
  // other work on the machine moves by several milliseconds.
  const p95s = [];
  for (let i = 0; i < DRAGS; i += 1) p95s.push(percentile(await dragFrames(page), 95));
  console.log(`p95 of each drag: ${p95s.map((p) => p.toFixed(1)).join(', ')} ms`);
  report(`work per frame while dragging among 300 rows (median p95 of ${DRAGS} drags)`, percentile(p95s, 50), FRAME_BUDGET_MS);
} finally {
  await browser.close();
  await server.close();
}
printLoad('after');
