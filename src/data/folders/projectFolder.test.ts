import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('./memoryShell')).shellModule);

import { memoryShell } from './memoryShell';
import { backupName, hasProjectFile, listBackupFiles, projectFolderExists, writeProjectFile } from './projectFolder';

const FOLDER = '/books/Storm.novel';

beforeEach(() => {
  memoryShell.reset();
});

describe('is the project still there', () => {
  it.each<[string, () => void, boolean, boolean | 'fails']>([
    ['a folder with its project file', () => { memoryShell.writeText(`${FOLDER}/project.json`, '{}'); }, true, true],
    ['a folder without one', () => memoryShell.folders.add(FOLDER), false, false],
    ['a folder the shell cannot look into', () => (memoryShell.failWith = () => 'forbidden path: /books'), false, 'fails'],
    ['no desktop shell', () => (memoryShell.desktop = false), true, false],
  ])('%s', async (_, arrange, exists, has) => {
    arrange();
    expect(await projectFolderExists(FOLDER)).toBe(exists);
    if (has === 'fails') await expect(hasProjectFile(FOLDER)).rejects.toThrow('forbidden path');
    else expect(await hasProjectFile(FOLDER)).toBe(has);
  });
});

describe('writing the project file', () => {
  it('makes the images folder of a folder that is there', async () => {
    memoryShell.makeFolder(FOLDER);
    await writeProjectFile(FOLDER, 'one');
    expect(memoryShell.readText(`${FOLDER}/project.json`)).toBe('one');
    expect(memoryShell.folders.has(`${FOLDER}/images`)).toBe(true);
  });

  it('never makes again a folder that has gone', async () => {
    await expect(writeProjectFile(FOLDER, 'one')).rejects.toThrow('No such file or directory');
    expect([...memoryShell.folders, ...memoryShell.files.keys()].filter((p) => p.startsWith('/books'))).toEqual([]);
  });
});

describe('backups', () => {
  beforeEach(() => { memoryShell.makeFolder(FOLDER); });

  it('names a copy by its UTC time with ":" and "." as "-"', () => {
    expect(backupName(Date.UTC(2025, 2, 2, 14, 3, 7, 250))).toBe('project.json.2025-03-02T14-03-07-250Z.bak');
  });

  it('gives distinct names to saves within one millisecond', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(Date.UTC(2025, 2, 2));
    for (const take of ['one', 'two', 'three']) await writeProjectFile(FOLDER, take);
    const entries = await listBackupFiles(FOLDER);
    expect(entries.map((e) => [e.savedAt, memoryShell.readText(e.path)])).toEqual([
      ['2025-03-02T00-00-00-001Z', 'two'],
      ['2025-03-02T00-00-00-000Z', 'one'],
    ]);
  });

  it('names each copy by the time of the save it holds, as the file gives it', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(Date.UTC(2025, 2, 2, 2, 8, 29));
    const saved = (at: string) => JSON.stringify({ format: 'novel-app-backup', version: 5, exportedAt: at, project: {} }, null, 2);
    await writeProjectFile(FOLDER, saved('2025-03-02T02:07:50.125Z'));
    await writeProjectFile(FOLDER, saved('2025-03-02T02:08:29.000Z'));
    await writeProjectFile(FOLDER, 'no time in it');
    await writeProjectFile(FOLDER, 'last');
    const entries = await listBackupFiles(FOLDER);
    expect(entries.map((e) => [e.savedAt, memoryShell.readText(e.path).slice(0, 13)])).toEqual([
      ['2025-03-02T02-08-29-001Z', 'no time in it'],
      ['2025-03-02T02-08-29-000Z', saved('').slice(0, 13)],
      ['2025-03-02T02-07-50-125Z', saved('').slice(0, 13)],
    ]);
    expect(memoryShell.readText(entries[2]?.path ?? '')).toContain('02:07:50.125');
  });

  it('lists nothing without a backups folder or outside the desktop shell', async () => {
    memoryShell.folders.add(FOLDER);
    expect(await listBackupFiles(FOLDER)).toEqual([]);
    await writeProjectFile(FOLDER, 'one');
    await writeProjectFile(FOLDER, 'two');
    memoryShell.desktop = false;
    expect(await listBackupFiles(FOLDER)).toEqual([]);
  });
});

describe('after a save cut short', () => {
  it('removes the temporary files our own writes leave, and only those, then keeps twenty copies', async () => {
    const ours = [`${FOLDER}/.project.json.a1b2c3.tmp`, `${FOLDER}/backups/.project.json.2025-03-02T00-00-00-000Z.bak.zz9x0q.tmp`];
    const notOurs = [
      `${FOLDER}/.project.json.tmp`,
      `${FOLDER}/.project.json.a1b2c3d.tmp`,
      `${FOLDER}/.notes.txt.a1b2c3.tmp`,
      `${FOLDER}/images/.project.json.a1b2c3.tmp`,
      `${FOLDER}/backups/.project.json.a1b2c3.tmp`,
      `${FOLDER}/backups/.project.json.yesterday.bak.a1b2c3.tmp`,
    ];
    memoryShell.writeText(`${FOLDER}/project.json`, 'saved');
    for (let i = 0; i < 20; i += 1) memoryShell.writeText(`${FOLDER}/backups/${backupName(Date.UTC(2025, 0, 1, 0, 0, i))}`, 'old');
    for (const path of [...ours, ...notOurs]) memoryShell.writeText(path, 'half');
    await writeProjectFile(FOLDER, 'new');
    const left = new Set(memoryShell.files.keys());
    expect(ours.filter((path) => left.has(path))).toEqual([]);
    expect(notOurs.filter((path) => !left.has(path))).toEqual([]);
    expect(await listBackupFiles(FOLDER)).toHaveLength(20);
    expect(memoryShell.readText(`${FOLDER}/project.json`)).toBe('new');
  });

  it('saves even when a leftover cannot be removed, and logs the refusal', async () => {
    const leftover = `${FOLDER}/.project.json.a1b2c3.tmp`;
    memoryShell.writeText(leftover, 'half');
    memoryShell.failWith = (op, path) => (op === 'remove' && path === leftover ? `forbidden path: ${path}` : undefined);
    await writeProjectFile(FOLDER, 'new');
    expect(memoryShell.readText(`${FOLDER}/project.json`)).toBe('new');
    expect(memoryShell.files.has(leftover)).toBe(true);
    expect(memoryShell.logged).toEqual([
      { level: 'warn', message: `Could not remove ${leftover}, left by an interrupted save: forbidden path: ${leftover}` },
    ]);
  });
});
