// The program ended as a crash or a power cut ends it (every process killed
// at once), in the middle of typing and in the middle of saving; and a
// project folder that is not where it was at the next start. What the
// author typed up to about two seconds before the crash must be there
// after a new start, an interrupted save must leave nothing behind once the
// next one has run, and a folder that has gone is never shown as saved.
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, rename } from 'node:fs/promises';
import { dirname, join } from 'node:path';

import { answerDialogs } from './importKeepCase.mjs';
import { click, pageText, reloadPage, waitFor } from './program.mjs';
import { inPage, probe, startWithProbe } from './projectFolderCase.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What is stored may lag what is shown by this much while the author types on.
const STORED_LAG_MS = 2000;
const KEY_MS = 150;
const TYPING_MS = 9000;

const editorText = (app) => app.execute("const e = document.querySelector('.ProseMirror'); return e ? e.editor.getText() : null");
const statusDot = (app) =>
  app.execute(
    "const d = document.querySelector('[title=\"Unsaved changes\"], [title=\"Saved\"], [title=\"Project folder missing\"]'); return d ? d.title : null",
  );
export const dialogText = (app) => app.execute("const d = document.querySelector('[role=\"dialog\"]'); return d ? d.innerText : null");

// The hidden files a save cut short leaves: beside the project file and in `backups`.
async function leftovers(folder) {
  const found = [];
  for (const dir of [folder, join(folder, 'backups')]) {
    const names = await readdir(dir).catch(() => []);
    found.push(...names.filter((n) => /^\.project\.json\..*\.tmp$/.test(n)).map((n) => join(dir, n)));
  }
  return found;
}

/** A new project, saved into `folder` when one is given, shown in the program's own window. */
async function newProject(app, title, folder) {
  await inPage(
    app,
    `await probe.useProjectStore.getState().newProject(args.title, 'Ann', 90000);
     if (args.folder && !(await probe.writeProjectFolder(args.folder))) throw new Error('the first save failed');`,
    { title, folder },
  );
  await reloadPage(app);
  await waitFor(async () => (await pageText(app)).includes(title), { what: `${title} to open` });
  await app.execute(await probe());
}

