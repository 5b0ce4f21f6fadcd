// The planning views in the real browser: dragging cards, outline rows and
// timeline events with the pointer, sorting the outline, and a front matter
// page from the manuscript tree to the compiled book.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';

const P = 'planning-book';

function backup() {
  const now = Date.now();
  const scene = (id, chapterId, order, pov, day, content = '') => ({
    id, projectId: P, chapterId, title: id, synopsis: '', content, status: 'drafting', pov, wordCount: 10, order, updatedAt: now,
    fields: { day },
  });
  const prose = (text) => JSON.stringify({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text }] }] });
  const event = (id, order, sceneId) => ({ id, projectId: P, title: id, whenLabel: '', description: '', entityIds: [], sceneId, order, updatedAt: now });
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id: P, title: 'Planning', author: '', targetWords: 1000, createdAt: now, updatedAt: now, sceneFields: [{ id: 'day', label: 'Day', type: 'text' }] },
    parts: [{ id: 'p1', projectId: P, title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [
      { id: 'c1', projectId: P, partId: 'p1', title: 'Arrival', order: 0, targetWords: 0, numbered: true },
      { id: 'c2', projectId: P, partId: 'p1', title: 'Storm', order: 1, targetWords: 0, numbered: true },
    ],
    scenes: [scene('Dawn', 'c1', 0, 'Mara', 'Day 3'), scene('Harbour', 'c1', 1, 'Tom', 'Day 1'), scene('Wreck', 'c2', 0, 'Mara', 'Day 2', prose('The hull broke on the reef.'))],
    entities: [], matter: [],
    notes: ['One', 'Two', 'Three', 'Four'].map((title, order) => ({ id: `n${order}`, projectId: P, title, content: '', order, updatedAt: now })),
    snapshots: [{
      id: 'copy-1', projectId: P, targetId: 'Dawn', targetKind: 'scene', targetTitle: 'Dawn', label: 'First draft', auto: false,
      content: JSON.stringify({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'An older dawn.' }] }] }),
      wordCount: 3, takenAt: now - 60_000,
    }],
    events: [event('Landing', 0, 'Dawn'), event('Flood', 1, 'Wreck')],
  };
}

async function open(page) {
  await page.goto('/');
  await page.locator('input[type=file]').first().setInputFiles({
    name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup())),
  });
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.getByRole('button', { name: 'Manuscript', exact: true }).first().waitFor();
}

async function showManuscriptView(page, view) {
  await page.getByRole('button', { name: 'Manuscript', exact: true }).first().click();
  await page.getByRole('button', { name: view, exact: true }).click();
}

// Presses the grip, moves past the 4 px start in small steps, and lets go
// over the target's middle, as a hand would.
async function drag(page, grip, target) {
  await grip.hover();
  const from = await grip.boundingBox();
  const to = await target.boundingBox();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2 + 8, { steps: 4 });
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2, { steps: 12 });
  await page.waitForTimeout(100);
  await page.mouse.up();
}

// The manuscript tree's front matter block: its header row and the pages under it.
const frontMatter = (page) => page.locator('div:has(> [data-jump-row="matter-front"])');

const cardTitles = (section) => section.locator('button span.truncate.text-sm').allTextContents();

// Opens the book under a fake clock and starts a one-minute sprint.
async function startOneMinuteSprint(page) {
  await page.clock.install();
  await open(page);
  await page.getByRole('button', { name: 'Start a sprint' }).click();
  const dialog = page.getByRole('dialog', { name: 'Writing sprint' });
  await dialog.getByRole('textbox', { name: 'Custom length in minutes' }).fill('1');
  await dialog.getByRole('button', { name: 'Start', exact: true }).click();
}

