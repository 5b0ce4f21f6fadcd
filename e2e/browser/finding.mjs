// Finding and checking words in the browser: the Search and Spelling panels
// over a small book opened from a project file, found by their labels.
import assert from 'node:assert/strict';

const NOW = Date.UTC(2026, 0, 5);
const ID = 'harbour';

function bookFile() {
  const doc = (...paragraphs) =>
    JSON.stringify({ type: 'doc', content: paragraphs.map((text) => ({ type: 'paragraph', content: [{ type: 'text', text }] })) });
  const scene = (id, chapterId, order, title, content) => ({
    id, projectId: ID, chapterId, title, synopsis: '', content, status: 'todo', pov: '', wordCount: 8, order, updatedAt: NOW,
  });
  return JSON.stringify({
    format: 'novel-app-backup', version: 5, exportedAt: new Date(NOW).toISOString(),
    project: { id: ID, title: 'The Harbour', author: 'Ann Lee', targetWords: 90000, createdAt: NOW, updatedAt: NOW },
    parts: [{ id: 'p1', projectId: ID, title: '', order: 0, targetWords: 0 }],
    chapters: [
      { id: 'c1', projectId: ID, partId: 'p1', title: 'Harbour lights', order: 0, targetWords: 0, numbered: true },
      { id: 'c2', projectId: ID, partId: 'p1', title: 'Storm', order: 1, targetWords: 0, numbered: true },
    ],
    scenes: [
      scene('s1', 'c1', 0, 'Arrival', doc('Mara did not recieve the letter at the harbour.', 'Vexhound waited by the quay.')),
      scene('s2', 'c1', 1, 'Harbour night', doc('The harbour lamps burned. She would recieve no answer.')),
      scene('s3', 'c2', 0, 'Gale', doc('Wind over the seperate roofs.')),
    ],
    entities: [{
      id: 'e1', projectId: ID, type: 'character', name: 'Mara', aliases: ['Vexhound'], role: '', summary: '', fields: [],
      relationships: [], order: 0, createdAt: NOW, updatedAt: NOW,
    }],
    matter: [], events: [], notes: [],
    snapshots: [{
      id: 'k1', projectId: ID, targetId: 's3', targetKind: 'scene', targetTitle: 'Gale', label: 'First storm', auto: false,
      content: doc('Wind.'), wordCount: 1, takenAt: NOW,
    }],
  });
}

async function openBook(page) {
  await page.goto('/');
  await page.getByRole('button', { name: 'New project' }).waitFor();
  await page.locator('input[type=file]').setInputFiles({ name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(bookFile()) });
  await page.getByRole('dialog', { name: 'Open this project?' }).getByRole('button', { name: 'Confirm' }).click();
  await page.getByRole('button', { name: 'Spelling', exact: true }).waitFor();
}

const notice = (page, text) => page.getByText(text, { exact: true }).waitFor();

// Runs a search on the Search rail and waits for its summary; answers the query field.
async function searchFor(page, query, summary) {
  await page.getByRole('button', { name: 'Search', exact: true }).first().click();
  const field = page.getByRole('textbox', { name: 'Find in manuscript' });
  await field.fill(query);
  await field.press('Enter');
  await page.getByText(summary, { exact: true }).waitFor();
  return field;
}

// The editor shows the document holding `line` with its active match marked.
async function activeHitIn(page, line) {
  const editor = page.locator('.ProseMirror');
  await editor.getByText(line).waitFor();
  // The editor goes to the word just after the panel has drawn its suggestions.
  const active = editor.locator('.search-hit.is-active');
  await active.first().waitFor();
  assert.equal(await active.count(), 1);
}

