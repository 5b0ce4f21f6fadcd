// The file plug-in's byte limit in the real program: a file over the limit
// is refused by its size, at once, however large it is; one within it is
// read whole.
import assert from 'node:assert/strict';
import { mkdir, truncate, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

export const readLimitCase = {
  name: 'read_file refuses a file over its byte limit by its size',
  async run({ start, profile }) {
    const folder = join(profile.home, 'Drafts');
    await mkdir(folder);
    const huge = join(folder, 'huge.docx');
    const small = join(folder, 'small.md');
    // Sparse: 512 MB by its size, nothing on the disk (large enough to show
    // the size decides, small enough that a shell reading it whole only fails).
    await writeFile(huge, '');
    await truncate(huge, 512 * 1024 ** 2);
    await writeFile(small, '# One\n');

    const app = await start();
    const refused = await app.ipcBinary('plugin:fs|read_file', { path: huge, maxBytes: 100 * 1024 * 1024 });
    assert.deepEqual(refused, { ok: false, message: `${huge}: larger than 104857600 bytes` });
    const read = await app.ipcBinary('plugin:fs|read_file', { path: small, maxBytes: 6 });
    assert.deepEqual(read, { ok: true, value: { bytes: [...Buffer.from('# One\n')] } });
    assert.deepEqual(await app.ipcBinary('plugin:fs|read_file', { path: small, maxBytes: 5 }), {
      ok: false,
      message: `${small}: larger than 5 bytes`,
    });
    await app.quit();
  },
};
