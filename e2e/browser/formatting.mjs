// The ebook formatter in the real browser: the Book style panel's controls
// reach the live preview and the reader, and the reader turns pages.
import assert from 'node:assert/strict';

const LONG = 'The rain came in off the sea and did not stop for three days, and nobody in the house said a word about it. ';

function backup(opening = 'Open the map') {
  const now = Date.now();
  const P = 'format-book';
  const paragraph = (text, marks) => ({ type: 'paragraph', content: [{ type: 'text', text, ...(marks ? { marks } : {}) }] });
  const doc = (...content) => JSON.stringify({ type: 'doc', content });
  const chapter = (n, title) => ({ id: `c${String(n)}`, projectId: P, partId: 'p1', title, order: n, targetWords: 0, numbered: true });
  const scene = (n, content) => ({
    id: `s${String(n)}`, projectId: P, chapterId: `c${String(n)}`, title: '', synopsis: '', content, status: 'done', pov: '', wordCount: 500, order: 0, updatedAt: now,
  });
  const long = Array.from({ length: 12 }, () => paragraph(LONG.repeat(4)));
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(now).toISOString(),
    project: { id: P, title: 'Salt and Weather', author: 'A. Writer', targetWords: 1000, createdAt: now, updatedAt: now },
    parts: [{ id: 'p1', projectId: P, title: 'Part one', order: 0, targetWords: 0 }],
    chapters: [chapter(0, 'Arrival'), chapter(1, 'Storm'), chapter(2, 'Harbour')],
    scenes: [
      scene(0, doc(paragraph(opening, [{ type: 'link', attrs: { href: 'https://example.com/' } }]), ...long)),
      scene(1, doc(...long)),
      scene(2, doc(...long)),
    ],
    entities: [], matter: [], events: [], notes: [], snapshots: [],
  };
}

async function openFormatter(page, opening) {
  await page.goto('/');
  await page.locator('input[type=file]').first().setInputFiles({
    name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup(opening))),
  });
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.getByRole('button', { name: 'Ebook Formatting', exact: true }).click();
  await page.getByRole('heading', { name: 'Ebook Formatting' }).waitFor();
}

// The frames run no scripts, so Playwright's own waiting (which runs
// callbacks inside the frame) is refused there: poll from outside instead.
async function until(frame, test) {
  for (let tries = 0; tries < 100; tries++) {
    if (await frame.evaluate(test)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`never true: ${String(test)}`);
}

async function frameOf(page, title) {
  const handle = await page.locator(`iframe[title="${title}"]`).elementHandle();
  const frame = await handle.contentFrame();
  await until(frame, () => (document.getElementById('book')?.children.length ?? 0) > 0);
  return frame;
}

// The opening paragraph's face and size, and whether it has a drop cap.
const opening = (frame) => frame.evaluate(() => {
  const p = document.querySelector('p.opening');
  const style = getComputedStyle(p);
  return { family: style.fontFamily, size: style.fontSize, initial: p.querySelector('.initial') !== null };
});

// The open project's record as the database holds it.
const storedProject = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('novel-app');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const request = open.result.transaction('projects').objectStore('projects').get('format-book');
    request.onsuccess = () => { resolve(request.result); open.result.close(); };
    request.onerror = () => reject(request.error);
  };
}));

const sectionOptions = (page) => page.getByRole('combobox', { name: 'Section' }).evaluate((select) => [...select.options].map((o) => o.text));

