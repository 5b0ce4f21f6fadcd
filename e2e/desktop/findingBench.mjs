// Spelling and search figures of the real program (WebKitGTK, where the
// spelling worker and the Search panel run) on the generated 150,000-word
// book, its prose drawn from the dictionary with one word in fifty mistyped.
// Driven by the interface's own labels, as an author would:
//   - "Check spelling" from the click to its summary: the first of a start
//     (the worker started and the dictionary loaded) and a second one;
//     budget 1.5 s for the first;
//   - typing in the editor while a check runs: the longest stall of a 5 ms
//     timer and the slowest keystroke to its frame; budget 50 ms;
//   - opening a flagged word until its suggestions show; budget 100 ms at
//     the 95th percentile;
//   - "the" in the Search panel from Enter to its summary; budget 150 ms.
// The program is started RUNS times on the same book (3 unless given) and
// the medians printed, each figure beside the load average it ran under.
// The profile is new, so under Xvfb the first start also fills the software
// renderer's shader cache: its first check may show slow frames while the
// interface thread stays free. Figures are printed, never checked.
//
//   scripts/with-xvfb.sh node e2e/desktop/findingBench.mjs <build dir> [runs]
import { readFile } from 'node:fs/promises';
import { resolve } from 'node:path';

import { ProgramRun, makeProfile, waitFor } from './program.mjs';
import { probeScript } from './projectFolderCase.mjs';

const CHECK_BUDGET_MS = 1500;
const BLOCK_BUDGET_MS = 50;
const SUGGEST_P95_BUDGET_MS = 100;
const SEARCH_BUDGET_MS = 150;
const SUGGESTION_WORDS = 30;
const SEARCHES = 3;
// Past the work a project's opening starts (the picture mirroring begins after 5 s).
const SETTLE_MS = 6000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const percentile = (values, q) => [...values].sort((a, b) => a - b)[Math.floor(q * (values.length - 1))] ?? Number.NaN;
const median = (values) => percentile(values, 0.5);
const load = async () => `load ${(await readFile('/proc/loadavg', 'utf8')).split(' ').slice(0, 3).join(' ')}`;
const verdict = (ms, budget) => `${ms.toFixed(0)} ms (budget ${budget} ms${ms < budget ? '' : ', OVER'})`;

// What is typed into the scene: real words, so the checks that follow flag
// only the book's own mistakes.
const PROSE = 'the tide came in over the harbour wall and the rain ';
const typing = { next: 0 };
const nextKey = () => PROSE[typing.next++ % PROSE.length];

async function pressKeys(app, keys) {
  const actions = [...keys].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  const response = await fetch(`${app.session.base}/actions`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ actions: [{ type: 'key', id: 'keyboard', actions }] }),
  });
  if (!response.ok) throw new Error(`typing failed: ${await response.text()}`);
}

// In the page: a 5 ms timer whose longest gap is how long the interface
// thread was held, and the time from each keydown to the frame after it.
const WATCH_THREAD = `
const watch = { on: false, longest: 0, keys: [] };
let last = performance.now();
setInterval(() => {
  const now = performance.now();
  if (watch.on) watch.longest = Math.max(watch.longest, now - last);
  last = now;
}, 5);
document.addEventListener('keydown', () => {
  if (!watch.on) return;
  const start = performance.now();
  requestAnimationFrame(() => watch.keys.push(performance.now() - start));
}, true);
window.__thread = watch;
`;

const VIEW = `document.querySelector('nav[aria-label="Views"] button[aria-label="' + arguments[0] + '"]').click(); return true;`;

// In the page: the Spelling panel's parts, found by what they say.
const SPELLING = `
const panel = () => [...document.querySelectorAll('h2')].find((h) => h.textContent === 'Spelling')?.parentElement?.parentElement;
const checkButton = () => [...(panel()?.querySelectorAll('button') ?? [])].find((b) => /^(Check spelling|Checking…)$/.test(b.textContent.trim()));
const rows = () => [...(panel()?.querySelectorAll('li') ?? [])].filter((li) => li.querySelector('button[aria-expanded]'));
`;

const FOCUS_EDITOR = `
const editor = document.querySelector('.ProseMirror').editor;
editor.commands.focus(Math.floor(editor.state.doc.content.size / 2));
`;

