// Figures for the ebook formatter on a 150,000-word novel in Chromium, over
// the built interface (dist/): the reader from Read to its first page, the
// reader laid out again after a text-size change, a page turn, and a Book
// style change to the live preview's repaint. Printed, never checked.
//
//   npm run build && node e2e/browser/formattingBench.mjs
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveStatic } from './server.mjs';

const BUDGETS = { open: 2000, relayout: 2000, turn: 16, style: 500 };
const WORDS = 'the of and to a in was he she it that his her with as had for on at by not be harbour storm tide rope sail deck rain wind night'.split(' ');

function novel() {
  const now = Date.now();
  const P = 'bench-book';
  let at = 0;
  const word = () => WORDS[(at = (at + 7919) % 104_729) % WORDS.length];
  const paragraph = () => ({ type: 'paragraph', content: [{ type: 'text', text: `${Array.from({ length: 25 }, word).join(' ')}.` }] });
  const chapters = [];
  const scenes = [];
  for (let c = 0; c < 30; c++) {
    chapters.push({ id: `c${String(c)}`, projectId: P, partId: 'p1', title: `Chapter ${String(c + 1)}`, order: c, targetWords: 0, numbered: true });
    for (let s = 0; s < 10; s++) {
      const content = JSON.stringify({ type: 'doc', content: Array.from({ length: 20 }, paragraph) });
      scenes.push({ id: `s${String(c)}-${String(s)}`, projectId: P, chapterId: `c${String(c)}`, title: '', synopsis: '', content, status: 'done', pov: '', wordCount: 500, order: s, updatedAt: now });
    }
  }
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id: P, title: 'Bench Novel', author: 'A. Writer', targetWords: 150000, createdAt: now, updatedAt: now },
    parts: [{ id: 'p1', projectId: P, title: 'Part one', order: 0, targetWords: 0 }],
    chapters, scenes, entities: [], matter: [], events: [], notes: [], snapshots: [],
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const report = (what, ms, budget) => {
  console.log(`${what}: ${ms.toFixed(1)} ms, ${ms < budget ? 'within' : 'OVER'} the ${String(budget)} ms budget`);
};

// Runs `act` in the page and answers the milliseconds until `done` holds
// and the next frame has been drawn.
const timed = (page, act, done) => page.evaluate(async ([actText, doneText]) => {
  const [actFn, doneFn] = [new Function(actText), new Function(doneText)];
  const start = performance.now();
  actFn();
  while (!doneFn()) await new Promise((r) => { setTimeout(r, 0); });
  await new Promise((r) => { requestAnimationFrame(() => { r(); }); });
  return performance.now() - start;
}, [act, done]);

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../dist');
const server = await serveStatic(root);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  page.setDefaultTimeout(60_000);
  await page.goto(server.url);
  await page.locator('input[type=file]').first().setInputFiles({ name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(novel())) });
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.getByRole('button', { name: 'Ebook Formatting', exact: true }).click();
  await page.getByText(/150,000 words/).waitFor();

  const frame = "document.querySelector('iframe[title=\"Reader preview\"]')";
  const next = "document.querySelector('[aria-label=\"Next page\"]')";
  const openMs = await timed(page,
    "[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Read').click();",
    `const f = ${frame}; const n = ${next}; return !!f && !!f.contentDocument?.getElementById('book')?.firstElementChild && !!n && !n.disabled;`);
  report('reader, Read to its first page', openMs, BUDGETS.open);

  await page.keyboard.press('ArrowRight');
  const relayoutMs = await timed(page,
    "[...document.querySelectorAll('[aria-label=\"Reader text\"] button')].find((b) => b.textContent === 'Large').click();",
    `return ${frame}.contentDocument.querySelectorAll('style')[1].textContent.includes('font-size: 22px');`);
  report('reader, laid out again after a text-size change', relayoutMs, BUDGETS.relayout);

  const turns = [];
  for (let i = 0; i < 30; i++) {
    turns.push(await timed(page,
      "window.__before = " + frame + ".contentDocument.getElementById('book').style.transform; window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight' }));",
      `return ${frame}.contentDocument.getElementById('book').style.transform !== window.__before;`));
  }
  report('reader, a page turn (median of 30, to the painted frame)', median(turns), BUDGETS.turn);

  await page.keyboard.press('Escape');
  const preview = "document.querySelector('iframe[title=\"Book preview\"]')";
  const styles = [];
  for (const value of ['1.2', '1.1', '1.3', '1']) {
    styles.push(await timed(page,
      `const size = [...document.querySelectorAll('label')].find((l) => l.textContent === 'Size')?.control;
       window.__css = ${preview}.contentDocument.querySelector('style').textContent;
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(size, '${value}');
       size.dispatchEvent(new Event('input', { bubbles: true }));`,
      `const doc = ${preview}.contentDocument; if (doc.querySelector('style').textContent === window.__css) return false; doc.getElementById('book').getBoundingClientRect(); return true;`));
  }
  report('preview, a Book style change to the repainted preview (median of 4)', median(styles), BUDGETS.style);
} finally {
  await browser.close();
  await server.close();
}
