// Files the author picks, and an SVG a folder holds, in the real program.
//
// Every dialog through which a file is picked is answered from the page with
// a sparse file just over the bound of what it takes, then with a named
// pipe: each is refused at once with a notice naming it, the window keeps
// answering, and nothing is copied into the project's `images`.
//
// A folder whose scene picture declares nested entities (a few hundred
// bytes that expand to gigabytes) opens at once, its book with it, and the
// window answers within a second throughout, the picture never expanded.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, readdir, truncate, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { folderProjectText, inPage, openFolderProject, probe } from './projectFolderCase.mjs';
import { PIXEL } from './linkedFolderCase.mjs';
import { ANSWER_SAVE_DIALOG, click as clickNow, openPrint } from './printCase.mjs';
import { answersThroughout, click, pageText, waitFor } from './program.mjs';

const run = promisify(execFile);
const MB = 1024 ** 2;

async function sparse(path, bytes) {
  await writeFile(path, '');
  await truncate(path, bytes);
}

// The pickers: those the author reaches by a button in the window, with the
// view they are in, and the others as the interface's own actions run them
// in the page (a store of their own, whose notice is read there).
const PICKERS = [
  ['a custom ornament', 'svg', 1, { view: 'Print Formatting', open: 'Ornaments', button: 'Scene break artwork — choose an image…' }],
  ['a picture for the open document', 'png', 100, { view: 'Manuscript', button: 'Insert an image' }],
  ['an old project file', 'json', 512, { view: 'Settings', button: 'Import an old project file…' }],
  ['the cover', 'jpg', 100, { action: 'await store.getState().setCover();' }],
  ['a portrait', 'webp', 100, { action: 'await store.getState().setPortrait(args.entity);' }],
  ['the chapter-opener artwork', 'png', 100, { action: "await probe.chooseBookArt('chapterArt');" }],
];

// Picks `path` through the picker and answers the notice it gave.
async function pick(app, picker, path, entity) {
  assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [path, 'plugin:dialog|open']), true);
  if (picker.action) {
    return inPage(app, `const store = probe.useProjectStore; store.getState().setNotice(undefined); ${picker.action} return store.getState().notice ?? '';`, { entity });
  }
  if (!(await clickNow(app, picker.button))) {
    await click(app, picker.view);
    if (picker.open && !(await clickNow(app, picker.button))) await click(app, picker.open);
    await click(app, picker.button);
  }
  const notice = path.includes('/huge-') ? 'is too large to open' : 'not a regular file';
  return waitFor(
    async () => (await pageText(app)).split('\n').find((line) => line.includes(path) && line.includes(notice)),
    { timeoutMs: 5_000, what: `the notice for ${path}` },
  );
}

export const pickedFilesCase = {
  name: 'a file picked in a dialog over its bound, or a pipe, is refused at once with a notice',
  async run({ start, profile }) {
    const picks = join(profile.home, 'Picks');
    await mkdir(picks);
    const folder = join(profile.home, 'Novels', 'Harbour Lights.novel');
    const app = await openPrint(start, { chapters: 1, folder });
    // The page was loaded again: the actions run by a probe of their own, in the same project.
    await app.execute(await probe());
    const entity = await inPage(
      app,
      `const store = probe.useProjectStore;
       await store.getState().switchProject((await probe.listProjects())[0].id);
       store.setState({ filePath: args.folder });
       await store.getState().addEntity('character');
       return store.getState().entities[0].id;`,
      { folder },
    );
    const before = (await readdir(join(folder, 'images'))).sort();

    for (const [index, [what, extension, limitMb, picker]] of PICKERS.entries()) {
      const huge = join(picks, `huge-${String(index)}.${extension}`);
      const pipe = join(picks, `pipe-${String(index)}.${extension}`);
      await sparse(huge, limitMb * MB + 1);
      await run('mkfifo', [pipe]);
      for (const [path, notice] of [
        [huge, `${huge} is too large to open (${String(limitMb)} MB)`],
        [pipe, `${pipe}: not a regular file`],
      ]) {
        const asked = Date.now();
        const shown = await pick(app, picker, path, entity);
        assert.ok(shown.includes(notice), `${what}: the notice names ${path} and why (${shown})`);
        assert.ok(Date.now() - asked < 5_000, `${what}: answered within seconds`);
        await answersThroughout(app, 300, 1_000);
      }
      assert.deepEqual((await readdir(join(folder, 'images'))).sort(), before, `${what}: nothing copied into images`);
    }
    // Should a read still be waiting on a pipe, a writer lets it go.
    for (const name of await readdir(picks)) {
      if (name.startsWith('pipe-')) await run('sh', ['-c', 'exec 3<>"$1"', 'sh', join(picks, name)]).catch(() => undefined);
    }
    await app.quit();
  },
};

// Nine levels of entities, ten of the one below each.
const LAUGHS = [
  '<?xml version="1.0"?>',
  '<!DOCTYPE svg [',
  '  <!ENTITY a "lollollollollollollollollollol">',
  ...'bcdefghi'.split('').map((name, i) => `  <!ENTITY ${name} "${`&${'abcdefghi'.charAt(i)};`.repeat(10)}">`),
  ']>',
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/><text>&i;</text></svg>',
].join('\n');

export const laughingFolderCase = {
  name: 'a folder whose picture declares nested entities opens at once and the window keeps answering',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Books', 'Laughing.novel');
    await mkdir(join(folder, 'images'), { recursive: true });
    await writeFile(join(folder, 'project.json'), folderProjectText('laughing-book', { title: 'Laughing', pictures: ['laughs.svg', 'fine.png'], cover: 'laughs.svg' }));
    await writeFile(join(folder, 'images', 'laughs.svg'), LAUGHS);
    await writeFile(join(folder, 'images', 'fine.png'), PIXEL);

    // The interface opens the project as it would at start, pictures and all.
    const app = await openFolderProject(start, folder, 'laughing-book');
    // Past the reconciliation that follows an open (5 s), the picture shown and measured.
    await answersThroughout(app, 8_000, 1_000);
    await click(app, 'Print Formatting');
    await answersThroughout(app, 4_000, 1_000);
    await app.execute(await probe());
    const seen = await inPage(
      app,
      `const id = 'laughing-book';
       return { shown: (await probe.projectImageUrl(id, args.folder, 'laughs.svg')) ?? null, fine: typeof (await probe.projectImageUrl(id, args.folder, 'fine.png')) };`,
      { folder },
    );
    assert.deepEqual(seen, { shown: null, fine: 'string' });
    await app.quit();
  },
};
