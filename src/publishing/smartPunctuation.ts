// Typographic quotes, apostrophes and ellipses for the ebook.
//
// A single quote before a word is an opening quote unless the word is a
// known elision ('tis, 'em, 'round …), where it stands for missing letters.

import type { Run } from './bookDocument';

export const ELISIONS: readonly string[] = [
  'tis', 'twas', 'twere', 'em', 'im', 'til', 'till', 'round', 'cause', 'bout', 'neath', 'gainst', 'n', 'er', 'ere',
];

const OPENING_CONTEXT = new Set(['', ' ', '\t', '\n', '\u00A0', '(', '[', '{', '\u2014', '\u2013', '-', '\u2018', '\u201C']);
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;
const DIGIT = /\p{N}/u;
const AFTER_PUNCTUATION = new Set([',', '.', '!', '?', ';', ':']);

function wordAfter(chars: readonly string[], start: number): string {
  let word = '';
  for (let i = start; i < chars.length && /\p{L}/u.test(chars[i] ?? ''); i += 1) word += chars[i] ?? '';
  return word.toLowerCase();
}

/** `previous` is the character before the text, empty at the start. */
export function smartenText(text: string, previous: string): string {
  const chars = Array.from(text);
  let out = '';
  let before = previous;
  for (let i = 0; i < chars.length; i += 1) {
    const char = chars[i] ?? '';
    if (char === '"') {
      out += OPENING_CONTEXT.has(before) ? '\u201C' : '\u201D';
    } else if (char === "'") {
      const next = chars[i + 1] ?? '';
      const closes = LETTER_OR_DIGIT.test(before) || AFTER_PUNCTUATION.has(before) || DIGIT.test(next);
      out += closes || ELISIONS.includes(wordAfter(chars, i + 1)) ? '\u2019' : '\u2018';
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

/** Each run smartened after the last character of the text before it; a bare address is left as typed. */
export function smartenRuns(runs: readonly Run[]): Run[] {
  let previous = '';
  return runs.map((run) => {
    if (run.href !== undefined && run.href === run.text) {
      if (run.text !== '') previous = run.text.at(-1) ?? '';
      return run;
    }
    const text = smartenText(run.text, previous);
    if (run.text !== '') previous = Array.from(run.text).at(-1) ?? '';
    return { ...run, text };
  });
}
