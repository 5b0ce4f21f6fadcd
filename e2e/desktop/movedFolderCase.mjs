// A project folder moved away with a file manager while the program runs.
// The program is not told: it finds out when the author saves and when its
// window comes back into focus. Then it must say the folder is missing, ask
// about it, and never make a new folder at the old place (the book would be
// in two places, the new one without its backups); and a folder put back
// where it was is the project's again.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readFile, rename } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { dialogText } from './crashCase.mjs';
import { click, pageText, waitFor } from './program.mjs';
import { startWithProbe } from './projectFolderCase.mjs';
import { pressCtrlS, savedProject, typeInEditor, waitForStatus } from './unsavedWorkCase.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The author switches to another program (the file manager) and back.
const focus = (where) => promisify(execFile)('python3', [join(here, 'focusWindow.py'), 'Quillmere', where]);

const MISSING = 'Book Two: folder missing · unsaved';

/** The missing-folder question shows, and the status line says the folder is missing. */
async function askedAboutFolder(app) {
  await waitFor(async () => (await dialogText(app))?.includes('The project folder is missing'), {
    what: 'the missing-folder dialog',
  });
  await waitForStatus(app, MISSING, 'Project folder missing');
}

/** Nothing at the old place, the moved folder's project file as it was, and no word of a save. */
async function nothingSaved(app, folder, moved, file) {
  // A notice of a save would come within moments of the question.
  await sleep(1500);
  assert.equal(existsSync(folder), false, `a folder was made again at ${folder}`);
  assert.equal(await readFile(join(moved, 'project.json'), 'utf8'), file);
  const text = await pageText(app);
  assert.doesNotMatch(text, /Saved Book Two|No changes to save|Saved to /);
  assert.ok(text.includes(MISSING), `the status line no longer says the folder is missing:\n${text}`);
}

async function closeQuestion(app) {
  await click(app, 'Close', '[role="dialog"]');
  await waitFor(async () => (await dialogText(app)) === null, { what: 'the dialog to close' });
}

export const movedFolderCase = {
  name: 'a project folder moved away while the program runs is found missing by Ctrl+S and by the window coming back, and never made again',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Novels', 'Book Two.novel');
    const moved = join(profile.home, 'Moved', 'Book Two.novel');
    await mkdir(dirname(moved), { recursive: true });
    const app = await startWithProbe(start);
    await savedProject(app, 'Book Two', folder);
    await focus('back');
    await typeInEditor(app, 'Rain.');
    await pressCtrlS(app);
    await waitForStatus(app, 'Book Two · saved just now', 'Saved');
    const file = await readFile(join(folder, 'project.json'), 'utf8');
    // That save's notice goes first, so that any later one is seen for what it is.
    await waitFor(async () => !(await pageText(app)).includes('Saved Book Two'), { what: 'the notice of the save to go' });

    // Moved while the window kept the focus: Ctrl+S finds it gone, and so does the one after.
    await rename(folder, moved);
    await pressCtrlS(app);
    await askedAboutFolder(app);
    await nothingSaved(app, folder, moved, file);
    await closeQuestion(app);
    await pressCtrlS(app);
    await askedAboutFolder(app);
    await nothingSaved(app, folder, moved, file);
    await closeQuestion(app);

    // Put back while the author was away: the project has its folder again, saved.
    await focus('away');
    await rename(moved, folder);
    await focus('back');
    await waitForStatus(app, 'Book Two · saved', 'Saved');

    // Typed, then moved while the author was away: coming back finds it gone.
    await typeInEditor(app, ' Wind.');
    await waitForStatus(app, 'Book Two · unsaved', 'Unsaved changes');
    await focus('away');
    await rename(folder, moved);
    await focus('back');
    await askedAboutFolder(app);
    await closeQuestion(app);
    await pressCtrlS(app);
    await askedAboutFolder(app);
    await nothingSaved(app, folder, moved, file);
    await app.quit();
  },
};
