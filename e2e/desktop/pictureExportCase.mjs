// Pictures in the real program's PDF and EPUB: an SVG drawing in a scene is
// printed (drawn into pixels for the engine), and the pictures that cannot
// be used (a folder under a picture's name, a sparse file over the size
// bound, one that is gone) are left out of both books, each named with its
// reason in the export's notice, while the export goes through.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, readFile, truncate, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { PIXEL } from './linkedFolderCase.mjs';
import { ANSWER_SAVE_DIALOG, click, exportPdf } from './printCase.mjs';
import { inPage, startWithProbe } from './projectFolderCase.mjs';
import { reloadPage, waitFor } from './program.mjs';

const run = promisify(execFile);

const DRAWING = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
  <rect x="10" y="10" width="80" height="80" fill="#c33"/>
  <circle cx="150" cy="50" r="40" fill="#36c"/>
</svg>
`;

const paragraph = (text) => ({ type: 'paragraph', content: [{ type: 'text', text }] });
const picture = (name) => ({ type: 'bundleImage', attrs: { name, alt: `The ${name}`, placement: 'full' } });

const notice = (app, text) =>
  waitFor(() => app.execute('const n = document.querySelector(\'[role="status"]\'); return n && n.textContent.includes(arguments[0]) ? n.textContent : false;', [text]), {
    timeoutMs: 60_000,
    what: `a notice with ${text}`,
  });

/** The rows of `pdfimages -list`: kind ("image", or "smask" for the transparency of one), width and height of each picture the PDF holds. */
export async function pdfPictures(path) {
  const { stdout } = await run('pdfimages', ['-list', path]);
  return stdout
    .split('\n')
    .slice(2)
    .filter((line) => line.trim() !== '')
    .map((line) => {
      const columns = line.trim().split(/\s+/);
      return { type: columns[2], width: Number(columns[3]), height: Number(columns[4]) };
    });
}

const UNUSABLE = ['\u201cdir.png\u201d (not a regular file)', '\u201chuge.png\u201d (too large to open (100 MB))', '\u201cgone.png\u201d (not found)'];

export const pictureExportCase = {
  name: 'an SVG picture prints, and pictures that cannot be used are named, not dropped, in the PDF and the EPUB',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Novels', 'Drawn.novel');
    const images = join(folder, 'images');
    await mkdir(join(images, 'dir.png'), { recursive: true });
    await writeFile(join(images, 'drawing.svg'), DRAWING);
    await writeFile(join(images, 'fine.png'), PIXEL);
    await writeFile(join(images, 'huge.png'), '');
    await truncate(join(images, 'huge.png'), 101 * 1024 ** 2);

    const app = await startWithProbe(start);
    await inPage(
      app,
      `const store = probe.useProjectStore;
       await store.getState().newProject('Drawn', 'Ann Writer', 90000);
       const scene = store.getState().manuscript.parts[0].chapters[0].scenes[0];
       await store.getState().patchScene(scene.id, { content: args.scene, wordCount: 10 });
       if (!(await probe.writeProjectFolder(args.folder))) throw new Error('the project folder was not written');`,
      {
        folder,
        scene: JSON.stringify({
          type: 'doc',
          content: [
            paragraph('The map was drawn in two colours.'),
            ...['drawing.svg', 'dir.png', 'huge.png', 'gone.png', 'fine.png'].map(picture),
          ],
        }),
      },
    );
    await reloadPage(app);
    await waitFor(() => click(app, 'Print Formatting'), { what: 'the Print Formatting rail button' });
    const pdf = join(profile.home, 'Drawn.pdf');
    await exportPdf(app, pdf);
    const printed = await notice(app, `Exported to ${pdf}`);
    for (const item of UNUSABLE) assert.ok(printed.includes(item), `the PDF notice names ${item}: ${printed}`);
    // The drawing, reduced to pixels at the width it prints (the full measure), and the one-pixel PNG.
    const pictures = await pdfPictures(pdf);
    assert.equal(pictures.length, 2, JSON.stringify(pictures));
    const drawn = pictures.find((p) => p.width > 1);
    assert.ok(drawn && drawn.width >= 900 && Math.abs(drawn.width / drawn.height - 2) < 0.05, `the drawing printed: ${JSON.stringify(pictures)}`);

    await waitFor(() => click(app, 'Ebook Formatting'), { what: 'the Ebook Formatting rail button' });
    const epub = join(profile.home, 'Drawn.epub');
    assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [epub]), true);
    await waitFor(() => click(app, 'Export epub'), { what: 'an enabled Export epub button' });
    const exported = await notice(app, `Exported to ${epub}`);
    for (const item of UNUSABLE) assert.ok(exported.includes(item), `the EPUB notice names ${item}: ${exported}`);
    const book = await readFile(epub);
    for (const name of ['drawing.svg', 'fine.png']) assert.ok(book.includes(Buffer.from(`OEBPS/images/${name}`)), `the EPUB holds ${name}`);
    for (const name of ['dir.png', 'huge.png', 'gone.png']) assert.ok(!book.includes(Buffer.from(`OEBPS/images/${name}`)), `the EPUB leaves out ${name}`);
    await app.quit();
  },
};
