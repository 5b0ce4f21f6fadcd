// The real en-GB dictionary for tests, read from its package.

import dictionary from 'dictionary-en-gb';
import nspell from 'nspell';

import type { SpellChecker } from './spellingRules';

const decoder = new TextDecoder();

export const AFF_TEXT = decoder.decode(dictionary.aff);
export const DIC_TEXT = decoder.decode(dictionary.dic);

let shared: SpellChecker | undefined;

/** One checker for a whole test file: building it takes a fifth of a second. */
export function testChecker(): SpellChecker {
  shared ??= nspell(AFF_TEXT, DIC_TEXT);
  return shared;
}
