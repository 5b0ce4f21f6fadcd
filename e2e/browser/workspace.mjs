// The workspace frame in a plain browser: the splash hand-over, the first
// project, notices, the stored theme, mention colours and the About box.
import assert from 'node:assert/strict';

import { installFakeShell } from './fakeDesktopShell.mjs';

const INK_SURFACE = 'rgb(22, 34, 47)';
const PAPER_SURFACE = 'rgb(251, 249, 244)';

// Times (from navigation start) at which the splash began to fade and was removed.
function watchSplash(page) {
  return page.addInitScript(() => {
    window.__splash = {};
    new MutationObserver(() => {
      const splash = document.getElementById('splash');
      // Removal counts only once the splash has been parsed: while the page
      // is still being parsed, the body exists before the splash does.
      if (splash) window.__splash.seen = true;
      if (splash?.classList.contains('done') && window.__splash.done === undefined) window.__splash.done = performance.now();
      if (!splash && window.__splash.seen && window.__splash.removed === undefined) window.__splash.removed = performance.now();
    }).observe(document, { subtree: true, childList: true, attributes: true });
    // Read while the splash is surely there; a slow load may see it gone.
    document.addEventListener('DOMContentLoaded', () => {
      window.__splash.transition = getComputedStyle(document.getElementById('splash')).transitionDuration;
    });
  });
}

async function splashTimes(page) {
  await page.locator('#splash').waitFor({ state: 'detached', timeout: 15_000 });
  return page.evaluate(() => window.__splash);
}

async function createProject(page, { title = 'The salt road', target } = {}) {
  await installPanelLookup(page);
  await page.goto('/');
  await page.getByRole('button', { name: 'New project' }).click();
  const dialog = page.getByRole('dialog', { name: 'New project' });
  await dialog.getByLabel('Title').fill(title);
  if (target !== undefined) await dialog.getByLabel('Word target').fill(target);
  await dialog.getByRole('button', { name: 'Create' }).click();
  await dialog.waitFor({ state: 'detached' });
}

// The centre panel's themed element (the panel component wraps it once more).
function installPanelLookup(page) {
  return page.addInitScript(() => {
    window.centrePanel = () => document.getElementById('center').firstElementChild;
  });
}

async function storedTheme(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('novel-app:theme')));
}

