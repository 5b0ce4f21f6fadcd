// The workspace frame in the real program: the start-up line in the log, a
// window closed with unsaved work, saved into its folder on the way out, and
// the window's own words not selectable as a web page's would be.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile, readdir } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { click, pageText, reloadPage, waitFor } from './program.mjs';
import { inPage, startWithProbe } from './projectFolderCase.mjs';

const here = dirname(fileURLToPath(import.meta.url));

export const workspaceCases = [
  {
    name: 'select-all outside a field selects none of the window\'s words, and a field\'s text stays selectable',
    async run({ start }) {
      const app = await start();
      await waitFor(() => app.execute("return document.getElementById('splash') === null && document.body.innerText.includes('New project')"), {
        what: 'the start screen',
      });
      // What Ctrl+A does by default, in this web view's own engine.
      const selected = await app.execute(`
        document.execCommand('selectAll');
        const outside = window.getSelection().toString().trim();
        window.getSelection().removeAllRanges();
        const field = document.createElement('textarea');
        field.value = 'A field of the author';
        document.getElementById('root').append(field);
        field.select();
        const inField = field.value.slice(field.selectionStart, field.selectionEnd);
        field.remove();
        return { outside, inField };`);
      assert.deepEqual(selected, { outside: '', inField: 'A field of the author' });
      await app.quit();
    },
  },
  {
    name: 'the start-up timing line is written to the log',
    async run({ start, profile }) {
      const app = await start();
      const line = await waitFor(
        async () => {
          const log = await readFile(profile.logFile, 'utf8').catch(() => '');
          return log.split('\n').find((l) => l.includes('Quillmere start-up: document parsed at'));
        },
        { what: 'the start-up line in the log' },
      );
      assert.match(line, /\[INFO\] Quillmere start-up: document parsed at \d+ms, ready at \d+ms \(both measured from the webview starting/);
      await app.quit();
    },
  },
  {
    name: 'closing the window with unsaved work asks, and "Save and close" writes the folder',
    async run({ start, profile }) {
      const folder = join(profile.home, 'Novels', 'The Lamp.novel');
      const app = await startWithProbe(start);
      await inPage(
        app,
        `await probe.useProjectStore.getState().newProject('The Lamp', 'Ann', 90000);
         await probe.writeProjectFolder(args.folder);`,
        { folder },
      );
      await reloadPage(app);
      await waitFor(async () => (await pageText(app)).includes('The Lamp'), { what: 'the project to open' });

      // A new chapter is a change the folder does not have yet.
      await click(app, 'New chapter');
      await waitFor(async () => (await pageText(app)).includes('The Lamp · unsaved'), { what: 'the project to be unsaved' });

      await promisify(execFile)('python3', [join(here, 'closeWindow.py'), 'Quillmere']);
      await waitFor(async () => (await pageText(app)).includes('You have changes that are not in The Lamp yet.'), {
        what: 'the close dialog',
      });
      await click(app, 'Save and close', '[role="dialog"]');
      const chapters = async () => JSON.parse(await readFile(join(folder, 'project.json'), 'utf8')).chapters.length;
      await waitFor(async () => (await chapters()) === 2, { what: 'the folder to be written' });
      assert.equal((await readdir(join(folder, 'backups'))).length, 1);
      await app.quit();
    },
  },
];
