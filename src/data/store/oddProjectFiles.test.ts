import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { memoryShell } from '../folders/memoryShell';
import { BACKUP_FORMAT, parseProjectBackup } from '../folders/projectBackup';
import { appDb } from '../records/db';
import { mentionedEntityIds } from '../content/mentions';
import { allScenes, totalWords } from '../operations/selectors';
import { entityRecord, required, storedDoc } from '../records/testSupport';
import { openProjectFolder, saveProject, type ConfirmOpen } from './projectFileActions';
import { openBook, resetStore, state } from './storeTestSupport';

const yes: ConfirmOpen = () => true;
const FOLDER = '/books/Old.novel';
const FILE = `${FOLDER}/project.json`;

// A small book as another tool or a hand edit might leave it; each case changes a copy.
function oldBook() {
  return {
    format: BACKUP_FORMAT,
    version: 5 as unknown,
    exportedAt: '2024-01-01T00:00:00.000Z',
    project: { id: 'old', title: 'Old Book', author: '', targetWords: 1, createdAt: 0, updatedAt: 0 } as Record<string, unknown>,
    parts: [{ id: 'op', projectId: 'old', title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [{ id: 'oc', projectId: 'old', partId: 'op', title: 'One', order: 0, targetWords: 0, numbered: true }] as Record<string, unknown>[],
    scenes: [scene('os', 'oc', 0, 'Three careful words')],
    entities: [] as Record<string, unknown>[],
    events: [] as Record<string, unknown>[],
  };
}

function scene(id: string, chapterId: string | undefined, order: number, text: string): Record<string, unknown> {
  const words = text.split(' ').length;
  return { id, projectId: 'old', chapterId, title: id, synopsis: '', content: storedDoc(text), status: 'todo', pov: '', wordCount: words, order, updatedAt: 0 };
}

/** Nested objects `levels` deep, written out as text: too deep to build as a value. */
const nested = (levels: number): string => `${'{"a":'.repeat(levels)}1${'}'.repeat(levels)}`;

async function openFile(text: string): Promise<void> {
  memoryShell.writeText(FILE, text);
  memoryShell.openAnswers.push(FOLDER);
  await openProjectFolder(yes);
}

const savedFile = () => parseProjectBackup(memoryShell.readText(FILE));

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  await openBook({ P: { C: ['S1'] } });
});

describe('a project file with a member nested very deeply', () => {
  type Where = (file: ReturnType<typeof oldBook>, member: unknown) => void;
  const members: [string, Where][] = [
    ['a chapter’s print overrides', (file, member) => { required(file.chapters[0]).print = member; }],
    ['the project’s book content', (file, member) => { file.project.bookContent = member; }],
    ['an entry’s own member', (file, member) => { file.entities.push({ ...entityRecord('e', 'Ann'), projectId: 'old', lore: member }); }],
  ];
  const cases = members.flatMap(([name, put]) => [20_000, 100_000].map((levels): [string, number, Where] => [name, levels, put]));

  it.each(cases)('opens %s %i levels deep without it, and saves and reopens', async (_, levels, put) => {
    const file = oldBook();
    put(file, '@deep@');
    // Nesting within the bound is kept as it stands.
    file.project.printStyle = JSON.parse(nested(60)) as unknown;
    await openFile(JSON.stringify(file).replace('"@deep@"', nested(levels)));
    expect(state().notice).toBe('Opened Old Book. 1 stored setting nested too deeply to keep was left out.');
    expect(totalWords(required(state().manuscript))).toBe(3);

    await state().renameScene('os', 'Edited');
    expect(await saveProject()).toBe(true);
    expect(state()).toMatchObject({ dirty: false, notice: 'Saved Old' });

    const saved = savedFile();
    expect(saved.scenes[0]?.title).toBe('Edited');
    expect(saved.chapters[0]).not.toHaveProperty('print');
    expect(saved.project).not.toHaveProperty('bookContent');
    expect(saved.project.printStyle).toEqual(JSON.parse(nested(60)));
    expect(saved.entities.map((e) => Object.hasOwn(e, 'lore'))).not.toContain(true);
    await openFile(memoryShell.readText(FILE));
    expect(state().notice).toBe('Opened Old Book');
    expect(allScenes(required(state().manuscript)).map((s) => s.title)).toEqual(['Edited']);
  });
});

