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
import { inPage, startWithProbe } from './projectFolderCase.mjs';
import { reloadPage, timedAnswers, waitFor } from './program.mjs';

const MB = 1024 ** 2;
const LIMIT_MS = 1_000;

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

function book(id) {
  const now = Date.now();
  const picture = (name) => ({ type: 'bundleImage', attrs: { name, alt: `The ${name}`, placement: 'full' } });
  const doc = JSON.stringify({
    type: 'doc',
    content: [{ type: 'paragraph', content: [{ type: 'text', text: 'The map was drawn by hand.' }] }, picture('near.svg'), picture('large.svg')],
  });
  return JSON.stringify({
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id, title: 'Mapped', author: 'Ann Writer', targetWords: 1000, createdAt: now, updatedAt: now },
    parts: [{ id: `${id}-p`, projectId: id, title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [{ id: `${id}-c`, projectId: id, partId: `${id}-p`, title: 'One', order: 0, targetWords: 0, numbered: true }],
    scenes: [{ id: `${id}-s`, projectId: id, chapterId: `${id}-c`, title: 'Map', synopsis: '', content: doc, status: 'drafting', pov: '', wordCount: 6, order: 0, updatedAt: now }],
    entities: [], matter: [], events: [], notes: [], snapshots: [],
  });
}

const NOTICE_WITH = `return [...document.querySelectorAll('[role="status"]')].map((n) => n.textContent).find((t) => t.includes(arguments[0])) ?? false;`;
const TOO_LARGE = '\u201clarge.svg\u201d (too large to open (1 MB))';

// Waits for a notice holding `text`, timing every round trip meanwhile.
async function noticeWhileAnswering(app, text, what) {
  const { value, slowest } = await timedAnswers(app, NOTICE_WITH, { args: [text], what: `a notice with ${text}` });
  assert.ok(slowest < LIMIT_MS, `the window answered within ${String(LIMIT_MS)} ms ${what} (slowest ${String(slowest)} ms)`);
  return value;
}

export const largeDrawingCase = {
  name: 'a folder with a large SVG drawing opens and exports while the window keeps answering',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Books', 'Mapped.novel');
    await mkdir(join(folder, 'images'), { recursive: true });
    await writeFile(join(folder, 'project.json'), book('mapped-book'));
    await writeFile(join(folder, 'images', 'near.svg'), drawingOf(MB - 4096));
    await writeFile(join(folder, 'images', 'large.svg'), drawingOf(40 * MB));

    const app = await startWithProbe(start);
    await inPage(
      app,
      `await probe.importBackupText(await probe.readProjectFile(args.folder), args.folder, async () => true);
       probe.useProjectStore.getState().selectScene('mapped-book-s');`,
      { folder },
    );
    // The interface opens the project as it would at start: the scene shown
    // with its pictures, the folder's pictures taken in after five seconds.
    await reloadPage(app);
    await waitFor(async () => (await app.execute('return document.body.innerText')).includes('The map was drawn by hand.'), { what: 'the scene of the opened folder' });
    await noticeWhileAnswering(app, `Some pictures in Mapped cannot be used: ${TOO_LARGE}.`, 'while the project opens');
    const shown = await timedAnswers(
      app,
      `const strip = [...document.querySelectorAll('.bundle-image-strip')].find((s) => s.querySelector('.bundle-image-name')?.textContent === 'near.svg');
       const img = strip && strip.querySelector('img.bundle-image-thumb');
       return img && img.complete && img.naturalWidth > 0 ? img.naturalWidth : false;`,
      { what: 'the drawing within the bound to be shown' },
    );
    assert.ok(shown.slowest < LIMIT_MS, `the window answered within ${String(LIMIT_MS)} ms while the drawing was shown (slowest ${String(shown.slowest)} ms)`);

    await waitFor(() => click(app, 'Ebook Formatting'), { what: 'the Ebook Formatting rail button' });
    const epub = join(profile.home, 'Mapped.epub');
    assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [epub]), true);
    await waitFor(() => click(app, 'Export epub'), { what: 'an enabled Export epub button' });
    const exported = await noticeWhileAnswering(app, `Exported to ${epub}`, 'while the EPUB is exported');
    assert.ok(exported.includes(TOO_LARGE), `the EPUB notice names the large drawing and the bound: ${exported}`);
    const ebook = await readFile(epub);
    assert.ok(ebook.includes(Buffer.from('OEBPS/images/near.svg')), 'the EPUB holds the drawing within the bound');
    assert.ok(!ebook.includes(Buffer.from('OEBPS/images/large.svg')), 'the EPUB leaves out the large drawing');

    await waitFor(() => click(app, 'Print Formatting'), { what: 'the Print Formatting rail button' });
    const pdf = join(profile.home, 'Mapped.pdf');
    assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [pdf]), true);
    await waitFor(() => click(app, 'Export PDF'), { what: 'an enabled Export PDF button' });
    const printed = await noticeWhileAnswering(app, `Exported to ${pdf}`, 'while the PDF is exported');
    assert.ok(printed.includes(TOO_LARGE), `the PDF notice names the large drawing and the bound: ${printed}`);
    // The drawing within the bound, drawn into pixels at the width it prints.
    const pictures = (await pdfPictures(pdf)).filter((p) => p.type === 'image');
    assert.equal(pictures.length, 1, JSON.stringify(pictures));
    assert.ok((pictures[0]?.width ?? 0) >= 900, `the drawing printed: ${JSON.stringify(pictures)}`);
    await app.quit();
  },
};
