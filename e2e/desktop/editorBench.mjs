// Editor figures of the real program (WebKitGTK) on a 20,000-word scene in
// a book of 300 scenes (about 155,000 words) with 300 story-bible entries.
// Typed in bursts with the pauses in which the scene saves itself, first as
// it opens, then without a pause for 8 s (the autosave then writes at its
// longest wait, between keystrokes), then with a writing sprint running
// (its strip counting down in the right panel), then with a search for a
// common word highlighted in the text, as the Search panel leaves it:
//   - from a keystroke to the start of the frame that shows it, and to the
//     end of that frame's drawing (budget: 16 ms at the 95th percentile);
//   - the autosave's write, and the store's reload after it to the frame
//     that shows "Stored in app" (budget: 100 ms);
//   - "Find names in this scene" from the click to its notice, which shows
//     once the linked text is written (budget: 200 ms).
// Figures are printed, never checked.
//
//   scripts/with-xvfb.sh node e2e/desktop/editorBench.mjs <build dir>
import { resolve } from 'node:path';

import { ProgramRun, click, makeProfile, pressKeys, reloadPage, waitFor } from './program.mjs';
import { probe } from './projectFolderCase.mjs';

const KEYSTROKES = 240;
const BURST = 24;
const PAUSE_MS = 800;
const STEADY_MS = 8000;
const KEY_BUDGET_MS = 16;
const RELOAD_BUDGET_MS = 100;
const FIND_BUDGET_MS = 200;
const SEARCHED = 'the';
const SPRINT_GOAL = '1000';
const ENTER = '\uE007';

const percentile = (values, q) => [...values].sort((a, b) => a - b)[Math.floor(q * (values.length - 1))];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const ms = (value) => `${value.toFixed(1)} ms`;

// Each run types into its own paragraph near the middle of the scene, at the
// middle of that paragraph's text, so no run types into a paragraph an
// earlier run made longer.
let runs = 0;
const focusMiddle = (app) =>
  app.execute(
    `const editor = document.querySelector('.ProseMirror').editor;
     const doc = editor.state.doc;
     const index = Math.floor(doc.childCount / 2) + arguments[0] * 7;
     let pos = 0;
     for (let i = 0; i < index; i += 1) pos += doc.child(i).nodeSize;
     editor.commands.focus(pos + 1 + Math.floor(doc.child(index).content.size / 2));`,
    [runs++],
  );

// Bursts of typing with pauses in which the scene saves itself; answers the page's samples.
async function typeBursts(app) {
  for (let i = 0; i < BURST; i += 1) await pressKeys(app, 'e');
  await sleep(PAUSE_MS);
  await app.execute('window.__editorBenchProbe.take()');
  for (let i = 0; i < KEYSTROKES; i += 1) {
    await pressKeys(app, i % 6 === 5 ? ' ' : 'e');
    if (i % BURST === BURST - 1) await sleep(PAUSE_MS);
  }
  await sleep(PAUSE_MS);
  return app.execute('return window.__editorBenchProbe.take()');
}

// Typing on without a pause long enough for the autosave, which then writes
// at its longest wait while the keys keep coming. Besides the keystrokes,
// how often the scene was written while the keys came, and the longest time
// the stored scene stood behind the screen (from the first key, between
// writes, and from the last write to the last key).
async function typeSteadily(app) {
  await sleep(PAUSE_MS);
  await app.execute('window.__editorBenchProbe.take()');
  const first = await app.execute('return performance.now()');
  const end = Date.now() + STEADY_MS;
  for (let i = 0; Date.now() < end; i += 1) await pressKeys(app, i % 6 === 5 ? ' ' : 'e');
  const last = await app.execute('return performance.now()');
  await sleep(PAUSE_MS);
  const taken = await app.execute('return window.__editorBenchProbe.take()');
  const writes = taken.sceneWrites.filter((at) => at > first && at < last);
  const marks = [first, ...writes, last];
  const behind = Math.max(...marks.slice(1).map((at, i) => at - marks[i]));
  return { ...taken, saves: [], steady: { writes: writes.length, behind } };
}

function report(label, { keys, saves, steady }) {
  const line = (name, values, budget) =>
    `  ${name}: p50 ${ms(percentile(values, 0.5))}, p95 ${ms(percentile(values, 0.95))}${budget ? ` (budget ${budget} ms)` : ''}, max ${ms(percentile(values, 1))}`;
  console.log(`${label} (${keys.length} keys, ${saves.length} saves)`);
  console.log(line('keystroke to frame', keys.map((k) => k.frame), KEY_BUDGET_MS));
  console.log(line('keystroke to painted', keys.map((k) => k.painted), KEY_BUDGET_MS));
  console.log(line('editor steps per keystroke', keys.map((k) => k.dispatch)));
  if (steady) {
    console.log(`  scene written ${steady.writes} times while the keys came; the stored scene at most ${ms(steady.behind)} behind the keys (budget about 2000 ms)`);
  }
  if (saves.length > 0) {
    console.log(line('autosave write', saves.map((s) => s.write)));
    console.log(line('store reload after the autosave, to the frame', saves.map((s) => s.reloadToPaint), RELOAD_BUDGET_MS));
    console.log(line('  of which reading the database', saves.map((s) => s.reading)));
    console.log(line('  of which drawing the frame after "Stored in app"', saves.map((s) => s.drawing)));
  }
}

