import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { appDb } from '../data/records/db';
import { createProject } from '../data/operations/projects';
import { memoryShell } from '../data/folders/memoryShell';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { BOOK_ID } from '../data/records/testSupport';
import { saveShortcut } from './projectCommands';

describe('Ctrl+S while an import is being arranged', () => {
  beforeEach(async () => {
    await resetStore();
    memoryShell.reset();
    await openBook({ P: { C: ['S1'] } });
    await appDb.projects.update(BOOK_ID, { provisional: true });
    await state().load();
  });

  const provisional = async () => (await appDb.projects.get(BOOK_ID))?.provisional;

  it('keeps the import provisional when the folder choice is cancelled', async () => {
    memoryShell.saveAnswers.push(null);
    expect(await saveShortcut(false)).toBe(false);
    expect(await provisional()).toBe(true);
  });

  it('saves as, then keeps the import, even for plain Ctrl+S', async () => {
    memoryShell.saveAnswers.push('/books/Storm');
    expect(await saveShortcut(false)).toBe(true);
    expect(await provisional()).toBe(false);
  });

  it('writes the kept project into the folder, not the import, and leaves it saved', async () => {
    memoryShell.saveAnswers.push('/books/Storm');
    expect(await saveShortcut(false)).toBe(true);
    const written = JSON.parse(memoryShell.readText('/books/Storm.novel/project.json')) as { project: { provisional?: boolean } };
    expect(written.project.provisional).toBe(false);
    expect(state()).toMatchObject({ filePath: '/books/Storm.novel', dirty: false });
    expect(state().manuscript?.project.provisional).toBe(false);
  });

  it('keeps nothing when the project file cannot be written', async () => {
    memoryShell.failWith = (op) => (op === 'writeTextFile' ? 'No space left on device' : undefined);
    memoryShell.saveAnswers.push('/books/Storm');
    expect(await saveShortcut(false)).toBe(false);
    expect(await provisional()).toBe(true);
    expect(state().manuscript?.project.provisional).toBe(true);
    expect(state().filePath).toBeUndefined();
    expect(state().notice).toContain('No space left on device');
  });
});

describe('Ctrl+Shift+S into the folder of another book', () => {
  beforeEach(async () => {
    await resetStore();
    memoryShell.reset();
    await openBook({ P: { C: ['S1'] } });
    memoryShell.saveAnswers.push('/books/Storm');
    expect(await saveShortcut(true)).toBe(true);
    await state().switchProject((await createProject('Other book')).id);
  });

  it('asks the frame\'s question, and writes nothing when the answer is no', async () => {
    const confirm = vi.fn(() => false);
    memoryShell.saveAnswers.push('/books/Storm');
    expect(await saveShortcut(true, confirm)).toBe(false);
    expect(confirm).toHaveBeenCalledExactlyOnceWith('/books/Storm.novel', 'Book');
    const holder = JSON.parse(memoryShell.readText('/books/Storm.novel/project.json')) as { project: { id: string } };
    expect(holder.project.id).toBe(BOOK_ID);
  });
});
