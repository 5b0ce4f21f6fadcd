import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { memoryShell } from '../folders/memoryShell';
import { backupText, exportProjectBackup } from '../folders/projectBackup';
import { createProject } from '../operations/projects';
import { BOOK_ID } from '../records/testSupport';
import { importProjectText, saveProject, saveProjectAs, writeProjectFolder, type ConfirmReplace } from './projectFileActions';
import { openBook, resetStore, state } from './storeTestSupport';

const FOLDER_A = '/books/Storm.novel';
const FILE_A = `${FOLDER_A}/project.json`;
const filesUnder = (folder: string) => [...memoryShell.files.keys()].filter((p) => p.startsWith(`${folder}/`)).sort();

let other = '';

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  await openBook({ P: { C: ['S1'] } });
  memoryShell.saveAnswers.push('/books/Storm');
  expect(await saveProjectAs()).toBe(true);
  other = (await createProject('Other book')).id;
});
afterEach(() => {
  vi.unstubAllGlobals();
});

describe('the folder follows the open project', () => {
  it('forgets the folder when another project opens, and finds it again, still unsaved, when the first comes back', async () => {
    await state().renameScene('S1', 'Unsaved');
    await state().switchProject(other);
    expect(state()).toMatchObject({ filePath: undefined, dirty: false, lastSavedAt: undefined });
    await state().switchProject(BOOK_ID);
    expect(state()).toMatchObject({ filePath: FOLDER_A, dirty: true });
  });

  it('forgets the folder when the open project is removed', async () => {
    await state().removeProject(BOOK_ID);
    expect(state()).toMatchObject({ currentProjectId: other, filePath: undefined });
  });

  it('keeps a project opened from a file unsaved when it has a folder, so the folder catches up', async () => {
    const file = backupText(await exportProjectBackup(BOOK_ID));
    await state().switchProject(other);
    expect(await importProjectText(file, () => true)).toBe(true);
    expect(state()).toMatchObject({ currentProjectId: BOOK_ID, filePath: FOLDER_A, dirty: true });
  });
});

describe('a folder holding another book', () => {
  it('is never written by another project, and says so', async () => {
    const before = new Map([...memoryShell.files].filter(([path]) => path.startsWith(FOLDER_A)));
    await state().switchProject(other);
    expect(await writeProjectFolder(FOLDER_A)).toBe(false);
    expect(state().notice).toBe('Storm holds another book, "Book". Nothing was written.');
    expect(new Map([...memoryShell.files].filter(([path]) => path.startsWith(FOLDER_A)))).toEqual(before);
  });

  it.each<[string, ConfirmReplace | undefined, boolean]>([
    ['refused without a way to ask', undefined, false],
    ['kept when the author says no', () => false, false],
    ['replaced when the author says yes, the old file kept as a backup', () => true, true],
  ])('on Save as: %s', async (_, confirm, replaced) => {
    const first = memoryShell.readText(FILE_A);
    await state().switchProject(other);
    memoryShell.saveAnswers.push('/books/Storm');
    expect(await saveProject(confirm)).toBe(replaced);
    const holder = (JSON.parse(memoryShell.readText(FILE_A)) as { project: { id: string } }).project.id;
    expect(holder).toBe(replaced ? other : BOOK_ID);
    const backups = filesUnder(`${FOLDER_A}/backups`);
    expect(backups.map((path) => memoryShell.readText(path))).toEqual(replaced ? [first] : []);
    if (!confirm) expect(state().notice).toBe('Storm holds another book, "Book". Nothing was written.');
  });
});
