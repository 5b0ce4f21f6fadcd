// A small book for the editor's browser tests, opened through the start
// screen's backup-file chooser: two chapters, three scenes, two entries.
const NOW = Date.UTC(2026, 0, 15, 12);
const P = 'fixture-book';

const doc = (...paragraphs) =>
  JSON.stringify({
    type: 'doc',
    content: paragraphs.map((text) => (text === '' ? { type: 'paragraph' } : { type: 'paragraph', content: [{ type: 'text', text }] })),
  });

const scene = (id, chapterId, order, title, ...paragraphs) => ({
  id,
  projectId: P,
  chapterId,
  title,
  synopsis: '',
  content: doc(...paragraphs),
  status: 'drafting',
  pov: '',
  wordCount: paragraphs.join(' ').split(/\s+/).filter(Boolean).length,
  order,
  updatedAt: NOW,
});

const entity = (id, type, name, aliases, role) => ({
  id,
  projectId: P,
  type,
  name,
  aliases,
  role,
  summary: '',
  fields: [],
  relationships: [],
  order: NOW,
  createdAt: NOW,
  updatedAt: NOW,
});

export function fixtureBook({ longScene = false } = {}) {
  const long = Array.from({ length: 120 }, (_, i) => `Paragraph ${i + 1}: the tide came in over the stones and went out again, as it had every day she could remember.`);
  return {
    format: 'novel-app-backup',
    version: 5,
    exportedAt: new Date(NOW).toISOString(),
    project: { id: P, title: 'The Tidewater Letters', author: 'Fixture', targetWords: 80000, createdAt: NOW, updatedAt: NOW },
    parts: [{ id: 'p1', projectId: P, title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [
      { id: 'c1', projectId: P, partId: 'p1', title: 'Low water', order: 0, targetWords: 0, numbered: true },
      { id: 'c2', projectId: P, partId: 'p1', title: 'The long walk home along the causeway before the evening tide', order: 1, targetWords: 0, numbered: true },
    ],
    scenes: [
      scene('s1', 'c1', 0, 'Arrival', ...(longScene ? long : ['The boat came in at dawn.'])),
      scene('s2', 'c1', 1, 'The letter', 'A letter waited on the table.'),
      scene('s3', 'c2', 0, 'Causeway', 'She walked the causeway at dusk.'),
    ],
    entities: [
      entity('e-ann', 'character', 'Ann', ['Annie'], 'keeper'),
      entity('e-annabel', 'character', 'Annabel', [], ''),
      entity('e-marie', 'character', 'Marie', [], 'sister'),
      entity('e-harbour', 'location', 'Harbour', [], ''),
    ],
    matter: [],
    events: [],
    notes: [],
    snapshots: [],
  };
}

/** Opens the book through the start screen, as an author would, and waits for the editor. */
export async function openFixture(page, options) {
  await page.goto('/');
  await page.getByRole('button', { name: 'Open a project folder' }).waitFor();
  await page.locator('input[type=file]').setInputFiles({
    name: 'tidewater.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(fixtureBook(options))),
  });
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.locator('.ProseMirror').waitFor();
}

/** The editor's text area. */
export const editorText = (page) => page.locator('.ProseMirror');

/** Puts the caret at the end of the text and leaves a new empty paragraph to type into. */
export async function typeAtEnd(page, text) {
  await editorText(page).click();
  await page.keyboard.press('Control+End');
  if (text !== undefined) await page.keyboard.type(text);
}

/** The document the store holds for a scene. */
export function storedScene(page, id) {
  return page.evaluate(async (sceneId) => {
    const request = indexedDB.open('novel-app');
    const db = await new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const row = await new Promise((resolve, reject) => {
      const get = db.transaction('scenes').objectStore('scenes').get(sceneId);
      get.onsuccess = () => resolve(get.result);
      get.onerror = () => reject(get.error);
    });
    db.close();
    return row;
  }, id);
}

// Drags a manuscript-tree row by its grip onto the lower part of `target`,
// through the pointer moves the drag library needs to start and follow it.
export async function dragRowByGrip(page, row, target) {
  const grip = row.locator('xpath=..').getByRole('button', { name: 'Reorder' });
  await row.hover();
  const from = await grip.boundingBox();
  const to = await target.boundingBox();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + 10, from.y + 10, { steps: 4 });
  await page.mouse.move(to.x + 20, to.y + to.height * 0.75, { steps: 12 });
  await page.mouse.up();
}
