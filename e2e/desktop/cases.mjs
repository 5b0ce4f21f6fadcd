// What the real program must do, checked from inside its own window.
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { waitFor } from './program.mjs';
import { epubExportCase } from './epubExportCase.mjs';
import { printCase } from './printCase.mjs';
import { exportCloseCase, printCloseCase } from './printCloseCase.mjs';
import { printOrnamentCase } from './printOrnamentCase.mjs';
import { handlesCase } from './handlesCase.mjs';
import { installCase } from './installCase.mjs';
import { projectFolderCase } from './projectFolderCase.mjs';
import { linkedFolderCase } from './linkedFolderCase.mjs';
import { typesetPreviewCase } from './typesetPreviewCase.mjs';
import { workspaceCases } from './workspaceCases.mjs';
import { editorCase, railSwitchCase } from './editorCase.mjs';
import { importKeepCase } from './importKeepCase.mjs';
import { readLimitCase } from './readLimitCase.mjs';
import { unknownContentCase } from './unknownContentCase.mjs';
import { unsavedWorkCases } from './unsavedWorkCase.mjs';
import { craftedFolderCase } from './craftedFolderCase.mjs';
import { laughingFolderCase, pickedFilesCase } from './pickedFilesCase.mjs';
import { pictureExportCase } from './pictureExportCase.mjs';
import { largeDrawingCase } from './largeDrawingCase.mjs';
import { crashCases } from './crashCase.mjs';
import { movedFolderCase } from './movedFolderCase.mjs';
import { replaceCase } from './replaceCase.mjs';

// A rejection as the page receives it: only the text is compared, exactly.
const rejected = (message) => ({ ok: false, message });
const answered = (value) => ({ ok: true, value });

function outcome(result) {
  return result.ok ? answered(result.value) : rejected(result.message);
}

const WINDOW_STATE_MEMBERS = ['width', 'height', 'x', 'y', 'prev_x', 'prev_y', 'maximized', 'visible', 'decorated', 'fullscreen'];

// One record per line: [date][time][target][LEVEL] message, in UTC.
const LOG_LINE = /^\[(\d{4}-\d{2}-\d{2})\]\[(\d{2}:\d{2}:\d{2})\]\[([^\]]+)\]\[([A-Z]+)\] (.*)$/;

