import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { memoryShell } from '../folders/memoryShell';
import { registerPendingSave } from '../folders/pendingSaves';
import { rememberProjectFolder } from '../folders/projectPaths';
import { BOOK_ID } from '../records/testSupport';
import { saveProject, writeProjectFolder } from './projectFileActions';
import { openBook, resetStore, state } from './storeTestSupport';

const FOLDER = '/books/Storm.novel';
const written = () => JSON.parse(memoryShell.readText(`${FOLDER}/project.json`)) as { scenes: { title: string }[] };

describe('a folder save with an edit still waiting on its timer', () => {
  const removers: (() => void)[] = [];
  beforeEach(async () => {
    await resetStore();
    memoryShell.reset();
    await openBook({ P: { C: ['S1'] } });
    // Saved there before: the folder holds the project.
    memoryShell.writeText(`${FOLDER}/project.json`, '{}');
    rememberProjectFolder(BOOK_ID, FOLDER);
    state().markSaved(FOLDER);
  });
  afterEach(() => { removers.splice(0).forEach((remove) => { remove(); }); });

  it('stores the edit first, so a clean project with typing pending is saved with it', async () => {
    removers.push(registerPendingSave(() => state().renameScene('S1', 'Typed last')));
    expect(state().dirty).toBe(false);
    expect(await saveProject()).toBe(true);
    expect(written().scenes.map((s) => s.title)).toEqual(['Typed last']);
    expect(state().dirty).toBe(false);
  });

  it('writes nothing and says why when the edit cannot be stored', async () => {
    removers.push(registerPendingSave(() => Promise.reject(new Error('disk full'))));
    expect(await writeProjectFolder(FOLDER)).toBe(false);
    expect(memoryShell.readText(`${FOLDER}/project.json`)).toBe('{}');
    expect(state().notice).toBe('Not saved: a change could not be stored first. Error: disk full');
  });
});
