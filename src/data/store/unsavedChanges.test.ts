import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { memoryShell } from '../folders/memoryShell';
import { folderFileIsNewer, noteUnsavedChange } from '../folders/unsavedChanges';
import { BOOK_ID, storedDoc } from '../records/testSupport';
import { importProjectText, saveProject, saveProjectAs, type ConfirmOpen } from './projectFileActions';
import { openBook, resetStore, state } from './storeTestSupport';
import { useProjectStore } from './useProjectStore';

const FOLDER = '/books/Storm.novel';
const PROJECT = `${FOLDER}/project.json`;
const SENTENCE = storedDoc('The lamp went out at midnight.');

interface FileShape {
  exportedAt: string;
  project: { id: string; title: string };
  scenes: { content: string }[];
}
const projectFile = () => JSON.parse(memoryShell.readText(PROJECT)) as FileShape;

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  await openBook({ P: { C: ['S1'] } });
  memoryShell.saveAnswers.push('/books/Storm');
  expect(await saveProjectAs()).toBe(true);
});
afterEach(() => {
  vi.unstubAllGlobals();
});

/** A new start of the program: a fresh store over the same database and local storage. */
async function restart(): Promise<void> {
  useProjectStore.setState(useProjectStore.getInitialState(), true);
  await state().startUp();
}

describe('changes not yet in the folder', () => {
  it('outlive a new start, show as unsaved, and are written by the next save', async () => {
    await state().patchScene('S1', { content: SENTENCE, wordCount: 6 });
    await restart();
    expect(state()).toMatchObject({ currentProjectId: BOOK_ID, filePath: FOLDER, dirty: true });
    expect(await saveProject()).toBe(true);
    expect(state()).toMatchObject({ notice: 'Saved Storm', dirty: false });
    expect(projectFile().scenes[0]?.content).toBe(SENTENCE);
    // Written: the next start finds nothing unsaved.
    await restart();
    expect(state().dirty).toBe(false);
  });

  it('outlive a failed save and a switch to another project and back', async () => {
    await state().patchScene('S1', { content: SENTENCE, wordCount: 6 });
    memoryShell.failWith = (op, path) => (op === 'mkdir' && path === `${FOLDER}/images` ? `${FOLDER}/images: File exists` : undefined);
    expect(await saveProject()).toBe(false);
    expect(state()).toMatchObject({ notice: `Error: ${FOLDER}/images: File exists`, dirty: true });
    const other = await state().newProject('Other', 'Ann', 1000);
    expect(state()).toMatchObject({ currentProjectId: other, dirty: false });
    await state().switchProject(BOOK_ID);
    expect(state()).toMatchObject({ filePath: FOLDER, dirty: true });
    memoryShell.failWith = () => undefined;
    expect(await saveProject()).toBe(true);
    expect(projectFile().scenes[0]?.content).toBe(SENTENCE);
  });
});

describe('the question before a file replaces a stored project', () => {
  it('names the stored project, whether it is open, and its unsaved changes whatever the ages', async () => {
    // The file carries another title and a time after the app's last change.
    const file = { ...projectFile(), exportedAt: new Date(Date.now() + 60_000).toISOString() };
    file.project = { ...file.project, title: 'NullField' };
    const text = JSON.stringify(file);
    const confirm = vi.fn<ConfirmOpen>(() => false);

    await importProjectText(text, confirm);
    await state().renameScene('S1', 'Changed');
    await importProjectText(text, confirm);
    await state().newProject('Other', 'Ann', 1000);
    await importProjectText(text, confirm);

    expect(confirm.mock.calls.map(([, , exists, stored]) => ({ exists, stored }))).toEqual([
      { exists: true, stored: { title: 'Book', open: true, unsaved: false } },
      { exists: true, stored: { title: 'Book', open: true, unsaved: true } },
      { exists: true, stored: { title: 'Book', open: false, unsaved: true } },
    ]);
    expect(confirm.mock.calls.every(([, age]) => age < 0)).toBe(true);
  });
});

describe('a project file written elsewhere', () => {
  const CHANGED_AT = Date.parse('2025-03-02T14:00:00.000Z');
  const fileAt = (exportedAt: string, id = BOOK_ID) => {
    memoryShell.writeText(PROJECT, JSON.stringify({ ...projectFile(), exportedAt, project: { ...projectFile().project, id } }));
  };

  it.each([
    ['written after the change', '2025-03-02T14:00:01.000Z', BOOK_ID, true],
    ['written before the change', '2025-03-02T13:59:59.000Z', BOOK_ID, false],
    ['of another project', '2025-03-02T14:00:01.000Z', 'other', false],
    ['without a readable time', 'yesterday', BOOK_ID, false],
  ])('counts as newer than the app only when %s', async (_, exportedAt, id, newer) => {
    noteUnsavedChange(BOOK_ID, CHANGED_AT);
    fileAt(exportedAt, id);
    expect(await folderFileIsNewer(BOOK_ID, FOLDER)).toBe(newer);
  });

  it('is never newer for a project without unsaved changes, nor when it cannot be read', async () => {
    fileAt('2999-01-01T00:00:00.000Z');
    expect(await folderFileIsNewer(BOOK_ID, FOLDER)).toBe(false);
    noteUnsavedChange(BOOK_ID, CHANGED_AT);
    memoryShell.writeText(PROJECT, '{ not json');
    expect(await folderFileIsNewer(BOOK_ID, FOLDER)).toBe(false);
  });
});
