import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../shell', async () => (await import('./memoryShell')).shellModule);

import { memoryShell } from './memoryShell';
import { backupProjectFile, listBackupFiles, readBackupFile, readProjectFile } from './projectFolder';
import { listMirroredImages } from '../pictures/imageMirror';
import { reconcileProjectImages } from '../pictures/imageReconcile';
import { mirrorImage } from '../pictures/imageMirror';
import { projectImageUrl, readProjectImage } from '../pictures/projectImages';
import { freshDatabase } from '../records/testSupport';

const FOLDER = '/books/Shared.novel';
const PROJECT_FILE = `${FOLDER}/project.json`;
const BACKUP = `${FOLDER}/backups/project.json.2025-03-02T00-00-00-000Z.bak`;
const PICTURE = `${FOLDER}/images/huge.png`;
const DRAWING = `${FOLDER}/images/huge.svg`;
const MB = 1024 * 1024;

beforeEach(async () => {
  await freshDatabase();
  memoryShell.reset();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  memoryShell.writeText(PROJECT_FILE, '{}');
  memoryShell.writeText(BACKUP, '{}');
  memoryShell.writeText(PICTURE, 'png');
  memoryShell.writeText(DRAWING, '<svg xmlns="http://www.w3.org/2000/svg"/>');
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
    ['an SVG drawing read for the editor', DRAWING, 1, () => readProjectImage('p', FOLDER, 'huge.svg')],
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
    memoryShell.sizes.set(DRAWING, MB + 1);
    expect(await reconcileProjectImages('p', FOLDER)).toEqual({
      mirrored: 0,
      restored: 0,
      unread: [
        { name: 'huge.png', reason: 'too large to open (100 MB)' },
        { name: 'huge.svg', reason: 'too large to open (1 MB)' },
      ],
    });
    expect(await listMirroredImages('p')).toEqual([]);
  });

  it('an SVG drawing copied in under a higher bound is held to its own', async () => {
    await mirrorImage('p', 'taken.svg', new Uint8Array(MB + 1), 'image/svg+xml');
    await expect(readProjectImage('p', FOLDER, 'taken.svg')).rejects.toThrow(`${FOLDER}/images/taken.svg is too large to open (1 MB)`);
    await expect(readProjectImage('p', undefined, 'taken.svg')).rejects.toThrow('taken.svg is too large to open (1 MB)');
    expect(await projectImageUrl('p', FOLDER, 'taken.svg')).toBeUndefined();
  });
});
