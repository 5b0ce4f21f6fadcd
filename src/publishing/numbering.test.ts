import { describe, expect, it } from 'vitest';

import { fillTemplate, numberToWords, toRoman } from './numbering';

describe('chapter numbers', () => {
  it.each([
    [1, 'One'], [13, 'Thirteen'], [19, 'Nineteen'], [20, 'Twenty'], [41, 'Forty-One'], [90, 'Ninety'],
    [100, 'One Hundred'], [105, 'One Hundred Five'], [341, 'Three Hundred Forty-One'], [999, 'Nine Hundred Ninety-Nine'],
    [0, '0'], [1000, '1000'], [2.5, '2.5'], [-3, '-3'],
  ])('numberToWords(%s) is %s', (n, words) => {
    expect(numberToWords(n)).toBe(words);
  });

  it.each([
    [1, 'I'], [4, 'IV'], [9, 'IX'], [14, 'XIV'], [41, 'XLI'], [1994, 'MCMXCIV'], [3999, 'MMMCMXCIX'],
    [0, '0'], [4000, '4000'], [1.5, '1.5'],
  ])('toRoman(%s) is %s', (n, roman) => {
    expect(toRoman(n)).toBe(roman);
  });
});

describe('fillTemplate', () => {
  const values = { n: '41', words: 'Forty-One', roman: 'XLI', title: '', part: 'Book Two' };
  it.each([
    ['Chapter {words}', 'Chapter Forty-One'],
    ['{roman}', 'XLI'],
    ['{n}. {title}', '41. '],
    ['{part}: {n}', 'Book Two: 41'],
    ['{chapter} {n}', '{chapter} 41'],
    ['{ n } {}', '{ n } {}'],
    ['{constructor}', '{constructor}'],
  ])('%s gives %j', (template, expected) => {
    expect(fillTemplate(template, values)).toBe(expected);
  });
});
