// The editor in the real program: text typed just before the window is
// closed, or just before another rail takes the editor's place, inside the
// 600 ms the editor waits before it saves, is kept.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { answerCloseDialog, click, clickWithMouse, pressKeys, reloadPage, waitFor } from './program.mjs';
import { inPage, startWithProbe } from './projectFolderCase.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const TYPED = ' The lamp went out at midnight.';

const editorText = (app) => app.execute("const e = document.querySelector('.ProseMirror'); return e ? e.innerText : null");

// A program started with a new project titled `title`, its first scene open in the editor.
async function startOnNewProject(start, title) {
  const app = await startWithProbe(start);
  await inPage(app, 'await probe.useProjectStore.getState().newProject(args.title, "Ann", 90000);', { title });
  await reloadPage(app);
  await waitFor(async () => (await editorText(app)) !== null, { what: 'the editor' });
  return app;
}

export const editorCase = {
  name: 'text typed right before the window closes is kept across a restart',
  async run({ start }) {
    const app = await startOnNewProject(start, 'The Lamp');

    // Typed through the editor, then the window asked to close at once.
    await app.execute(
      "const e = document.querySelector('.ProseMirror').editor; e.commands.focus('end'); e.commands.insertContent(arguments[0]);",
      [TYPED],
    );
    await promisify(execFile)('python3', [join(here, 'closeWindow.py'), 'Quillmere']);
    // The project has no folder, so the window asks before it goes.
    await answerCloseDialog(app, 'Close without saving');
    await app.quit();

    const again = await start();
    await waitFor(async () => ((await editorText(again)) ?? '').includes(TYPED.trim()), { what: 'the typed text after the restart' });
    assert.ok((await editorText(again)).includes(TYPED.trim()));
    await again.quit();
  },
};

// Every scene's stored content, read from the page's own database.
const storedScenesText = (app) =>
  app.execute(`return new Promise((resolve) => {
    const open = indexedDB.open('novel-app');
    open.onerror = () => resolve('');
    open.onsuccess = () => {
      const all = open.result.transaction('scenes').objectStore('scenes').getAll();
      all.onsuccess = () => { open.result.close(); resolve(all.result.map((scene) => scene.content).join('\\n')); };
      all.onerror = () => { open.result.close(); resolve(''); };
    };
  })`);

const SENTENCE = ' She ran for the harbour wall before the tide turned.';
const railButton = (label) => `button[aria-label="${label}"]`;

export const railSwitchCase = {
  name: 'text typed during a sprint, then another rail clicked at once, is all kept',
  async run({ start }) {
    const app = await startOnNewProject(start, 'The Tide');
    await click(app, 'Start a sprint');
    await click(app, 'Start');
    await waitFor(() => app.execute(`return Boolean(document.querySelector('button[aria-label="Stop the sprint"]'))`), {
      what: 'the running sprint',
    });

    // Real key presses, then a real click on another rail straight after
    // the last of them: long before the editor's own save would come.
    await app.execute("document.querySelector('.ProseMirror').editor.commands.focus('end');");
    await pressKeys(app, SENTENCE);
    await clickWithMouse(app, railButton('Characters'));
    await waitFor(async () => (await editorText(app)) === null, { what: 'the editor to make way' });
    // Stored, not only held by the page: with the editor gone, only the
    // write it made as it went can put the sentence into the database.
    await waitFor(async () => (await storedScenesText(app)).includes(SENTENCE.trim()), { what: 'the whole sentence stored' });

    await clickWithMouse(app, railButton('Manuscript'));
    await waitFor(async () => ((await editorText(app)) ?? '').includes(SENTENCE.trim()), { what: 'the whole sentence back in the scene' });
    await app.quit();
  },
};
