// Large SVG drawings in the real program. The web view reads and draws an
// SVG on the page's one thread, so a folder holding a drawing of tens of
// megabytes once froze the window for seconds each time it was shown or
// exported. A folder with one such drawing and one just within the bound of
// what a drawing may be opens, shows its book and exports the EPUB and the
// PDF while the window answers within a second throughout; the large one is
// named with the bound in every notice, the other is shown and printed.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { pdfPictures } from './pictureExportCase.mjs';
import { ANSWER_SAVE_DIALOG, click } from './printCase.mjs';
import { folderProjectText, openFolderProject } from './projectFolderCase.mjs';
import { timedAnswers, waitFor } from './program.mjs';

const MB = 1024 ** 2;
const LIMIT_MS = 1_000;
const MAPPED = 'The map was drawn by hand.';

/**
 * An SVG drawing of about `bytes`: paths of thirty curves each, in the style
 * a drawing program writes them, or (`tiny`) the densest drawing there is
 * for its size, tens of thousands of small shapes.
 */
export function drawingOf(bytes, { tiny = false } = {}) {
  const parts = [];
  let size = 0;
  for (let i = 0; size < bytes; i += 1) {
    let path = '<path d="M10 20L30 40L50 60L70 80C90 100 110 120 130 140Z" fill="#c33" stroke="#000"/>\n';
    if (!tiny) {
      let d = `m ${String(i % 400)},${String(i % 300)}`;
      for (let k = 1; k <= 30; k += 1) d += ` c ${(k * 1.37).toFixed(3)},${(k * 0.71).toFixed(3)} ${(k * 2.11).toFixed(3)},-${(k * 0.33).toFixed(3)} 3.1,${(k * 0.5).toFixed(3)}`;
      path = `<path style="fill:#${(i % 4096).toString(16).padStart(3, '0')};stroke:#000000;stroke-width:0.26" d="${d} z"/>\n`;
    }
    parts.push(path);
    size += path.length;
  }
  return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 200">\n${parts.join('')}</svg>\n`;
}

const NOTICE_WITH = `return [...document.querySelectorAll('[role="status"]')].map((n) => n.textContent).find((t) => t.includes(arguments[0])) ?? false;`;
const TOO_LARGE = '\u201clarge.svg\u201d (too large to open (1 MB))';

// Waits for `script` to give a value, timing every round trip meanwhile: each within a second.
async function whileAnswering(app, script, args, what) {
  const { value, slowest } = await timedAnswers(app, script, { args, what });
  assert.ok(slowest < LIMIT_MS, `the window answered within ${String(LIMIT_MS)} ms waiting for ${what} (slowest ${String(slowest)} ms)`);
  return value;
}

const noticeWhileAnswering = (app, text) => whileAnswering(app, NOTICE_WITH, [text], `a notice with ${text}`);

// Exports the book from `view` with its `button` to `path`, timing every
// round trip until the notice; the notice names the large drawing and the bound.
async function exportWhileAnswering(app, view, button, path) {
  await waitFor(() => click(app, view), { what: `the ${view} rail button` });
  assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [path]), true);
  await waitFor(() => click(app, button), { what: `an enabled ${button} button` });
  const notice = await noticeWhileAnswering(app, `Exported to ${path}`);
  assert.ok(notice.includes(TOO_LARGE), `the notice of ${button} names the large drawing and the bound: ${notice}`);
}

export const largeDrawingCase = {
  name: 'a folder with a large SVG drawing opens and exports while the window keeps answering',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Books', 'Mapped.novel');
    await mkdir(join(folder, 'images'), { recursive: true });
    await writeFile(join(folder, 'project.json'), folderProjectText('mapped-book', { title: 'Mapped', text: MAPPED, pictures: ['near.svg', 'large.svg'], placement: 'full' }));
    await writeFile(join(folder, 'images', 'near.svg'), drawingOf(MB - 4096));
    await writeFile(join(folder, 'images', 'large.svg'), drawingOf(40 * MB));

    // The interface opens the project as it would at start: the scene shown
    // with its pictures, the folder's pictures taken in after five seconds.
    const app = await openFolderProject(start, folder, 'mapped-book', MAPPED);
    await noticeWhileAnswering(app, `Some pictures in Mapped cannot be used: ${TOO_LARGE}.`);
    await whileAnswering(
      app,
      `const strip = [...document.querySelectorAll('.bundle-image-strip')].find((s) => s.querySelector('.bundle-image-name')?.textContent === 'near.svg');
       const img = strip && strip.querySelector('img.bundle-image-thumb');
       return img && img.complete && img.naturalWidth > 0 ? img.naturalWidth : false;`,
      [],
      'the drawing within the bound to be shown',
    );

    const epub = join(profile.home, 'Mapped.epub');
    await exportWhileAnswering(app, 'Ebook Formatting', 'Export epub', epub);
    const ebook = await readFile(epub);
    assert.ok(ebook.includes(Buffer.from('OEBPS/images/near.svg')), 'the EPUB holds the drawing within the bound');
    assert.ok(!ebook.includes(Buffer.from('OEBPS/images/large.svg')), 'the EPUB leaves out the large drawing');

    const pdf = join(profile.home, 'Mapped.pdf');
    await exportWhileAnswering(app, 'Print Formatting', 'Export PDF', pdf);
    // The drawing within the bound, drawn into pixels at the width it prints.
    const pictures = (await pdfPictures(pdf)).filter((p) => p.type === 'image');
    assert.equal(pictures.length, 1, JSON.stringify(pictures));
    assert.ok((pictures[0]?.width ?? 0) >= 900, `the drawing printed: ${JSON.stringify(pictures)}`);
    await app.quit();
  },
};
