// Print Formatting in the real program: a sample of the current section, the
// full book, and Export PDF, with and without bleed. The save dialog is the
// one native window WebDriver cannot drive, so the page answers that single
// command itself; every other call (typesetting, files) goes to the shell.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readdir } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { inPage, startWithProbe } from './projectFolderCase.mjs';
import { reloadPage, waitFor } from './program.mjs';

const run = promisify(execFile);

const sentence = 'The rain came in off the harbour and the lamps along the quay burned low against it. ';
const paragraphs = (count) =>
  JSON.stringify({
    type: 'doc',
    content: Array.from({ length: count }, () => ({ type: 'paragraph', content: [{ type: 'text', text: sentence.repeat(6) }] })),
  });

const printFolders = async () => (await readdir(tmpdir())).filter((name) => name.startsWith('quillmere-print-'));

// Runs in the page: answers the save dialog (or the dialog command given
// second, such as 'plugin:dialog|open') with `path` from now on. The web view
// hands out the message handler as a wrapper it may collect and make anew
// when nothing holds it, and a new one has the native postMessage again (the
// real save dialog, which waits for a person). Holding it on the window keeps
// this one, and with it the answer, for as long as the page lives.
export const ANSWER_SAVE_DIALOG = `
const [path, cmd = 'plugin:dialog|save'] = arguments;
const handler = window.webkit.messageHandlers.quillmere;
window.__answeringSaveDialog = handler;
const original = handler.postMessage.bind(handler);
const wrapped = (message) =>
  message && message.cmd === cmd
    ? Promise.resolve({ value: path, channels: {} })
    : original(message);
Object.defineProperty(handler, 'postMessage', { value: wrapped, configurable: true, writable: true });
return handler.postMessage === wrapped;
`;

export const text = (app, selector) => app.execute(`const e = document.querySelector(${JSON.stringify(selector)}); return e ? e.textContent : null;`);
export const click = (app, name) =>
  app.execute(
    `const b = [...document.querySelectorAll('button')].find((e) => e.getAttribute('aria-label') === arguments[0] || e.textContent.trim() === arguments[0]);
     if (!b || b.disabled) return false;
     b.click();
     return true;`,
    [name],
  );

async function pdfInfo(path) {
  const { stdout } = await run('pdfinfo', [path]);
  return Object.fromEntries(stdout.split('\n').filter(Boolean).map((line) => [line.slice(0, line.indexOf(':')), line.slice(line.indexOf(':') + 1).trim()]));
}

async function fontsAllEmbedded(path) {
  const { stdout } = await run('pdffonts', [path]);
  const rows = stdout.split('\n').slice(2).filter(Boolean);
  assert.ok(rows.length > 0, 'the PDF names its fonts');
  // The "emb" column is the third from the right: emb sub uni object ID.
  return rows.every((row) => row.trim().split(/\s+/).at(-5) === 'yes');
}

// A project "Harbour Lights" of `chapters` chapters of `scenes` scenes of
// `length` paragraphs each, saved to `folder` when one is given, open in
// Print Formatting.
export async function openPrint(start, { printStyle, chapters = 2, scenes = 1, length = 20, folder } = {}) {
  const app = await startWithProbe(start);
  await inPage(
    app,
    `const store = probe.useProjectStore;
     const id = await store.getState().newProject('Harbour Lights', 'Ann Writer', 90000);
     const partId = store.getState().manuscript.parts[0].id;
     const chapter = (index) => store.getState().manuscript.parts[0].chapters[index];
     for (let c = 0; c < args.chapters; c += 1) {
       if (!chapter(c)) await store.getState().addChapter(partId);
       while (chapter(c).scenes.length < args.scenes) await store.getState().addScene(chapter(c).id);
       for (const scene of chapter(c).scenes) await store.getState().patchScene(scene.id, { content: args.scene, wordCount: args.words });
     }
     if (args.printStyle) await store.getState().patchProject({ printStyle: args.printStyle });
     if (args.folder && !(await probe.writeProjectFolder(args.folder))) throw new Error('the project folder was not written');
     return id;`,
    { scene: paragraphs(length), words: length * 90, printStyle, chapters, scenes, folder },
  );
  // The interface itself opens the project the probe made.
  await reloadPage(app);
  await waitFor(() => app.execute('return document.readyState === "complete" && !!document.querySelector(\'[aria-label="Print Formatting"]\')'), {
    what: 'the workspace after the reload',
  });
  // The rail offers its buttons once the project has loaded.
  await waitFor(() => click(app, 'Print Formatting'), { what: 'the Print Formatting rail button' });
  return app;
}

// Once the first sample page is shown, asks for the full book.
export async function startFullBook(app) {
  await waitFor(() => app.execute('return !!document.querySelector(\'img[alt="Sample page 1"]\')'), {
    timeoutMs: 30_000,
    what: 'the first sample page',
  });
  assert.ok(await click(app, 'Full book'));
}

export async function exportPdf(app, path) {
  assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [path]), true);
  // The button is enabled once the book's sections are known.
  await waitFor(() => click(app, 'Export PDF'), { what: 'an enabled Export PDF button' });
  await waitFor(async () => (await app.execute('return document.body.textContent')).includes(`Exported to ${path}`), {
    timeoutMs: 60_000,
    what: 'the export notice',
  });
}

// Every run removes its own folder when it ends; a run cut short by quitting
// could not, so the check waits for the runs under way to end.
async function printFoldersGone(before) {
  await waitFor(async () => (await printFolders()).every((name) => before.includes(name)), {
    timeoutMs: 30_000,
    what: 'every print folder of the runs to be removed',
  });
}

export const printCase = {
  name: 'Print Formatting shows a sample and the full book, and Export PDF writes that book',
  async run({ start, profile }) {
    const before = await printFolders();
    const app = await openPrint(start);
    await startFullBook(app);
    await waitFor(() => app.execute('return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Spreads")'), {
      timeoutMs: 60_000,
      what: 'the full book',
    });
    const header = await text(app, 'header span');
    const pages = Number(/· (\d+) pages ·/.exec(header ?? '')?.[1]);
    assert.ok(pages > 2, `the header reports the page count (${header})`);
    assert.equal(await app.execute('return document.querySelectorAll("figcaption").length'), pages);

    const plain = join(profile.home, 'Harbour Lights.pdf');
    await exportPdf(app, plain);
    const info = await pdfInfo(plain);
    assert.equal(Number(info.Pages), pages);
    assert.match(info['Page size'], /^432 x 648 pts/);
    assert.equal(info.Title, 'Harbour Lights');
    assert.equal(info.Author, 'Ann Writer');
    assert.ok(await fontsAllEmbedded(plain), 'every font is embedded');
    await printFoldersGone(before);
    await app.quit();

    const bled = await openPrint(start, { printStyle: { page: { trimId: '5x8', bleed: true } } });
    const withBleed = join(profile.home, 'bleed.pdf');
    await exportPdf(bled, withBleed);
    assert.match((await pdfInfo(withBleed))['Page size'], /^369 x 594 pts/);
    await printFoldersGone(before);
    await bled.quit();
  },
};
