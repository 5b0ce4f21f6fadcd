import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('../folders/memoryShell')).shellModule);

import { DEFAULT_PRINT_STYLE } from '../design/printStyle';
import { DEFAULT_LOOK } from '../design/look';
import { appDb } from '../records/db';
import { mirrorImage } from '../pictures/imageMirror';
import { memoryShell } from '../folders/memoryShell';
import { pendingProjectPatch } from '../operations/patchProjectSoon';
import { BACKUP_FORMAT, exportProjectBackup, backupText } from '../folders/projectBackup';
import { rememberedProjectFolder } from '../folders/projectPaths';
import { BOOK_ID, required, seedBook } from '../records/testSupport';
import {
  importProjectText,
  listProjectBackups,
  openProjectFolder,
  restoreBackupFile,
  saveProject,
  saveProjectAs,
  writeProjectFolder,
  type ConfirmOpen,
} from './projectFileActions';
import { openBook, resetStore, state } from './storeTestSupport';
import { useProjectStore } from './useProjectStore';

const FOLDER = '/books/Storm.novel';
const PROJECT = `${FOLDER}/project.json`;
const BACKUPS = `${FOLDER}/backups`;
const yes: ConfirmOpen = () => true;

const backupNames = () =>
  [...memoryShell.files.keys()].filter((p) => p.startsWith(`${BACKUPS}/`)).map((p) => p.slice(BACKUPS.length + 1)).sort();