export const formattingCases = [
  {
    name: 'the preview loads the subsets of the body face that the text uses',
    async run({ page, problems }) {
      await openFormatter(page, 'Letters from Łódź, Αθήνα and Москва');
      const preview = await frameOf(page, 'Book preview');
      // The loaded faces of EB Garamond, by the first range of their subset.
      const loaded = () => [...document.fonts]
        .filter((face) => face.family.replaceAll('"', '') === 'EB Garamond' && face.status === 'loaded' && face.style === 'normal' && face.weight === '400')
        .map((face) => face.unicodeRange.split(',')[0].trim())
        .sort();
      await until(preview, () => document.fonts.status === 'loaded' && [...document.fonts].some((face) => face.status === 'loaded'));
      // Latin, Latin Extended (Ł), Cyrillic (its range starts at U+301) and Greek;
      // not Vietnamese, nor extended Greek or Cyrillic.
      assert.deepEqual(await preview.evaluate(loaded), ['U+0-FF', 'U+100-2BA', 'U+301', 'U+370-377']);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'the body face, size and drop cap reach the live preview and the reader',
    async run({ page, problems }) {
      await openFormatter(page);
      const preview = await frameOf(page, 'Book preview');
      const before = await opening(preview);
      assert.match(before.family, /EB Garamond/);
      assert.equal(before.initial, true);

      const panel = page.locator('section', { has: page.getByRole('button', { name: 'Body text' }) });
      await panel.getByLabel('Font').selectOption({ label: 'Literata' });
      await panel.getByLabel('Size').fill('1.3');
      await page.getByRole('button', { name: 'Drop cap' }).click();
      await page.locator('section', { has: page.getByRole('button', { name: 'Drop cap' }) }).getByLabel('Style').selectOption({ label: 'None' });
      await page.getByText('Custom — picking a theme replaces every setting below.').waitFor();

      await until(preview, () => document.querySelector('p.opening .initial') === null);
      const after = await opening(preview);
      assert.match(after.family, /Literata/);
      assert.ok(Number.parseFloat(after.size) > Number.parseFloat(before.size), `${after.size} should be larger than ${before.size}`);

      await page.getByRole('button', { name: 'Read', exact: true }).click();
      const reader = await frameOf(page, 'Reader preview');
      const inReader = await opening(reader);
      assert.match(inReader.family, /Literata/);
      assert.equal(inReader.initial, false);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'the reader pages forward and back, goes to a chapter and never follows a link',
    async run({ page, problems }) {
      await openFormatter(page);
      const preview = await frameOf(page, 'Book preview');
      // Clicked by position: locators cannot run inside a frame without scripts.
      const frameBox = await page.locator('iframe[title="Book preview"]').boundingBox();
      const link = await preview.evaluate(() => {
        const r = document.querySelector('a').getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      });
      await page.mouse.click(frameBox.x + link.x, frameBox.y + link.y);
      await page.waitForTimeout(200);
      assert.equal(preview.url(), 'about:srcdoc');
      assert.equal(await preview.evaluate(() => document.querySelector('p.opening') !== null), true);

      await page.getByRole('button', { name: 'Read', exact: true }).click();
      const dialog = page.getByRole('dialog', { name: 'Reader preview' });
      const reader = await frameOf(page, 'Reader preview');
      const shift = () => reader.evaluate(() => document.getElementById('book').style.transform);
      const previous = dialog.getByRole('button', { name: 'Previous page' });
      const next = dialog.getByRole('button', { name: 'Next page' });
      assert.equal(await previous.isDisabled(), true);

      await next.click();
      assert.notEqual(await shift(), 'translateX(0px)');
      await page.keyboard.press('ArrowLeft');
      assert.equal(await shift(), 'translateX(0px)');
      await page.keyboard.press('PageDown');
      await page.keyboard.press('ArrowRight');
      assert.equal(await previous.isDisabled(), false);
      // Clicks on the page: the right half goes on, the left half back.
      const box = await page.locator('iframe[title="Reader preview"]').boundingBox();
      const third = await shift();
      await page.mouse.click(box.x + box.width * 0.75, box.y + 100);
      assert.notEqual(await shift(), third);
      await page.mouse.click(box.x + box.width * 0.25, box.y + 100);
      assert.equal(await shift(), third);

      // The second chapter opens on a page of its own, and the header follows.
      await dialog.getByRole('navigation', { name: 'Contents' }).getByRole('button', { name: 'Storm' }).click();
      await dialog.locator('header').getByText('Storm').waitFor();
      const stormPage = await shift();
      await page.getByRole('group', { name: 'Reader text' }).getByRole('button', { name: 'Large' }).click();
      await dialog.locator('header').getByText('Storm').waitFor();
      assert.notEqual(await shift(), stormPage, 'larger text puts Storm on a later page');
      assert.equal(await dialog.getByRole('navigation', { name: 'Contents' }).getByRole('button', { name: 'Storm' }).getAttribute('aria-current'), 'true');

      // Space on the last page stays there.
      await dialog.getByRole('navigation', { name: 'Contents' }).getByRole('button', { name: 'Harbour' }).click();
      while (!(await next.isDisabled())) await next.click();
      const last = await shift();
      await page.keyboard.press('Space');
      assert.equal(await shift(), last);

      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'print settings are stored with the project, and a chapter override is set and cleared',
    async run({ page, problems }) {
      await openFormatter(page);
      await page.getByRole('button', { name: 'Print Formatting', exact: true }).click();
      await page.getByRole('heading', { name: 'Print setup' }).waitFor();
      const section = (title) => page.locator('section', { has: page.getByRole('button', { name: title, exact: true }) }).first();
      await section('Paper').getByLabel('Trim size').selectOption({ label: '5 × 8″' });
      await page.getByRole('button', { name: 'Type', exact: true }).click();
      await section('Type').getByLabel('Body size').fill('12');
      await page.getByText('5 × 8″ · about').waitFor();
      await page.waitForTimeout(1200);
      const stored = (await storedProject(page)).printStyle;
      assert.equal(stored.page.trimId, '5x8');
      assert.equal(stored.bodyPt, 12);

      const storm = (await sectionOptions(page)).find((text) => text.includes('Storm'));
      await page.getByRole('combobox', { name: 'Section' }).selectOption({ label: storm });
      await page.getByText('Chapter overrides').waitFor();
      await page.getByRole('button', { name: 'Drop cap', exact: true }).nth(1).click();
      const chapterDropCap = page.locator('section', { has: page.getByRole('button', { name: /^Drop cap/ }) }).nth(1);
      await chapterDropCap.getByLabel('Style').selectOption('none');
      await chapterDropCap.getByRole('img', { name: 'Set for this chapter' }).waitFor();
      await page.getByRole('button', { name: 'Clear', exact: true }).waitFor();
      assert.ok((await sectionOptions(page)).some((text) => text.startsWith('• ') && text.includes('Storm')));
      await chapterDropCap.getByLabel('Style').selectOption({ label: 'Same as the book (Sunken)' });
      await page.getByRole('button', { name: 'Clear', exact: true }).waitFor({ state: 'detached' });
      assert.ok(!(await sectionOptions(page)).some((text) => text.startsWith('• ')));
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'a crafted stored look reaches neither the preview’s stylesheet nor the network',
    async run({ page, problems }) {
      const crafted = 'https://crafted.invalid/';
      const requests = [];
      page.context().on('request', (request) => { requests.push(request.url()); });
      const data = backup();
      data.project.bookStyle = {
        themeId: 'custom',
        body: { sizeEm: `1em; background-image: url(${crafted}body.png)`, fontId: `x; } body { background: url(${crafted}face.png) } p {` },
        chapter: { align: `center; } h2.chapter { background-image: url(${crafted}align.png) } p {`, dropCapLines: null },
      };
      await page.goto('/');
      await page.locator('input[type=file]').first().setInputFiles({ name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(data)) });
      await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
      await page.getByRole('button', { name: 'Ebook Formatting', exact: true }).click();
      const preview = await frameOf(page, 'Book preview');
      const sheet = await preview.evaluate(() => [...document.querySelectorAll('style')].map((style) => style.textContent).join('\n'));
      assert.ok(sheet.includes('h2.chapter {'), 'the look is in the preview');
      assert.ok(!sheet.includes('crafted'), 'nothing crafted is in the stylesheet');
      assert.equal(await preview.evaluate(() => getComputedStyle(document.querySelector('h2.chapter')).textAlign), 'center');
      await page.getByRole('button', { name: 'Read', exact: true }).click();
      await frameOf(page, 'Reader preview');
      assert.deepEqual(requests.filter((url) => url.includes('crafted')), []);
      assert.deepEqual(problems, []);
    },
  },
];
