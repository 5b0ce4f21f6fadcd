// `make install` into a temporary prefix: the desktop entry validates, the
// hicolor icons are PNG pictures of their folder's size, and the installed
// program finds its resources under the prefix.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const APP_ID = 'com.vantorel.quillmere';
const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// Width and height from the PNG header (the IHDR chunk comes first).
async function pngSize(path) {
  const bytes = await readFile(path);
  assert.ok(bytes.subarray(0, 8).equals(PNG_SIGNATURE), `${path} is no PNG picture`);
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR', `${path} has no header chunk`);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

export const installCase = {
  name: 'installed into a prefix, the program has a valid desktop entry, its icons, and finds its resources',
  async run({ start, profile, buildDir }) {
    const prefix = join(profile.root, 'prefix');
    await run('cmake', ['--install', buildDir, '--prefix', prefix]);

    const entry = join(prefix, 'share/applications', `${APP_ID}.desktop`);
    const { stdout, stderr } = await run('desktop-file-validate', [entry]);
    assert.equal(stdout + stderr, '', 'desktop-file-validate finds nothing to report');
    const text = await readFile(entry, 'utf8');
    assert.match(text, new RegExp(`^Exec="${join(prefix, 'bin/quillmere')}"$`, 'm'));
    assert.match(text, new RegExp(`^Icon=${APP_ID}$`, 'm'));

    for (const size of [32, 128, 256]) {
      const icon = join(prefix, `share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png`);
      assert.deepEqual(await pngSize(icon), [size, size], icon);
    }

    const app = await start(join(prefix, 'bin/quillmere'));
    const resources = await app.ipc('plugin:path|resolve_directory', { directory: 'resource' });
    assert.deepEqual(resources, { ok: true, value: join(prefix, 'lib/quillmere'), channels: {} });
    for (const file of ['fonts/eb-garamond-400-normal.ttf', 'ornaments/fleuron.svg']) {
      const found = await app.ipc('plugin:fs|exists', { path: join(resources.value, 'resources/print', file) });
      assert.equal(found.value, true, file);
    }
    await app.quit();
  },
};
