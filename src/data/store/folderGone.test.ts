import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { memoryShell } from '../folders/memoryShell';
import { checkProjectFolder } from './folderPresence';
import { saveProject, saveProjectAs, writeProjectFolder } from './projectFileActions';
import { openBook, resetStore, state } from './storeTestSupport';
import { useProjectStore } from './useProjectStore';

const FOLDER = '/books/Storm.novel';
const MOVED = '/elsewhere/Storm.novel';
const PROJECT = `${FOLDER}/project.json`;

/** The folder renamed, as a file manager does it, from one place to the other. */
function move(from: string, to: string): void {
  const under = (path: string) => path === from || path.startsWith(`${from}/`);
  const moved = (path: string) => to + path.slice(from.length);
  for (const [path, bytes] of [...memoryShell.files]) {
    if (!under(path)) continue;
    memoryShell.files.delete(path);
    memoryShell.files.set(moved(path), bytes);
  }
  for (const path of [...memoryShell.folders]) {
    if (!under(path)) continue;
    memoryShell.folders.delete(path);
    memoryShell.makeFolder(moved(path));
  }
}

/** Anything at the folder's old place: the folder itself or a file in it. */
const atOldPlace = () =>
  [...memoryShell.folders, ...memoryShell.files.keys()].filter((p) => p === FOLDER || p.startsWith(`${FOLDER}/`));

const missingState = { filePath: undefined, dirty: true, missingFolder: FOLDER };

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  await openBook({ P: { C: ['S1'] } });
  memoryShell.saveAnswers.push(FOLDER);
  expect(await saveProjectAs()).toBe(true);
  useProjectStore.setState({ notice: undefined });
});

describe('a save that finds the project folder gone', () => {
  it.each([
    ['a save with changes', async () => { state().markDirty(); return saveProject(); }],
    ['a save with nothing unsaved', () => saveProject()],
    ['the autosave', async () => { state().markDirty(); return writeProjectFolder(FOLDER); }],
  ])('%s makes no folder at the old place, says nothing of saving, and asks about the folder', async (_, save) => {
    const saved = memoryShell.readText(PROJECT);
    move(FOLDER, MOVED);
    expect(await save()).toBe(false);
    expect(atOldPlace()).toEqual([]);
    expect(memoryShell.readText(`${MOVED}/project.json`)).toBe(saved);
    expect(state()).toMatchObject(missingState);
    expect(state().notice).toBeUndefined();
  });

  it('makes nothing at the old place when the folder goes as the write starts', async () => {
    const saved = memoryShell.readText(PROJECT);
    state().markDirty();
    let moved = false;
    memoryShell.failWith = (op, path) => {
      if (!moved && path.startsWith(`${FOLDER}/`) && ['mkdir', 'writeFile', 'writeTextFile', 'remove'].includes(op)) {
        moved = true;
        move(FOLDER, MOVED);
      }
      return undefined;
    };
    expect(await saveProject()).toBe(false);
    expect(moved).toBe(true);
    expect(atOldPlace()).toEqual([]);
    expect(memoryShell.readText(`${MOVED}/project.json`)).toBe(saved);
    expect(state()).toMatchObject(missingState);
    expect(state().notice ?? '').not.toMatch(/^Saved/);
  });

  it('asks about the folder again at the next save, never for a new folder', async () => {
    move(FOLDER, MOVED);
    await saveProject();
    state().dismissMissingFolder();
    const asked = memoryShell.dialogOptions.length;
    expect(await saveProject()).toBe(false);
    expect(memoryShell.dialogOptions).toHaveLength(asked);
    expect(state()).toMatchObject(missingState);
    expect(atOldPlace()).toEqual([]);
  });

  it('saves to the old place when the author chooses it in Save as', async () => {
    move(FOLDER, MOVED);
    await saveProject();
    memoryShell.saveAnswers.push(FOLDER);
    expect(await saveProjectAs()).toBe(true);
    expect(memoryShell.files.has(PROJECT)).toBe(true);
    expect(state()).toMatchObject({ filePath: FOLDER, dirty: false, missingFolder: undefined });
  });
});

describe('looking at the folder again (the window back in focus)', () => {
  it('finds it gone once, and does not ask again while it stays gone', async () => {
    move(FOLDER, MOVED);
    await checkProjectFolder();
    expect(state()).toMatchObject(missingState);
    state().dismissMissingFolder();
    await checkProjectFolder();
    expect(state()).toMatchObject({ filePath: undefined, dirty: true, missingFolder: undefined });
    expect(atOldPlace()).toEqual([]);
  });

  it.each([
    ['saved before it went: saved', false],
    ['changed while it was away: unsaved', true],
  ])('finds it back where it was, %s', async (_, changed) => {
    move(FOLDER, MOVED);
    await checkProjectFolder();
    if (changed) state().markDirty();
    move(MOVED, FOLDER);
    await checkProjectFolder();
    expect(state()).toMatchObject({ filePath: FOLDER, dirty: changed, missingFolder: undefined });
    state().markDirty();
    expect(await saveProject()).toBe(true);
    expect(state().notice).toBe('Saved Storm');
  });

  it('leaves a project opened meanwhile alone', async () => {
    move(FOLDER, MOVED);
    const check = checkProjectFolder();
    await openBook({ Q: { D: ['T1'] } }, 'other');
    await check;
    expect(state().missingFolder).toBeUndefined();
  });
});
