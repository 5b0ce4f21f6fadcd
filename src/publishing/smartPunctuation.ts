// Typographic quotes, apostrophes and ellipses for the ebook, by the same
// rules as the print engine, so the ebook and the PDF of one book agree.
//
// A single quote before a word is an opening quote unless the word is a
// known elision ('tis, 'em, 'round …), where it stands for missing letters.
// After a hyphen (also the typed "--") or a dash, either quote closes when
// white space, closing punctuation or the end of the paragraph follows it
// ("I was going to—" he said); before anything else it goes on by the usual
// rules, so a dash before a quotation (he cried—"Look!") opens it. A single
// quote after a dash before "s", "d" or "ll" ending the word is an apostrophe:
// the dash stands for a name left out ("General ----'s regiment").

import type { Run } from './bookDocument';

export const ELISIONS: readonly string[] = [
  'tis', 'twas', 'twere', 'em', 'im', 'til', 'till', 'round', 'cause', 'bout', 'neath', 'gainst', 'n', 'er', 'ere',
];

const OPENING_CONTEXT = new Set(['', ' ', '\t', '\n', '\u00A0', '(', '[', '{', '\u2014', '\u2013', '-', '\u2018', '\u201C']);
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;
const DIGIT = /\p{N}/u;
const AFTER_PUNCTUATION = new Set([',', '.', '!', '?', ';', ':']);
export const DASHES: ReadonlySet<string> = new Set(['-', '\u2013', '\u2014']);
// Closing brackets and closing quotes, or a straight quote closing a nested
// quotation at the same place.
const CLOSING = /[\p{Pe}\p{Pf}"']/u;
const WHITE_SPACE = /\p{White_Space}/u;

/** After a dash, whether a quote followed by `next` (empty at the paragraph's end) closes. */
function closesAfterDash(before: string, next: string): boolean {
  if (!DASHES.has(before)) return false;
  return next === '' || WHITE_SPACE.test(next) || AFTER_PUNCTUATION.has(next) || CLOSING.test(next);
}

const DASH_SUFFIXES: readonly string[] = ['s', 'd', 'll'];
const LETTER = /\p{L}/u;

/** After a dash, whether the letters from `start` are a suffix ending the word; `following` comes after the text. */
function suffixAfterDash(before: string, chars: readonly string[], start: number, following: string): boolean {
  if (!DASHES.has(before)) return false;
  let end = start;
  while (end < chars.length && LETTER.test(chars[end] ?? '')) end += 1;
  const after = end < chars.length ? (chars[end] ?? '') : following;
  return !LETTER.test(after) && DASH_SUFFIXES.includes(chars.slice(start, end).join('').toLowerCase());
}

function wordAfter(chars: readonly string[], start: number): string {
  let word = '';
  for (let i = start; i < chars.length && /\p{L}/u.test(chars[i] ?? ''); i += 1) word += chars[i] ?? '';
  return word.toLowerCase();
}

/**
 * `previous` is the character before the text, empty at the start;
 * `following` the one after it, empty at the paragraph's end.
 */
export function smartenText(text: string, previous: string, following = ''): string {
  const chars = Array.from(text);
  let out = '';
  let before = previous;
  for (let i = 0; i < chars.length; i += 1) {
    const char = chars[i] ?? '';
    const next = i + 1 < chars.length ? (chars[i + 1] ?? '') : following;
    if (char === '"') {
      out += OPENING_CONTEXT.has(before) && !closesAfterDash(before, next) ? '\u201C' : '\u201D';
    } else if (char === "'") {
      const closes = LETTER_OR_DIGIT.test(before) || AFTER_PUNCTUATION.has(before) || DIGIT.test(next);
      const apostrophe = closes || ELISIONS.includes(wordAfter(chars, i + 1)) || closesAfterDash(before, next) || suffixAfterDash(before, chars, i + 1, following);
      out += apostrophe ? '\u2019' : '\u2018';
    } else if (char === '.' && chars[i + 1] === '.' && chars[i + 2] === '.') {
      out += '\u2026';
      i += 2;
    } else {
      out += char;
    }
    before = char;
  }
  return out;
}

const firstChar = (text: string) => String.fromCodePoint(text.codePointAt(0) ?? 0);

/** The character after run `index`: a line break reads as a line feed; empty runs are passed over. */
function followingChar(runs: readonly Run[], index: number): string {
  for (let i = index + 1; i < runs.length; i += 1) {
    const run = runs[i];
    if (run?.break === true) return '\n';
    if (run !== undefined && run.text !== '') return firstChar(run.text);
  }
  return '';
}

/**
 * Each run smartened after the last character written for the runs before
 * it (a line feed after a line break) and before the first of the runs after
 * it; a bare address is left as typed.
 */
export function smartenRuns(runs: readonly Run[]): Run[] {
  let previous = '';
  return runs.map((run, index) => {
    if (run.break === true) {
      previous = '\n';
      return run;
    }
    const bare = run.href !== undefined && run.href === run.text;
    const text = bare ? run.text : smartenText(run.text, previous, followingChar(runs, index));
    if (text !== '') previous = Array.from(text).at(-1) ?? '';
    return bare ? run : { ...run, text };
  });
}
