// A long book in the real browser: the manuscript tree, the Outline and the
// Corkboard draw only what is near the view, and what is far down is still
// reached, selected and dragged.
import assert from 'node:assert/strict';

import { dragRowByGrip, storedScene } from './editorFixture.mjs';

const P = 'long-book';
const CHAPTERS = 300;
const SCENES_PER_CHAPTER = 10;

function backup() {
  const now = Date.now();
  const chapters = Array.from({ length: CHAPTERS }, (_, c) => ({
    id: `c${c}`, projectId: P, partId: 'p0', title: `Chapter ${c + 1}`, order: c, targetWords: 0, numbered: true,
  }));
  const scenes = Array.from({ length: CHAPTERS * SCENES_PER_CHAPTER }, (_, s) => ({
    id: `s${s}`, projectId: P, chapterId: `c${Math.floor(s / SCENES_PER_CHAPTER)}`, title: `Scene ${s + 1}`, synopsis: 'What happens.',
    content: '', status: 'drafting', pov: 'Mara', wordCount: 10, order: s % SCENES_PER_CHAPTER, updatedAt: now,
  }));
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id: P, title: 'Long Book', author: '', targetWords: 1000, createdAt: now, updatedAt: now },
    parts: [{ id: 'p0', projectId: P, title: '', order: 0, targetWords: 0 }],
    chapters, scenes, entities: [], matter: [], events: [], notes: [], snapshots: [],
  };
}

async function open(page) {
  await page.goto('/');
  await page.locator('input[type=file]').first().setInputFiles({
    name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup())),
  });
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.locator('[data-row="s0"]').waitFor();
}

const drawn = (page, selector) => page.locator(selector).count();

export const longBookCases = [
  {
    name: 'long book: the tree draws the rows near the view, and a scene far down is reached and dragged to another chapter',
    async run({ page }) {
      await open(page);
      assert.ok((await drawn(page, '[data-row]')) < 150, 'the tree drew rows far out of view');
      await page.getByRole('button', { name: 'Jump' }).click();
      await page.getByRole('dialog', { name: 'Jump to' }).getByRole('button', { name: /^250 Chapter 250\b/ }).click();
      await page.locator('[data-row="s2490"]').waitFor();
      assert.ok(await page.locator('[data-row="s2490"]').isVisible());

      await dragRowByGrip(page, page.locator('[data-row="s2490"]'), page.locator('[data-row="s2485"]'));
      await page.waitForFunction(() => document.querySelectorAll('[data-jump-row="chapter-row-c248"] [data-row]').length === 11);
      assert.equal((await storedScene(page, 's2490')).chapterId, 'c248');
    },
  },
  {
    name: 'long book: the Outline and the Corkboard draw the chapters near the view and the last one once scrolled to',
    async run({ page }) {
      await open(page);
      for (const [view, region] of [['Outline', 'Outline of the book'], ['Corkboard', 'Corkboard of the book']]) {
        await page.getByRole('button', { name: view, exact: true }).click();
        const shown = page.getByRole('region', { name: region });
        await shown.getByText('Scene 1', { exact: true }).first().waitFor();
        assert.ok((await shown.getByText(/^Scene \d+$/).count()) < 300, `the ${view} drew scenes far out of view`);
        await shown.evaluate((el) => {
          for (let node = el; node; node = node.parentElement) node.scrollTop = node.scrollHeight;
        });
        await shown.getByText(`Scene ${CHAPTERS * SCENES_PER_CHAPTER}`, { exact: true }).waitFor();
      }
    },
  },
];
