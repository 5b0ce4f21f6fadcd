// Editor figures of the real program (WebKitGTK) on a 20,000-word scene
// with 300 story-bible entries: from a keystroke to the frame that shows it
// (budget: 16 ms at the 95th percentile), typed in bursts with the pauses in
// which the scene saves itself, and "Find names in this scene" from the
// click to its notice (budget: 200 ms). Figures are printed, never checked.
//
//   scripts/with-xvfb.sh node e2e/desktop/editorBench.mjs <build dir>
import { resolve } from 'node:path';

import { ProgramRun, makeProfile, waitFor } from './program.mjs';
import { probe } from './projectFolderCase.mjs';

const KEYSTROKES = 240;
const BURST = 24;
const PAUSE_MS = 800;
const KEY_BUDGET_MS = 16;
const FIND_BUDGET_MS = 200;

const percentile = (values, q) => [...values].sort((a, b) => a - b)[Math.floor(q * (values.length - 1))];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function typeKey(app, key) {
  const response = await fetch(`${app.session.base}/actions`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({
      actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: key }, { type: 'keyUp', value: key }] }],
    }),
  });
  if (!response.ok) throw new Error(`typing failed: ${await response.text()}`);
}

async function main() {
  const binary = resolve(process.argv[2] ?? 'build', 'quillmere');
  const profile = await makeProfile();
  const app = await ProgramRun.start(binary, profile);
  try {
    await app.execute(await probe('editorBenchProbe.ts'));
    const seeded = await app.executeAsync(
      `const done = arguments[0];
       window.__editorBenchProbe.seedLongScene().then(() => done('ok'), (e) => done(String(e && e.stack || e)));`,
    );
    if (seeded !== 'ok') throw new Error(seeded);
    await app.execute('location.reload()');
    await waitFor(() => app.execute("const e = document.querySelector('.ProseMirror'); return Boolean(e && e.childElementCount > 200)"), {
      what: 'the long scene in the editor',
      timeoutMs: 60_000,
    });
    await app.execute(
      `const editor = document.querySelector('.ProseMirror').editor;
       editor.commands.focus(Math.floor(editor.state.doc.content.size / 2));
       window.__keyMs = [];
       document.addEventListener('keydown', () => {
         const start = performance.now();
         requestAnimationFrame(() => window.__keyMs.push(performance.now() - start));
       }, true);`,
    );
    // Past the work a project's opening starts (the picture mirroring begins
    // after 5 s), and past the first keystrokes' one-off costs.
    await sleep(6000);
    for (let i = 0; i < BURST; i += 1) await typeKey(app, 'e');
    await sleep(PAUSE_MS);
    await app.execute('window.__keyMs = []');
    for (let i = 0; i < KEYSTROKES; i += 1) {
      await typeKey(app, i % 6 === 5 ? ' ' : 'e');
      if (i % BURST === BURST - 1) await sleep(PAUSE_MS);
    }
    await sleep(PAUSE_MS);
    const keyMs = await app.execute('return window.__keyMs');

    const findMs = await app.executeAsync(
      `const done = arguments[0];
       const start = performance.now();
       document.querySelector('button[aria-label="Find names in this scene"]').click();
       const check = () => document.body.innerText.includes('Scanned this scene for names.')
         ? done(performance.now() - start) : requestAnimationFrame(check);
       check();`,
    );

    console.log(`keystroke to frame: p50 ${percentile(keyMs, 0.5).toFixed(1)} ms, p95 ${percentile(keyMs, 0.95).toFixed(1)} ms (budget ${KEY_BUDGET_MS} ms), max ${percentile(keyMs, 1).toFixed(1)} ms, ${keyMs.length} keys`);
    console.log(`Find names in this scene: ${findMs.toFixed(0)} ms to its notice, the save included (budget ${FIND_BUDGET_MS} ms)`);
  } finally {
    await app.quit();
  }
}

await main();
