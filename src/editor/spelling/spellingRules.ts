// Which words the spelling check flags and what it offers instead. Pure
// functions over a synchronous checker, so the worker runs them next to the
// dictionary and tests run them with a real one.

import { documentWords, isSkippedWord, trimApostrophes, WORD_PATTERN, type SpellingWord } from './spellingText';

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

/** The flagged words in order of first occurrence, each decided once from its first spelling. */
export function groupMisspellings(
  words: readonly SpellingWord[],
  checker: SpellChecker,
  exempt: ReadonlySet<string>,
): Misspelling[] {
  const accepted = new Map<string, boolean>();
  const groups = new Map<string, Misspelling>();
  for (const found of words) {
    const key = found.word.toLowerCase();
    let ok = accepted.get(key);
    if (ok === undefined) {
      ok = isWordAccepted(checker, exempt, found.word);
      accepted.set(key, ok);
    }
    if (ok) continue;
    const group = groups.get(key);
    if (group) {
      group.occurrences.push(found);
      group.count += 1;
    } else {
      groups.set(key, { word: found.word, count: 1, occurrences: [found] });
    }
  }
  return [...groups.values()];
}

/** Every word of the documents, in order, and the groups flagged among them. */
export function checkDocuments(
  documents: readonly { id: string; content: string }[],
  checker: SpellChecker,
  exempt: ReadonlySet<string>,
): { misspellings: Misspelling[]; wordsChecked: number } {
  const words = documents.flatMap((document) => documentWords(document));
  return { misspellings: groupMisspellings(words, checker, exempt), wordsChecked: words.length };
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

/** The run-together reading first, then the dictionary's own; never more than `limit`. */
export function spellingSuggestions(checker: SpellChecker, word: string, limit = MAX_SUGGESTIONS): string[] {
  try {
    const split = splitRunTogether(checker, word);
    if (split === undefined) return checker.suggest(word).slice(0, limit);
    const others = checker.suggest(word).filter((suggestion) => !INNER_CAPITAL.test(suggestion));
    return [split, ...others].slice(0, limit);
  } catch {
    // A checker that fails on one word offers nothing for it; the panel says so.
    return [];
  }
}
