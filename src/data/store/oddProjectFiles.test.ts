import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { memoryShell } from '../folders/memoryShell';
import { BACKUP_FORMAT, parseProjectBackup } from '../folders/projectBackup';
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
