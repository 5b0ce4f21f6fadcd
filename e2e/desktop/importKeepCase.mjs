// Keeping an import in the real program: a Markdown manuscript imported,
// arranged and kept with the banner's Import, the folder's project file
// read as it lies on disk, and that folder opened by a profile that has
// never seen the book. The native file dialogs are the only thing answered
// from the page; every other command goes to the shell.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { ProgramRun, click, makeProfile, pageText, waitFor } from './program.mjs';

const MANUSCRIPT = `Pride and Prejudice

by Jane Austen

# Chapter 1

It is a truth universally acknowledged, that a single man in possession of a good fortune, must be in want of a wife.

# Chapter 2

Mr. Bennet was among the earliest of those who waited on Mr. Bingley.
`;

// The shell's message handler answers the named dialog commands itself. The
// handler's prototype is patched, not the handler: the page may be handed a
// new wrapper of the same handler once the old one is collected.
export function answerDialogs(app, answers) {
  return app.execute(
    `const answers = arguments[0];
     const prototype = Object.getPrototypeOf(window.webkit.messageHandlers.quillmere);
     const post = prototype.postMessage;
     prototype.postMessage = function (message) {
       return Object.hasOwn(answers, message.cmd) ? Promise.resolve({ value: answers[message.cmd], channels: {} }) : post.call(this, message);
     };
     return true;`,
    [answers],
  );
}

export const importKeepCase = {
  name: 'a kept import is saved as a kept project and opens as one in a new profile',
  async run({ start, profile, buildDir }) {
    const source = join(profile.home, 'pride.md');
    const folder = join(profile.home, 'Novels', 'Pride.novel');
    await writeFile(source, MANUSCRIPT);
    await mkdir(join(profile.home, 'Novels'));

    const app = await start();
    await answerDialogs(app, { 'plugin:dialog|open': source, 'plugin:dialog|save': join(profile.home, 'Novels', 'Pride') });
    await click(app, 'Import a manuscript (.docx, .md)');
    await click(app, 'Start arranging', '[role="dialog"]');
    await click(app, 'Import', '[role="region"][aria-label="Import"]');
    let seen = '';
    const status = await waitFor(
      async () => {
        seen = await pageText(app);
        return !seen.includes('Arranging an import') && seen.split('\n').find((line) => line.startsWith('Pride · '));
      },
      { what: 'the import to be kept' },
    ).catch((error) => assert.fail(`${error.message}; the page read:\n${seen}`));
    assert.match(status, /^Pride · saved/);
    const written = JSON.parse(await readFile(join(folder, 'project.json'), 'utf8'));
    assert.equal(written.project.title, 'Pride and Prejudice');
    assert.equal(written.project.provisional, false);
    await app.quit();

    // Another machine: an empty profile, given only the folder.
    const fresh = await makeProfile();
    let other;
    let quit = false;
    try {
      other = await ProgramRun.start(join(buildDir, 'quillmere'), fresh);
      await answerDialogs(other, { 'plugin:dialog|open': folder });
      await click(other, 'Open a project folder');
      await click(other, 'Confirm', '[role="dialog"]');
      let page = '';
      const text = await waitFor(
        async () => {
          page = await pageText(other);
          return page.includes('It is a truth universally acknowledged') && page.split('\n').some((line) => line.startsWith('Pride · ')) && page;
        },
        { what: 'the folder to open' },
      ).catch((error) => assert.fail(`${error.message}; the page read:\n${page}`));
      assert.ok(!text.includes('Arranging an import'), 'the opened project is still an import being arranged');
      assert.ok(!text.includes('Arrange it, then import'), 'the arrange dialog opened');
      await other.quit();
      quit = true;
    } finally {
      if (other && !quit) await other.kill().catch(() => undefined);
      await fresh.remove();
    }
  },
};