export const cases = [
  {
    name: 'the window opens on the embedded interface',
    async run({ start }) {
      const app = await start();
      assert.equal(await app.session.title(), 'Quillmere');
      // A release build asks for its own embedded page, never a development server.
      assert.equal(await app.execute('return location.href'), 'quillmere://localhost/index.html');
      const page = await app.execute(`return {
        root: document.getElementById('root') !== null,
        desktop: window.__QUILLMERE__ && window.__QUILLMERE__.desktop,
        markerFrozen: Object.isFrozen(window.__QUILLMERE__),
      }`);
      assert.deepEqual(page, { root: true, desktop: true, markerFrozen: true });
      // The interface script was served as a script and ran: it mounts and
      // takes the splash down.
      await waitFor(() => app.execute("return document.getElementById('root').childElementCount > 0"), {
        what: 'the interface to mount',
      });
      await waitFor(() => app.execute("return document.getElementById('splash') === null"), {
        what: 'the splash to go',
      });
      await app.quit();
    },
  },
  {
    name: 'commands answer, and unknown or disallowed ones are refused with the exact text',
    async run({ start }) {
      const app = await start();
      // Both transports reach the same commands under the same rules.
      const table = [
        ['message', 'plugin:app|name', {}, answered('Quillmere')],
        ['message', 'plugin:app|version', {}, answered('0.9.7')],
        ['message', 'x', {}, rejected('Command x not found')],
        ['message', 'typeset_pdF', {}, rejected('Command typeset_pdF not found')],
        ['message', 'plugin:window|close', {}, rejected('Command plugin:window|close not allowed by ACL')],
        ['message', 'plugin:fs|copy_file', { fromPath: '/a', toPath: '/b' }, rejected('Command plugin:fs|copy_file not allowed by ACL')],
        ['binary', 'plugin:app|name', {}, answered('Quillmere')],
        ['binary', 'x', {}, rejected('Command x not found')],
        ['binary', 'plugin:window|close', {}, rejected('Command plugin:window|close not allowed by ACL')],
      ];
      for (const [transport, cmd, args, expected] of table) {
        const result = transport === 'binary' ? await app.ipcBinary(cmd, args) : await app.ipc(cmd, args);
        assert.deepEqual(outcome(result), expected, `${cmd} by ${transport}`);
      }
      await app.quit();
    },
  },
  {
    name: 'events reach the listener channel in order, and stop after unlisten',
    async run({ start }) {
      const app = await start();
      // The page's own channel entry point is swapped for a recorder; the
      // native side calls it by name.
      const result = await app.executeAsync(`
        const done = arguments[arguments.length - 1];
        const got = [];
        Object.defineProperty(window, '__quillmereIpc', {
          value: { channel: (id, index, message) => got.push([id, index, message]) },
          configurable: true,
        });
        const post = (cmd, args) => window.webkit.messageHandlers.quillmere.postMessage({ cmd, args });
        const until = (test) => new Promise((resolve) => {
          const poll = () => (test() ? resolve() : setTimeout(poll, 20));
          poll();
        });
        (async () => {
          const first = (await post('plugin:event|listen', { event: 'e2e-ping', handler: { __channel: 41 } })).value;
          await post('plugin:event|emit', { event: 'e2e-ping', payload: { n: 1 } });
          await post('plugin:event|emit', { event: 'e2e-ping', payload: { n: 2 } });
          await until(() => got.length >= 2);
          await post('plugin:event|unlisten', { event: 'e2e-ping', eventId: first });
          const second = (await post('plugin:event|listen', { event: 'e2e-ping', handler: { __channel: 42 } })).value;
          await post('plugin:event|emit', { event: 'e2e-ping', payload: { n: 3 } });
          await until(() => got.length >= 3);
          done({ first, second, got });
        })().catch((error) => done({ error: String(error) }));
      `);
      assert.equal(result.error, undefined, result.error);
      const { first, second, got } = result;
      assert.deepEqual(got, [
        [41, 0, { event: 'e2e-ping', id: first, payload: { n: 1 } }],
        [41, 1, { event: 'e2e-ping', id: first, payload: { n: 2 } }],
        [42, 0, { event: 'e2e-ping', id: second, payload: { n: 3 } }],
      ]);
      await app.quit();
    },
  },
  {
    name: 'the file-system scope refuses hidden folders and the web view storage, and allows the rest',
    async run({ start, profile }) {
      const hiddenFile = join(profile.home, '.private', 'notes.txt');
      await mkdir(join(profile.home, '.private'));
      await writeFile(hiddenFile, 'secret');
      const hiddenProject = join(profile.home, '.novels', 'Book.novel', 'project.json');
      const localStorageFile = join(profile.appData, 'localstorage', 'probe.localstorage');
      const book = join(profile.home, 'Novels', 'Book.novel');
      await mkdir(book, { recursive: true });
      const app = await start();

      const refusals = [
        ['plugin:fs|read_text_file', { path: hiddenFile }, hiddenFile],
        ['plugin:fs|write_text_file', { path: hiddenProject, contents: '{}' }, hiddenProject],
        ['plugin:fs|read_file', { path: localStorageFile }, localStorageFile],
      ];
      for (const [cmd, args, path] of refusals) {
        const call = cmd === 'plugin:fs|read_file' ? app.ipcBinary(cmd, args) : app.ipc(cmd, args);
        assert.deepEqual(outcome(await call), rejected(`forbidden path: ${path}`), `${cmd} ${path}`);
      }
      assert.equal(await readFile(hiddenFile, 'utf8'), 'secret');

      // Text and bytes go in and out unchanged, and a write leaves no
      // temporary file behind.
      const text = '{"title":"Ærø — «quoted»","emoji":"📚"}\n';
      const project = join(book, 'project.json');
      assert.deepEqual(outcome(await app.ipc('plugin:fs|write_text_file', { path: project, contents: text })), answered(null));
      assert.deepEqual(outcome(await app.ipc('plugin:fs|read_text_file', { path: project })), answered(text));
      assert.equal(await readFile(project, 'utf8'), text);

      const bytes = [0, 1, 2, 127, 128, 253, 254, 255];
      const picture = join(book, 'cover.bin');
      assert.deepEqual(outcome(await app.ipcBinary('plugin:fs|write_file', { path: picture }, bytes)), answered(null));
      assert.deepEqual(outcome(await app.ipcBinary('plugin:fs|read_file', { path: picture })), answered({ bytes }));
      assert.deepEqual([...(await readFile(picture))], bytes);
      assert.deepEqual((await readdir(book)).sort(), ['cover.bin', 'project.json']);

      // A system file outside the home folder may be read.
      assert.deepEqual(
        outcome(await app.ipc('plugin:fs|read_text_file', { path: '/etc/os-release' })),
        answered(await readFile('/etc/os-release', 'utf8')),
      );
      await app.quit();
    },
  },
  {
    name: 'log records from the page reach the log file in the exact line format, and debug ones do not',
    async run({ start, profile }) {
      const app = await start();
      const before = Date.now();
      const records = [
        { level: 2, message: 'a debug record that must leave no line' },
        { level: 3, message: 'opened the test window', location: 'e2e/desktop' },
        { level: 4, message: 'a warning without a location' },
      ];
      for (const record of records) {
        assert.deepEqual(outcome(await app.ipc('plugin:log|log', record)), answered(null));
      }
      // This test's records are those whose target is "webview" or
      // "webview:e2e/desktop"; the program and the interface (its start-up
      // line, for one) may log records of their own.
      const fromPage = (text) => text.split('\n').filter((line) => /^\[[^\]]*\]\[[^\]]*\]\[webview(:e2e\/desktop)?\]/.test(line));
      const text = await waitFor(
        async () => {
          const content = await readFile(profile.logFile, 'utf8');
          return fromPage(content).length >= 2 ? content : undefined;
        },
        { what: 'the records in the log file' },
      );
      const after = Date.now();
      assert.ok(!text.includes('a debug record'), 'a debug record left a line');
      const parsed = fromPage(text).map((line) => {
        const match = LOG_LINE.exec(line);
        assert.ok(match, `not a log line: ${JSON.stringify(line)}`);
        const [, date, time, target, level, message] = match;
        const at = Date.parse(`${date}T${time}Z`);
        assert.ok(at >= before - 1000 && at <= after + 1000, `time stamp ${date} ${time} is not now in UTC`);
        return [target, level, message];
      });
      assert.deepEqual(parsed, [
        ['webview:e2e/desktop', 'INFO', 'opened the test window'],
        ['webview', 'WARN', 'a warning without a location'],
      ]);
      await app.quit();
    },
  },
  {
    name: 'a normal exit writes the window-state file',
    async run({ start, profile }) {
      const app = await start();
      await app.quit();
      const text = await readFile(profile.windowStateFile, 'utf8');
      const state = JSON.parse(text);
      assert.deepEqual(Object.keys(state), ['main']);
      assert.deepEqual(Object.keys(state.main), WINDOW_STATE_MEMBERS);
      assert.equal(text, JSON.stringify(state, null, 2) + (text.endsWith('\n') ? '\n' : ''), 'pretty-printed with two spaces');
      assert.deepEqual(
        { width: state.main.width, height: state.main.height, visible: state.main.visible, fullscreen: state.main.fullscreen },
        { width: 1280, height: 820, visible: true, fullscreen: false },
      );
    },
  },
  {
    name: 'IndexedDB and localStorage written in one run are there in the next',
    async run({ start }) {
      const first = await start();
      const written = await first.executeAsync(`
        const done = arguments[arguments.length - 1];
        localStorage.setItem('novel-app:e2e', 'kept across runs');
        const open = indexedDB.open('quillmere-e2e', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('kv', { keyPath: 'id' });
        open.onerror = () => done('open failed: ' + open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction('kv', 'readwrite');
          tx.objectStore('kv').put({ id: 1, text: 'a scene' });
          tx.oncomplete = () => { open.result.close(); done('written'); };
          tx.onerror = () => done('write failed: ' + tx.error);
        };
      `);
      assert.equal(written, 'written');
      await first.quit();

      const second = await start();
      const read = await second.executeAsync(`
        const done = arguments[arguments.length - 1];
        const stored = localStorage.getItem('novel-app:e2e');
        const open = indexedDB.open('quillmere-e2e', 1);
        open.onupgradeneeded = () => { open.transaction.abort(); done({ stored, record: 'database missing' }); };
        open.onerror = () => done({ stored, record: 'database missing' });
        open.onsuccess = () => {
          const get = open.result.transaction('kv').objectStore('kv').get(1);
          get.onsuccess = () => done({ stored, record: get.result });
          get.onerror = () => done({ stored, record: 'read failed' });
        };
      `);
      assert.deepEqual(read, { stored: 'kept across runs', record: { id: 1, text: 'a scene' } });
      await second.quit();
    },
  },
  projectFolderCase,
  linkedFolderCase,
  typesetPreviewCase,
  printCase,
  printCloseCase,
  exportCloseCase,
  printOrnamentCase,
  epubExportCase,
  handlesCase,
  installCase,
  ...workspaceCases,
  ...unsavedWorkCases,
  editorCase,
  railSwitchCase,
  importKeepCase,
  readLimitCase,
  unknownContentCase,
  craftedFolderCase,
  pickedFilesCase,
  laughingFolderCase,
  pictureExportCase,
  largeDrawingCase,
  ...crashCases,
  movedFolderCase,
  replaceCase,
];