// The Search panel, as an author uses it: its rail button, the word typed, Enter.
async function searchFor(app, word) {
  await app.execute(`document.querySelector('button[aria-label="Search"]').click()`);
  await waitFor(() => app.execute("return document.activeElement === document.querySelector('input[aria-label=\"Find in manuscript\"]')"), {
    what: 'the search field',
  });
  for (const key of [...word, ENTER]) await pressKeys(app, key);
  await waitFor(() => app.execute("return document.querySelectorAll('.ProseMirror .search-hit').length > 100"), {
    what: 'the search highlights in the editor',
  });
  return app.execute("return document.querySelectorAll('.ProseMirror .search-hit').length");
}

// A sprint started as the author starts one: the Scene tab's button, a
// word goal typed, "Start"; the strip then counts down beside the editor.
async function startSprint(app) {
  await click(app, 'Start a sprint');
  await waitFor(() => app.execute(`const field = document.querySelector('input[aria-label="Word goal"]');
     if (!field) return false;
     field.focus();
     return document.activeElement === field;`), { what: 'the word goal field' });
  await pressKeys(app, SPRINT_GOAL);
  await click(app, 'Start');
  await waitFor(() => app.execute(`return Boolean(document.querySelector('button[aria-label="Stop the sprint"]'))`), {
    what: 'the running sprint strip',
  });
}

// Stopped with the strip's button, then cleared with "Done" in the dialog that ends it.
async function endSprint(app) {
  await click(app, 'Stop the sprint');
  await click(app, 'Done', '[role="dialog"]');
  await waitFor(() => app.execute(`return !document.querySelector('[role="dialog"]')`), { what: 'the sprint dialog gone' });
}

async function main() {
  const binary = resolve(process.argv[2] ?? 'build', 'quillmere');
  const profile = await makeProfile();
  const app = await ProgramRun.start(binary, profile);
  try {
    const script = await probe('editorBenchProbe.ts');
    await app.execute(script);
    const seeded = await app.executeAsync(
      `const done = arguments[0];
       window.__editorBenchProbe.seedLongScene().then(() => done('ok'), (e) => done(String(e && e.stack || e)));`,
    );
    if (seeded !== 'ok') throw new Error(seeded);
    await reloadPage(app);
    await waitFor(() => app.execute("const e = document.querySelector('.ProseMirror'); return Boolean(e && e.childElementCount > 200)"), {
      what: 'the long scene in the editor',
      timeoutMs: 60_000,
    });
    await app.execute(script);
    await app.execute('window.__editorBenchProbe.watch()');
    await focusMiddle(app);
    // Past the work a project's opening starts (the picture mirroring begins
    // after 5 s), and past the first keystrokes' one-off costs.
    await sleep(6000);
    report('as the scene opens', await typeBursts(app));
    await focusMiddle(app);
    report(`typed without a pause for ${STEADY_MS / 1000} s (the autosave writing at its longest wait)`, await typeSteadily(app));

    await startSprint(app);
    await focusMiddle(app);
    await sleep(PAUSE_MS);
    report(`with a writing sprint running (goal ${SPRINT_GOAL} words)`, await typeBursts(app));
    await endSprint(app);

    const hits = await searchFor(app, SEARCHED);
    await focusMiddle(app);
    await sleep(PAUSE_MS);
    report(`with the search for "${SEARCHED}" highlighted (${hits} highlights drawn)`, await typeBursts(app));

    // Back on the Manuscript rail, as the scene opened.
    await app.execute(`document.querySelector('button[aria-label="Manuscript"]').click()`);
    await waitFor(() => app.execute("return document.querySelectorAll('.ProseMirror .search-hit').length === 0"), {
      what: 'the highlights gone',
    });
    await sleep(PAUSE_MS);
    await app.execute('window.__editorBenchProbe.take()');
    const find = await app.executeAsync(
      `const done = arguments[0];
       const start = performance.now();
       document.querySelector('button[aria-label="Find names in this scene"]').click();
       // textContent, not innerText: the latter lays the page out and reads all of its text at each look.
       const shown = () => [...document.querySelectorAll('[role="status"]')].some((e) => e.textContent.includes('Scanned this scene for names.'));
       const check = () => shown() ? done({ start, ms: performance.now() - start }) : requestAnimationFrame(check);
       check();`,
    );
    console.log(`Find names in this scene: ${find.ms.toFixed(0)} ms to its notice, the write included (budget ${FIND_BUDGET_MS} ms)`);
    await sleep(PAUSE_MS);
    const [save] = (await app.execute('return window.__editorBenchProbe.take()')).saves;
    if (save) {
      console.log(
        `  linking and drawing the names ${ms(save.startedAt - find.start)}, the write ${ms(save.write)};` +
          ` after the notice, the store's reload to its frame ${ms(save.reloadToPaint)} (reading the database ${ms(save.reading)})`,
      );
    }
  } finally {
    await app.quit();
  }
}

await main();