export const workspaceCases = [
  {
    name: 'the splash fades no earlier than 500 ms, goes 220 ms later, and one start-up line is written',
    async run({ page }) {
      const lines = [];
      page.on('console', (m) => { if (m.text().startsWith('Quillmere start-up:')) lines.push(m.text()); });
      await watchSplash(page);
      await page.goto('/');
      const { done, removed } = await splashTimes(page);
      assert.ok(done >= 500, `faded at ${done} ms`);
      assert.ok(removed - done >= 219, `removed ${removed - done} ms after the fade began`);
      assert.equal(lines.length, 1);
      assert.match(lines[0], /^Quillmere start-up: document parsed at \d+ms, ready at \d+ms \(both measured/);
    },
  },
  {
    name: 'with reduced motion the splash still goes, without a fade transition',
    context: { reducedMotion: 'reduce' },
    async run({ page }) {
      await watchSplash(page);
      await page.goto('/');
      const { done, removed, transition } = await splashTimes(page);
      assert.equal(transition, '0s');
      assert.ok(done >= 500 && removed > done);
    },
  },
  {
    name: 'a first project keeps only the digits of its word target and opens in the workspace',
    async run({ page, problems }) {
      await createProject(page, { target: '75,000 words' });
      await page.getByText('0 of 75,000 words').waitFor();
      assert.equal(await page.getByRole('button', { name: 'Manuscript', exact: true }).getAttribute('aria-pressed'), 'true');
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'an emptied word target creates the project with 90,000, and a blank title cannot be created',
    async run({ page }) {
      await page.goto('/');
      await page.getByRole('button', { name: 'New project' }).click();
      const dialog = page.getByRole('dialog', { name: 'New project' });
      await dialog.getByLabel('Title').fill('   ');
      assert.equal(await dialog.getByRole('button', { name: 'Create' }).isDisabled(), true);
      await dialog.getByLabel('Word target').fill('');
      await dialog.getByLabel('Title').fill('Fog');
      await dialog.getByLabel('Title').press('Enter');
      await page.getByText('0 of 90,000 words').waitFor();
    },
  },
  {
    name: 'a notice shows for 7 s, and the same text again does not restart its time',
    async run({ page }) {
      await createProject(page);
      // Other live regions (the drag announcer, the save state) share the role.
      const toast = page.getByRole('status').filter({ hasText: 'Saving to a folder needs the desktop app.' });
      await page.keyboard.press('Control+s');
      await toast.waitFor();
      const shown = Date.now();
      await page.waitForTimeout(4000);
      await page.keyboard.press('Control+s');
      await toast.waitFor({ state: 'detached', timeout: 6000 });
      const gone = Date.now() - shown;
      assert.ok(gone >= 6900 && gone < 9500, `gone after ${gone} ms`);
    },
  },
  {
    name: 'a stored theme is read field by field, written back normalised, and themes the panels',
    async run({ page }) {
      await createProject(page);
      await page.evaluate(() => localStorage.setItem('novel-app:theme', '{"chrome":"sepia","editor":"ink","mentions":"loud","extra":1}'));
      await page.reload();
      await page.getByRole('navigation', { name: 'Views' }).waitFor();
      assert.deepEqual(await storedTheme(page), {
        chrome: 'ink',
        editor: 'ink',
        mentions: 'hover',
        typewriter: true,
        entityColors: { character: 'blue', location: 'green', item: 'amber', faction: 'pink', lore: 'teal' },
      });
      assert.equal(await page.evaluate(() => getComputedStyle(centrePanel().firstElementChild).backgroundColor), INK_SURFACE);
    },
  },
  {
    name: 'the Settings tab switches the editor to paper and changes an entry colour at once',
    async run({ page }) {
      await createProject(page);
      await page.getByRole('button', { name: 'Settings', exact: true }).click();
      await page.getByRole('group', { name: 'Editor' }).getByRole('button', { name: 'Ink' }).click();
      await page.getByRole('group', { name: 'Editor' }).getByRole('button', { name: 'Paper' }).click();
      await page.getByRole('button', { name: 'Characters: purple' }).click();
      assert.equal(await page.getByRole('button', { name: 'Characters: purple' }).getAttribute('aria-pressed'), 'true');
      const stored = await storedTheme(page);
      assert.equal(stored.editor, 'paper');
      assert.equal(stored.entityColors.character, 'purple');
      const look = await page.evaluate(() => {
        const centre = centrePanel();
        return { bg: getComputedStyle(centre.firstElementChild).backgroundColor, tint: centre.style.getPropertyValue('--entity-character-bg') };
      });
      assert.deepEqual(look, { bg: PAPER_SURFACE, tint: '#eeedfe' });
    },
  },
  {
    name: 'a mention takes its kind colour of the panel theme in each highlight mode',
    async run({ page }) {
      await createProject(page);
      // A mention as the editor marks it, placed in the paper centre panel.
      await page.evaluate(() => {
        const host = document.createElement('div');
        host.id = 'mention-host';
        host.innerHTML = '<p>Then <span class="mention" data-entity-type="character">Ann</span> and <span class="mention" data-entity-type="">the gate</span>.</p>';
        centrePanel().firstElementChild.append(host);
      });
      const colours = async (mode) => {
        await page.evaluate((m) => { document.getElementById('mention-host').dataset.mentions = m; }, mode);
        await page.waitForTimeout(250); // the colours change over 0.12 s
        return page.evaluate(() =>
          [...document.querySelectorAll('#mention-host .mention')].map((el) => {
            const s = getComputedStyle(el);
            return [s.backgroundColor, s.color];
          }),
        );
      };
      const none = 'rgba(0, 0, 0, 0)';
      const text = 'rgb(35, 33, 28)';
      assert.deepEqual(await colours('always'), [
        ['rgb(230, 241, 251)', 'rgb(24, 95, 165)'],
        ['rgb(228, 238, 248)', 'rgb(24, 95, 165)'],
      ]);
      assert.deepEqual(await colours('off'), [[none, text], [none, text]]);
      assert.deepEqual(await colours('hover'), [[none, text], [none, text]]);
      await page.locator('#mention-host .mention').first().hover();
      assert.deepEqual((await colours('hover'))[0], ['rgb(230, 241, 251)', 'rgb(24, 95, 165)']);
      assert.deepEqual((await colours('off'))[0], ['rgb(243, 240, 232)', text]);
    },
  },
  {
    name: 'the About box shows the version and the licences, and opens on its summary again',
    async run({ page }) {
      await createProject(page);
      await page.getByRole('button', { name: 'Settings', exact: true }).click();
      await page.getByText('Quillmere 0.9.7').waitFor();
      await page.getByRole('button', { name: 'About Quillmere' }).click();
      const about = page.getByRole('dialog', { name: 'About Quillmere' });
      await about.getByText('Version 0.9.7').waitFor();
      await about.getByRole('button', { name: 'Open source licenses' }).click();
      const licences = page.getByRole('dialog', { name: 'Licenses' });
      for (const id of ['MIT', 'OFL-1.1']) await licences.getByRole('heading', { name: id, exact: true }).waitFor();
      await licences.getByText('react', { exact: true }).first().waitFor();
      await licences.getByText('@expo-google-fonts/eb-garamond').waitFor();
      await licences.getByRole('button', { name: 'Back' }).click();
      await about.getByRole('button', { name: 'Open source licenses' }).click();
      await licences.getByRole('button', { name: 'Close', exact: true }).last().click();
      await licences.waitFor({ state: 'detached' });
      await page.getByRole('button', { name: 'About Quillmere' }).click();
      await page.getByRole('dialog', { name: 'About Quillmere' }).getByText('Version 0.9.7').waitFor();
      await page.keyboard.press('Escape');
      await page.getByRole('dialog').waitFor({ state: 'detached' });
    },
  },
  {
    name: 'focus mode washes the side panels and Escape leaves it',
    async run({ page }) {
      await createProject(page);
      await page.getByRole('button', { name: 'Enter focus mode' }).click();
      // The editor's own toggle shares the name; the frame's button says Exit focus.
      const exit = page.getByRole('button', { name: 'Leave focus mode' }).filter({ hasText: 'Exit focus' });
      await exit.waitFor();
      assert.equal(await page.evaluate(() => document.getElementById('left').firstElementChild.classList.contains('focus-wash')), true);
      await page.keyboard.press('Escape');
      await exit.waitFor({ state: 'detached' });
      assert.equal(await page.evaluate(() => document.getElementById('left').firstElementChild.classList.contains('focus-wash')), false);
    },
  },
  {
    name: 'Ctrl+Z undoes the typing in the editor first, then the last structural change',
    async run({ page }) {
      await createProject(page);
      const chapters = page.getByRole('button', { name: 'Collapse chapter' });
      assert.equal(await chapters.count(), 1);
      await page.getByRole('button', { name: 'New chapter' }).first().click();
      await page.waitForFunction(() => document.querySelectorAll('[aria-label="Collapse chapter"]').length === 2);
      const editor = page.locator('.ProseMirror');
      await editor.click();
      await page.keyboard.type('Rain on the harbour');
      await page.keyboard.press('Control+z');
      assert.equal((await editor.innerText()).trim(), '');
      assert.equal(await chapters.count(), 2);
      await page.keyboard.press('Control+z');
      await page.waitForFunction(() => document.querySelectorAll('[aria-label="Collapse chapter"]').length === 1);
      await page.getByRole('status').filter({ hasText: /^Undid / }).waitFor();
    },
  },
  {
    name: 'Ctrl+A outside a field selects nothing; the editor and dialog messages stay selectable, the window\'s labels not',
    async run({ page }) {
      await createProject(page);
      const selected = () => page.evaluate(() => window.getSelection().toString().trim());
      const editor = page.locator('.ProseMirror');
      await editor.click();
      await page.keyboard.type('Rain on the harbour');

      // On the tree: nothing of the window is selected.
      await page.getByRole('button', { name: 'Manuscript', exact: true }).first().click();
      await page.keyboard.press('Control+a');
      assert.equal(await selected(), '');
      // A label pressed three times is not selected either.
      await page.getByText('Status', { exact: true }).click({ clickCount: 3 });
      assert.equal(await selected(), '');

      // In the editor Ctrl+A selects its text, and only that.
      await editor.click();
      await page.keyboard.press('Control+a');
      assert.equal(await selected(), 'Rain on the harbour');

      // A dialog's message can be selected and copied.
      await page.getByRole('button', { name: 'The salt road' }).click();
      await page.getByRole('menuitem', { name: 'Project settings' }).click();
      await page.getByRole('button', { name: 'Close this project' }).click();
      const message = page.getByRole('dialog').getByText('This is your only project, so you will return to the start screen.');
      await message.click({ clickCount: 3 });
      assert.equal(await selected(), 'This is your only project, so you will return to the start screen.');
    },
  },
  {
    name: 'the status line stays inside the right panel, a long folder name cut with an ellipsis',
    context: { viewport: { width: 1000, height: 700 } },
    async run({ page, problems }) {
      await page.addInitScript(installFakeShell, "/home/author/Books/The Lantern Keeper's Daughter.novel");
      await createProject(page, { title: "The Lantern Keeper's Daughter" });
      const status = page.getByText(/^The Lantern Keeper's Daughter · saved /);
      await status.waitFor();
      const placed = await status.evaluate((text) => {
        const panel = document.getElementById('right').getBoundingClientRect();
        const line = text.getBoundingClientRect();
        return {
          inside: line.left >= panel.left && line.right <= panel.right && line.bottom <= panel.bottom,
          cut: text.scrollWidth > text.clientWidth && getComputedStyle(text).textOverflow === 'ellipsis',
        };
      });
      assert.deepEqual(placed, { inside: true, cut: true });
      assert.deepEqual(problems, []);
    },
  },
];
