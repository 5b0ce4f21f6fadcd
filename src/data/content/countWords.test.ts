import { describe, expect, it } from 'vitest';

import { countWords } from './countWords';

describe('countWords', () => {
  it.each([
    ['', 0],
    ['   ', 0],
    ['\n\n\r\n', 0],
    ['one  two  three', 3],
    ['one\ntwo\tthree', 3],
    ['storm—tossed', 1],
    ['a\u00a0b', 2],
    ['a\u2009b\u3000c\ufeffd', 4],
    ['  leading and trailing  ', 3],
    ["don't stop", 2],
  ])('%j has %i words', (input, expected) => {
    expect(countWords(input)).toBe(expected);
  });
});
