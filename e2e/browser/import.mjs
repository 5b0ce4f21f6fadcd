// A manuscript import being arranged: the banner, the arrange dialog, Discard
// and Import. The provisional project comes in as a project file would after
// a restart (the flag is stored with the project); Import needs a folder, so
// its case stands in a fake desktop shell that records what is written.
import assert from 'node:assert/strict';

import { installFakeShell } from './fakeDesktopShell.mjs';

const NOW = Date.UTC(2026, 0, 5);
const ID = 'imported';

function provisionalBackup() {
  const doc = (text) => JSON.stringify({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text }] }] });
  const scene = (i, chapterId) => ({
    id: `s${i}`, projectId: ID, chapterId, title: `Scene ${i + 1}`, content: doc('Rain fell on the low fields.'),
    wordCount: 6, order: i, updatedAt: NOW,
  });
  return JSON.stringify({
    format: 'novel-app-backup', version: 5, exportedAt: new Date(NOW).toISOString(),
    project: { id: ID, title: 'The Flood', author: 'Ann Lee', targetWords: 90000, createdAt: NOW, updatedAt: NOW, provisional: true },
    parts: [{ id: 'p1', projectId: ID, title: '', order: 0, targetWords: 0 }],
    chapters: ['Chapter One', 'Chapter Two'].map((title, i) => ({ id: `c${i}`, projectId: ID, partId: 'p1', title, order: i, targetWords: 0, numbered: true })),
    scenes: [scene(0, 'c0'), scene(1, 'c0'), scene(2, 'c1')],
    entities: [], matter: [], events: [], notes: [], snapshots: [],
  });
}

async function openProvisional(page) {
  await page.goto('/');
  await page.getByRole('button', { name: 'New project' }).waitFor();
  await page.locator('input[type=file]').setInputFiles({ name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(provisionalBackup()) });
  await page.getByRole('dialog', { name: 'Open this project?' }).getByRole('button', { name: 'Confirm' }).click();
}

const dialog = (page) => page.getByRole('dialog', { name: 'Arrange it, then import' });

export const importCases = [
  {
    name: 'import: the banner counts the import and the arrange dialog opens by itself, and again on request',
    async run({ page, problems }) {
      await openProvisional(page);
      const bar = page.getByRole('region', { name: 'Import' });
      assert.equal((await bar.innerText()).split('\n')[0], 'Arranging an import — 2 chapters, 3 scenes. Not saved yet.');
      await dialog(page).waitFor();
      assert.match(await dialog(page).innerText(), /Your manuscript came through as 2 chapters and 3 scenes\./);
      await dialog(page).getByRole('button', { name: 'Start arranging' }).click();
      await dialog(page).waitFor({ state: 'detached' });
      await bar.getByRole('button', { name: 'What is this?' }).click();
      await dialog(page).waitFor();
      await page.keyboard.press('Escape');
      await dialog(page).waitFor({ state: 'detached' });
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'import: Discard asks first, then removes the import',
    async run({ page, problems }) {
      await openProvisional(page);
      await dialog(page).getByRole('button', { name: 'Start arranging' }).click();
      const bar = page.getByRole('region', { name: 'Import' });
      await bar.getByRole('button', { name: 'Discard' }).click();
      const question = page.getByRole('dialog', { name: 'Discard this import?' });
      assert.match(await question.innerText(), /The 2 chapters, 3 scenes you have arranged here will be gone/);
      await question.getByRole('button', { name: 'Cancel' }).click();
      await bar.waitFor();
      await bar.getByRole('button', { name: 'Discard' }).click();
      await question.getByRole('button', { name: 'Confirm' }).click();
      // It was the only project, so the start screen follows, and stays after a reload.
      await page.getByRole('button', { name: 'New project' }).waitFor();
      assert.equal(await bar.count(), 0);
      await page.reload();
      await page.getByRole('button', { name: 'New project' }).waitFor();
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'import: Import saves the project to a folder and keeps it, and the banner goes',
    async run({ page, problems }) {
      await page.addInitScript(installFakeShell, '/books/The Flood.novel');
      await openProvisional(page);
      await dialog(page).getByRole('button', { name: 'Start arranging' }).click();
      const bar = page.getByRole('region', { name: 'Import' });
      await bar.getByRole('button', { name: 'Import' }).click();
      await bar.waitFor({ state: 'detached' });
      // The import is kept as the save starts, so the banner goes before the
      // project file is written: wait for the write itself.
      await page.waitForFunction(() => globalThis.__writtenByShell.includes('/books/The Flood.novel/project.json'));
      await page.reload();
      await page.getByText('The Flood').first().waitFor();
      assert.equal(await bar.count(), 0);
      assert.deepEqual(problems, []);
    },
  },
];