describe('a project file with clashing ids, odd member names or an odd version', () => {
  beforeEach(async () => {
    // The open book's own records, whose ids the file may reuse.
    await appDb.entities.add(entityRecord('E', 'Eve'));
  });

  it('gives a scene repeated in the file an id of its own and keeps both', async () => {
    const file = oldBook();
    file.scenes.push({ ...scene('os', 'oc', 1, 'Second scene'), title: 'Twin' });
    await openFile(JSON.stringify(file));
    const scenes = allScenes(required(state().manuscript));
    expect(scenes.map((s) => s.title)).toEqual(['os', 'Twin']);
    expect(new Set(scenes.map((s) => s.id)).size).toBe(2);
    expect(scenes[0]?.id).toBe('os');
  });

  it('moves records whose ids another project uses, with every reference to them', async () => {
    const file = oldBook();
    // The open book's part, chapter, scene and entry ids, and a story that points at them.
    file.parts[0] = { ...required(file.parts[0]), id: 'P' };
    file.chapters[0] = { ...required(file.chapters[0]), id: 'C', partId: 'P' };
    const mention = [{ type: 'text', text: 'Eve', marks: [{ type: 'mention', attrs: { entityId: 'E', entityType: 'character' } }] }];
    file.scenes = [{ ...scene('S1', 'C', 0, 'x'), content: storedDoc(mention) }];
    file.entities.push(
      { ...entityRecord('E', 'Eve'), projectId: 'old' },
      { ...entityRecord('F', 'Fay'), projectId: 'old', relationships: [{ id: 'r', targetId: 'E', label: 'sister', inverseLabel: 'sister', note: '' }] },
    );
    file.events.push({ id: 'v', projectId: 'old', title: 'Storm', whenLabel: '', description: '', entityIds: ['E'], sceneId: 'S1', order: 0, updatedAt: 0 });
    const bookBefore = await Promise.all([appDb.parts.get('P'), appDb.chapters.get('C'), appDb.scenes.get('S1'), appDb.entities.get('E')]);

    await openFile(JSON.stringify(file));
    expect(state().notice).toBe('Opened Old Book');
    expect(await Promise.all([appDb.parts.get('P'), appDb.chapters.get('C'), appDb.scenes.get('S1'), appDb.entities.get('E')])).toEqual(bookBefore);
    const book = required(state().manuscript);
    const [part] = book.parts;
    const [chapter] = required(part).chapters;
    const [moved] = required(chapter).scenes;
    expect([part?.id, chapter?.id, moved?.id]).not.toContain('P');
    expect([chapter?.id, moved?.id]).not.toContain('C');
    expect(moved?.id).not.toBe('S1');
    const eve = required(state().entities.find((e) => e.name === 'Eve'));
    expect(eve.id).not.toBe('E');
    expect(mentionedEntityIds(required(moved).content)).toEqual([eve.id]);
    expect(state().entities.find((e) => e.name === 'Fay')?.relationships[0]?.targetId).toBe(eve.id);
    expect(state().events[0]).toMatchObject({ sceneId: moved?.id, entityIds: [eve.id] });
  });

  it.each<[string, (file: ReturnType<typeof oldBook>) => string]>([
    ['members named after what every object has', (file) => {
      Object.assign(file.project, { constructor: { ok: 1 } });
      Object.assign(required(file.scenes[0]), { toString: 'kept' });
      file.entities.push({ ...entityRecord('e', 'Ann'), projectId: 'old', hasOwnProperty: [1], valueOf: 'kept' });
      return JSON.stringify(file);
    }],
    ['a member named __proto__', (file) =>
      JSON.stringify(file).replace('"title":"os"', '"__proto__":{"title":"Hijacked","fields":{}},"title":"os"').replace('"author":""', '"author":"","__proto__":{"sceneFields":1}')],
    ['the version written as text', (file) => JSON.stringify({ ...file, version: '5' })],
  ])('opens a file with %s, and saves it', async (_, text) => {
    await openFile(text(oldBook()));
    expect(state().notice).toBe('Opened Old Book');
    expect(allScenes(required(state().manuscript)).map((s) => [s.title, s.wordCount])).toEqual([['os', 3]]);
    await state().renameScene('os', 'Edited');
    expect(await saveProject()).toBe(true);
    const saved = memoryShell.readText(FILE);
    expect(savedFile().scenes[0]?.title).toBe('Edited');
    // Every odd member the file held is written back as it was, but for `__proto__`,
    // which no copy of a record could keep as a member.
    for (const name of ['constructor', 'toString', 'hasOwnProperty', 'valueOf']) {
      expect(saved.includes(`"${name}"`)).toBe(text(oldBook()).includes(`"${name}"`));
    }
    expect(saved).not.toContain('__proto__');
    expect(Object.getPrototypeOf(savedFile().project)).toBe(Object.prototype);
  });

  it.each([
    ['a version no release wrote, as text', { version: '7' }, 'Error: Unsupported backup version: 7'],
    ['a version that is an object', { version: { major: 5 } }, 'Error: Unsupported backup version: an object'],
    ['a version that is a long text', { version: 'x'.repeat(500) }, `Error: Unsupported backup version: ${'x'.repeat(20)}…`],
  ])('refuses a file with %s in one plain sentence', async (_, change, notice) => {
    const before = await appDb.projects.toArray();
    await openFile(JSON.stringify({ ...oldBook(), ...change }));
    expect(state().notice).toBe(notice);
    expect(await appDb.projects.toArray()).toEqual(before);
  });
});

describe('a project file with scenes or chapters that point at nothing', () => {
  it('shows them under "Recovered" at the end of the manuscript, says how many, and keeps them', async () => {
    const file = oldBook();
    file.chapters.push({ id: 'lost', projectId: 'old', partId: 'gone', title: 'Lost', order: 3, targetWords: 0, numbered: true });
    file.scenes.push(scene('in-lost', 'lost', 0, 'Under a lost chapter'), scene('late', 'nowhere', 5, 'Two words'), scene('early', undefined, 1, 'One'));
    await openFile(JSON.stringify(file));
    expect(state().notice).toBe(
      'Opened Old Book. 2 scenes and 1 chapter without a place in the manuscript were put under "Recovered" at its end.',
    );
    const tree = () =>
      required(state().manuscript).parts.map((p) => [p.title, p.chapters.map((c) => [c.title, c.scenes.map((s) => s.id)])]);
    const expected = [
      ['Part one', [['One', ['os']]]],
      ['Recovered', [['Lost', ['in-lost']], ['Recovered', ['early', 'late']]]],
    ];
    expect(tree()).toEqual(expected);
    expect(totalWords(required(state().manuscript))).toBe(3 + 4 + 2 + 1);

    await state().renameScene('late', 'Found');
    expect(await saveProject()).toBe(true);
    await openFile(memoryShell.readText(FILE));
    expect(state().notice).toBe('Opened Old Book');
    expect(tree()).toEqual(expected);
    expect(savedFile().scenes.find((s) => s.id === 'late')?.title).toBe('Found');
  });
});
