// SVG drawings in the real program: how long the page's one thread is held
// (the longest gap of a 10 ms timer) while a drawing at the bound of what a
// drawing may be is kept as drawing only (as it is added and exported),
// measured by the web view (as it is shown), and drawn into pixels the full
// measure wide for print. The web view does the last two on that thread
// whatever the interface does; the bound is set so that none of the three
// holds it for much over half a second. Two drawings: paths as a drawing
// program writes them, and tiny shapes, the densest there is for the size.
// Each is taken RUNS times (3 unless given) and the median printed beside
// the load average. Figures are printed, never checked.
//
//   scripts/with-xvfb.sh node e2e/desktop/drawingBench.mjs <build dir> [runs]
import { readFile } from 'node:fs/promises';
import { resolve } from 'node:path';

import { drawingOf } from './largeDrawingCase.mjs';
import { ProgramRun, makeProfile } from './program.mjs';
import { probeScript } from './projectFolderCase.mjs';

const MB = 1024 ** 2;
const PRINT_WIDTH_PX = 1710;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const load = async () => `load ${(await readFile('/proc/loadavg', 'utf8')).split(' ').slice(0, 3).join(' ')}`;

// In the page: each step alone, after a pause, with a 10 ms timer whose longest gap is how long the thread was held.
const STEPS = `
const [text, widthPx, done] = arguments;
const probe = window.__drawingBenchProbe;
const pause = () => new Promise((r) => setTimeout(r, 200));
async function held(step) {
  await pause();
  let longest = 0;
  let last = performance.now();
  const timer = setInterval(() => { const now = performance.now(); longest = Math.max(longest, now - last); last = now; }, 10);
  const value = await step();
  await pause();
  clearInterval(timer);
  return [longest, value];
}
(async () => {
  const bytes = new TextEncoder().encode(text);
  const [kept, drawing] = await held(() => probe.drawingOnlySvgBytes(bytes));
  const [measured] = await held(() => probe.pictureCodec().load(drawing, 'image/svg+xml'));
  const [printed, png] = await held(() => probe.printableBytes(drawing, 'drawing.svg', widthPx));
  if (!png) throw new Error('the drawing was not drawn for print');
  return { kept, measured, printed };
})().then((value) => done({ value }), (error) => done({ error: String(error) }));`;

async function main() {
  const buildDir = process.argv[2] ?? 'build';
  const runs = Number(process.argv[3] ?? 3);
  const profile = await makeProfile();
  const app = await ProgramRun.start(resolve(buildDir, 'quillmere'), profile);
  try {
    await app.execute(await probeScript('drawingBenchProbe'));
    for (const [what, text] of [
      ['paths of a drawing program, 1 MB', drawingOf(MB - 4096)],
      ['tiny shapes, 1 MB', drawingOf(MB - 4096, { tiny: true })],
    ]) {
      const figures = { kept: [], measured: [], printed: [] };
      for (let run = 0; run < runs; run += 1) {
        const answer = await app.executeAsync(STEPS, [text, PRINT_WIDTH_PX]);
        if (answer.error) throw new Error(answer.error);
        for (const key of Object.keys(figures)) figures[key].push(answer.value[key]);
      }
      const ms = (key) => `${median(figures[key]).toFixed(0)} ms`;
      console.log(`${what}: longest hold kept as drawing ${ms('kept')}, measured ${ms('measured')}, drawn ${String(PRINT_WIDTH_PX)} px wide for print ${ms('printed')} (median of ${String(runs)}, ${await load()})`);
    }
  } finally {
    await app.kill();
    await profile.remove();
  }
}

await main();
