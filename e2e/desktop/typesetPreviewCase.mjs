// A preview through the real typeset_preview command: every PageDrawn must
// reach the page before the command's answer does. The page's channel entry
// point is wrapped for one channel id, so the check sees the raw deliveries,
// without the interface's own wait for late messages.
import assert from 'node:assert/strict';
import { mkdtemp, readdir, rm } from 'node:fs/promises';
import { join } from 'node:path';

const CHANNEL = 900_001;

// Runs in the page: one typeset_preview call whose onPage channel is recorded
// by a wrapper around the page's channel entry point. Reports what had
// arrived at the moment the answer came.
const PREVIEW_SCRIPT = `
const [args, channelId, done] = arguments;
const original = window.__quillmereIpc;
const arrived = [];
const install = (entry) => Object.defineProperty(window, '__quillmereIpc', {
  value: entry, writable: false, enumerable: false, configurable: true,
});
install(Object.freeze({
  channel(id, index, message) {
    if (id === channelId) arrived.push({ index, message });
    else original.channel(id, index, message);
  },
}));
window.webkit.messageHandlers.quillmere
  .postMessage({ cmd: 'typeset_preview', args: { ...args, onPage: { __channel: channelId } } })
  .then(
    (reply) => {
      const before = arrived.slice();
      install(original);
      done({ ok: true, value: reply.value, channels: reply.channels, before });
    },
    (reason) => {
      install(original);
      done({ ok: false, message: reason instanceof Error ? reason.message : String(reason) });
    },
  );
`;

// Three chapters, each opening on a recto: seven pages.
const BOOK = {
  title: 'Seven Pages',
  author: 'A. Writer',
  wordCount: 30,
  blocks: [
    { type: 'titlePage', title: 'Seven Pages', author: 'A. Writer' },
    { type: 'chapterBreak', id: '1', heading: 'One', subheading: '' },
    { type: 'paragraph', runs: [{ text: '"First," she said.' }] },
    { type: 'chapterBreak', id: '2', heading: 'Two', subheading: '' },
    { type: 'paragraph', runs: [{ text: 'Second.' }] },
    { type: 'chapterBreak', id: '3', heading: 'Three', subheading: '' },
    { type: 'paragraph', runs: [{ text: 'Third.' }] },
  ],
};

const pageName = (page) => `page-${String(page).padStart(5, '0')}.png`;

export const typesetPreviewCase = {
  name: 'a preview through typeset_preview delivers every PageDrawn before its answer',
  async run({ start }) {
    const app = await start();
    const temp = await app.ipc('plugin:path|resolve_directory', { directory: 'temp' });
    const resource = await app.ipc('plugin:path|resolve_directory', { directory: 'resource' });
    assert.ok(temp.ok && resource.ok, 'the program names its temporary and resource folders');
    // `early`: how many pages come without the count, sent while the book
    // is still being laid out (every page of a full book without contents).
    const table = [
      { wanted: [], pages: [1, 2, 3, 4, 5, 6, 7], early: 7 },
      { wanted: [3, 1, 3, 99], pages: [3, 1, 3], early: 0 },
    ];
    for (const { wanted, pages, early } of table) {
      const dir = await mkdtemp(join(temp.value, 'quillmere-print-'));
      try {
        const args = {
          document: JSON.stringify(BOOK),
          printStyle: '{}',
          resources: join(resource.value, 'resources', 'print'),
          bundle: null,
          ppi: 24,
          wanted,
          dir,
        };
        const result = await app.executeAsync(PREVIEW_SCRIPT, [args, CHANNEL]);
        assert.ok(result.ok, `typeset_preview was rejected: ${result.message}`);
        const [count, names, sheet] = result.value;
        assert.equal(count, 7);
        assert.deepEqual(names, pages.map(pageName));
        assert.equal(sheet.width, 432);
        // Every message, in order, had arrived when the answer did.
        assert.deepEqual(
          result.before,
          pages.map((page, index) => ({ index, message: { count: index < early ? null : 7, page, name: pageName(page) } })),
          `wanted ${JSON.stringify(wanted)}`,
        );
        assert.equal(result.channels?.[String(CHANNEL)], pages.length);
        assert.deepEqual((await readdir(dir)).sort(), [...new Set(pages)].sort((a, b) => a - b).map(pageName));
      } finally {
        await rm(dir, { recursive: true, force: true });
      }
    }
    await app.quit();
  },
};
