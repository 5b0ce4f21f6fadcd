// Export epub in the real program, again and again, with pictures in the
// book: every export reaches its save dialog and writes the file, and the
// button comes back; a write that fails shows its notice and gives the
// button back too. Two pictures are wider than an ereader needs (one a
// camera's photograph), so they are drawn smaller on a canvas and encoded
// anew. That work leaves garbage enough for the web view to collect the
// page's wrapper of the message handler, which is why the dialog's answer is
// installed on a wrapper the page holds (ANSWER_SAVE_DIALOG): on one it does
// not hold, the answer goes with the wrapper and the real save dialog opens,
// waiting for a person, while the button reads "Exporting…".
import assert from 'node:assert/strict';
import { mkdir, readFile, stat, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

import { ANSWER_SAVE_DIALOG, click } from './printCase.mjs';
import { inPage, startWithProbe } from './projectFolderCase.mjs';
import { reloadPage, waitFor } from './program.mjs';

const EXPORTS = 30;

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; bit += 1) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An opaque RGB picture of a photograph's texture: a gradient with grain.
function photoPng(width, height) {
  const rows = [];
  let seed = 7;
  for (let y = 0; y < height; y += 1) {
    const row = Buffer.alloc(1 + width * 3);
    for (let x = 0; x < width; x += 1) {
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      const grain = seed % 24;
      row[1 + x * 3] = (x * 255) / width - grain / 2 + 12;
      row[2 + x * 3] = (y * 255) / height - grain / 2 + 12;
      row[3 + x * 3] = 120 + grain;
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// Runs in the page: a photograph-like JPEG of a camera's size, drawn and
// encoded by the web view (Node has no JPEG encoder), written to `path`
// through the shell's binary transport.
const WRITE_PHOTO = `
const [path, done] = arguments;
(async () => {
  const canvas = document.createElement('canvas');
  canvas.width = 4000;
  canvas.height = 3000;
  const context = canvas.getContext('2d');
  const image = context.createImageData(canvas.width, canvas.height);
  let seed = 11;
  for (let i = 0; i < image.data.length; i += 4) {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    const x = (i / 4) % canvas.width;
    const y = Math.floor(i / 4 / canvas.width);
    image.data[i] = (x / 16 + (seed % 30)) & 255;
    image.data[i + 1] = (y / 12 + (seed % 29)) & 255;
    image.data[i + 2] = 128 + (seed % 60);
    image.data[i + 3] = 255;
  }
  context.putImageData(image, 0, 0);
  const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.92));
  const response = await fetch('/__quillmere__/ipc', {
    method: 'POST',
    headers: { 'Quillmere-Invoke': encodeURIComponent(JSON.stringify({ cmd: 'plugin:fs|write_file', args: { path }, payload: true })) },
    body: await blob.arrayBuffer(),
  });
  done(response.ok ? true : await response.text());
})().catch((error) => done(String(error)));
`;

const paragraph = (text) => ({ type: 'paragraph', content: [{ type: 'text', text }] });
const picture = (name, alt) => ({ type: 'bundleImage', attrs: { name, alt, placement: 'full' } });

const buttonText = (app) =>
  app.execute(`const b = [...document.querySelectorAll('button')].find((e) => /^(Export epub|Exporting…)$/.test(e.textContent.trim()));
     return b ? b.textContent.trim() + (b.disabled ? ' (disabled)' : '') : null;`);

export const epubExportCase = {
  name: 'Export epub with pictures reaches its save dialog thirty times in a row',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Novels', 'Harbour Lights.novel');
    await mkdir(join(folder, 'images'), { recursive: true });
    // Wider than the 1600 px an ereader is given, and narrower; the photograph comes below.
    await writeFile(join(folder, 'images', 'harbour.png'), photoPng(2400, 1500));
    await writeFile(join(folder, 'images', 'quay.png'), photoPng(900, 600));
    const app = await startWithProbe(start);
    assert.equal(await app.executeAsync(WRITE_PHOTO, [join(folder, 'images', 'photo.jpg')]), true);
    await inPage(
      app,
      `const store = probe.useProjectStore;
       await store.getState().newProject('Harbour Lights', 'Ann Writer', 90000);
       const scene = store.getState().manuscript.parts[0].chapters[0].scenes[0];
       await store.getState().patchScene(scene.id, { content: args.scene, wordCount: 30 });
       if (!(await probe.writeProjectFolder(args.folder))) throw new Error('the project folder was not written');`,
      {
        folder,
        scene: JSON.stringify({
          type: 'doc',
          content: [
            paragraph('The rain came in off the harbour.'),
            picture('harbour.png', 'The harbour at dusk'),
            paragraph('The lamps along the quay burned low.'),
            picture('quay.png', 'The quay'),
            picture('photo.jpg', 'The boats at their moorings'),
          ],
        }),
      },
    );
    await reloadPage(app);
    await waitFor(() => app.execute('return document.readyState === "complete" && !!document.querySelector(\'[aria-label="Ebook Formatting"]\')'), {
      what: 'the workspace after the reload',
    });
    // The project may still be loading when the rail first shows: until the
    // view is there, its button is pressed again.
    await waitFor(async () => (await click(app, 'Ebook Formatting')) && (await buttonText(app)) !== null, { what: 'the Ebook Formatting view' });

    for (let round = 1; round <= EXPORTS; round += 1) {
      const target = join(profile.home, `harbour-${String(round)}.epub`);
      assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [target]), true);
      await waitFor(() => click(app, 'Export epub'), { what: `an enabled Export epub button (export ${String(round)})` });
      try {
        await waitFor(async () => (await app.execute('return document.body.textContent')).includes(`Exported to ${target}`), {
          timeoutMs: 30_000,
          what: `the notice of export ${String(round)}`,
        });
      } catch (error) {
        throw new Error(`${error.message}; the button reads ${String(await buttonText(app))}`);
      }
      await waitFor(async () => (await buttonText(app)) === 'Export epub', { what: `the button back after export ${String(round)}` });
      assert.ok((await stat(target)).size > 0, `export ${String(round)} wrote its file`);
    }
    const last = await readFile(join(profile.home, `harbour-${String(EXPORTS)}.epub`));
    assert.equal(last.subarray(0, 4).toString('latin1'), 'PK\u0003\u0004');
    for (const name of ['harbour.png', 'quay.png', 'photo.jpg']) assert.ok(last.includes(Buffer.from(`OEBPS/images/${name}`)), `the EPUB holds ${name}`);

    // A folder that is not there: the write fails, and says so.
    const nowhere = join(profile.home, 'gone', 'harbour.epub');
    assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [nowhere]), true);
    await waitFor(() => click(app, 'Export epub'), { what: 'an enabled Export epub button (the failing export)' });
    const notice = await waitFor(() => app.execute('const n = document.querySelector(\'[role="status"]\'); return n && n.textContent.includes(arguments[0]) ? n.textContent : false;', [nowhere]), {
      what: 'the notice of the failed export',
    });
    assert.doesNotMatch(notice, /^Exported/);
    await waitFor(async () => (await buttonText(app)) === 'Export epub', { what: 'the button back after the failed export' });
    await assert.rejects(stat(nowhere));
    await app.quit();
  },
};
