// Spelling figures on a generated 150,000-word book of 300 scenes, its words
// drawn from the dictionary's own list with one in fifty mistyped: building
// the checker from the served texts, a whole-book check (extraction,
// acceptance, grouping), suggestions for mistyped words, and the Search
// panel's search for "the". These run in Node; the worker does the same
// work off the interface thread. Printed, never checked.

import nspell from 'nspell';
import { afterAll, bench, describe } from 'vitest';

import { median, report } from '../../../data/bench/benchFigures';
import { manuscriptOf } from '../../../data/operations/outlineFixture';
import { searchProject } from '../../../planning/search/searchResults';
import { checkDocuments, exemptWords, spellingSuggestions } from '../spellingRules';
import { AFF_TEXT, DIC_TEXT } from '../testDictionary';
import { dictionaryStems, spellingProse } from './spellingBook';

const CHAPTERS = 30;
const SCENES_PER_CHAPTER = 10;
const WORDS_PER_SCENE = 500;
const CHECK_BUDGET_MS = 1500;
const SUGGEST_P95_BUDGET_MS = 100;
const SEARCH_BUDGET_MS = 150;

const prose = spellingProse(dictionaryStems(DIC_TEXT));
const typos = prose.typos;

const manuscript = manuscriptOf([['Book', Array.from({ length: CHAPTERS }, (_, c) => [`Chapter ${String(c)}`, Array.from({ length: SCENES_PER_CHAPTER }, (_, s) => `Scene ${String(c)}-${String(s)}`)] as [string, string[]])]]);
const scenes = manuscript.parts.flatMap((p) => p.chapters.flatMap((c) => c.scenes));
for (const scene of scenes) scene.content = prose.scene(WORDS_PER_SCENE);
const documents = scenes.map(({ id, content }) => ({ id, content }));
const exempt = exemptWords([], []);
const checker = nspell(AFF_TEXT, DIC_TEXT);

afterAll(async () => {
  const load = await median(() => { nspell(AFF_TEXT, DIC_TEXT); }, 5);
  const check = await median(() => { checkDocuments(documents, checker, exempt); }, 5);
  report('first check (dictionary built, whole book checked)', load + check, CHECK_BUDGET_MS);
  const took: number[] = [];
  for (const typo of typos.slice(0, 200)) {
    const start = performance.now();
    spellingSuggestions(checker, typo);
    took.push(performance.now() - start);
  }
  took.sort((a, b) => a - b);
  const p95 = took[Math.floor(took.length * 0.95)] ?? Number.NaN;
  console.log(`suggestions for a word: p95 ${p95.toFixed(1)} ms over ${String(took.length)} words, ${p95 < SUGGEST_P95_BUDGET_MS ? 'within' : 'OVER'} the ${String(SUGGEST_P95_BUDGET_MS)} ms budget`);
  report('search for "the" (scenes, titles, matter)', await median(() => { searchProject(manuscript, [], 'the', { wholeWord: true, caseSensitive: false }); }), SEARCH_BUDGET_MS);
});

describe('spelling and search on a 150,000-word book', () => {
  bench('build the checker from the dictionary texts', () => { nspell(AFF_TEXT, DIC_TEXT); }, { iterations: 5 });
  bench('check the whole book', () => { checkDocuments(documents, checker, exempt); }, { iterations: 5 });
  bench('search for "the"', () => { searchProject(manuscript, [], 'the', { wholeWord: true, caseSensitive: false }); }, { iterations: 10 });
});
