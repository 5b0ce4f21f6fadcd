// Start-up and store figures of the real program (WebKitGTK) on the
// generated 300-scene, 150,000-word book. Budgets: 1.2 s from the program's
// start to the workspace, and 100 ms for a store action with its reload and
// re-render, as medians. Figures are printed, never checked.
//
//   scripts/with-xvfb.sh node e2e/desktop/startupBench.mjs <build dir> [starts]
import { readFile } from 'node:fs/promises';
import { resolve } from 'node:path';

import { ProgramRun, makeProfile, processStartMs, waitFor } from './program.mjs';
import { probe } from './projectFolderCase.mjs';

const START_BUDGET_MS = 1200;
const ACTION_BUDGET_MS = 100;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function inProbe(app, body) {
  const outcome = await app.executeAsync(
    `const done = arguments[0];
     (async (probe) => { ${body} })(window.__startupBenchProbe).then(
       (value) => done({ ok: true, value }), (error) => done({ ok: false, message: String(error && error.stack || error) }));`,
  );
  if (!outcome.ok) throw new Error(outcome.message);
  return outcome.value;
}

async function main() {
  const binary = resolve(process.argv[2] ?? 'build', 'quillmere');
  const starts = Number(process.argv[3] ?? 5);
  const profile = await makeProfile();
  try {
    const seed = await ProgramRun.start(binary, profile);
    await seed.execute(await probe('startupBenchProbe.ts'));
    const actionMs = await inProbe(
      seed,
      `await probe.generateBook();
       probe.saveLastProjectId(probe.BENCH_PROJECT_ID);
       const store = probe.useProjectStore;
       await store.getState().switchProject(probe.BENCH_PROJECT_ID);
       const took = [];
       for (let i = 0; i < 15; i += 1) {
         const start = performance.now();
         await store.getState().patchScene('scene-150', { synopsis: 'Edit ' + i });
         took.push(performance.now() - start);
       }
       return took;`,
    );
    await seed.quit();

    const startLines = async () =>
      (await readFile(profile.logFile, 'utf8').catch(() => '')).split('\n').filter((l) => l.includes('Quillmere start-up:'));
    const startMs = [];
    // Per start: to the page's time origin, to the document parsed, to the first load's end.
    const stages = [];
    for (let i = 0; i < starts; i += 1) {
      const seen = (await startLines()).length;
      const run = await ProgramRun.start(binary, profile);
      const began = await processStartMs(run.driver.pid);
      // The page's start-up line says when its first load ended, from the
      // page's time origin; each start adds one.
      const readyAt = await waitFor(
        async () => {
          const line = (await startLines())[seen];
          const match = line === undefined ? null : /document parsed at (\d+|\?)ms, ready at (\d+)ms/.exec(line);
          return match ? { parsed: Number(match[1]), ready: Number(match[2]) } : undefined;
        },
        { what: 'the start-up line' },
      );
      await waitFor(() => run.execute('return document.querySelector(\'nav[aria-label="Views"]\') !== null'), {
        what: 'the workspace',
      });
      const origin = await run.execute('return performance.timeOrigin');
      const ready = origin + readyAt.ready;
      stages.push([origin - began, readyAt.parsed, readyAt.ready - readyAt.parsed]);
      startMs.push(ready - began);
      await run.quit();
    }
    console.log(`program start to the workspace (${starts} starts): median ${median(startMs).toFixed(0)} ms, all ${startMs.map((v) => v.toFixed(0)).join(', ')} ms; budget ${START_BUDGET_MS} ms`);
    // A store action as the author starts it: a new entry from its list,
    // timed from the click to the frame that shows it (write, reload of the
    // whole project, re-render).
    const ui = await ProgramRun.start(binary, profile);
    await waitFor(() => ui.execute('return document.querySelector(\'nav[aria-label="Views"]\') !== null'), { what: 'the workspace' });
    await ui.execute('[...document.querySelectorAll("button")].find((b) => b.getAttribute("aria-label") === "Characters").click()');
    await waitFor(() => ui.execute('return document.querySelector(\'nav[aria-label="Characters"]\') !== null'), { what: 'the entry list' });
    const uiMs = [];
    for (let i = 0; i < 9; i += 1) {
      uiMs.push(
        await ui.executeAsync(`const done = arguments[0];
          const list = document.querySelector('nav[aria-label="Characters"]');
          const rows = () => list.querySelectorAll('li').length;
          const before = rows();
          const button = [...list.querySelectorAll('button')].find((b) => b.textContent.trim() === 'New character');
          const start = performance.now();
          button.click();
          const poll = () => (rows() > before ? done(performance.now() - start) : requestAnimationFrame(poll));
          poll();`),
      );
    }
    await ui.quit();
    const stage = (k) => median(stages.map((s) => s[k])).toFixed(0);
    console.log(`  medians: ${stage(0)} ms to the page starting, ${stage(1)} ms to the document parsed, ${stage(2)} ms more to the project loaded`);
    console.log(`store action with its reload, in the web view: median ${median(actionMs).toFixed(1)} ms; budget ${ACTION_BUDGET_MS} ms`);
    console.log(`"New character" to the new row on screen (action, reload, re-render): median ${median(uiMs).toFixed(1)} ms; budget ${ACTION_BUDGET_MS} ms`);
  } finally {
    await profile.remove();
  }
}

await main();
