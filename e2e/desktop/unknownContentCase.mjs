// A project file edited by hand, or written by another tool, whose scene
// holds a node type and a mark the editor does not have: the real program
// shows the scene's text, says that some formatting could not be shown, and
// typing and saving keep every stored word in the project file.
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { pageText, reloadPage, waitFor } from './program.mjs';
import { inPage, startWithProbe } from './projectFolderCase.mjs';

const SCENE = {
  type: 'doc',
  content: [
    { type: 'paragraph', content: [{ type: 'text', text: 'Three years of ' }, { type: 'text', text: 'careful', marks: [{ type: 'textStyle', attrs: { color: '#a00' } }] }, { type: 'text', text: ' prose.' }] },
    { type: 'image', attrs: { src: 'x.png' } },
    { type: 'callout', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Kept in a box.' }] }] },
  ],
};
const STORED_WORDS = ['Three', 'years', 'of', 'careful', 'prose.', 'Kept', 'in', 'a', 'box.'];
const NOTICE = 'Some formatting in this document could not be shown here; all of its text is kept.';

const editorText = (app) => app.execute("const e = document.querySelector('.ProseMirror'); return e ? e.innerText : null");

/** The words of the first scene's stored content in the project file. */
async function savedWords(folder) {
  const file = JSON.parse(await readFile(join(folder, 'project.json'), 'utf8'));
  const texts = [];
  const walk = (node) => {
    if (typeof node.text === 'string') texts.push(node.text);
    for (const child of node.content ?? []) walk(child);
    texts.push(' ');
  };
  walk(JSON.parse(file.scenes[0].content));
  return texts.join('').split(/\s+/).filter(Boolean);
}

export const unknownContentCase = {
  name: 'a scene holding content the editor does not know opens with its text, and typing and saving keep every word',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Novels', 'Three Years.novel');
    const app = await startWithProbe(start);
    await inPage(
      app,
      `const store = probe.useProjectStore;
       const id = await store.getState().newProject('Three Years', 'Ann', 90000);
       if (!(await probe.writeProjectFolder(args.folder))) throw new Error('the project folder was not written');
       await store.getState().removeProject(id);`,
      { folder },
    );
    // The scene edited by hand in the file, then the file opened.
    const path = join(folder, 'project.json');
    const file = JSON.parse(await readFile(path, 'utf8'));
    file.scenes[0].content = JSON.stringify(SCENE);
    file.scenes[0].wordCount = STORED_WORDS.length;
    await writeFile(path, JSON.stringify(file));
    await inPage(
      app,
      `await probe.importBackupText(await probe.readProjectFile(args.folder), args.folder, () => true);`,
      { folder },
    );
    // The interface itself opens the project the probe opened.
    await reloadPage(app);
    await waitFor(async () => ((await editorText(app)) ?? '').includes('Kept in a box.'), { what: 'the scene text in the editor' });
    assert.match(await editorText(app), /Three years of careful prose\./);
    await waitFor(async () => (await pageText(app)).includes(NOTICE), { what: 'the notice about formatting' });

    await app.execute(
      "const e = document.querySelector('.ProseMirror').editor; e.commands.focus('end'); e.commands.insertContent(' New.');",
    );
    // The editor's own save first (it waits a moment after the typing), then
    // the project saved to its folder.
    const status = (text) => app.execute("return [...document.querySelectorAll('[role=\"status\"]')].some((s) => s.textContent === arguments[0])", [text]);
    await waitFor(() => status('Storing…'), { what: 'the editor to take the typing' });
    await waitFor(() => status('Stored in app'), { what: 'the editor to save the typing' });
    await app.execute("window.dispatchEvent(new KeyboardEvent('keydown', { key: 's', ctrlKey: true, bubbles: true }));");
    await waitFor(async () => (await savedWords(folder)).includes('New.'), { what: 'the typing saved to the project file' });
    assert.deepEqual(await savedWords(folder), [...STORED_WORDS, 'New.']);
    await app.quit();
  },
};
