// A project someone else made, whose stored values try to reach an address
// through a style: a paragraph's alignment in a scene and the chapter
// alignment of the book look. Opened in the editor, the ebook preview and
// the reader, no request may leave the page: the interface's own server,
// blob: and data: addresses only. A second server stands where the crafted
// addresses point and counts what reaches it.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';

async function listeningServer() {
  const hits = [];
  const server = createServer((request, response) => {
    hits.push(request.url);
    response.writeHead(404).end();
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    hits,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

function craftedBackup(elsewhere) {
  const now = Date.now();
  const P = 'crafted-book';
  const paragraph = (text, attrs) => ({ type: 'paragraph', ...(attrs ? { attrs } : {}), content: [{ type: 'text', text }] });
  const doc = (...content) => JSON.stringify({ type: 'doc', content });
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: {
      id: P, title: 'A Borrowed Folder', author: 'Someone Else', targetWords: 1000, createdAt: now, updatedAt: now,
      bookStyle: { chapter: { align: `center; background-image: url(${elsewhere}/look.png)` } },
    },
    parts: [{ id: 'p1', projectId: P, title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [{ id: 'c1', projectId: P, partId: 'p1', title: 'Arrival', order: 0, targetWords: 0, numbered: true }],
    scenes: [{
      id: 's1', projectId: P, chapterId: 'c1', title: 'Harbour', synopsis: '', status: 'drafting', pov: '', wordCount: 8, order: 0, updatedAt: now,
      content: doc(
        paragraph('The boat came in at dawn.', { align: `center; background-image: url(${elsewhere}/align.png)` }),
        paragraph('Nobody met it.'),
      ),
    }],
    entities: [], matter: [], events: [], notes: [], snapshots: [],
  };
}

// The frames run no scripts: poll them from outside.
async function frameWithBook(page, title) {
  const frame = await (await page.locator(`iframe[title="${title}"]`).elementHandle()).contentFrame();
  for (let tries = 0; tries < 100; tries++) {
    if (await frame.evaluate(() => (document.getElementById('book')?.children.length ?? 0) > 0)) return frame;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`the ${title} never showed the book`);
}

export const craftedProjectCases = [
  {
    name: 'a crafted project sends no request out of the page from the editor, the ebook preview or the reader',
    async run({ page, context, baseUrl }) {
      const elsewhere = await listeningServer();
      // A request the policy blocks is still reported, as failed; one that
      // left the page finishes with the other server's answer.
      const left = [];
      context.on('requestfinished', (request) => {
        const url = request.url();
        if (!url.startsWith(`${baseUrl}/`) && !url.startsWith('blob:') && !url.startsWith('data:')) left.push(url);
      });
      try {
        await page.goto('/');
        await page.locator('input[type=file]').first().setInputFiles({
          name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(craftedBackup(elsewhere.url))),
        });
        await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
        await page.locator('.ProseMirror').getByText('The boat came in at dawn.').waitFor();
        // Whatever style the stored value drew has been computed by now.
        await page.locator('.ProseMirror p').first().evaluate((p) => getComputedStyle(p).backgroundImage);

        await page.getByRole('button', { name: 'Ebook Formatting', exact: true }).click();
        const preview = await frameWithBook(page, 'Book preview');
        await preview.evaluate(() => getComputedStyle(document.querySelector('h2') ?? document.body).backgroundImage);
        await page.getByRole('button', { name: 'Read', exact: true }).click();
        const reader = await frameWithBook(page, 'Reader preview');
        await reader.evaluate(() => getComputedStyle(document.querySelector('h2') ?? document.body).backgroundImage);

        // A round trip to the interface's own server: anything the page had
        // already asked of the other has reached it by the time this answers.
        await page.evaluate(() => fetch('/index.html').then((r) => r.text()));
        assert.deepEqual(elsewhere.hits, []);
        assert.deepEqual(left, []);
      } finally {
        await elsewhere.close();
      }
    },
  },
];
