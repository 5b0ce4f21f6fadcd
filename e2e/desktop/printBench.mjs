// Print Formatting in the real program on the generated 150,000-word novel:
// time to the first page of the full-book preview, to all pages, the web
// process's peak memory during it, and Export PDF end to end. Figures are
// printed, never checked.
//
//   scripts/with-xvfb.sh node e2e/desktop/printBench.mjs <build dir>
import { readFile, stat } from 'node:fs/promises';
import { join, resolve } from 'node:path';

import { ProgramRun, makeProfile, reloadPage, waitFor } from './program.mjs';
import { ANSWER_SAVE_DIALOG } from './printCase.mjs';
import { probeScript } from './projectFolderCase.mjs';
import { descendants } from './webdriver.mjs';

// Peak resident memory (VmHWM) of the web view's page process, in MB.
async function webProcessPeakMb(driverPid) {
  let peak = 0;
  for (const pid of await descendants(driverPid)) {
    try {
      const status = await readFile(`/proc/${pid}/status`, 'utf8');
      if (!/^Name:\s*WebKitWebProces/m.test(status)) continue;
      peak = Math.max(peak, Number(/^VmHWM:\s*(\d+)/m.exec(status)?.[1] ?? 0) / 1024);
    } catch {
      // The process ended while it was read.
    }
  }
  return peak;
}

const CLICK = `const b = [...document.querySelectorAll('button')].find((e) => e.getAttribute('aria-label') === arguments[0] || e.textContent.trim() === arguments[0]);
if (!b || b.disabled) return false; b.click(); return true;`;

// Resolves with the times (ms after the click) of the first page and of the end of the run.
const FULL_BOOK = `
const done = arguments[arguments.length - 1];
const start = performance.now();
let first;
const button = [...document.querySelectorAll('button')].find((e) => e.textContent.trim() === 'Full book');
const check = () => {
  if (first === undefined && document.querySelector('figcaption')) first = performance.now() - start;
  const spreads = [...document.querySelectorAll('button')].some((e) => e.textContent.trim() === 'Spreads');
  if (spreads) { done({ first, all: performance.now() - start, pages: document.querySelectorAll('figcaption').length }); return; }
  requestAnimationFrame(check);
};
button.click();
requestAnimationFrame(check);
`;

const EXPORT = `
const [path, done] = arguments;
const start = performance.now();
[...document.querySelectorAll('button')].find((e) => e.textContent.trim() === 'Export PDF').click();
const check = () => document.body.textContent.includes('Exported to ' + path) ? done(performance.now() - start) : setTimeout(check, 20);
check();
`;

async function main() {
  const binary = resolve(process.argv[2] ?? 'build', 'quillmere');
  const profile = await makeProfile();
  const app = await ProgramRun.start(binary, profile);
  try {
    await app.execute(await probeScript('printBenchProbe'));
    await app.executeAsync('const done = arguments[0]; window.__printBenchProbe.seed().then(done, (e) => done(String(e)));');
    await reloadPage(app);
    await waitFor(() => app.execute('return !!document.querySelector(\'[aria-label="Print Formatting"]\')'), { timeoutMs: 60_000, what: 'the workspace' });
    await app.execute(CLICK, ['Print Formatting']);
    await waitFor(() => app.execute('return !!document.querySelector(\'img[alt="Sample page 1"]\')'), { timeoutMs: 60_000, what: 'a sample' });
    let peak = 0;
    const sampling = setInterval(() => {
      void webProcessPeakMb(app.driver.pid).then((mb) => { peak = Math.max(peak, mb); });
    }, 200);
    const full = await app.executeAsync(FULL_BOOK);
    clearInterval(sampling);
    peak = Math.max(peak, await webProcessPeakMb(app.driver.pid));
    console.log(`full-book preview: first page ${(full.first / 1000).toFixed(2)} s, all ${full.pages} pages ${(full.all / 1000).toFixed(2)} s`);
    console.log(`web process peak memory: ${peak.toFixed(0)} MB`);
    const pdf = join(profile.home, 'bench.pdf');
    await app.execute(ANSWER_SAVE_DIALOG, [pdf]);
    const ms = await app.executeAsync(EXPORT, [pdf]);
    console.log(`Export PDF end to end: ${(ms / 1000).toFixed(2)} s, ${((await stat(pdf)).size / 1e6).toFixed(1)} MB`);
  } finally {
    await app.kill();
    await profile.remove();
  }
}

await main();
