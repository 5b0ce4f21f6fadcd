// "Replace all" clicked while the author is still typing, in the real
// program: the key presses and the click come from outside the page, as the
// author's do, and the click reaches the page before the last keys have.
// Every key typed must end up in the text, the question must count what the
// replace then replaces, and the stored text must be exactly the typed text
// with the replacement made.
import assert from 'node:assert/strict';

import { click, clickWithMouse, pressKeys, reloadPage, waitFor } from './program.mjs';
import { inPage, startWithProbe } from './projectFolderCase.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const FIRST = 'The tides vary.';
// Typed each round; "vary" is searched for as a whole word in any case and
// replaced by "VARY", which the next round's search finds again.
const TYPED = ' Ships may vary, vary.';
const ROUNDS = 10;
const KEY_MS = 10;
// The typing takes about 0.4 s; the rounds click from well inside it to just after it.
const CLICK_FIRST_MS = 100;
const CLICK_STEP_MS = 40;

const editorText = (app) => app.execute("const e = document.querySelector('.ProseMirror'); return e ? e.editor.getText() : null");

// The scene's text as stored in the page's own database, a line per paragraph.
const storedText = (app) =>
  app.execute(`return new Promise((resolve, reject) => {
    const open = indexedDB.open('novel-app');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = open.result.transaction('scenes').objectStore('scenes').getAll();
      all.onsuccess = () => {
        open.result.close();
        const text = (node) => node.text ?? (node.content ?? []).map(text).join('');
        resolve(all.result.map((scene) => JSON.parse(scene.content).content.map(text).join('\\n')).join('\\n\\n'));
      };
      all.onerror = () => reject(all.error);
    };
  })`);

const question = (app) =>
  app.execute("const d = document.querySelector('[role=\"dialog\"][aria-label=\"Replace everywhere?\"] p'); return d ? d.textContent : null");
const replacedNotice = (app) =>
  app.execute("const n = [...document.querySelectorAll('[role=\"status\"]')].find((s) => /^Replaced \\d+ in \\d+ places?\\.$/.test(s.textContent)); return n ? n.textContent : null");

// Counts the keys that reach the page after the click on "Replace all".
const COUNT_KEYS_AFTER_CLICK = `
  if (!window.__afterClick) {
    window.__afterClick = { clicked: false, keys: 0 };
    document.addEventListener('click', (e) => { if (e.target.closest('button.ui-btn-block')) window.__afterClick.clicked = true; }, true);
    document.addEventListener('keydown', () => { if (window.__afterClick.clicked) window.__afterClick.keys += 1; }, true);
  }
  window.__afterClick.clicked = false;
  window.__afterClick.keys = 0;
  return true;`;

/** Answers every question "Confirm" until a notice other than `before` comes: the questions asked, and the notice. */
async function confirmUntilReplaced(app, before) {
  const asked = [];
  return waitFor(
    async () => {
      const notice = await replacedNotice(app);
      if (notice && notice !== before) return { asked, notice };
      const shown = await question(app);
      if (shown && shown !== asked.at(-1)) {
        asked.push(shown);
        await click(app, 'Confirm', '[role="dialog"]');
      }
      return false;
    },
    { what: 'the notice of the replace' },
  ).catch(async (error) => {
    throw new Error(`${error.message}; asked ${JSON.stringify(asked)}, the text reads ${JSON.stringify(await editorText(app))}`);
  });
}

export const replaceCase = {
  name: '"Replace all" clicked while typing, ten times: every key is kept, and the count asked is the count replaced',
  async run({ start }) {
    const app = await startWithProbe(start);
    await inPage(
      app,
      `const store = probe.useProjectStore;
       await store.getState().newProject('Tides', 'Ann', 90000);
       const content = JSON.stringify({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: args.first }] }] });
       await store.getState().patchScene(store.getState().selectedSceneId, { content });`,
      { first: FIRST },
    );
    await reloadPage(app);
    await waitFor(async () => (await editorText(app)) === FIRST, { what: 'the scene in the editor' });

    // The query field has the focus as the panel opens; Enter runs the search.
    await click(app, 'Search');
    await waitFor(() => app.execute('return document.activeElement.placeholder === "Find in manuscript"'), { what: 'the Search panel' });
    await pressKeys(app, 'vary\uE007');
    await click(app, 'Replace');
    await app.execute('document.querySelector(\'input[aria-label="Replace with"]\').focus(); return true;');
    await pressKeys(app, 'VARY');

    const keys = [...TYPED].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }, { type: 'pause', duration: KEY_MS }]);
    let expected = FIRST;
    let notice;
    const rounds = [];
    for (let round = 1; round <= ROUNDS; round += 1) {
      await app.execute("document.querySelector('.ProseMirror').editor.commands.focus('end'); return true;");
      await app.execute(COUNT_KEYS_AFTER_CLICK);
      // Typing and clicking at once.
      const typing = app.session.performActions([{ type: 'key', id: 'keyboard', actions: keys }]);
      await sleep(CLICK_FIRST_MS + (round - 1) * CLICK_STEP_MS);
      await clickWithMouse(app, 'button.ui-btn-block');
      await typing;
      let asked;
      ({ asked, notice } = await confirmUntilReplaced(app, notice));

      expected = (expected + TYPED).replace(/\bvary\b/gi, 'VARY');
      const count = (expected.match(/VARY/g) ?? []).length;
      const replaced = Number(/Replaced (\d+)/.exec(notice)[1]);
      assert.match(asked.at(-1), new RegExp(`^${replaced} match`), `round ${round}: asked "${asked.at(-1)}", then "${notice}"`);
      assert.equal(replaced, count, `round ${round}: "${notice}" with ${count} matches in the text`);
      await waitFor(async () => (await storedText(app)) === expected, { what: `the exact text stored in round ${round}`, timeoutMs: 5000 }).catch(
        async (error) => {
          throw new Error(`${error.message}\n     stored: ${JSON.stringify(await storedText(app))}\n     typed:  ${JSON.stringify(expected)}`);
        },
      );
      assert.equal(await editorText(app), expected, `round ${round}: the editor's text`);
      rounds.push({ keysAfterClick: await app.execute('return window.__afterClick.keys'), questions: asked.length });
    }
    console.log(`     (keys after the click, questions asked: ${rounds.map((r) => `${r.keysAfterClick}/${r.questions}`).join(' ')})`);
    // What this case is for: the click came before the last keys in some rounds.
    assert.ok(rounds.some((r) => r.keysAfterClick > 0), 'every click came after the last key');
    await app.quit();
  },
};
