// A project someone else made, whose stored values try to reach an address
// through a style: a paragraph's alignment in a scene and the chapter
// alignment of the book look. Opened in the editor, the ebook preview and
// the reader, no request may leave the page: the interface's own server,
// blob: and data: addresses only. A second server stands where the crafted
// addresses point and counts what reaches it.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { storePictures } from './fitting.mjs';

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

// Two projects laid out alike, each scene holding its own picture: a one-pixel
// PNG of a colour the project's own.
function pictureBook(id, title, picture) {
  const now = Date.now();
  const scene = {
    type: 'doc',
    content: [
      { type: 'paragraph', content: [{ type: 'text', text: `${title} begins.` }] },
      { type: 'bundleImage', attrs: { name: picture, alt: '', placement: 'full' } },
    ],
  };
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id, title, author: 'A. Writer', targetWords: 1000, createdAt: now, updatedAt: now },
    parts: [{ id: `${id}-p`, projectId: id, title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [{ id: `${id}-c`, projectId: id, partId: `${id}-p`, title: 'One', order: 0, targetWords: 0, numbered: true }],
    scenes: [{
      id: `${id}-s`, projectId: id, chapterId: `${id}-c`, title: 'Opening', synopsis: '', status: 'drafting', pov: '', wordCount: 2, order: 0, updatedAt: now,
      content: JSON.stringify(scene),
    }],
    entities: [], matter: [], events: [], notes: [], snapshots: [],
  };
}

const ONE_PIXEL_PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC', 'base64');

craftedProjectCases.push({
  name: 'a picture block shows the picture of the project it is in, after switching projects both ways',
  async run({ page }) {
    const alpha = pictureBook('alpha-book', 'Alpha', 'alpha-a.png');
    const beta = pictureBook('beta-book', 'Beta', 'beta-b.png');
    await page.goto('/');
    await page.getByRole('button', { name: 'Open a project folder' }).waitFor();
    await storePictures(page, [['alpha-book', 'alpha-a.png', ONE_PIXEL_PNG], ['beta-book', 'beta-b.png', ONE_PIXEL_PNG]]);
    const file = (backup) => ({ name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup)) });

    const strip = page.locator('.ProseMirror .bundle-image-strip');
    const shows = async (title, picture) => {
      await page.locator('.ProseMirror').getByText(`${title} begins.`).waitFor();
      await strip.locator('.bundle-image-name').filter({ hasText: picture }).waitFor({ timeout: 5000 });
      await page.waitForFunction(() => document.querySelector('.ProseMirror .bundle-image-thumb')?.naturalWidth > 0, null, { timeout: 5000 });
      assert.deepEqual(await strip.locator('.bundle-image-name').allTextContents(), [picture], `${title} shows another picture`);
    };

    await page.locator('input[type=file]').first().setInputFiles(file(alpha));
    await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
    await shows('Alpha', 'alpha-a.png');

    // The second project opened from the Settings tab, with the first still open.
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.getByRole('button', { name: 'Open', exact: true }).click()]);
    await chooser.setFiles(file(beta));
    await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
    await page.getByRole('button', { name: 'Manuscript', exact: true }).first().click();
    await shows('Beta', 'beta-b.png');

    // And back through the list of projects.
    await page.getByRole('button', { name: 'Beta', exact: false }).first().click();
    await page.getByRole('menu', { name: 'Projects' }).getByRole('menuitem', { name: 'Alpha' }).click();
    await shows('Alpha', 'alpha-a.png');
  },
});
