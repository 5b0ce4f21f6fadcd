// Project folders someone else crafted, in the real program: one whose
// `images` holds a named pipe beside a real picture, one whose `images` and
// `backups` are each a link to itself, and one whose project file is a
// sparse file of 600 MB. The first two open, save and export a PDF; the
// pipe counts as a missing picture and never holds a read; the looping
// links give way to real folders. The sparse file is refused by its size.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { lstat, mkdir, readFile, readdir, symlink, truncate, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { folderProjectText, inPage, projectShown, startWithProbe } from './projectFolderCase.mjs';
import { PIXEL } from './linkedFolderCase.mjs';
import { exportPdf } from './printCase.mjs';
import { click, reloadPage } from './program.mjs';

const run = promisify(execFile);

// Opens the folder's project, reconciles its pictures, saves it into the
// same folder, then exports the book from Print Formatting to `pdf`.
async function openSaveExport(start, folder, pdf) {
  const app = await startWithProbe(start);
  const seen = await inPage(
    app,
    `const yes = async () => true;
     await probe.importBackupText(await probe.readProjectFile(args.folder), args.folder, yes);
     const id = probe.useProjectStore.getState().currentProjectId;
     const reconciled = await probe.reconcileProjectImages(id, args.folder);
     const pipe = (await probe.readProjectImage(id, args.folder, 'pipe.png')) === undefined ? 'missing' : 'read';
     const saved = await probe.writeProjectFolder(args.folder);
     return { reconciled, pipe, saved, mirrored: (await probe.listMirroredImages(id)).sort() };`,
    { folder },
  );
  await projectShown(app);
  await reloadPage(app);
  await click(app, 'Print Formatting');
  await exportPdf(app, pdf);
  await app.quit();
  return seen;
}

export const craftedFolderCase = {
  name: 'a folder with a pipe for a picture or looping links opens, saves and exports',
  async run({ start, profile }) {
    const books = join(profile.home, 'Books');
    const piped = join(books, 'Piped.novel');
    await mkdir(join(piped, 'images'), { recursive: true });
    await writeFile(join(piped, 'project.json'), folderProjectText('piped-book', { title: 'Piped', pictures: ['pipe.png', 'fine.png'], cover: 'pipe.png' }));
    await writeFile(join(piped, 'images', 'fine.png'), PIXEL);
    await run('mkfifo', [join(piped, 'images', 'pipe.png')]);

    const looped = join(books, 'Looped.novel');
    await mkdir(looped, { recursive: true });
    await writeFile(join(looped, 'project.json'), folderProjectText('looped-book', { title: 'Looped', pictures: ['pipe.png', 'fine.png'], cover: 'pipe.png' }));
    await symlink('images', join(looped, 'images'));
    await symlink('backups', join(looped, 'backups'));

    const huge = join(books, 'Huge.novel');
    await mkdir(huge, { recursive: true });
    await writeFile(join(huge, 'project.json'), '');
    await truncate(join(huge, 'project.json'), 600 * 1024 ** 2);

    const pipedSeen = await openSaveExport(start, piped, join(profile.home, 'Piped.pdf'));
    assert.deepEqual(pipedSeen, { reconciled: { mirrored: 1, restored: 0 }, pipe: 'missing', saved: true, mirrored: ['fine.png'] });
    assert.equal((await lstat(join(piped, 'images', 'pipe.png'))).isFIFO(), true);
    assert.ok((await readdir(join(piped, 'backups'))).length >= 1, 'the save backed up the project file');
    assert.equal((await readFile(join(profile.home, 'Piped.pdf'))).subarray(0, 5).toString(), '%PDF-');

    const loopedSeen = await openSaveExport(start, looped, join(profile.home, 'Looped.pdf'));
    assert.deepEqual(loopedSeen, { reconciled: { mirrored: 0, restored: 0 }, pipe: 'missing', saved: true, mirrored: [] });
    for (const name of ['images', 'backups']) assert.equal((await lstat(join(looped, name))).isDirectory(), true, name);
    assert.ok((await readdir(join(looped, 'backups'))).length >= 1, 'the save backed up the project file');
    assert.equal(JSON.parse(await readFile(join(looped, 'project.json'), 'utf8')).project.id, 'looped-book');
    assert.equal((await readFile(join(profile.home, 'Looped.pdf'))).subarray(0, 5).toString(), '%PDF-');

    const app = await startWithProbe(start);
    const refused = await inPage(
      app,
      `return probe.readProjectFile(args.folder).then(() => 'read', (error) => String(error.message ?? error));`,
      { folder: huge },
    );
    await app.quit();
    assert.equal(refused, `${join(huge, 'project.json')} is too large to open (512 MB)`);
  },
};
