// An ornament of the author's own, chosen in the Print set-up panel, is
// printed at the scene breaks of the exported PDF. The ornament is a solid
// band ten times as wide as it is tall, a shape no text and no built-in
// ornament makes, so the check finds it on the rendered pages: in the PDF
// exported with it, and not in the one exported before with the built-in.
// The file also carries a script, a handler and a remote picture, which the
// project's copy (read and written by the web view itself) leaves out while
// the engine still draws the band from it.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, readdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { waitFor } from './program.mjs';
import { ANSWER_SAVE_DIALOG, click, exportPdf, openPrint } from './printCase.mjs';

const run = promisify(execFile);

const BAND =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 10" onload="alert(1)"><script>alert(2)</script>' +
  '<image href="https://tracker.example/pixel.png" width="1" height="1"/><path d="M0 0L100 0L100 10L0 10Z"/></svg>\n';
const DPI = 100;

// The pages of a PDF as grey pictures: { width, height, pixels } each.
async function renderPages(pdf, scratch) {
  const prefix = join(scratch, pdf.replace(/\W/g, '_'));
  await run('pdftoppm', ['-gray', '-r', String(DPI), pdf, prefix]);
  const names = (await readdir(scratch)).filter((n) => n.startsWith(prefix.slice(scratch.length + 1)) && n.endsWith('.pgm')).sort();
  return Promise.all(names.map(async (name) => parsePgm(await readFile(join(scratch, name)))));
}

// A binary PGM (P5) of 8-bit samples.
function parsePgm(bytes) {
  const header = [];
  let at = 0;
  while (header.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[at]))) at += 1;
    let word = '';
    while (!/\s/.test(String.fromCharCode(bytes[at]))) word += String.fromCharCode(bytes[at++]);
    header.push(word);
  }
  assert.equal(header[0], 'P5');
  const [width, height] = [Number(header[1]), Number(header[2])];
  return { width, height, pixels: bytes.subarray(at + 1, at + 1 + width * height) };
}

// Solid black bands wider than `minWidth` pixels: runs of rows whose longest
// dark run is about as wide, as { width, height } each.
function bands({ width, height, pixels }, minWidth) {
  const found = [];
  let current;
  for (let y = 0; y < height; y += 1) {
    let longest = 0;
    let length = 0;
    for (let x = 0; x < width; x += 1) {
      length = pixels[y * width + x] < 96 ? length + 1 : 0;
      longest = Math.max(longest, length);
    }
    if (longest >= minWidth && current && Math.abs(longest - current.width) <= 2) {
      current.height += 1;
    } else if (longest >= minWidth) {
      current = { width: longest, height: 1 };
      found.push(current);
    } else {
      current = undefined;
    }
  }
  return found;
}

async function ornamentBands(pdf, scratch, minWidth) {
  return (await renderPages(pdf, scratch)).flatMap((page) => bands(page, minWidth));
}

export const printOrnamentCase = {
  name: 'a custom ornament chosen in the Print set-up panel is printed at the scene breaks of the PDF',
  async run({ start, profile }) {
    const scratch = await mkdtemp(join(profile.root, 'pages-'));
    const svg = join(profile.home, 'band.svg');
    await writeFile(svg, BAND);
    const folder = join(profile.home, 'Novels', 'Harbour Lights.novel');
    // Two scenes a chapter, so each chapter has a scene break.
    const app = await openPrint(start, { chapters: 2, scenes: 2, length: 6, folder });

    const builtIn = join(profile.home, 'built-in.pdf');
    await exportPdf(app, builtIn);

    // The panel's Ornaments section, opened when it is closed.
    const opened = () => app.execute('return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Scene break artwork — choose an image…")');
    if (!(await opened())) assert.ok(await click(app, 'Ornaments'));
    assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [svg, 'plugin:dialog|open']), true);
    await waitFor(() => click(app, 'Scene break artwork — choose an image…'), { what: 'the scene break artwork button' });
    await waitFor(() => app.execute('return [...document.querySelectorAll("button")].some((b) => b.getAttribute("aria-label") === "Remove the custom scene break artwork")'), {
      what: 'the chosen scene break artwork',
    });
    // Copied into the project's pictures under a name of its own.
    const copied = (await readdir(join(folder, 'images'))).filter((name) => name.endsWith('.svg'));
    assert.equal(copied.length, 1, `the ornament is among the project's pictures (${copied.join(', ')})`);
    const kept = await readFile(join(folder, 'images', copied[0]), 'utf8');
    for (const text of ['script', 'onload', 'tracker.example']) assert.ok(!kept.includes(text), `the copy holds no ${text}: ${kept}`);

    const own = join(profile.home, 'own.pdf');
    await exportPdf(app, own);

    // A wide band (8 em by default) is some 120 pixels at 100 dpi: anything
    // over 60 pixels wide is no letter.
    const minWidth = 60;
    assert.deepEqual(await ornamentBands(builtIn, scratch, minWidth), [], 'the built-in ornament makes no band');
    const drawn = await ornamentBands(own, scratch, minWidth);
    // One band a scene break, two scene breaks in the book.
    assert.equal(drawn.length, 2, `a band at each scene break (${JSON.stringify(drawn)})`);
    for (const band of drawn) {
      const ratio = band.width / band.height;
      assert.ok(ratio > 7 && ratio < 13, `the band keeps the ornament's proportions (${JSON.stringify(band)})`);
    }
    await app.quit();
  },
};
