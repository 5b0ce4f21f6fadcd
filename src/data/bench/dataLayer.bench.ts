// Data-layer figures on a 300-scene, 150,000-word book: loading the whole
// open project as the store does after every change, a search for "the"
// over the loaded records, and a replace of 2,000 matches across the
// project. Loading has a budget of 150 ms; the closing line says how the
// median load compares with it.

import { afterAll, beforeAll, bench, describe } from 'vitest';

import { buildSearchRegExp } from '../content/buildSearchRegExp';
import { freshDatabase } from '../records/testSupport';
import { listEntities } from '../operations/entities';
import { loadProjectTree } from '../operations/loadProjectTree';
import { listMatter } from '../operations/matterPages';
import { listNotes } from '../operations/notes';
import { listProjects } from '../operations/projects';
import type { Manuscript, MatterItem } from '../records/records';
import { replaceAcrossProject } from '../content/replaceAcrossProject';
import { searchItems, searchScenes } from '../content/searchProject';
import { listEvents } from '../operations/timelineEvents';
import { BENCH_PROJECT_ID, LANTERNS, generateBook } from './generateBook';

const LOAD_BUDGET_MS = 150;
const WORDS = { wholeWord: true, caseSensitive: false };
// Enough rounds for a steady mean on a busy machine.
const ROUNDS = { time: 2000, warmupIterations: 3 };

async function loadWholeProject(): Promise<{ manuscript: Manuscript; matter: MatterItem[] }> {
  const manuscript = await loadProjectTree(BENCH_PROJECT_ID);
  if (!manuscript) throw new Error('the generated book is missing');
  await listEntities(BENCH_PROJECT_ID);
  const matter = await listMatter(BENCH_PROJECT_ID);
  await listEvents(BENCH_PROJECT_ID);
  await listNotes(BENCH_PROJECT_ID);
  await listProjects();
  return { manuscript, matter };
}

let loaded: { manuscript: Manuscript; matter: MatterItem[] };

beforeAll(async () => {
  await freshDatabase();
  await generateBook();
  loaded = await loadWholeProject();
});

afterAll(async () => {
  const times: number[] = [];
  for (let i = 0; i < 15; i += 1) {
    const start = performance.now();
    await loadWholeProject();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)] ?? Number.NaN;
  const verdict = median < LOAD_BUDGET_MS ? 'within' : 'OVER';
  console.log(`load of the whole project: median ${median.toFixed(1)} ms, ${verdict} the ${String(LOAD_BUDGET_MS)} ms budget`);
});

describe('data layer on a 150,000-word book', () => {
  bench(
    'load the whole project',
    async () => {
      await loadWholeProject();
    },
    ROUNDS,
  );

  bench(
    'search for "the" (scenes and matter)',
    () => {
      searchScenes(loaded.manuscript, 'the', WORDS);
      searchItems(loaded.matter, 'the', WORDS);
    },
    ROUNDS,
  );

  // Each round swaps the word back, so every round replaces 2,000 matches.
  let forward = true;
  bench(`replace ${String(LANTERNS)} matches across the project`, async () => {
    const [from, to] = forward ? ['lantern', 'lamplight'] : ['lamplight', 'lantern'];
    const expression = buildSearchRegExp(from, WORDS);
    if (!expression) throw new Error('blank query');
    const result = await replaceAcrossProject(BENCH_PROJECT_ID, expression, to, { prose: true, titles: true, synopses: true });
    if (result.occurrences !== LANTERNS) throw new Error(`replaced ${String(result.occurrences)} matches`);
    forward = !forward;
  }, ROUNDS);
});
