// The editor, the manuscript tree and the inspector in the built interface,
// with a small book opened through the start screen.
import assert from 'node:assert/strict';

import { dragRowByGrip, editorText, fixtureBook, openFixture, storedScene, typeAtEnd } from './editorFixture.mjs';

const lastParagraph = (page) => editorText(page).locator(':scope > *').last();

/** The mentions of the last paragraph as [text, entry id] pairs. */
const mentionsOfLastParagraph = (page) =>
  lastParagraph(page)
    .locator('.mention')
    .evaluateAll((spans) => spans.map((s) => [s.textContent, s.getAttribute('data-entity-id')]));

const saved = (page) => page.locator('.manuscript-editor header').getByText('Stored in app', { exact: true }).waitFor();
const sceneRow = (page, id) => page.locator(`[data-row="${id}"]`);

async function sceneText(page, id) {
  return JSON.stringify((await storedScene(page, id))?.content ?? '');
}

// The long scene with "lighthouse" near its top and at its very end (and a
// misspelt word at the end only), a short scene and a long back-matter page
// with it at their ends.
function lighthouseBook() {
  const book = fixtureBook({ longScene: true });
  const doc = (paragraphs) => JSON.stringify({ type: 'doc', content: paragraphs.map((text) => ({ type: 'paragraph', content: [{ type: 'text', text }] })) });
  const long = JSON.parse(book.scenes[0].content).content.map((p) => p.content[0].text);
  long.splice(2, 0, 'Early on, the lighthouse flickered once.');
  long.push('At the very end the lighthouse keeper waved, seperate from the rest.');
  book.scenes[0].content = doc(long);
  book.scenes[1].content = doc(['A letter about the lighthouse waited.']);
  book.matter = [{
    id: 'm1', projectId: book.project.id, position: 'back', title: 'Afterword', order: 0, included: true, updatedAt: book.project.updatedAt,
    content: doc([...long.slice(3, 110), 'Last of all the lighthouse went dark.']),
  }];
  return book;
}

/** Whether the active match stands inside the editor's scrolling box, below its header. */
function activeMatchInView() {
  const hit = document.querySelector('.ProseMirror .search-hit.is-active');
  const scroller = document.querySelector('.editor-scroller');
  const header = document.querySelector('.manuscript-editor header');
  if (!hit || !scroller || !header) return false;
  const match = hit.getBoundingClientRect();
  const box = scroller.getBoundingClientRect();
  return match.top >= Math.max(box.top, header.getBoundingClientRect().bottom) && match.bottom <= box.bottom;
}

async function expectJumpTo(page, line, what) {
  await editorText(page).getByText(line).waitFor();
  await page.waitForFunction(activeMatchInView, null, { timeout: 3000 }).catch(() => {
    throw new Error(`${what}: the match is not in view`);
  });
  // The match is selected without the editor taking the focus, so no selection toolbar covers it.
  assert.equal(await page.locator('.selection-toolbar').isVisible(), false, `${what}: the selection toolbar shows`);
}