// Clicks "Check spelling", puts the author back in the text and notes when
// the button says "Check spelling" again under the check's summary.
const START_CHECK = `${SPELLING}
const check = { start: performance.now() };
window.__check = check;
window.__thread.longest = 0;
window.__thread.keys = [];
window.__thread.on = true;
checkButton().click();
${FOCUS_EDITOR}
const poll = () => {
  const summary = panel().querySelector('[role="status"]');
  if (checkButton().textContent.trim() === 'Check spelling' && summary) {
    check.ms = performance.now() - check.start;
    check.summary = summary.textContent;
    // The frames right after the list appears count too.
    setTimeout(() => { window.__thread.on = false; check.over = true; }, 250);
  } else requestAnimationFrame(poll);
};
requestAnimationFrame(poll);
return true;
`;

// Opens one flagged word and resolves when its suggestions (or "No
// suggestions.") show.
const SUGGEST = `${SPELLING}
const [index, done] = arguments;
const row = rows()[index];
const toggle = row.querySelector('button[aria-expanded]');
const word = toggle.textContent.trim();
const start = performance.now();
toggle.click();
const poll = () => {
  const buttons = row.querySelectorAll('button[title^="Replace every occurrence with"]').length;
  if (buttons > 0 || row.textContent.includes('No suggestions.')) done({ word, ms: performance.now() - start, suggestions: buttons });
  else requestAnimationFrame(poll);
};
requestAnimationFrame(poll);
`;

// Times the next Enter in the search field until the panel's summary shows
// the count of the query just run (while it runs, the spinner turns).
const WATCH_SEARCH = `
window.__search = {};
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Enter' || event.target.getAttribute('aria-label') !== 'Find in manuscript') return;
  const start = performance.now();
  const search = { start };
  window.__search = search;
  const summary = () => [...document.querySelectorAll('span')].find((s) => /^[\\d,]+ in [\\d,]+ places?$/.test(s.textContent));
  const spinning = () => [...document.querySelectorAll('button[aria-label="Search"]')].some((b) => b.querySelector('.animate-spin'));
  const poll = () => {
    const shown = summary();
    if (shown && !/^0 in/.test(shown.textContent) && !spinning()) {
      search.ms = performance.now() - start;
      search.summary = shown.textContent;
    } else requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
}, true);
return true;
`;

async function timedCheck(app) {
  await app.execute(START_CHECK);
  let typed = 0;
  while (!(await app.execute('return window.__check.ms !== undefined'))) {
    await pressKeys(app, nextKey());
    typed += 1;
  }
  await waitFor(() => app.execute('return window.__check.over === true'), { what: 'the end of the check' });
  const check = await app.execute('return window.__check');
  const thread = await app.execute('return { longest: window.__thread.longest, keys: window.__thread.keys }');
  return { ...check, typed, longest: thread.longest, slowestKey: Math.max(0, ...thread.keys), medianKey: median(thread.keys), keys: thread.keys.length };
}

async function timedSearches(app) {
  await app.execute(VIEW, ['Search']);
  await waitFor(() => app.execute('return document.activeElement?.getAttribute("aria-label") === "Find in manuscript"'), { what: 'the search field' });
  await app.execute(WATCH_SEARCH);
  const took = [];
  for (let i = 0; i < SEARCHES; i += 1) {
    await pressKeys(app, i === 0 ? 'the' : '\uE00Cthe');
    await sleep(200);
    await pressKeys(app, '\uE007');
    const search = await waitFor(() => app.execute('return window.__search.ms === undefined ? false : window.__search'), { what: 'the search summary' });
    took.push(search.ms);
    console.log(`  search "the": ${verdict(search.ms, SEARCH_BUDGET_MS)}, "${search.summary}", ${await load()}`);
    await sleep(500);
  }
  return took;
}

