// What must fit in a narrow window: the picture bar in a scene, the
// timeline's event titles, the reader's contents list and the book's display
// titles in every theme and preview width.
import assert from 'node:assert/strict';
import { crc32, deflateSync } from 'node:zlib';

import { storedScene } from './editorFixture.mjs';

const P = 'fitting-book';
const NOW = Date.UTC(2026, 0, 15, 12);
const THEMES = ['Classic', 'Modern', 'Literary', 'Fantasy', 'Science fiction', 'Thriller', 'Romance'];

// An 800 × 500 PNG of one colour, made here so the case needs no file.
function png800x500() {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc32(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(800, 0);
  header.writeUInt32BE(500, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.concat(Array.from({ length: 500 }, () => Buffer.concat([Buffer.from([0]), Buffer.alloc(800 * 3, 0x80)])));
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

const doc = (...blocks) => JSON.stringify({ type: 'doc', content: blocks });
const para = (text) => ({ type: 'paragraph', content: [{ type: 'text', text }] });

function book({ chapterTitles, parts = ['Part one'], events = [], matter = [], firstScene } = {}) {
  const chapters = chapterTitles.map((title, i) => ({
    id: `c${String(i)}`, projectId: P, partId: `p${String(i % parts.length)}`, title, order: i, targetWords: 0, numbered: true,
  }));
  return {
    format: 'novel-app-backup', version: 5, exportedAt: new Date(NOW).toISOString(),
    project: { id: P, title: 'Imported manuscript', author: 'A. Writer', targetWords: 80000, createdAt: NOW, updatedAt: NOW, bookContent: { chapterHeading: '{title}' } },
    parts: parts.map((title, i) => ({ id: `p${String(i)}`, projectId: P, title, order: i, targetWords: 0 })),
    chapters,
    scenes: chapters.map((chapter, i) => ({
      id: `s${String(i)}`, projectId: P, chapterId: chapter.id, title: `Scene ${String(i)}`, synopsis: '', status: 'drafting', pov: '', wordCount: 10, order: 0, updatedAt: NOW,
      content: i === 0 && firstScene ? firstScene : doc(para('The tide came in over the stones and went out again.')),
    })),
    entities: [], notes: [], snapshots: [],
    matter: matter.map((title, order) => ({ id: `m${String(order)}`, projectId: P, position: 'back', title, order, included: true, updatedAt: NOW, content: doc(para('With thanks.')) })),
    events: events.map((title, order) => ({ id: `v${String(order)}`, projectId: P, title, whenLabel: 'Spring, the year the mill burnt', description: '', entityIds: [], sceneId: order % 2 ? 's0' : undefined, order, updatedAt: NOW })),
  };
}

/** Puts pictures, as [projectId, name, bytes], into the app's picture store, as a folder read would have. */
export async function storePictures(page, pictures) {
  await page.evaluate(async (entries) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('novel-app');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    await new Promise((resolve, reject) => {
      const tx = db.transaction('images', 'readwrite');
      for (const [projectId, name, bytes] of entries) tx.objectStore('images').put({ projectId, name, bytes: new Uint8Array(bytes), mime: 'image/png', addedAt: Date.now() });
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    });
    db.close();
  }, pictures.map(([projectId, name, bytes]) => [projectId, name, [...bytes]]));
}

/** Opens the book through the start screen, with `pictures` already in the app's picture store. */
async function open(page, backup, pictures = {}) {
  await page.goto('/');
  await page.getByRole('button', { name: 'Open a project folder' }).waitFor();
  await storePictures(page, Object.entries(pictures).map(([name, bytes]) => [P, name, bytes]));
  await page.locator('input[type=file]').first().setInputFiles({ name: 'project.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup)) });
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.getByRole('button', { name: 'Manuscript', exact: true }).first().waitFor();
}

/** Whether `inner` lies within `outer` from side to side, to the pixel. */
const across = (inner, outer) => inner.left >= outer.left - 1 && inner.right <= outer.right + 1;

const pictureCases = [[1024, 768], [1400, 900]].map(([width, height]) => ({
  name: `a picture in a scene shows every part of its bar inside the editor, the description typeable, at ${String(width)} px`,
  context: { viewport: { width, height } },
  async run({ page }) {
    const firstScene = doc(para('Before the picture.'), { type: 'bundleImage', attrs: { name: 'harbour.png', alt: '', placement: 'full' } }, para('After it.'));
    await open(page, book({ chapterTitles: ['Arrival'], firstScene }), { 'harbour.png': png800x500() });
    const strip = page.locator('.bundle-image-strip');
    await page.waitForFunction(() => document.querySelector('.bundle-image-thumb')?.naturalWidth > 0);
    // The widest choice, and the note asked again for it.
    await page.getByRole('combobox', { name: 'How wide the image runs' }).selectOption('wrapRight');
    await page.locator('.bundle-image-resolution').filter({ hasText: /\w/ }).waitFor();

    const layout = await page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
      const note = document.querySelector('.bundle-image-resolution');
      const range = document.createRange();
      range.selectNodeContents(note);
      const scroller = document.querySelector('.editor-scroller');
      return {
        editor: box('.ProseMirror'), strip: box('.bundle-image-strip'),
        parts: Object.fromEntries(['thumb', 'name', 'alt', 'resolution', 'placement', 'open'].map((part) => [part, box(`.bundle-image-${part}`)])),
        noteLines: new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size,
        nameClipped: document.querySelector('.bundle-image-name').scrollWidth > document.querySelector('.bundle-image-name').clientWidth,
        scroll: [scroller.scrollWidth, scroller.clientWidth, document.documentElement.scrollWidth, document.documentElement.clientWidth],
      };
    });
    assert.ok(layout.editor.width >= 480, `the editor is ${String(layout.editor.width)} px wide`);
    assert.ok(across(layout.strip, layout.editor), 'the bar runs past the editor');
    for (const [part, rect] of Object.entries(layout.parts)) {
      assert.ok(rect.width > 0 && across(rect, layout.strip), `${part} is not inside the bar: ${JSON.stringify(rect)}`);
    }
    assert.ok(layout.parts.alt.width >= 120, `the description field is ${String(layout.parts.alt.width)} px wide`);
    assert.equal(layout.nameClipped, false, 'the file name is cut');
    assert.equal(layout.noteLines, 1, 'the resolution note wraps');
    assert.ok(layout.scroll[0] <= layout.scroll[1] && layout.scroll[2] <= layout.scroll[3], `horizontal scroll: ${JSON.stringify(layout.scroll)}`);

    await strip.getByRole('textbox').fill('Fishing boats in the harbour at dawn');
    for (let i = 0; i < 50; i += 1) {
      if ((await storedScene(page, 's0'))?.content.includes('Fishing boats in the harbour at dawn')) return;
      await page.waitForTimeout(100);
    }
    assert.fail('the description never reached the scene');
  },
}));

const timelineCases = [[900, 600], [1024, 768]].map(([width, height]) => ({
  name: `every timeline event shows at least 12 characters of its title at ${String(width)}×${String(height)}`,
  context: { viewport: { width, height } },
  async run({ page }) {
    const titles = ['The lighthouse keeper drowns in the storm', 'A letter arrives from the mainland', 'Marriage of the two sisters'];
    await open(page, book({ chapterTitles: ['Arrival'], events: titles }));
    await page.getByRole('button', { name: 'Timeline', exact: true }).first().click();
    const fields = page.getByRole('textbox', { name: 'Event title' });
    await fields.nth(titles.length - 1).waitFor();
    // Expanded, a row must fit as well.
    await page.getByRole('button', { name: 'More' }).first().click();
    const shown = await fields.evaluateAll((inputs) => inputs.map((input) => {
      const style = getComputedStyle(input);
      const context = document.createElement('canvas').getContext('2d');
      context.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
      const room = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      return { room, needed: context.measureText(input.value.slice(0, 12)).width };
    }));
    for (const [i, { room, needed }] of shown.entries()) {
      assert.ok(room >= needed, `"${titles[i]}": ${String(room)} px shown where 12 characters need ${String(needed)}`);
    }
    const whenWidths = await page.getByRole('textbox', { name: 'When it happened' }).evaluateAll((inputs) => inputs.map((input) => input.clientWidth));
    assert.ok(whenWidths.every((w) => w >= 96), `the when fields are ${whenWidths.join(', ')} px wide`);
    const overflow = await page.evaluate(() => [...document.querySelectorAll('[aria-label="Event title"]')].map((input) => {
      const list = input.closest('.overflow-auto');
      return list.scrollWidth - list.clientWidth;
    }));
    assert.ok(overflow.every((o) => o <= 0), 'the timeline scrolls sideways');
  },
}));

/** Problems with the display titles in a frame's document: a word broken or past its heading's edge, or a heading past the page. */
function titleProblems(frameTitle) {
  const frame = document.querySelector(`iframe[title="${frameTitle}"]`).contentDocument;
  const problems = [];
  for (const heading of frame.querySelectorAll('h1.book-title, h1.part, h2.chapter, h2.matter')) {
    const text = heading.firstChild;
    if (!text) continue;
    const style = frame.defaultView.getComputedStyle(heading);
    const box = heading.getBoundingClientRect();
    const inner = { left: box.left + parseFloat(style.paddingLeft) - 1, right: box.right - parseFloat(style.paddingRight) + 1 };
    if (heading.scrollWidth > heading.clientWidth + 1) problems.push(`${text.data}: runs past its box`);
    for (const match of text.data.matchAll(/\S+/g)) {
      const range = frame.createRange();
      range.setStart(text, match.index);
      range.setEnd(text, match.index + match[0].length);
      const rects = [...range.getClientRects()].filter((rect) => rect.width > 0);
      if (rects.length !== 1) problems.push(`${match[0]}: broken over ${String(rects.length)} lines`);
      else if (rects[0].left < inner.left || rects[0].right > inner.right) problems.push(`${match[0]}: past the page's edge`);
    }
  }
  return problems;
}

const titleCases = THEMES.map((theme) => ({
  name: `display titles of the ${theme} theme wrap between words and stay inside the page in every preview width`,
  context: { viewport: { width: 1400, height: 900 } },
  async run({ page }) {
    await open(page, book({
      chapterTitles: ['Extraordinarily long walk home', 'Counterrevolutionaries', 'Fog'],
      parts: ['Incomprehensibilities', 'The second part'],
      matter: ['Acknowledgements'],
    }));
    await page.getByRole('button', { name: 'Ebook Formatting', exact: true }).click();
    await page.getByRole('button', { name: theme, exact: true }).click();
    await page.getByRole('button', { name: theme, exact: true, pressed: true }).waitFor();
    const check = async (frameTitle, where) => {
      // Wait for the headings and the book's faces.
      await page.waitForFunction((title) => {
        const frame = document.querySelector(`iframe[title="${title}"]`)?.contentDocument;
        return frame?.querySelector('h1.book-title') && frame.fonts.status === 'loaded';
      }, frameTitle);
      await page.waitForTimeout(100);
      assert.deepEqual(await page.evaluate(titleProblems, frameTitle), [], `${theme}, ${where}`);
    };
    for (const device of ['Phone', 'E-reader', 'Tablet', 'Fill pane']) {
      await page.getByRole('button', { name: device, exact: true }).click();
      await check('Book preview', device);
    }
    await page.getByRole('button', { name: 'Read', exact: true }).click();
    for (const screen of ['Narrow', 'Medium', 'Wide']) {
      await page.getByRole('group', { name: 'Screen' }).getByRole('button', { name: screen, exact: true }).click();
      for (const size of ['Small', 'Large']) {
        await page.getByRole('group', { name: 'Reader text' }).getByRole('button', { name: size, exact: true }).click();
        await check('Reader preview', `reader ${screen}, ${size} text`);
      }
    }
  },
}));

export const fittingCases = [
  ...pictureCases,
  ...timelineCases,
  {
    name: 'the reader\'s contents list shows every one of 28 chapters at its full height',
    context: { viewport: { width: 1400, height: 900 } },
    async run({ page }) {
      await open(page, book({ chapterTitles: Array.from({ length: 28 }, (_, i) => `The chapter that goes on past its line, ${String(i + 1)}`) }));
      await page.getByRole('button', { name: 'Ebook Formatting', exact: true }).click();
      await page.getByRole('button', { name: 'Read', exact: true }).click();
      const contents = page.getByRole('navigation', { name: 'Contents' });
      await contents.getByRole('button').nth(28).waitFor();
      const entries = await contents.getByRole('button').evaluateAll((buttons) => buttons.map((button) => [button.clientHeight, button.scrollHeight, button.textContent]));
      assert.ok(entries.length >= 29, `${String(entries.length)} entries`);
      for (const [height, needed, text] of entries) assert.ok(height >= needed, `"${text}" is ${String(height)} px tall where its text needs ${String(needed)}`);
      assert.ok(await contents.evaluate((nav) => nav.scrollHeight > nav.clientHeight), 'the list does not scroll');
      await contents.getByRole('button').last().scrollIntoViewIfNeeded();
      await contents.getByRole('button', { name: /, 28$/ }).click();
    },
  },
  ...titleCases,
];
