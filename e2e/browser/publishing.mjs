// Compile and the book faces in the real browser: a project opened from a
// backup file, compiled to Markdown and Word as downloads, and every web font
// the looks can name served from /fonts/.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';

const FACES = {
  'eb-garamond': 4, 'libre-baskerville': 4, 'crimson-pro': 4, literata: 4, inter: 4, cinzel: 2, 'chakra-petch': 2, oswald: 2,
};

function backup() {
  const now = Date.now();
  const P = 'compile-book';
  const doc = (...texts) => JSON.stringify({ type: 'doc', content: texts.map((text) => ({ type: 'paragraph', content: [{ type: 'text', text }] })) });
  const scene = (id, chapterId, order, content) => ({
    id, projectId: P, chapterId, title: id, synopsis: '', content, status: 'done', pov: '', wordCount: 3, order, updatedAt: now,
  });
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id: P, title: 'The Long Way Home!', author: 'Mary Ann Evans', targetWords: 1000, createdAt: now, updatedAt: now },
    parts: [{ id: 'p1', projectId: P, title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [{ id: 'c1', projectId: P, partId: 'p1', title: 'Arrival', order: 0, targetWords: 0, numbered: true }],
    scenes: [scene('s1', 'c1', 0, doc('She came home.')), scene('s2', 'c1', 1, doc('It rained all night.'))],
    entities: [], matter: [], events: [], notes: [], snapshots: [],
  };
}

async function openCompile(page) {
  await page.goto('/');
  await page.locator('input[type=file]').first().setInputFiles({
    name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup())),
  });
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.getByRole('button', { name: 'Compile', exact: true }).first().click();
  await page.getByText('7 words · 1 chapters · 2 scenes').waitFor();
}

async function download(page) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.locator('header').getByRole('button', { name: 'Compile' }).click()]);
  return { name: file.suggestedFilename(), bytes: await readFile(await file.path()) };
}

export const publishingCases = [
  {
    name: 'compile downloads the Markdown and the Word file under the title\'s file name',
    async run({ page, problems }) {
      await openCompile(page);
      const markdown = await download(page);
      assert.equal(markdown.name, 'the-long-way-home.md');
      assert.equal(markdown.bytes.toString('utf8'), '# The Long Way Home!\n\n*Mary Ann Evans*\n\n## Chapter 1\n\n### Arrival\n\nShe came home.\n\n\\#\n\nIt rained all night.\n');
      await page.getByRole('button', { name: 'Word', exact: true }).click();
      await page.getByText('Word document ready').waitFor();
      const word = await download(page);
      assert.equal(word.name, 'the-long-way-home.docx');
      assert.equal(word.bytes.subarray(0, 2).toString('latin1'), 'PK');
      await page.getByText('Compiled.').waitFor();
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'every book face is served as woff2 from /fonts/',
    async run({ page }) {
      await page.goto('/');
      const files = Object.entries(FACES).flatMap(([slug, count]) =>
        ['400-normal', '700-normal', '400-italic', '700-italic'].slice(0, count).map((variant) => `${slug}-${variant}.woff2`))
        // and the other scripts' subsets, where the family has them
        .concat(['eb-garamond-latin-ext-400-italic.woff2', 'eb-garamond-greek-700-normal.woff2', 'literata-cyrillic-400-normal.woff2',
          'oswald-cyrillic-ext-700-normal.woff2', 'libre-baskerville-latin-ext-700-italic.woff2']);
      const answers = await page.evaluate(async (names) => Promise.all(names.map(async (name) => {
        const response = await fetch(`/fonts/${name}`);
        const bytes = new Uint8Array(await response.arrayBuffer());
        return `${name} ${String(response.status)} ${String.fromCharCode(...bytes.subarray(0, 4))}`;
      })), files);
      assert.deepEqual(answers, files.map((name) => `${name} 200 wOF2`));
    },
  },
];
