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

const CHAPTERS = 30;
const SCENES_PER_CHAPTER = 10;
const WORDS_PER_SCENE = 500;
const CHECK_BUDGET_MS = 1500;
const SUGGEST_P95_BUDGET_MS = 100;
const SEARCH_BUDGET_MS = 150;

function random(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

const next = random(7);
const stems = DIC_TEXT.split('\n').slice(1).map((line) => line.split('/')[0] ?? '').filter((w) => /^[a-z]{2,}$/.test(w));
const pick = <T>(list: readonly T[]): T => list[Math.floor(next() * list.length)] as T;

function mistype(word: string): string {
  const at = Math.floor(next() * (word.length - 1));
  return word.slice(0, at) + (word[at + 1] ?? '') + (word[at] ?? '') + word.slice(at + 2);
}

const typos: string[] = [];
function sceneText(): string {
  const words: string[] = [];
  for (let i = 0; i < WORDS_PER_SCENE; i += 1) {
    if (next() < 0.06) words.push('the');
    else if (next() < 0.02) {
      const typo = mistype(pick(stems));
      typos.push(typo);
      words.push(typo);
    } else words.push(pick(stems));
  }
  const paragraphs = [];
  for (let i = 0; i < words.length; i += 25) paragraphs.push({ type: 'paragraph', content: [{ type: 'text', text: words.slice(i, i + 25).join(' ') + '.' }] });
  return JSON.stringify({ type: 'doc', content: paragraphs });
}

const manuscript = manuscriptOf([['Book', Array.from({ length: CHAPTERS }, (_, c) => [`Chapter ${String(c)}`, Array.from({ length: SCENES_PER_CHAPTER }, (_, s) => `Scene ${String(c)}-${String(s)}`)] as [string, string[]])]]);
const scenes = manuscript.parts.flatMap((p) => p.chapters.flatMap((c) => c.scenes));
for (const scene of scenes) scene.content = sceneText();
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