export const planningCases = [
  {
    name: 'planning: a note dragged onto the third of four lands third',
    async run({ page, problems }) {
      await open(page);
      await page.getByRole('button', { name: 'Research', exact: true }).first().click();
      const titles = page.getByRole('textbox', { name: 'Note title' });
      await titles.first().waitFor();
      await drag(page, page.getByRole('button', { name: 'Reorder' }).first(), titles.nth(2));
      await page.waitForFunction(() => document.querySelector('input[aria-label="Note title"]')?.value === 'Two');
      const order = await titles.evaluateAll((inputs) => inputs.map((i) => i.value));
      assert.deepEqual(order, ['Two', 'Three', 'One', 'Four']);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'planning: a one-minute sprint ends on time with its summary, and Done clears it',
    async run({ page, problems }) {
      await startOneMinuteSprint(page);
      await page.getByText('1:00', { exact: true }).waitFor();
      assert.equal(await page.getByRole('button', { name: 'Start a sprint' }).count(), 0);
      await page.clock.runFor(61_000);
      const finished = page.getByRole('dialog', { name: 'Sprint finished' });
      await finished.getByText('1 minute · 0 words').waitFor();
      await page.getByText('Sprint over').waitFor();
      await finished.getByRole('button', { name: 'Done' }).click();
      await page.getByRole('button', { name: 'Start a sprint' }).waitFor();
      assert.equal(await page.getByText('Sprint over').count(), 0);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'planning: the sprint strip stands above Book style and Print setup, and a sprint ends on time there',
    async run({ page, problems }) {
      await startOneMinuteSprint(page);
      const stop = page.getByRole('button', { name: 'Stop the sprint' });
      for (const [rail, heading] of [['Ebook Formatting', 'Book style'], ['Print Formatting', 'Print setup']]) {
        await page.getByRole('button', { name: rail, exact: true }).click();
        const panel = page.getByRole('heading', { name: heading, exact: true });
        await panel.waitFor();
        await stop.waitFor();
        const [strip, below] = [await stop.boundingBox(), await panel.boundingBox()];
        assert.ok(strip.y + strip.height <= below.y, `the sprint strip stands above ${heading}`);
      }
      // Time runs out while the Print Formatting rail is shown.
      await page.clock.runFor(61_000);
      await page.getByRole('dialog', { name: 'Sprint finished' }).getByText('1 minute · 0 words').waitFor();
      await page.getByText('Sprint over').waitFor();
      // The fake clock puts its script into every frame, and the ebook
      // preview's frame runs none: its refusal is the clock's, not the page's.
      assert.deepEqual(problems.filter((p) => !p.includes("in 'about:srcdoc' because the document's frame is sandboxed")), []);
    },
  },
  {
    name: 'planning: restoring a copy keeps a "Before restoring" copy of the text it replaced',
    async run({ page, problems }) {
      await open(page);
      await page.getByText('1 copy kept').waitFor();
      await page.getByRole('button', { name: 'View copies' }).click();
      await page.getByRole('button', { name: 'Restore this copy' }).click();
      await page.getByRole('dialog', { name: 'Restore this copy?' }).getByRole('button', { name: 'Confirm' }).click();
      await page.getByText('Restored. The version you replaced was kept.').waitFor();
      await page.getByText('2 copies kept').waitFor();
      assert.deepEqual(await page.getByRole('button', { name: /^(Before restoring|First draft)$/ }).allTextContents(), ['Before restoring', 'First draft']);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'planning: a card dragged onto a card of another chapter moves there',
    async run({ page, problems }) {
      await open(page);
      await showManuscriptView(page, 'Corkboard');
      const storm = page.getByRole('region', { name: 'Storm' });
      const dawn = page.getByRole('region', { name: 'Arrival' }).getByRole('button', { name: /^Dawn/ });
      const grip = page.getByRole('region', { name: 'Arrival' }).getByRole('button', { name: 'Reorder' }).first();
      await dawn.waitFor();
      await drag(page, grip, storm.getByRole('button', { name: /^Wreck/ }));
      await storm.getByRole('button', { name: /^Dawn/ }).waitFor();
      assert.deepEqual(await cardTitles(storm), ['Dawn', 'Wreck']);
      assert.deepEqual(await cardTitles(page.getByRole('region', { name: 'Arrival' })), ['Harbour']);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'planning: sorting the outline turns dragging off until Manual order',
    async run({ page }) {
      await open(page);
      await showManuscriptView(page, 'Outline');
      const outline = page.getByRole('region', { name: 'Outline of the book' });
      assert.equal(await outline.getByRole('button', { name: 'Reorder' }).count(), 5);
      await page.getByRole('button', { name: /^Day/ }).click();
      await page.getByRole('button', { name: 'Manual order' }).waitFor();
      assert.equal(await outline.getByRole('button', { name: 'Reorder' }).count(), 0);
      const rows = await outline.getByRole('button', { name: /^(Dawn|Harbour|Wreck)/ }).allTextContents();
      assert.deepEqual(rows.map((r) => r.split('Add')[0]), ['Harbour', 'Dawn', 'Wreck']);
      await page.getByRole('button', { name: 'Manual order' }).click();
      assert.equal(await outline.getByRole('button', { name: 'Reorder' }).count(), 5);
    },
  },
  {
    name: 'planning: a timeline event dragged above an earlier one is flagged',
    async run({ page, problems }) {
      await open(page);
      await page.getByRole('button', { name: 'Timeline', exact: true }).first().click();
      const titles = page.getByRole('textbox', { name: 'Event title' });
      await titles.first().waitFor();
      assert.equal(await page.getByRole('button', { name: 'Ch 1' }).getAttribute('class').then((c) => c.includes('bg-status-drafting')), false);
      await drag(page, page.getByRole('button', { name: 'Reorder' }).nth(1), titles.first());
      await page.waitForFunction(() => document.querySelector('input[aria-label="Event title"]')?.value === 'Flood');
      assert.ok((await page.getByRole('button', { name: 'Ch 1' }).getAttribute('class')).includes('bg-status-drafting'));
      await page.getByRole('checkbox', { name: 'Told out of order' }).check();
      await page.getByText('1 of 2 events').waitFor();
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'planning: a dedication added from the manuscript tree keeps its text after a reload and is compiled first',
    async run({ page, problems }) {
      await open(page);
      await page.getByRole('button', { name: 'Front matter', exact: true }).click();
      await page.getByRole('menu', { name: 'New front matter page' }).getByRole('menuitem', { name: 'Dedication' }).click();
      // The new page is selected, so the editor shows it, empty.
      await page.locator('.manuscript-editor header').getByRole('heading', { name: /^Dedication/ }).waitFor();
      await page.locator('.ProseMirror').click();
      await page.keyboard.type('For the keepers of the light.');
      await page.locator('.manuscript-editor header').getByText('Stored in app', { exact: true }).waitFor();
      assert.deepEqual(await frontMatter(page).getByRole('textbox', { name: 'Page title' }).evaluateAll((fields) => fields.map((f) => f.value)), ['Dedication']);

      await page.reload();
      const title = frontMatter(page).getByRole('textbox', { name: 'Page title' });
      await title.waitFor();
      assert.equal(await title.inputValue(), 'Dedication');
      await title.click();
      await page.locator('.ProseMirror').getByText('For the keepers of the light.').waitFor();

      await page.getByRole('button', { name: 'Compile', exact: true }).first().click();
      await page.getByText(/1 chapters · 1 scenes/).waitFor();
      const [file] = await Promise.all([page.waitForEvent('download'), page.locator('header').getByRole('button', { name: 'Compile' }).click()]);
      const markdown = (await readFile(await file.path())).toString('utf8');
      const dedication = markdown.indexOf('For the keepers of the light.');
      assert.ok(dedication >= 0, markdown);
      assert.ok(dedication < markdown.indexOf('The hull broke on the reef.'), markdown);
      assert.deepEqual(problems, []);
    },
  },
];
