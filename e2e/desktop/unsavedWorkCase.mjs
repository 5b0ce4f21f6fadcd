// Work not yet in the project folder, in the real program: typed, then the
// window closed with "Close without saving" and the program started again;
// or a save that failed, then a switch to another project and back. The
// status line must still read unsaved, Ctrl+S must write the text into the
// folder, and the question before the folder is opened over the app's copy
// must name the project it replaces and say that copy holds changes.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { answerDialogs } from './importKeepCase.mjs';
import { answerCloseDialog, click, pageText, reloadPage, waitFor } from './program.mjs';
import { inPage, startWithProbe } from './projectFolderCase.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const CONTROL = '\uE009';

const editorText = (app) => app.execute("const e = document.querySelector('.ProseMirror'); return e ? e.innerText : null");
const projectFile = async (folder) => JSON.parse(await readFile(join(folder, 'project.json'), 'utf8'));
const fileHolds = async (folder, text) => JSON.stringify((await projectFile(folder)).scenes).includes(text);
// The status line's dot: "Unsaved changes", "Saved" or "Project folder missing".
const statusDot = (app) =>
  app.execute(
    "const d = document.querySelector('[title=\"Unsaved changes\"], [title=\"Saved\"], [title=\"Project folder missing\"]'); return d ? d.title : null",
  );

/** Key presses as the author makes them, at the end of the scene in the editor. */
export async function typeInEditor(app, text) {
  await waitFor(async () => (await editorText(app)) !== null, { what: 'the editor' });
  await app.execute("document.querySelector('.ProseMirror').editor.commands.focus('end'); return true;");
  const actions = [...text].flatMap((key) => [{ type: 'keyDown', value: key }, { type: 'keyUp', value: key }]);
  await app.session.performActions([{ type: 'key', id: 'keyboard', actions }]);
}

export function pressCtrlS(app) {
  return app.session.performActions([
    {
      type: 'key',
      id: 'keyboard',
      actions: [
        { type: 'keyDown', value: CONTROL },
        { type: 'keyDown', value: 's' },
        { type: 'keyUp', value: 's' },
        { type: 'keyUp', value: CONTROL },
      ],
    },
  ]);
}

export async function waitForStatus(app, words, dot) {
  let seen = '';
  await waitFor(
    async () => {
      seen = await pageText(app);
      return seen.includes(words) && (await statusDot(app)) === dot;
    },
    { what: `the status line to read "${words}" (${dot})` },
  ).catch((error) => assert.fail(`${error.message}; the page read:\n${seen}`));
}

/** A new project saved into `folder`, after the projects named in `before`; the page reloaded to show it. */
export async function savedProject(app, title, folder, before = []) {
  await inPage(
    app,
    `const store = probe.useProjectStore.getState();
     for (const other of args.before) await store.newProject(other, 'Ann', 1000);
     await store.newProject(args.title, 'Ann', 90000);
     if (!(await probe.writeProjectFolder(args.folder))) throw new Error('the first save failed');`,
    { title, folder, before },
  );
  await reloadPage(app);
  await waitFor(async () => (await pageText(app)).includes(title), { what: `${title} to open` });
}

export const unsavedWorkCases = [
  {
    name: 'work left out by "Close without saving" is still unsaved after a new start, and Ctrl+S writes it',
    async run({ start, profile }) {
      const folder = join(profile.home, 'Novels', 'The Lamp.novel');
      const sentence = 'The lamp went out at midnight.';
      const app = await startWithProbe(start);
      await savedProject(app, 'The Lamp', folder);
      await typeInEditor(app, sentence);
      await waitForStatus(app, 'The Lamp · unsaved', 'Unsaved changes');

      await promisify(execFile)('python3', [join(here, 'closeWindow.py'), 'Quillmere']);
      await answerCloseDialog(app, 'Close without saving');
      await app.quit();
      assert.equal(await fileHolds(folder, sentence), false);

      const again = await start();
      await waitFor(async () => ((await editorText(again)) ?? '').includes(sentence), { what: 'the typed text after the restart' });
      await waitForStatus(again, 'The Lamp · unsaved', 'Unsaved changes');
      await pressCtrlS(again);
      await waitFor(() => fileHolds(folder, sentence), { what: 'Ctrl+S to write the sentence into project.json' });
      await waitForStatus(again, 'Saved The Lamp', 'Saved');
      assert.ok(!(await pageText(again)).includes('The Lamp · unsaved'));
      await again.quit();
    },
  },
  {
    name: 'work a failed save left out is still unsaved after a switch and back, and the question before opening its folder says so',
    async run({ start, profile }) {
      const folder = join(profile.home, 'Novels', 'The Harbour.novel');
      const images = join(folder, 'images');
      const first = 'Rain on the harbour.';
      const second = 'The boats came in late.';
      const app = await startWithProbe(start);
      await savedProject(app, 'The Harbour', folder, ['Other book']);

      // A plain file where the pictures folder should be: the save fails.
      await typeInEditor(app, first);
      await waitForStatus(app, 'The Harbour · unsaved', 'Unsaved changes');
      await rm(images, { recursive: true });
      await writeFile(images, 'not a folder');
      await pressCtrlS(app);
      await waitFor(async () => (await pageText(app)).includes('File exists'), { what: 'the failed save to be reported' });
      await waitForStatus(app, 'The Harbour · unsaved', 'Unsaved changes');

      // Through the project menu under the tree's title, as the author switches.
      const menuTitle = '[aria-haspopup="menu"]';
      const switchTo = async (title) => {
        await app.execute('document.querySelector(arguments[0]).click(); return true;', [menuTitle]);
        await click(app, title, '[role="menu"]');
        await waitFor(() => app.execute('return document.querySelector(arguments[0])?.textContent.trim() === arguments[1]', [menuTitle, title]), {
          what: `${title} to open`,
        });
      };
      await switchTo('Other book');
      await switchTo('The Harbour');
      await waitForStatus(app, 'The Harbour · unsaved', 'Unsaved changes');

      // The folder mended, Ctrl+S writes what the failed save could not.
      await rm(images);
      await mkdir(images);
      await pressCtrlS(app);
      await waitFor(() => fileHolds(folder, first), { what: 'Ctrl+S to write the sentence into project.json' });
      await waitForStatus(app, 'Saved The Harbour', 'Saved');

      // More typing, then another project opened. The file on disk meanwhile
      // takes another title and a time after the app's change.
      await typeInEditor(app, ` ${second}`);
      await waitForStatus(app, 'The Harbour · unsaved', 'Unsaved changes');
      await switchTo('Other book');
      const file = await projectFile(folder);
      file.project.title = 'NullField';
      file.exportedAt = new Date(Date.now() + 3_600_000).toISOString();
      await writeFile(join(folder, 'project.json'), JSON.stringify(file, null, 2));

      await answerDialogs(app, { 'plugin:dialog|open': folder });
      await click(app, 'Open');
      const question = await waitFor(() => app.execute("const d = document.querySelector('[role=\"dialog\"]'); return d ? d.innerText : false"), {
        what: 'the question before opening the folder',
      });
      assert.match(question, /Replace this project\?/);
      assert.match(question, /"The Harbour" is already in your projects\. Loading this file will replace it\./);
      assert.match(question, /Warning: the copy in the app has changes that are not in this file\. Loading the file will lose them\./);
      assert.doesNotMatch(question, /NullField/);
      await click(app, 'Cancel', '[role="dialog"]');
      await switchTo('The Harbour');
      await waitFor(async () => ((await editorText(app)) ?? '').includes(second), { what: 'the app copy to be kept' });
      await app.quit();
    },
  },
];