export const findingCases = [
  {
    name: 'spelling: a check reports the flagged words, a replacement is undone, and an allowed word stays allowed',
    async run({ page, problems }) {
      await openBook(page);
      await page.getByRole('button', { name: 'Spelling', exact: true }).click();
      await page.getByRole('button', { name: 'Check spelling' }).click();
      await page.getByText('28 words checked · 2 to look at').waitFor();

      await page.getByRole('button', { name: /^recieve\s*2$/ }).click();
      await page.getByText('1 of 2').waitFor();
      await activeHitIn(page, 'Mara did not recieve');
      await page.getByRole('button', { name: 'Next occurrence' }).click();
      await page.getByText('2 of 2').waitFor();
      await activeHitIn(page, 'She would recieve');
      await page.getByRole('button', { name: 'receive', exact: true }).click();
      await notice(page, 'Replaced 2 occurrences.');
      await page.getByText('28 words checked · 1 to look at').waitFor();

      await page.getByRole('button', { name: 'Undo', exact: true }).click();
      await notice(page, 'Undid replacing 2 matches');
      await page.getByRole('button', { name: 'Check spelling' }).click();
      await page.getByText('28 words checked · 2 to look at').waitFor();

      await page.getByRole('button', { name: /^seperate/ }).click();
      await page.getByRole('button', { name: 'Always allow' }).click();
      await notice(page, 'Added “seperate” to this book’s dictionary.');
      await page.getByText('This book’s words · 1').waitFor();
      await page.getByRole('button', { name: 'Check spelling' }).click();
      await page.getByText('28 words checked · 1 to look at').waitFor();
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'spelling: a failed dictionary load is shown, and the next check loads it',
    async run({ page }) {
      let refused = false;
      await page.route('**/dict/en-gb.dic', async (route) => {
        if (refused) return route.continue();
        refused = true;
        return route.fulfill({ status: 404, body: '' });
      });
      await openBook(page);
      await page.getByRole('button', { name: 'Spelling', exact: true }).click();
      await page.getByRole('button', { name: 'Check spelling' }).click();
      await notice(page, 'Error: Could not load the dictionary (404)');
      await page.getByRole('button', { name: 'Check spelling' }).click();
      await page.getByText('28 words checked · 2 to look at').waitFor();
    },
  },
  {
    name: 'spelling: a replacement takes in what was typed a moment before',
    async run({ page, problems }) {
      await openBook(page);
      await page.getByRole('button', { name: 'Spelling', exact: true }).click();
      await page.getByRole('button', { name: 'Check spelling' }).click();
      await page.getByRole('button', { name: /^recieve\s*2$/ }).click();
      await page.getByRole('button', { name: 'Next occurrence' }).click();
      await activeHitIn(page, 'She would recieve');
      const editor = page.locator('.ProseMirror');
      await editor.click();
      await page.keyboard.press('Control+End');
      await page.keyboard.type(' Then I recieve more.');
      await page.getByRole('button', { name: 'receive', exact: true }).click();
      await notice(page, 'Replaced 3 occurrences.');
      await editor.getByText('She would receive no answer. Then I receive more.').waitFor();
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'search: a result opens its scene with the match marked',
    async run({ page, problems }) {
      await openBook(page);
      const field = await searchFor(page, 'recieve', '2 in 2 places');
      await page.getByRole('button', { name: /She would recieve/ }).click();
      await activeHitIn(page, 'She would recieve');
      await field.press('Escape');
      await page.locator('.ProseMirror .search-hit').first().waitFor({ state: 'detached' });
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'search: Replace all covers scenes and titles after its confirmation, and one undo puts them back',
    async run({ page, problems }) {
      await openBook(page);
      await searchFor(page, 'harbour', '4 in 3 places');
      await page.getByText('Chapter and part titles').waitFor();

      await page.getByRole('button', { name: 'Replace', exact: true }).click();
      await page.getByRole('textbox', { name: 'Replace with' }).fill('port');
      await page.getByRole('button', { name: 'Replace all 4' }).click();
      const dialog = page.getByRole('dialog', { name: 'Replace everywhere?' });
      await dialog.getByText('4 matches across 3 places will become "port". You can undo this.').waitFor();
      await dialog.getByRole('button', { name: 'Confirm' }).click();
      await notice(page, 'Replaced 4 in 3 places.');
      await page.getByText('No matches.').waitFor();

      await page.getByRole('button', { name: 'Undo', exact: true }).click();
      await notice(page, 'Undid replacing 4 matches');
      await page.getByText('4 in 3 places', { exact: true }).waitFor();
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'search: Ctrl+Z in the editor right after Replace all undoes it in every scene, keeping what was typed before',
    async run({ page, problems }) {
      await openBook(page);
      const editor = page.locator('.ProseMirror');
      await editor.getByText('Mara did not recieve').click();
      await page.keyboard.press('Control+End');
      await page.keyboard.type(' Typed first.');

      await searchFor(page, 'harbour', '4 in 3 places');
      await page.getByRole('button', { name: 'Replace', exact: true }).click();
      await page.getByRole('textbox', { name: 'Replace with' }).fill('port');
      await page.getByRole('button', { name: 'Replace all 4' }).click();
      await page.getByRole('dialog', { name: 'Replace everywhere?' }).getByRole('button', { name: 'Confirm' }).click();
      await notice(page, 'Replaced 4 in 3 places.');
      await editor.getByText('Mara did not recieve the letter at the port.').waitFor();

      await editor.click();
      await page.keyboard.press('Control+z');
      await notice(page, 'Undid replacing 4 matches');
      await page.getByText('4 in 3 places', { exact: true }).waitFor();
      await editor.getByText('Mara did not recieve the letter at the harbour.').waitFor();
      await editor.getByText('Vexhound waited by the quay. Typed first.').waitFor();
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'tree: a chapter is deleted from its row, the question saying what goes, and Undo brings it back with its copies',
    async run({ page, problems }) {
      await openBook(page);
      const storm = page.locator('div.group', { has: page.getByRole('textbox', { name: 'Chapter title' }) }).filter({
        has: page.locator('input[value="Storm"]'),
      });
      await storm.hover();
      await storm.getByRole('button', { name: 'Delete chapter' }).click();
      const dialog = page.getByRole('dialog', { name: 'Delete this chapter?' });
      await dialog.getByText('"Storm" will be removed along with its 1 scene (8 words) and its 1 kept copy. You can undo this.').waitFor();
      await dialog.getByRole('button', { name: 'Confirm' }).click();
      await page.locator('input[value="Storm"]').waitFor({ state: 'detached' });

      await page.getByRole('button', { name: 'Undo', exact: true }).click();
      await notice(page, 'Undid deleting "Storm"');
      await page.locator('input[value="Gale"]').click();
      await page.getByText('1 copy kept').waitFor();
      assert.deepEqual(problems, []);
    },
  },
];