const jumpCases = [true, false].map((typewriter) => ({
  name: `editor: every jump to a search or spelling match shows it, typewriter scrolling ${typewriter ? 'on' : 'off'}`,
  async run({ page, problems }) {
    await page.addInitScript((on) => { localStorage.setItem('novel-app:theme', JSON.stringify({ typewriter: on })); }, typewriter);
    await page.goto('/');
    await page.locator('input[type=file]').setInputFiles({ name: 'lighthouse.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(lighthouseBook())) });
    await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
    await editorText(page).waitFor();

    await page.getByRole('button', { name: 'Search', exact: true }).first().click();
    const field = page.getByRole('textbox', { name: 'Find in manuscript' });
    await field.fill('lighthouse');
    await field.press('Enter');
    const snippet = (text) => page.getByRole('button', { name: new RegExp(text) });
    await snippet('letter about the').click();
    await expectJumpTo(page, 'A letter about the lighthouse waited.', 'a short scene');
    await snippet('keeper waved').click();
    await expectJumpTo(page, 'At the very end the lighthouse', 'the end of another, long scene');
    assert.ok(await page.evaluate(() => document.querySelector('.editor-scroller').scrollHeight > 8000), 'the long scene overflows its box');
    // The match is selected: the editor, once focused, shows it as its selection.
    await editorText(page).focus();
    assert.equal(await page.evaluate(() => window.getSelection().toString()), 'lighthouse');
    await page.evaluate(() => { document.querySelector('.editor-scroller').scrollTop = 0; });
    await snippet('keeper waved').click();
    await expectJumpTo(page, 'At the very end the lighthouse', 'the same result chosen again');
    await snippet('Early on, the').click();
    await expectJumpTo(page, 'Early on, the lighthouse', 'the top of the same scene');
    await snippet('keeper waved').click();
    await expectJumpTo(page, 'At the very end the lighthouse', 'the end of the same scene');
    await snippet('Last of all the').click();
    await expectJumpTo(page, 'Last of all the lighthouse', 'the end of a matter page');

    await snippet('letter about the').click();
    await expectJumpTo(page, 'A letter about the lighthouse waited.', 'back to the short scene');
    await page.getByRole('button', { name: 'Spelling', exact: true }).click();
    await page.getByRole('button', { name: 'Check spelling' }).click();
    await page.getByRole('button', { name: /^seperate/ }).click();
    await expectJumpTo(page, 'At the very end the lighthouse', 'a spelling occurrence at the end of a long scene');
    assert.deepEqual(problems, []);
  },
}));

export const editorCases = [
  ...jumpCases,
  {
    name: 'editor: saves 600 ms after the last keystroke, and the text survives a reload',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page, ' Gulls overhead.');
      await page.locator('.manuscript-editor header').getByText('Storing…').waitFor();
      assert.ok(!(await sceneText(page, 's1')).includes('Gulls overhead'), 'written before the delay');
      await saved(page);
      assert.ok((await sceneText(page, 's1')).includes('Gulls overhead'));
      await page.reload();
      await editorText(page).waitFor();
      assert.match(await editorText(page).innerText(), /The boat came in at dawn\. Gulls overhead\./);
    },
  },
  {
    name: 'editor: opening another scene at once keeps what was typed in the first',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page, ' Quick words.');
      await sceneRow(page, 's2').click();
      await editorText(page).getByText('A letter waited').waitFor();
      assert.ok(!(await editorText(page).innerText()).includes('Quick words'));
      await sceneRow(page, 's1').click();
      await editorText(page).getByText('Quick words.').waitFor();
      assert.ok((await sceneText(page, 's1')).includes('Quick words.'));
      assert.ok(!(await sceneText(page, 's2')).includes('Quick words.'));
    },
  },
  {
    name: 'editor: typing in bursts across saves never moves the caret',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page);
      await page.keyboard.press('Enter');
      for (const burst of ['one', ' two', ' three', ' four']) {
        await page.keyboard.type(burst, { delay: 15 });
        await page.waitForTimeout(700);
      }
      await saved(page);
      assert.equal(await lastParagraph(page).innerText(), 'one two three four');
    },
  },
  {
    name: 'editor: a tab in the text keeps its width, and spaces stay as typed',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page);
      await page.keyboard.press('Enter');
      await page.keyboard.insertText('Name\tAge  and two spaces');
      await saved(page);
      // Stored as typed: the scene's text is JSON inside JSON here, so the tab is "\\t".
      assert.ok((await sceneText(page, 's1')).includes(String.raw`Name\\tAge  and two spaces`));
      const widths = await lastParagraph(page).evaluate((p) => {
        const text = p.firstChild;
        const measure = (from, to) => {
          const range = document.createRange();
          range.setStart(text, from);
          range.setEnd(text, to);
          return range.getBoundingClientRect().width;
        };
        return { tab: measure(4, 5), space: measure(8, 9), twoSpaces: measure(11, 13) };
      });
      assert.ok(widths.tab > 3 * widths.space, `a tab ${widths.tab} px wide, a space ${widths.space} px`);
      assert.ok(widths.twoSpaces > 1.5 * widths.space, `two spaces ${widths.twoSpaces} px wide, one ${widths.space} px`);
    },
  },
  {
    name: 'editor: typography curls quotes and makes dashes and ellipses, and leaves the rest alone',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page);
      const cases = [
        ['"Hello," she said', '\u201cHello,\u201d she said'],
        ["it's 'here'", 'it\u2019s \u2018here\u2019'],
        ['wait--no', 'wait\u2014no'],
        ['so...', 'so\u2026'],
        ['-> <- (c) (tm) 1/2 +/- != << >> 2x3 ^2', '-> <- (c) (tm) 1/2 +/- != << >> 2x3 ^2'],
      ];
      for (const [typed, expected] of cases) {
        await page.keyboard.press('Enter');
        await page.keyboard.type(typed);
        assert.equal(await lastParagraph(page).innerText(), expected, typed);
      }
    },
  },
  {
    name: 'editor: names are linked as whole words, by exact case, when the next character is typed',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page);
      const cases = [
        ['Annabel ', [['Annabel', 'e-annabel']]],
        ['Ann ', [['Ann', 'e-ann']]],
        ['ann ', []],
        ['Ann-Marie ', [['Marie', 'e-marie']]],
        ['Ann-x ', []],
        ['(Ann) ', [['Ann', 'e-ann']]],
        ['Joann ', []],
        ["Ann's ", [['Ann', 'e-ann']]],
        ['Annie, ', [['Annie', 'e-ann']]],
        ['to the Harbour.', [['Harbour', 'e-harbour']]],
      ];
      for (const [typed, expected] of cases) {
        await page.keyboard.press('Enter');
        await page.keyboard.type(typed);
        assert.deepEqual(await mentionsOfLastParagraph(page), expected, typed);
      }
      // The apostrophe after a linked name stays as typed.
      assert.ok((await editorText(page).innerText()).includes("Ann's "));
      await page.keyboard.press('Enter');
      await page.keyboard.type('Marie');
      await page.keyboard.press('Enter');
      assert.deepEqual(
        await editorText(page).locator(':scope > *').nth(-2).locator('.mention').evaluateAll((s) => s.map((x) => x.textContent)),
        ['Marie'],
      );
      assert.equal((await lastParagraph(page).innerText()).trim(), '');
    },
  },
  {
    name: 'editor: Backspace right after a link puts the text back as typed, unlinked',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page);
      await page.keyboard.press('Enter');
      await page.keyboard.type('Ask Ann ');
      assert.deepEqual(await mentionsOfLastParagraph(page), [['Ann', 'e-ann']]);
      await page.keyboard.press('Backspace');
      assert.deepEqual(await mentionsOfLastParagraph(page), []);
      assert.equal(await lastParagraph(page).innerText(), 'Ask Ann ');
    },
  },
  {
    name: 'editor: the @ popup lists entries, moves with the arrows, inserts the chosen one, and says when none match',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page);
      await page.keyboard.press('Enter');
      await page.keyboard.type('Ask @Ann');
      const popup = page.locator('.mention-popup');
      await popup.waitFor();
      assert.deepEqual(await popup.locator('.mention-popup-name').allInnerTexts(), ['Ann', 'Annabel']);
      await page.keyboard.press('ArrowDown');
      assert.equal(await popup.locator('.is-selected .mention-popup-name').innerText(), 'Annabel');
      await page.keyboard.press('Enter');
      await popup.waitFor({ state: 'detached' });
      assert.deepEqual(await mentionsOfLastParagraph(page), [['Annabel', 'e-annabel']]);
      await page.keyboard.type('or @zzz');
      await popup.getByText('No matches').waitFor();
      await page.keyboard.press('Escape');
      await popup.waitFor({ state: 'detached' });
      await page.keyboard.type(' ok');
      assert.equal(await lastParagraph(page).innerText(), 'Ask Annabel or @zzz ok');
    },
  },
  {
    name: 'editor: verse keeps its lines together and two Enters at its end leave it',
    async run({ page }) {
      await openFixture(page);
      await typeAtEnd(page);
      await page.keyboard.press('Enter');
      await page.keyboard.press('Control+Alt+v');
      await page.keyboard.type('The sea is calm');
      await page.keyboard.press('Enter');
      await page.keyboard.type('the tide is full');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Enter');
      await page.keyboard.type('After.');
      const verse = editorText(page).locator('p.verse');
      assert.equal(await verse.count(), 1);
      assert.equal(await verse.innerHTML(), 'The sea is calm<br>the tide is full');
      assert.equal(await verse.locator('xpath=following-sibling::*[1]').innerText(), 'After.');
      assert.equal(await editorText(page).locator('p:not(.verse)').filter({ hasText: /^$/ }).count(), 0);
    },
  },
  {
    name: 'editor: the selection toolbar offers its buttons in order, the split only in scenes',
    async run({ page }) {
      await openFixture(page);
      await editorText(page).getByText('The boat came in at dawn.').dblclick();
      const toolbar = page.locator('.selection-toolbar');
      await toolbar.waitFor({ state: 'visible' });
      assert.deepEqual(await toolbar.getByRole('button').evaluateAll((b) => b.map((x) => x.getAttribute('aria-label'))), [
        'Bold', 'Italic', 'Strikethrough', 'Heading', 'Subheading', 'Quote', 'Verse', 'Center', 'Range right',
        'Split scene here, named this', 'Link',
      ]);
      await toolbar.getByRole('button', { name: 'Italic' }).click();
      assert.equal(await toolbar.getByRole('button', { name: 'Italic' }).getAttribute('aria-pressed'), 'true');
      assert.equal(await editorText(page).locator('em').count(), 1);
    },
  },
  {
    name: 'editor: a split needs text on both sides, opens the new scene, and undoes to the one paragraph it was, also after a merge',
    async run({ page }) {
      await openFixture(page);
      const whole = await sceneText(page, 's1');
      // A click past the end of the line puts the caret at the end of the scene.
      await editorText(page).getByText('The boat came in at dawn.').click();
      await page.keyboard.press('Control+Shift+Enter');
      await page.getByText('Put the cursor where the new scene should start.').waitFor();
      for (let i = 0; i < ' in at dawn.'.length; i += 1) await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('Control+Shift+Enter');
      await page.waitForFunction(() => document.querySelector('.ProseMirror')?.textContent.trim() === 'in at dawn.');
      assert.equal(await page.locator('[data-row]').count(), 4);
      assert.match(await sceneText(page, 's1'), /The boat came(?! in)/);
      // Merged back with the inspector's button, then both undone in turn.
      await page.getByRole('button', { name: 'Merge into the scene above' }).click();
      await page.waitForFunction(() => document.querySelectorAll('[data-row]').length === 3);
      await page.getByRole('button', { name: 'Undo', exact: true }).click();
      await page.getByText('Undid merge', { exact: true }).waitFor();
      await page.waitForFunction(() => document.querySelectorAll('[data-row]').length === 4);
      await page.getByRole('button', { name: 'Undo', exact: true }).click();
      await page.getByText('Undid split', { exact: true }).waitFor();
      await page.waitForFunction(() => document.querySelectorAll('[data-row]').length === 3);
      await sceneRow(page, 's1').click();
      await editorText(page).getByText('The boat came in at dawn.').waitFor();
      assert.equal(await sceneText(page, 's1'), whole);
    },
  },
  {
    name: 'tree: dragging a scene by its grip moves it into another chapter',
    async run({ page }) {
      await openFixture(page);
      await dragRowByGrip(page, sceneRow(page, 's2'), sceneRow(page, 's3'));
      await page.waitForFunction(async () => true);
      await page.waitForFunction(() => {
        const rows = [...document.querySelectorAll('[data-jump-row^="chapter-row-c2"] [data-row]')];
        return rows.length === 2;
      });
      assert.equal((await storedScene(page, 's2')).chapterId, 'c2');
    },
  },
  {
    name: 'project tab: the word target typed fast keeps every digit',
    async run({ page }) {
      await openFixture(page);
      await page.getByRole('button', { name: 'The Tidewater Letters' }).click();
      await page.getByRole('menuitem', { name: 'Project settings' }).click();
      const field = page.getByLabel('Word target');
      await field.click();
      await field.press('Control+a');
      await field.press('Backspace');
      await field.pressSequentially('123456', { delay: 5 });
      assert.equal(await field.inputValue(), '123456');
      await page.getByText('18 of 123,456 words').waitFor();
      await field.press('Enter');
      assert.equal(await field.inputValue(), '123456');
    },
  },
  {
    name: 'tree: the filter keeps matching scenes under their chapters, the jump list opens a chapter, the menu toggles',
    async run({ page }) {
      await openFixture(page);
      const filter = page.getByLabel('Filter the manuscript by name');
      await filter.fill('letter');
      assert.deepEqual(await page.locator('[data-row]').evaluateAll((rows) => rows.map((r) => r.dataset.row)), ['s2']);
      // A chapter whose title matches keeps all its scenes.
      await filter.fill('long walk');
      assert.deepEqual(await page.locator('[data-row]').evaluateAll((rows) => rows.map((r) => r.dataset.row)), ['s3']);
      await filter.fill('nothing like this');
      await page.getByText('Nothing by that name.').waitFor();
      await filter.press('Escape');
      assert.equal(await page.locator('[data-row]').count(), 3);

      await page.getByRole('button', { name: 'Jump' }).click();
      // A chapter with scenes opens its first scene.
      await page.getByRole('dialog', { name: 'Jump to' }).getByRole('button', { name: /^2 The long walk/ }).click();
      await editorText(page).getByText('She walked the causeway at dusk.').waitFor();
      await page.getByRole('dialog', { name: 'Jump to' }).waitFor({ state: 'detached' });

      const title = page.getByRole('button', { name: 'The Tidewater Letters' });
      await title.click();
      await page.getByRole('menu', { name: 'Projects' }).waitFor();
      await title.click();
      await page.getByRole('menu', { name: 'Projects' }).waitFor({ state: 'detached' });
      assert.equal(await title.getAttribute('aria-expanded'), 'false');
    },
  },
  {
    name: 'project tab: closing the only project warns so, downloads the backup in the browser and returns to the start screen',
    async run({ page }) {
      await openFixture(page);
      await page.getByRole('button', { name: 'The Tidewater Letters' }).click();
      await page.getByRole('menuitem', { name: 'Project settings' }).click();
      await page.getByRole('button', { name: 'Close this project' }).click();
      const dialog = page.getByRole('dialog', { name: 'Close The Tidewater Letters?' });
      await dialog.getByText('This is your only project, so you will return to the start screen.').waitFor();
      // Outside the desktop shell, saving downloads the backup file.
      assert.deepEqual(await dialog.getByRole('button').allInnerTexts(), ['Cancel', 'Close project', 'Save and close', '']);
      const download = page.waitForEvent('download');
      await dialog.getByRole('button', { name: 'Save and close' }).click();
      assert.equal((await download).suggestedFilename(), 'the-tidewater-letters.json');
      await page.getByRole('button', { name: 'New project' }).waitFor();
    },
  },
  {
    name: 'editor: a link takes only web, mail and relative addresses, and a click on it does not open it',
    async run({ page }) {
      await openFixture(page);
      const answers = ['javascript:alert(1)', 'https://example.org/tides'];
      page.on('dialog', (dialog) => {
        assert.equal(dialog.message(), 'Link to:');
        void dialog.accept(answers.shift());
      });
      const word = editorText(page).getByText('The boat came in at dawn.');
      await word.dblclick();
      const linkButton = page.locator('.selection-toolbar').getByRole('button', { name: 'Link' });
      await linkButton.click();
      await page.getByText('Links can only go to web pages (http, https), mail addresses or places in the book.').waitFor();
      assert.equal(await editorText(page).locator('a').count(), 0);
      await word.dblclick();
      await linkButton.click();
      const link = editorText(page).locator('a[href="https://example.org/tides"]');
      await link.waitFor();
      const pages = page.context().pages().length;
      await link.click();
      await page.waitForTimeout(300);
      assert.equal(page.context().pages().length, pages);
      assert.match(page.url(), /^http:\/\/127\.0\.0\.1/);
    },
  },
  {
    name: 'editor: typewriter scrolling leaves a click alone and brings the typing line to its height',
    async run({ page }) {
      await openFixture(page, { longScene: true });
      const scroller = () =>
        page.evaluate(() => {
          let el = document.querySelector('.ProseMirror').parentElement;
          while (el && !(getComputedStyle(el).overflowY === 'auto' && el.scrollHeight > el.clientHeight)) el = el.parentElement;
          const caret = window.getSelection().getRangeAt(0).getBoundingClientRect();
          const box = el.getBoundingClientRect();
          return { top: el.scrollTop, caretAt: ((caret.top + caret.bottom) / 2 - box.top) / box.height };
        });
      // The lowest paragraph that shows whole, so the click needs no scrolling of its own.
      const lowest = await page.evaluate(() => {
        const view = window.innerHeight;
        const shown = [...document.querySelectorAll('.ProseMirror p')].filter((p) => p.getBoundingClientRect().bottom < view - 40);
        return shown.length;
      });
      await editorText(page).locator('p').nth(lowest - 1).click();
      const clicked = await scroller();
      assert.equal(clicked.top, 0, 'a click scrolled');
      assert.ok(clicked.caretAt > 0.6, `the click landed at ${clicked.caretAt}`);
      await page.keyboard.type('x');
      await page.waitForTimeout(100);
      const typed = await scroller();
      assert.ok(typed.top > 0);
      assert.ok(Math.abs(typed.caretAt - 0.42) < 0.09, `the typing line stands at ${typed.caretAt}`);
    },
  },
];
