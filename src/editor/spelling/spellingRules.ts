// Which words the spelling check flags and what it offers instead. Pure
// functions over a synchronous checker, so the worker runs them next to the
// dictionary and tests run them with a real one.

import { forEachWord, isSkippedWord, spellingPlainText, trimApostrophes, WORD_PATTERN, type SpellingWord } from './spellingText';

/** The two questions the program asks of the dictionary. */
export interface SpellChecker {
  correct(word: string): boolean;
  suggest(word: string): string[];
}

/** One flagged word: `word` is its first spelling seen, grouped without regard to case. */
export interface Misspelling {
  word: string;
  count: number;
  occurrences: SpellingWord[];
}

export const MAX_SUGGESTIONS = 6;

/**
 * The words never flagged: those of every entry's name and alias and of
 * every word the author allowed, in lower case.
 */
export function exemptWords(
  entities: readonly { name: string; aliases: readonly string[] }[],
  dictionary: readonly string[],
): Set<string> {
  const exempt = new Set<string>();
  const add = (text: string) => {
    for (const match of text.matchAll(WORD_PATTERN)) {
      const word = trimApostrophes(match[0]);
      if (!isSkippedWord(word)) exempt.add(word.toLowerCase());
    }
  };
  for (const entity of entities) {
    add(entity.name);
    for (const alias of entity.aliases) add(alias);
  }
  for (const entry of dictionary) add(entry);
  return exempt;
}

function known(checker: SpellChecker, exempt: ReadonlySet<string>, word: string): boolean {
  return exempt.has(word.toLowerCase()) || checker.correct(word);
}

const POSSESSIVE = /^(.+)['’]s$/u;

export function isWordAccepted(checker: SpellChecker, exempt: ReadonlySet<string>, word: string): boolean {
  if (known(checker, exempt, word)) return true;
  const stem = POSSESSIVE.exec(word)?.[1];
  if (stem !== undefined && known(checker, exempt, stem)) return true;
  // The dictionary rejects most hyphenated pairs whole, so each piece is judged.
  if (!word.includes('-')) return false;
  const pieces = word.split('-').filter((piece) => piece !== '');
  return pieces.length > 1 && pieces.every((piece) => isWordAccepted(checker, exempt, piece));
}

/** Takes words in order, decides each lower-case word once from its first spelling, and groups the flagged ones. */
function misspellingGroups(checker: SpellChecker, exempt: ReadonlySet<string>) {
  const accepted = new Map<string, boolean>();
  const groups = new Map<string, Misspelling>();
  return {
    add(word: string, documentId: string, offset: number): void {
      const key = word.toLowerCase();
      let ok = accepted.get(key);
      if (ok === undefined) {
        ok = isWordAccepted(checker, exempt, word);
        accepted.set(key, ok);
      }
      if (ok) return;
      const found: SpellingWord = { word, documentId, offset };
      const group = groups.get(key);
      if (group) {
        group.occurrences.push(found);
        group.count += 1;
      } else {
        groups.set(key, { word: found.word, count: 1, occurrences: [found] });
      }
    },
    /** In order of first occurrence. */
    list: (): Misspelling[] => [...groups.values()],
  };
}

/** The flagged words in order of first occurrence, each decided once from its first spelling. */
export function groupMisspellings(
  words: readonly SpellingWord[],
  checker: SpellChecker,
  exempt: ReadonlySet<string>,
): Misspelling[] {
  const groups = misspellingGroups(checker, exempt);
  for (const { word, documentId, offset } of words) groups.add(word, documentId, offset);
  return groups.list();
}

/**
 * Every word of the documents, in order, and the groups flagged among them;
 * a record is made only for a flagged word.
 */
export function checkDocuments(
  documents: readonly { id: string; content: string }[],
  checker: SpellChecker,
  exempt: ReadonlySet<string>,
): { misspellings: Misspelling[]; wordsChecked: number } {
  const groups = misspellingGroups(checker, exempt);
  let wordsChecked = 0;
  for (const { id, content } of documents) {
    forEachWord(spellingPlainText(content), (word, offset) => {
      wordsChecked += 1;
      groups.add(word, id, offset);
    });
  }
  return { misspellings: groups.list(), wordsChecked };
}

const INNER_CAPITAL = /(?<=.)[A-Z]/u;

function piecePasses(checker: SpellChecker, piece: string): boolean {
  if (piece.length <= 1) return piece === 'a' || piece === 'A' || piece === 'i' || piece === 'I';
  return checker.correct(piece);
}

/** A reading of the word as two or more correct words run together, or undefined. */
export function splitRunTogether(checker: SpellChecker, word: string): string | undefined {
  if (INNER_CAPITAL.test(word)) {
    const pieces = word.split(/(?=[A-Z])/u).filter((piece) => piece !== '');
    return pieces.length >= 2 && pieces.every((piece) => piecePasses(checker, piece)) ? pieces.join(' ') : undefined;
  }
  for (let cut = 1; cut < word.length; cut += 1) {
    const first = word.slice(0, cut);
    const second = word.slice(cut);
    if (piecePasses(checker, first) && piecePasses(checker, second)) return `${first} ${second}`;
  }
  return undefined;
}

/**
 * Edits between two words, a swap of neighbours counting as one (optimal
 * string alignment), ignoring case.
 */
export function editDistance(a: string, b: string): number {
  const x = a.toLowerCase();
  const y = b.toLowerCase();
  let before: number[] = [];
  let previous = Array.from({ length: y.length + 1 }, (_, j) => j);
  for (let i = 1; i <= x.length; i += 1) {
    const current = [i];
    for (let j = 1; j <= y.length; j += 1) {
      const cost = x[i - 1] === y[j - 1] ? 0 : 1;
      let best = Math.min((previous[j] ?? 0) + 1, (current[j - 1] ?? 0) + 1, (previous[j - 1] ?? 0) + cost);
      if (i > 1 && j > 1 && x[i - 1] === y[j - 2] && x[i - 2] === y[j - 1]) best = Math.min(best, (before[j - 2] ?? 0) + 1);
      current.push(best);
    }
    before = previous;
    previous = current;
  }
  return previous[y.length] ?? 0;
}

// Code points are enough here: the result is only compared, never shown.
const letters = (word: string) => Array.from(word.toLowerCase()).sort().join('');

/**
 * The dictionary's suggestions, closest first. Its own order puts common
 * typing slips far down ("teh" offers "the" ninth), so the list is ranked by
 * edit distance before it is cut; among equally close words the ones with the
 * typed letters in another order (a slip of two keys) come first, and the
 * rest keep the dictionary's order.
 */
function rankedSuggestions(checker: SpellChecker, word: string): string[] {
  const typed = letters(word);
  return checker
    .suggest(word)
    .map((suggestion, index) => ({
      suggestion,
      index,
      distance: editDistance(word, suggestion),
      slip: letters(suggestion) === typed ? 0 : 1,
    }))
    .sort((p, q) => p.distance - q.distance || p.slip - q.slip || p.index - q.index)
    .map((entry) => entry.suggestion);
}

/** The run-together reading first, then the dictionary's own; never more than `limit`. */
export function spellingSuggestions(checker: SpellChecker, word: string, limit = MAX_SUGGESTIONS): string[] {
  try {
    const split = splitRunTogether(checker, word);
    if (split === undefined) return rankedSuggestions(checker, word).slice(0, limit);
    const others = rankedSuggestions(checker, word).filter((suggestion) => !INNER_CAPITAL.test(suggestion));
    return [split, ...others].slice(0, limit);
  } catch {
    // A checker that fails on one word offers nothing for it; the panel says so.
    return [];
  }
}