beforeEach(async () => {
  await resetStore();
  memoryShell.reset();
  await openBook({ P: { C: ['S1'] } });
  await appDb.projects.update(BOOK_ID, { title: 'My Book: Part 1?' });
  await state().load();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

async function saveAsStorm(): Promise<void> {
  memoryShell.saveAnswers.push('/books/Storm');
  expect(await saveProjectAs()).toBe(true);
}

describe('saving to a folder', () => {
  it('proposes the title as a folder name and saves the project there, with no backup yet', async () => {
    await saveAsStorm();
    expect(memoryShell.dialogOptions).toEqual([
      { defaultPath: 'My Book Part 1.novel', filters: [{ name: 'Novel project', extensions: ['novel'] }] },
    ]);
    const written = JSON.parse(memoryShell.readText(PROJECT)) as Record<string, unknown>;
    expect(written).toMatchObject({ format: BACKUP_FORMAT, version: 5, project: { id: BOOK_ID } });
    expect(memoryShell.readText(PROJECT).endsWith('\n')).toBe(false);
    expect(memoryShell.folders.has(`${FOLDER}/images`)).toBe(true);
    expect(backupNames()).toEqual([]);
    expect(state()).toMatchObject({ filePath: FOLDER, dirty: false, notice: `Saved to ${FOLDER}` });
    expect(rememberedProjectFolder(BOOK_ID)).toBe(FOLDER);
  });

  it('proposes "Untitled" for an empty title', async () => {
    await appDb.projects.update(BOOK_ID, { title: '' });
    await state().load();
    expect(await saveProjectAs()).toBe(false);
    expect(memoryShell.dialogOptions[0]).toMatchObject({ defaultPath: 'Untitled.novel' });
  });

  it('backs up the previous project file byte for byte on the next save', async () => {
    await saveAsStorm();
    const first = memoryShell.files.get(PROJECT);
    await state().renameScene('S1', 'Opening');
    expect(await saveProject()).toBe(true);
    expect(state()).toMatchObject({ notice: 'Saved Storm', dirty: false });
    const names = backupNames();
    expect(names).toHaveLength(1);
    expect(names[0]).toMatch(/^project\.json\.\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}-\d{3}Z\.bak$/);
    expect(memoryShell.files.get(`${BACKUPS}/${names[0] ?? ''}`)).toEqual(first);
    expect(memoryShell.readText(PROJECT)).toContain('"title": "Opening"');
  });

  it('keeps the twenty newest backups and leaves other files alone', async () => {
    await saveAsStorm();
    memoryShell.writeText(`${BACKUPS}/notes.txt`, 'mine');
    memoryShell.writeText(`${BACKUPS}/project.json.keep`, 'mine too');
    const copies: string[] = [];
    for (let save = 2; save <= 22; save += 1) {
      copies.push(memoryShell.readText(PROJECT));
      await state().renameScene('S1', `Take ${String(save)}`);
      expect(await saveProject()).toBe(true);
    }
    const names = backupNames().filter((n) => n.endsWith('.bak'));
    expect(names).toHaveLength(20);
    // The oldest copy (of the first save) went; the rest are the files each save replaced, in order.
    expect(names.map((n) => memoryShell.readText(`${BACKUPS}/${n}`))).toEqual(copies.slice(1));
    expect(backupNames()).toContain('notes.txt');
    expect(backupNames()).toContain('project.json.keep');
  });

  it('writes nothing when nothing is unsaved, but puts missing pictures back', async () => {
    await saveAsStorm();
    const calls = memoryShell.calls.length;
    expect(await saveProject()).toBe(true);
    expect(state().notice).toBe('No changes to save.');
    expect(memoryShell.calls.slice(calls).filter((c) => c.op.startsWith('write'))).toEqual([]);
    await mirrorImage(BOOK_ID, 'a.png', new Uint8Array([1]), 'image/png');
    await mirrorImage(BOOK_ID, 'b.png', new Uint8Array([2]), 'image/png');
    await saveProject();
    expect(state().notice).toBe('Put 2 pictures back into Storm.');
    expect(memoryShell.files.get(`${FOLDER}/images/b.png`)).toEqual(new Uint8Array([2]));
  });

  it('writes back the pictures the project uses after a save', async () => {
    await mirrorImage(BOOK_ID, 'cover.png', new Uint8Array([1]), 'image/png');
    await mirrorImage(BOOK_ID, 'unused.png', new Uint8Array([2]), 'image/png');
    await state().patchProject({ coverImage: 'cover.png' });
    await saveAsStorm();
    expect(memoryShell.files.has(`${FOLDER}/images/cover.png`)).toBe(true);
    expect(memoryShell.files.has(`${FOLDER}/images/unused.png`)).toBe(false);
  });

  it('says which pictures could not be written and why, and logs it', async () => {
    await mirrorImage(BOOK_ID, 'cover.png', new Uint8Array([1]), 'image/png');
    await state().patchProject({ coverImage: 'cover.png' });
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    memoryShell.failWith = (op, path) => (op === 'writeFile' && path.endsWith('cover.png') ? 'disk full' : undefined);
    await saveAsStorm();
    expect(state()).toMatchObject({ notice: 'Saved, but some pictures could not be written into Storm: \u201ccover.png\u201d (disk full).', dirty: false });
    expect(memoryShell.logged).toEqual([{ level: 'warn', message: `Could not write pictures into ${FOLDER}: \u201ccover.png\u201d (disk full)` }]);
  });

  it('names the folder\u2019s pictures that cannot be used once, and saves the rest', async () => {
    await saveAsStorm();
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const images = `${FOLDER}/images`;
    memoryShell.folders.add(images);
    // A sparse file over the bound, a name read from bytes that were no UTF-8, one with a line break.
    for (const name of ['huge-once.png', 'caf\uFFFD-once.png', 'two\nlines-once.png', 'fine-once.png']) memoryShell.files.set(`${images}/${name}`, new Uint8Array([1]));
    memoryShell.sizes.set(`${images}/huge-once.png`, 200 * 1024 * 1024);
    await state().renameScene('S1', 'Changed');
    expect(await saveProject()).toBe(true);
    expect(state().notice).toBe(
      'Saved Storm. Some pictures in Storm cannot be used: \u201ccaf\uFFFD-once.png\u201d (a name a book file cannot hold), ' +
        '\u201ctwo?lines-once.png\u201d (a name a book file cannot hold), \u201chuge-once.png\u201d (too large to open (100 MB)).',
    );
    expect(await appDb.images.where('projectId').equals(BOOK_ID).primaryKeys()).toContainEqual([BOOK_ID, 'fine-once.png']);
    // Told once: the next saves say only that they saved.
    await state().renameScene('S1', 'Changed again');
    expect(await saveProject()).toBe(true);
    expect(state().notice).toBe('Saved Storm');
    expect(await saveProject()).toBe(true);
    expect(state().notice).toBe('No changes to save.');
  });

  it('keeps the project unsaved when the write fails', async () => {
    await saveAsStorm();
    await state().renameScene('S1', 'Changed');
    memoryShell.failWith = (op, path) => (op === 'writeTextFile' && path === PROJECT ? 'disk full' : undefined);
    expect(await saveProject()).toBe(false);
    expect(state()).toMatchObject({ notice: 'Error: disk full', dirty: true });
  });

  it('stays unsaved when the project changes while the folder is written', async () => {
    await saveAsStorm();
    await state().renameScene('S1', 'Changed');
    const saving = saveProject();
    await state().renameScene('S1', 'Changed again');
    expect(await saving).toBe(true);
    expect(state().dirty).toBe(true);
  });

  it('writes one save at a time and folds waiting saves into one', async () => {
    await saveAsStorm();
    await state().renameScene('S1', 'Changed');
    const writes = [writeProjectFolder(FOLDER), writeProjectFolder(FOLDER), writeProjectFolder(FOLDER)];
    expect(await Promise.all(writes)).toEqual([true, true, true]);
    expect(memoryShell.calls.filter((c) => c.op === 'writeTextFile')).toHaveLength(2);
    // Each backup is the file the write before it left, never a half-written one.
    expect(backupNames()).toHaveLength(1);
  });

  it('writes the pending design change into the save', async () => {
    await saveAsStorm();
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    state().setBookStyle({ ...DEFAULT_LOOK, themeId: 'modern' });
    expect(await saveProject()).toBe(true);
    expect(JSON.parse(memoryShell.readText(PROJECT))).toMatchObject({ project: { bookStyle: { themeId: 'modern' } } });
    expect(pendingProjectPatch()).toBeUndefined();
  });

  it('needs the desktop app to save to a folder', async () => {
    memoryShell.desktop = false;
    expect(await saveProject()).toBe(false);
    expect(state().notice).toBe('Saving to a folder needs the desktop app.');
  });
});

describe('opening project files', () => {
  const versionOne = {
    format: BACKUP_FORMAT,
    version: 1,
    exportedAt: '2024-01-01T00:00:00.000Z',
    project: { id: 'old', title: 'Old Book', author: '', targetWords: 1, createdAt: 0, updatedAt: 0 },
    parts: [{ id: 'op', projectId: 'old', title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [{ id: 'oc', projectId: 'old', partId: 'op', title: 'One', order: 0, targetWords: 0, numbered: true }],
    scenes: [{ id: 'os', projectId: 'old', chapterId: 'oc', title: 'First', synopsis: '', content: '', status: 'todo', pov: '', wordCount: 0, order: 0, updatedAt: 0 }],
  };

  function folderWith(text: string, folder = '/books/Old.novel'): string {
    memoryShell.writeText(`${folder}/project.json`, text);
    memoryShell.openAnswers.push(folder);
    return folder;
  }

  it('opens a version-1 project folder with the lists it lacks empty', async () => {
    const folder = folderWith(JSON.stringify(versionOne));
    await openProjectFolder(yes);
    expect(state()).toMatchObject({ currentProjectId: 'old', filePath: folder, dirty: false, notice: 'Opened Old Book' });
    expect([state().entities, state().matter, state().events, state().notes]).toEqual([[], [], [], []]);
    expect(state().manuscript?.parts[0]?.chapters[0]?.scenes[0]?.title).toBe('First');
    expect(rememberedProjectFolder('old')).toBe(folder);
  });

  it('says when the folder holds no project', async () => {
    memoryShell.folders.add('/books/Empty');
    memoryShell.openAnswers.push('/books/Empty');
    await openProjectFolder(yes);
    expect(state().notice).toBe('That folder has no project.json inside it.');
  });

  it.each([
    ['{ not json', 'Error: That file is not valid JSON.'],
    [JSON.stringify({ ...versionOne, format: undefined }), 'Error: That file was not exported from this app.'],
    [JSON.stringify({ ...versionOne, version: 7 }), 'Error: Unsupported backup version: 7'],
    [JSON.stringify({ ...versionOne, scenes: undefined }), 'Error: That backup file is missing data.'],
  ])('shows why a file cannot be opened (%#)', async (text, notice) => {
    const before = await appDb.projects.toArray();
    expect(await importProjectText(text, yes)).toBe(false);
    expect(state().notice).toBe(notice);
    expect(await appDb.projects.toArray()).toEqual(before);
  });

  it('asks before replacing a stored project, and changes nothing when refused', async () => {
    await saveAsStorm();
    const saved = memoryShell.readText(PROJECT);
    await state().renameScene('S1', 'Newer');
    const exportedAt = Date.parse((JSON.parse(saved) as { exportedAt: string }).exportedAt);
    const stored = await appDb.scenes.get('S1');
    const confirm = vi.fn<ConfirmOpen>(() => false);
    useProjectStore.setState({ notice: undefined });
    const manuscript = state().manuscript;
    memoryShell.openAnswers.push(FOLDER);
    await openProjectFolder(confirm);
    expect(confirm).toHaveBeenCalledWith(
      expect.objectContaining({ project: expect.objectContaining({ id: BOOK_ID }) as unknown }),
      required(stored).updatedAt - exportedAt,
      true,
      { title: 'My Book: Part 1?', open: true, unsaved: true },
    );
    expect(state().manuscript).toBe(manuscript);
    expect(state().notice).toBeUndefined();
    expect((await appDb.scenes.get('S1'))?.title).toBe('Newer');
  });

  it('shows the design settings of an opened backup of the open project, not those pending', async () => {
    await appDb.projects.update(BOOK_ID, { bookStyle: { themeId: 'saved' } });
    const file = backupText(await exportProjectBackup(BOOK_ID));
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    state().setBookStyle({ ...DEFAULT_LOOK, themeId: 'unsaved' });
    expect(await importProjectText(file, yes)).toBe(true);
    expect(state().bookStyle).toEqual({ ...DEFAULT_LOOK, themeId: 'saved' });
    expect(pendingProjectPatch()).toBeUndefined();
    expect((await appDb.projects.get(BOOK_ID))?.bookStyle).toEqual({ themeId: 'saved' });
  });

  it('writes a pending change of another project before opening a file', async () => {
    await seedBook({ Q: { D: ['T1'] } }, 'other');
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    state().setPrintStyle({ ...DEFAULT_PRINT_STYLE, bodyPt: 12 });
    expect(await importProjectText(JSON.stringify(versionOne), yes)).toBe(true);
    expect((await appDb.projects.get(BOOK_ID))?.printStyle).toMatchObject({ bodyPt: 12 });
  });

  it('lists the folder’s backups newest first and restores one as unsaved', async () => {
    await saveAsStorm();
    await state().renameScene('S1', 'Second');
    await saveProject();
    await state().renameScene('S1', 'Third');
    await saveProject();
    const entries = await listProjectBackups();
    expect(entries.map((e) => e.name)).toEqual([...backupNames()].reverse());
    expect(entries[0]?.savedAt).not.toContain('T');
    const oldest = required(entries.at(-1));
    await restoreBackupFile(oldest, yes);
    expect(state()).toMatchObject({ dirty: true, notice: 'Opened My Book: Part 1?', filePath: FOLDER });
    expect(state().manuscript?.parts[0]?.chapters[0]?.scenes[0]?.title).toBe('S1');
  });
});
