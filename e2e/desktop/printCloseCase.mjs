// Closing the real program while a print run is under way (the full-book
// preview, or Export PDF after the close dialog) leaves no print folder
// behind. The program gets a temporary folder of its
// own, so the check sees only this run's folders, never those of another
// copy of the program working at the same time.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { access, mkdir, readdir } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { answerCloseDialog, waitFor } from './program.mjs';
import { ANSWER_SAVE_DIALOG, click, openPrint, startFullBook } from './printCase.mjs';
import { descendants, processAlive } from './webdriver.mjs';

const here = dirname(fileURLToPath(import.meta.url));

const printFoldersIn = async (temp) => (await readdir(temp)).filter((name) => name.startsWith('quillmere-print-'));

// Starts the program with TMPDIR set to `temp`: the environment the program
// is started with is taken from this process's own.
async function startWithTemp(temp, begin) {
  const saved = process.env.TMPDIR;
  process.env.TMPDIR = temp;
  try {
    return await begin();
  } finally {
    if (saved === undefined) delete process.env.TMPDIR;
    else process.env.TMPDIR = saved;
  }
}

// Asks the window to close and waits until the program has gone.
async function closeAndWait(app, answerDialog) {
  const programs = await descendants(app.driver.pid);
  await promisify(execFile)('python3', [join(here, 'closeWindow.py'), 'Quillmere']);
  if (answerDialog) await answerCloseDialog(app, answerDialog);
  await waitFor(async () => !(await Promise.all(programs.map(processAlive))).some(Boolean), {
    timeoutMs: 30_000,
    what: 'the program to exit',
  });
}

// A temporary folder of the case's own.
async function privateTemp(profile) {
  const temp = join(profile.root, 'tmp');
  await mkdir(temp, { mode: 0o700 });
  return temp;
}

// Some 900 pages: the engine is still at work on them, for seconds, when the window goes.
const BIG_BOOK = { chapters: 40, length: 100 };
// Three times that for the PDF, which the engine writes several times faster
// than it draws preview pages.
const BIGGER_BOOK = { ...BIG_BOOK, scenes: 3 };

export const printCloseCase = {
  name: 'closing the window during the full-book preview leaves no print folder',
  async run({ start, profile }) {
    const temp = await privateTemp(profile);
    const app = await startWithTemp(temp, () => openPrint(start, BIG_BOOK));
    await startFullBook(app);
    await waitFor(() => app.execute('return document.querySelectorAll("figcaption").length > 0'), {
      timeoutMs: 60_000,
      what: 'the first pages of the full book',
    });
    const underWay = await app.execute('return ![...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Spreads")');
    assert.ok(underWay, 'the full book is still being drawn');
    assert.ok((await printFoldersIn(temp)).length > 0, 'the run works in a folder of the program’s temporary folder');

    // The book was made in the app and never saved to a folder, so the
    // window asks before it goes.
    await closeAndWait(app, 'Close without saving');
    assert.deepEqual(await printFoldersIn(temp), []);
  },
};

export const exportCloseCase = {
  name: 'closing the window during Export PDF, through the close dialog, leaves no print folder',
  async run({ start, profile }) {
    const temp = await privateTemp(profile);
    const app = await startWithTemp(temp, () => openPrint(start, BIGGER_BOOK));
    // A change not in any folder yet, so the window asks before it goes.
    await waitFor(() => app.execute(
      `const label = [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === arguments[0]);
       if (!label || !label.control) return false;
       label.control.click();
       return true;`,
      ['Print on an oversized sheet for bleed'],
    ), { what: 'the bleed setting' });
    const target = join(profile.home, 'never.pdf');
    assert.equal(await app.execute(ANSWER_SAVE_DIALOG, [target]), true);
    await waitFor(() => click(app, 'Export PDF'), { what: 'an enabled Export PDF button' });
    await waitFor(() => app.execute('return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Exporting…")'), {
      what: 'the export under way',
    });
    await waitFor(async () => (await printFoldersIn(temp)).length > 0, { what: 'the export’s folder' });

    await closeAndWait(app, 'Close without saving');
    assert.deepEqual(await printFoldersIn(temp), []);
    // Cut short: the PDF was never written.
    await assert.rejects(access(target));
  },
};
