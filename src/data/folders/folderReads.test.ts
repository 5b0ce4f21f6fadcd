import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('./memoryShell')).shellModule);

import { memoryShell } from './memoryShell';
import { backupProjectFile, listBackupFiles, readBackupFile, readProjectFile } from './projectFolder';
import { listMirroredImages } from '../pictures/imageMirror';
import { reconcileProjectImages } from '../pictures/imageReconcile';
import { readProjectImage } from '../pictures/projectImages';
import { freshDatabase } from '../records/testSupport';

const FOLDER = '/books/Shared.novel';
const PROJECT_FILE = `${FOLDER}/project.json`;
const BACKUP = `${FOLDER}/backups/project.json.2025-03-02T00-00-00-000Z.bak`;
const PICTURE = `${FOLDER}/images/huge.png`;
const MB = 1024 * 1024;

beforeEach(async () => {
  await freshDatabase();
  memoryShell.reset();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  memoryShell.writeText(PROJECT_FILE, '{}');
  memoryShell.writeText(BACKUP, '{}');
  memoryShell.writeText(PICTURE, 'png');
});

// A shared folder may hold sparse files far larger than any real one: each
// read is refused by the file's size, says which file and why, and changes
// nothing.
describe('files of a project folder over the bound of their kind', () => {
  const backupEntry = async () => (await listBackupFiles(FOLDER))[0] ?? { name: '', path: '', folder: FOLDER, savedAt: '' };
  it.each<[string, string, number, () => Promise<unknown>]>([
    ['the project file', PROJECT_FILE, 512, () => readProjectFile(FOLDER)],
    ['a backup copy', BACKUP, 512, async () => readBackupFile(await backupEntry())],
    ['the project file as it is backed up', PROJECT_FILE, 512, () => backupProjectFile(FOLDER)],
    ['a picture read for the editor', PICTURE, 100, () => readProjectImage('p', FOLDER, 'huge.png')],
  ])('%s', async (_what, path, limitMb, read) => {
    const before = new Map(memoryShell.files);
    memoryShell.sizes.set(path, limitMb * MB + 1);
    await expect(read()).rejects.toThrow(`${path} is too large to open (${String(limitMb)} MB)`);
    expect(memoryShell.files).toEqual(before);
    expect(await listMirroredImages('p')).toEqual([]);

    // At the bound itself the file is read.
    memoryShell.sizes.set(path, limitMb * MB);
    await read();
  });

  it('a picture found while reconciling is answered with that reason and not copied in', async () => {
    memoryShell.sizes.set(PICTURE, 8 * 1024 * MB);
    expect(await reconcileProjectImages('p', FOLDER)).toEqual({
      mirrored: 0,
      restored: 0,
      unread: [{ name: PICTURE.slice(PICTURE.lastIndexOf('/') + 1), reason: 'too large to open (100 MB)' }],
    });
    expect(await listMirroredImages('p')).toEqual([]);
  });
});
