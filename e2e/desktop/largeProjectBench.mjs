// Opening a large project in the real program (WebKitGTK): a book of 50,000
// short scenes and one of 2,000, each written into the web view's database
// and reopened at the program's start as the last project, as an author's
// would be. Per start it prints the time from the program's start to a
// window that answers (a script's round trip through the page under 100 ms),
// the time to one that answers with the project drawn (target: under 2 s for
// both), and the
// longest pause of the interface thread from the page's start on (the
// longest gap between two turns of a zero-delay timer loop, started as soon
// as the page has loaded). Figures are printed, never checked.
//
//   scripts/with-xvfb.sh node e2e/desktop/largeProjectBench.mjs <build dir> [starts]
import { resolve } from 'node:path';

import { ProgramRun, makeProfile, processStartMs, waitFor } from './program.mjs';
import { probe } from './projectFolderCase.mjs';

const SIZES = [50_000, 2_000];
const TARGET_MS = 2000;
// After the project is drawn, pauses are watched this long more: the
// pictures are reconciled 5 s after a project opens.
const WATCH_AFTER_MS = 6000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's own record of its longest pause: a zero-delay timer loop that
// notes the largest gap between its turns.
const WATCH_PAUSES = `
  if (!window.__pauses) {
    window.__pauses = { longest: 0, last: performance.now() };
    const turn = () => {
      const now = performance.now();
      window.__pauses.longest = Math.max(window.__pauses.longest, now - window.__pauses.last);
      window.__pauses.last = now;
      setTimeout(turn, 0);
    };
    setTimeout(turn, 0);
  }
  return true;`;

// The project drawn: the workspace with a scene row of the tree.
const DRAWN = `return document.querySelector('nav[aria-label="Views"]') !== null && document.querySelector('[data-row]') !== null`;

async function oneStart(binary, profile) {
  const run = await ProgramRun.start(binary, profile, { sessionTimeoutMs: 180_000 });
  try {
    const began = await processStartMs(run.driver.pid);
    await run.execute(WATCH_PAUSES);
    // Round trips of a script through the page: one that takes long is the
    // window not answering.
    let answeredAt;
    let firstAnswerAt;
    let longestTrip = 0;
    const deadline = Date.now() + 120_000;
    while (answeredAt === undefined && Date.now() < deadline) {
      const sent = Date.now();
      const drawn = await run.execute(DRAWN);
      const back = Date.now();
      longestTrip = Math.max(longestTrip, back - sent);
      if (firstAnswerAt === undefined && back - sent < 100) firstAnswerAt = back;
      if (drawn && back - sent < 100) answeredAt = back;
      else await sleep(20);
    }
    if (answeredAt === undefined) throw new Error('the project was not drawn within 2 minutes');
    await sleep(WATCH_AFTER_MS);
    const longestPause = await run.execute('return window.__pauses.longest');
    const startLine = await run.execute('return document.body.innerText.includes("did not open at the last start")');
    return { firstAnswerMs: (firstAnswerAt ?? answeredAt) - began, answerMs: answeredAt - began, longestPause, longestTrip, startScreen: startLine };
  } finally {
    await run.quit();
  }
}

async function main() {
  const binary = resolve(process.argv[2] ?? 'build', 'quillmere');
  const starts = Number(process.argv[3] ?? 3);
  for (const scenes of SIZES) {
    const profile = await makeProfile();
    try {
      const seed = await ProgramRun.start(binary, profile, { sessionTimeoutMs: 180_000 });
      await seed.execute(await probe('largeProjectBenchProbe.ts'));
      const outcome = await seed.executeAsync(
        `const done = arguments[0];
         window.__largeProjectBenchProbe.writeLargeBook(${String(scenes)}).then(() => done('ok'), (e) => done(String(e)));`,
      );
      if (outcome !== 'ok') throw new Error(outcome);
      await seed.quit();
      const figures = [];
      for (let i = 0; i < starts; i += 1) figures.push(await oneStart(binary, profile));
      const answers = figures.map((f) => f.answerMs);
      const firsts = figures.map((f) => f.firstAnswerMs);
      console.log(
        `${scenes.toLocaleString('en')} scenes, program start to a window that answers (${String(starts)} starts): ` +
          `median ${median(firsts).toFixed(0)} ms, all ${firsts.map((v) => v.toFixed(0)).join(', ')} ms; target ${String(TARGET_MS)} ms`,
      );
      const pauses = figures.map((f) => f.longestPause);
      console.log(
        `  to an answering window with the project drawn: ` +
          `median ${median(answers).toFixed(0)} ms, all ${answers.map((v) => v.toFixed(0)).join(', ')} ms; target ${String(TARGET_MS)} ms`,
      );
      console.log(
        `  longest pause of the interface thread from the page's start: median ${median(pauses).toFixed(0)} ms, all ${pauses.map((v) => v.toFixed(0)).join(', ')} ms` +
          `; longest script round trip while opening ${Math.max(...figures.map((f) => f.longestTrip)).toFixed(0)} ms`,
      );
      if (figures.some((f) => f.startScreen)) console.log('  (a start came up on the start screen instead)');
    } finally {
      await profile.remove();
    }
  }
}

await main();
