// A project folder someone else made, in the real program: a picture that
// is a link to a private file, a picture that is a link to the author's
// thesis, an `images` folder that is a link to the author's pictures, and a
// `project.json` that is a link to another file. Opening, reconciling the
// pictures, importing one and saving read nothing outside the folders into
// the project and change nothing outside them; a folder the program makes
// where a link stands takes the link's place.
import assert from 'node:assert/strict';
import { lstat, mkdir, readFile, readdir, symlink, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { folderProjectText, inPage, startWithProbe } from './projectFolderCase.mjs';

// The smallest PNG: one transparent pixel.
export const PIXEL = Buffer.from(
  '89504e470d0a1a0a0000000d4948445200000001000000010806000000' +
    '1f15c4890000000d49444154789c6360000002000001e221bc330000000049454e44ae426082',
  'hex',
);

// Every file under `folder` with its bytes, links as links.
async function snapshot(folder) {
  const out = {};
  for (const name of (await readdir(folder)).sort()) {
    const path = join(folder, name);
    const info = await lstat(path);
    if (info.isDirectory()) out[name] = await snapshot(path);
    else out[name] = info.isSymbolicLink() ? 'link' : (await readFile(path)).toString('base64');
  }
  return out;
}

export const linkedFolderCase = {
  name: 'links in a project folder are never read into the project and never written through',
  async run({ start, profile }) {
    const documents = join(profile.home, 'Documents');
    const pictures = join(profile.home, 'Pictures');
    const books = join(profile.home, 'Books');
    await mkdir(documents, { recursive: true });
    await mkdir(pictures, { recursive: true });
    await writeFile(join(documents, 'thesis.txt'), 'Four years of work.');
    await writeFile(join(documents, 'private.png'), PIXEL);
    await writeFile(join(documents, 'other.json'), folderProjectText('other-book', { title: 'Not This One', text: 'Rain.', cover: 'cover.png' }));
    await writeFile(join(pictures, 'holiday.png'), PIXEL);
    await writeFile(join(profile.home, 'new.png'), PIXEL);

    const shared = join(books, 'Shared.novel');
    await mkdir(join(shared, 'images'), { recursive: true });
    await writeFile(join(shared, 'project.json'), folderProjectText('shared-book', { title: 'Shared', text: 'Rain.', cover: 'cover.png' }));
    await symlink('../../../Documents/private.png', join(shared, 'images', 'cover.png'));
    await symlink('../../../Documents/thesis.txt', join(shared, 'images', 'x.png'));
    const linkedImages = join(books, 'Linked Images.novel');
    await mkdir(linkedImages, { recursive: true });
    await writeFile(join(linkedImages, 'project.json'), folderProjectText('images-book', { title: 'Linked Images', text: 'Rain.', cover: 'cover.png' }));
    await symlink(pictures, join(linkedImages, 'images'));
    const linkedFile = join(books, 'Linked File.novel');
    await mkdir(join(linkedFile, 'images'), { recursive: true });
    await symlink(join(documents, 'other.json'), join(linkedFile, 'project.json'));
    const outside = { documents: await snapshot(documents), pictures: await snapshot(pictures) };

    const app = await startWithProbe(start);
    const seen = await inPage(
      app,
      `const yes = async () => true;
       const store = probe.useProjectStore;
       const failure = (promise) => promise.then(() => 'no failure', (error) => String(error.message ?? error));
       const out = {};

       // The shared folder opens; its linked pictures count as missing.
       await probe.importBackupText(await probe.readProjectFile(args.shared), args.shared, yes);
       const shared = store.getState().currentProjectId;
       out.sharedReconcile = await probe.reconcileProjectImages(shared, args.shared);
       out.cover = (await probe.readProjectImage(shared, args.shared, 'cover.png')) === undefined ? 'missing' : 'read';
       out.sharedMirrored = await probe.listMirroredImages(shared);
       // A stored copy of x.png goes back to the folder in place of the link.
       await probe.mirrorImage(shared, 'x.png', new Uint8Array(args.pixel), 'image/png');
       out.restored = await probe.reconcileProjectImages(shared, args.shared);
       out.savedShared = await probe.saveProject();

       // The linked images folder: nothing read through it; a real folder takes its place.
       await probe.importBackupText(await probe.readProjectFile(args.linkedImages), args.linkedImages, yes);
       const images = store.getState().currentProjectId;
       out.imagesFolderListed = (await probe.reconcileProjectImages(images, args.linkedImages)).mirrored;
       await probe.mirrorImage(images, 'a.png', new Uint8Array(args.pixel), 'image/png');
       out.imagesRestore = await probe.reconcileProjectImages(images, args.linkedImages);
       out.importPicture = await failure(probe.importProjectImage(images, args.linkedImages, args.newPicture));
       out.imagesMirrored = (await probe.listMirroredImages(images)).sort();

       // The linked project file is no project file: it reads as missing,
       // and a save replaces the link rather than the file it names.
       out.linkedExists = await probe.projectFolderExists(args.linkedFile);
       out.linkedRead = await failure(probe.readProjectFile(args.linkedFile));
       out.savedLinked = await probe.writeProjectFolder(args.linkedFile);
       return out;`,
      {
        shared, linkedImages, linkedFile, pixel: [...PIXEL], newPicture: join(profile.home, 'new.png'),
      },
    );
    await app.quit();

    assert.deepEqual(seen.sharedReconcile, { mirrored: 0, restored: 0 });
    assert.equal(seen.cover, 'missing');
    assert.deepEqual(seen.sharedMirrored, []);
    assert.deepEqual(seen.restored, { mirrored: 0, restored: 1 });
    assert.equal(seen.savedShared, true);
    assert.equal(seen.imagesFolderListed, 0);
    assert.deepEqual(seen.imagesRestore, { mirrored: 0, restored: 1 });
    assert.equal(seen.importPicture, 'no failure');
    assert.equal(seen.imagesMirrored.length, 2);
    assert.ok(seen.imagesMirrored.includes('a.png'));
    assert.equal(seen.linkedExists, false);
    assert.match(seen.linkedRead, /Linked File\.novel\/project\.json: is a symbolic link$/);
    assert.equal(seen.savedLinked, true);

    // Nothing outside the folders changed.
    assert.deepEqual({ documents: await snapshot(documents), pictures: await snapshot(pictures) }, outside);
    // The links that were written over are files of the folder now; the
    // others are still links.
    const x = await lstat(join(shared, 'images', 'x.png'));
    assert.equal(x.isFile(), true);
    assert.deepEqual(await readFile(join(shared, 'images', 'x.png')), PIXEL);
    assert.equal((await lstat(join(shared, 'images', 'cover.png'))).isSymbolicLink(), true);
    assert.equal((await lstat(join(linkedFile, 'project.json'))).isFile(), true);
    assert.equal(JSON.parse(await readFile(join(linkedFile, 'project.json'), 'utf8')).project.id, 'images-book');
    // The linked images folder gave way to a folder of the project's own.
    const images = join(linkedImages, 'images');
    assert.equal((await lstat(images)).isDirectory(), true);
    assert.deepEqual((await readdir(images)).sort(), [...seen.imagesMirrored].sort());
    // No backup was made of the file the link named.
    assert.deepEqual(await readdir(linkedFile).then((names) => names.sort()), ['images', 'project.json']);
  },
};