export const crashCases = [
  {
    name: 'typing without a pause, then a crash: all but the last two seconds are there after a new start',
    async run({ start }) {
      const app = await startWithProbe(start);
      await newProject(app, 'Night Shift');
      await waitFor(async () => (await editorText(app)) !== null, { what: 'the editor' });
      // Every text the editor showed, with the time it showed it.
      await app.execute(
        `const editor = document.querySelector('.ProseMirror').editor;
         window.__shown = [];
         editor.on('update', () => window.__shown.push([Date.now(), editor.getText()]));
         editor.commands.focus('end');
         return true;`,
      );
      const words = 'the night nurse counted the beds twice and then once more ';
      const keys = Math.ceil(TYPING_MS / KEY_MS);
      const actions = [];
      for (let i = 0; i < keys; i += 1) {
        const key = words[i % words.length];
        actions.push({ type: 'keyDown', value: key }, { type: 'keyUp', value: key }, { type: 'pause', duration: KEY_MS });
      }
      // Real key presses, one every 150 ms with no pause long enough for the 600 ms autosave.
      await app.session.performActions([{ type: 'key', id: 'keyboard', actions }]);
      const shown = await app.execute('return window.__shown');
      const crashedAt = Date.now();
      await app.crash();
      assert.ok(shown.length >= keys - 1, `only ${shown.length} of ${keys} keys reached the editor`);
      assert.ok(shown.at(-1)[0] - shown[0][0] >= 8000, 'the typing lasted under 8 s');

      const again = await start();
      await waitFor(async () => (await editorText(again)) !== null, { what: 'the editor after the new start' });
      const stored = await editorText(again);
      const at = shown.findLastIndex(([, text]) => text === stored);
      assert.ok(at >= 0 || stored === '', `the scene holds text the editor never showed: ${JSON.stringify(stored)}`);
      // The newest text shown at least the lag before the crash must be stored, or a later one.
      const due = shown.findLastIndex(([time]) => time <= crashedAt - STORED_LAG_MS);
      assert.ok(
        at >= due,
        `after the crash the scene holds ${stored.length} characters; ${shown[due][1].length} were on screen ${STORED_LAG_MS} ms before it (${shown.at(-1)[1].length} at the end)`,
      );
      await again.quit();
    },
  },
  {
    name: 'saves cut short by a crash, twenty times over, leave nothing behind once the next save has run',
    // Twenty-two starts of the program.
    timeoutMs: 400_000,
    async run({ start, profile }) {
      const folder = join(profile.home, 'Novels', 'Long Nights.novel');
      const first = await startWithProbe(start);
      await newProject(first, 'Long Nights', folder);
      // A kept copy of a few megabytes, so that each write of the project file takes a while.
      await inPage(
        first,
        `await probe.useProjectStore.getState().load();
         const state = probe.useProjectStore.getState();
         const paragraph = { type: 'paragraph', content: [{ type: 'text', text: 'The lamp burned low all night. '.repeat(40) }] };
         const content = JSON.stringify({ type: 'doc', content: Array.from({ length: 8000 }, () => paragraph) });
         await probe.storeSnapshot(state.currentProjectId, { id: state.selectedSceneId, kind: 'scene', title: 'Long', content });
         if (!(await probe.writeProjectFolder(args.folder))) throw new Error('the save failed');`,
        { folder },
      );
      let app = first;
      let seen = 0;
      for (let round = 0; round < 20; round += 1) {
        // The project file written three at a time, as the save writes it, one after another until the crash.
        await inPage(
          app,
          `const text = await probe.readProjectFile(args.folder);
           await probe.writeProjectFile(args.folder, text);
           for (let i = 0; i < 3; i += 1) void (async () => { for (;;) await probe.writeProjectFile(args.folder, text); })();`,
          { folder },
        );
        // The crash comes as soon as a write's hidden sibling is seen, so
        // that it lands while the file is being written and made durable.
        // Leftovers of earlier rounds stay until the save at the end.
        const before = (await leftovers(folder)).length;
        const end = Date.now() + 5000;
        while (Date.now() < end && (await leftovers(folder)).length <= before) await sleep(1);
        await app.crash();
        if ((await leftovers(folder)).length > before) seen += 1;
        app = await startWithProbe(start);
      }
      assert.ok(seen > 0, 'no crash of the twenty cut a write short');
      console.log(`     (${seen} of 20 crashes cut a write short)`);

      await inPage(
        app,
        `await probe.useProjectStore.getState().load();
         if (!(await probe.writeProjectFolder(args.folder))) throw new Error('the save failed');`,
        { folder },
      );
      assert.deepEqual(await leftovers(folder), []);
      assert.equal(JSON.parse(await readFile(join(folder, 'project.json'), 'utf8')).project.title, 'Long Nights');
      await app.quit();
    },
  },
  {
    name: 'a project folder moved away shows as missing, never as saved, and opening it from its new place brings the project back',
    async run({ start, profile }) {
      const folder = join(profile.home, 'Novels', 'Harbour Lights.novel');
      const moved = join(profile.home, 'Moved', 'Harbour Lights.novel');
      const app = await startWithProbe(start);
      await newProject(app, 'Harbour Lights', folder);
      await waitFor(async () => (await statusDot(app)) === 'Saved', { what: 'the saved project' });
      await app.quit();
      await mkdir(dirname(moved), { recursive: true });
      await rename(folder, moved);

      const again = await start();
      const text = await waitFor(async () => {
        const shown = await dialogText(again);
        // What it says of the pictures comes once they are counted.
        return shown?.includes('The project folder is missing') && /Pictures are|Cover art and portraits are/.test(shown) ? shown : false;
      }, { what: 'the missing-folder dialog with its words on the pictures' });
      // No copies of pictures in the app: they are in the folder wherever it went.
      assert.doesNotMatch(text, /gone and will need adding again/);
      assert.match(text, /still in the folder if it was moved or renamed/);
      assert.match(text, /open it from its new place instead \(Open a project folder/);
      const missing = async () =>
        (await pageText(again)).includes('Harbour Lights: folder missing · unsaved') && (await statusDot(again)) === 'Project folder missing';
      await waitFor(missing, { what: 'the status line to say the folder is missing' });
      await click(again, 'Close', '[role="dialog"]');
      await sleep(1000);
      assert.ok(await missing(), `the status line no longer says the folder is missing: ${await statusDot(again)}`);

      // Opened from its new place, as the dialog says.
      await answerDialogs(again, { 'plugin:dialog|open': moved });
      await click(again, 'Open');
      await waitFor(async () => (await dialogText(again))?.includes('Replace this project?'), { what: 'the question before opening' });
      await click(again, 'Confirm', '[role="dialog"]');
      await waitFor(
        async () => (await statusDot(again)) === 'Saved' && !(await pageText(again)).includes('folder missing'),
        { what: 'the project back in its moved folder' },
      );
      const remembered = await again.execute("return JSON.parse(localStorage.getItem('novel-app:projectPaths'))");
      assert.deepEqual(Object.values(remembered), [moved]);
      await again.quit();
    },
  },
];