async function oneRun(app, figures) {
  await waitFor(() => app.execute("const e = document.querySelector('.ProseMirror'); return Boolean(e && e.childElementCount > 10)"), {
    what: 'the first scene in the editor',
    timeoutMs: 60_000,
  });
  await app.execute(WATCH_THREAD);
  await app.execute(VIEW, ['Spelling']);
  await waitFor(() => app.execute(`${SPELLING} return Boolean(checkButton())`), { what: 'the Spelling panel' });
  await sleep(SETTLE_MS);
  // Past the first keystrokes' one-off costs, which are the editor's, not the check's.
  await app.execute(FOCUS_EDITOR);
  await pressKeys(app, PROSE);
  await sleep(1500);
  // The same typing with no check running, to read the figures during one against.
  await app.execute('window.__thread.longest = 0; window.__thread.keys = []; window.__thread.on = true;');
  for (let i = 0; i < 20; i += 1) await pressKeys(app, nextKey());
  const idle = await app.execute('window.__thread.on = false; return { longest: window.__thread.longest, keys: window.__thread.keys }');
  console.log(
    `  typing with no check: the longest stall ${idle.longest.toFixed(0)} ms; ${idle.keys.length} keystrokes to their frames:` +
      ` median ${median(idle.keys).toFixed(0)} ms, slowest ${Math.max(...idle.keys).toFixed(0)} ms; ${await load()}`,
  );
  await sleep(1500);

  for (const [name, list] of [['first', figures.first], ['second', figures.second]]) {
    const check = await timedCheck(app);
    list.push(check.ms);
    figures.longest.push(check.longest);
    figures.slowestKey.push(check.slowestKey);
    console.log(
      `  ${name} check: ${verdict(check.ms, CHECK_BUDGET_MS)}, "${check.summary}"; while it ran` +
        ` the longest stall ${check.longest.toFixed(0)} ms (budget ${BLOCK_BUDGET_MS} ms); ${check.keys} keystrokes to their frames:` +
        ` median ${check.medianKey.toFixed(0)} ms, slowest ${check.slowestKey.toFixed(0)} ms; ${await load()}`,
    );
    await sleep(1000);
  }

  const rows = await app.execute(`${SPELLING} return rows().length`);
  for (let i = 0; i < SUGGESTION_WORDS; i += 1) {
    const suggestion = await app.executeAsync(SUGGEST, [Math.floor((i * rows) / SUGGESTION_WORDS)]);
    figures.suggestions.push(suggestion.ms);
    figures.words.push(suggestion);
  }
  console.log(`  suggestions: p95 ${percentile(figures.suggestions.slice(-SUGGESTION_WORDS), 0.95).toFixed(0)} ms over ${SUGGESTION_WORDS} words, ${await load()}`);

  figures.search.push(...(await timedSearches(app)));
}

async function main() {
  const binary = resolve(process.argv[2] ?? 'build', 'quillmere');
  const runs = Number(process.argv[3] ?? 3);
  const profile = await makeProfile();
  const figures = { first: [], second: [], longest: [], slowestKey: [], suggestions: [], words: [], search: [] };
  try {
    // The book is written by a start of its own, so every measured start
    // opens it as an author's would, with the database at rest.
    const seeding = await ProgramRun.start(binary, profile);
    try {
      await seeding.execute(await probeScript('findingBenchProbe'));
      const seeded = await seeding.executeAsync(
        'const done = arguments[0]; window.__findingBenchProbe.seed().then(done, (e) => done({ error: String(e && e.stack || e) }));',
      );
      if (seeded.error) throw new Error(seeded.error);
      console.log(`the book: ${seeded.words.toLocaleString()} words in scenes, ${seeded.typos.toLocaleString()} distinct mistyped words`);
    } finally {
      await seeding.quit();
    }
    for (let run = 1; run <= runs; run += 1) {
      const app = await ProgramRun.start(binary, profile);
      try {
        console.log(`run ${run} of ${runs}`);
        await oneRun(app, figures);
      } finally {
        await app.quit();
      }
    }
    console.log(`medians of ${runs} starts (${await load()}):`);
    console.log(`  first "Check spelling", dictionary load included: ${verdict(median(figures.first), CHECK_BUDGET_MS)}; a second one ${median(figures.second).toFixed(0)} ms`);
    const stalls = figures.longest.map((ms) => ms.toFixed(0)).join(', ');
    console.log(
      `  typing during a check: the longest stall of each check ${stalls} ms, median ${verdict(median(figures.longest), BLOCK_BUDGET_MS)};` +
        ` the slowest keystroke to its frame of each check ${figures.slowestKey.map((ms) => ms.toFixed(0)).join(', ')} ms`,
    );
    const slowest = [...figures.words].sort((a, b) => b.ms - a.ms).slice(0, 3).map((w) => `${w.word} ${w.ms.toFixed(0)} ms`).join(', ');
    console.log(
      `  suggestions for a word: p95 ${verdict(percentile(figures.suggestions, 0.95), SUGGEST_P95_BUDGET_MS)} over ${figures.suggestions.length} words,` +
        ` median ${median(figures.suggestions).toFixed(0)} ms; the slowest ${slowest}`,
    );
    console.log(`  search for "the": ${verdict(median(figures.search), SEARCH_BUDGET_MS)} median, the first of each start ${figures.search.filter((_, i) => i % SEARCHES === 0).map((ms) => ms.toFixed(0)).join(', ')} ms`);
  } finally {
    await profile.remove();
  }
}

await main();
