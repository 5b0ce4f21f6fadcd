// The window-state commands and the fs commands that work through handles,
// called from the page over both transports.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';

export const handlesCase = {
  name: 'window-state commands save and restore, and file handles write and read lines',
  async run({ start, profile }) {
    const app = await start();
    const value = async (promise) => {
      const result = await promise;
      assert.equal(result.ok, true, result.message);
      return result.value;
    };

    assert.equal(await value(app.ipc('plugin:window-state|filename')), '.window-state.json');
    assert.equal(await value(app.ipc('plugin:window-state|save_window_state', { flags: 63 })), null);
    const saved = JSON.parse(await readFile(profile.windowStateFile, 'utf8'));
    assert.deepEqual(Object.keys(saved), ['main']);
    assert.equal(await value(app.ipc('plugin:window-state|restore_state', { label: 'main', flags: 63 })), null);
    assert.deepEqual(await app.ipc('plugin:window-state|restore_state', { label: 'about' }), {
      ok: false,
      isError: true,
      message: 'no open window is labelled about',
    });

    const out = join(profile.home, 'chapter.txt');
    const rid = await value(app.ipc('plugin:fs|open', { path: out, options: { write: true, create: true } }));
    assert.equal(await value(app.ipcBinary('plugin:fs|write', { rid }, [...Buffer.from('Chapter one\n')])), 12);
    assert.equal(await value(app.ipc('plugin:resources|close', { rid })), null);
    assert.equal(await readFile(out, 'utf8'), 'Chapter one\n');

    const notes = join(profile.appData, 'notes.txt');
    await value(app.ipc('plugin:fs|write_text_file', { path: notes, contents: 'first\r\nsecond' }));
    const reader = await value(app.ipc('plugin:fs|read_text_file_lines', { path: notes }));
    const lines = [];
    for (let line; (line = await value(app.ipc('plugin:fs|read_text_file_lines_next', { rid: reader }))) !== null; ) {
      lines.push(line);
    }
    assert.deepEqual(lines, ['first', 'second']);
    await app.quit();
  },
};
