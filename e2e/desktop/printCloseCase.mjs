// Closing the real program while the full-book preview is still being drawn
// leaves no print folder behind. The program gets a temporary folder of its
// own, so the check sees only this run's folders, never those of another
// copy of the program working at the same time.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, readdir } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { waitFor } from './program.mjs';
import { click, openPrint } from './printCase.mjs';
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

export const printCloseCase = {
  name: 'closing the window during the full-book preview leaves no print folder',
  async run({ start, profile }) {
    const temp = join(profile.root, 'tmp');
    await mkdir(temp, { mode: 0o700 });
    // Some 900 pages: the preview is still drawing them, for seconds, when the window goes.
    const app = await startWithTemp(temp, () => openPrint(start, { chapters: 40, length: 100 }));
    await waitFor(() => app.execute('return !!document.querySelector(\'img[alt="Sample page 1"]\')'), {
      timeoutMs: 30_000,
      what: 'the first sample page',
    });
    assert.ok(await click(app, 'Full book'));
    await waitFor(() => app.execute('return document.querySelectorAll("figcaption").length > 0'), {
      timeoutMs: 60_000,
      what: 'the first pages of the full book',
    });
    const programs = await descendants(app.driver.pid);
    const underWay = await app.execute('return ![...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Spreads")');
    assert.ok(underWay, 'the full book is still being drawn');
    assert.ok((await printFoldersIn(temp)).length > 0, 'the run works in a folder of the program’s temporary folder');

    // The project has no unsaved changes, so the window goes without asking.
    await promisify(execFile)('python3', [join(here, 'closeWindow.py'), 'Quillmere']);
    await waitFor(async () => !(await Promise.all(programs.map(processAlive))).some(Boolean), {
      timeoutMs: 30_000,
      what: 'the program to exit',
    });
    assert.deepEqual(await printFoldersIn(temp), []);
  },
};
