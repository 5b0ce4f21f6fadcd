import { describe, expect, it } from 'vitest';

import { checkDocuments, editDistance, exemptWords, groupMisspellings, isWordAccepted, spellingSuggestions, splitRunTogether, type SpellChecker } from './spellingRules';
import { storedDoc } from '../../data/records/testSupport';
import { documentWords } from './spellingText';
import { testChecker } from './testDictionary';

const checker = testChecker();
const exempt = exemptWords(
  [
    { name: 'Mara Quillon', aliases: ['the Vexhound', "O'Brannagh"] },
    { name: 'Ysolde', aliases: [] },
  ],
  ['grimdark', 'Thornwick'],
);

describe('exemptWords', () => {
  it('takes the words of names, aliases and allowed words in lower case, apostrophes trimmed', () => {
    expect([...exempt].sort()).toEqual(['grimdark', 'mara', "o'brannagh", 'quillon', 'the', 'thornwick', 'vexhound', 'ysolde']);
  });
});

describe('isWordAccepted', () => {
  it.each<[string, boolean]>([
    ['colour', true],
    ['color', false],
    ['The', true],
    ['THE', true],
    ['london', false],
    ['London', true],
    ['don’t', true],
    ["don't", true],
    ['cat’s', true],
    ["Paris's", true],
    ['Quillon', true],
    ['QUILLON', true],
    ['quillon’s', true],
    ["Vexhound's", true],
    ['Ysolde', true],
    ['Thornwick', true],
    ['well-known', true],
    ['mother-in-law', true],
    ['Quillon-Ysolde', true],
    ['Ysolde-blorf', false],
    ['well-', false],
    ['recieve', false],
    ['recieve’s', false],
  ])('%s → %s', (word, accepted) => {
    expect(isWordAccepted(checker, exempt, word)).toBe(accepted);
  });
});

describe('groupMisspellings', () => {
  it('groups without regard to case under the first spelling, in order of first occurrence', () => {
    const words = documentWords({ id: 's1', content: 'Teh cat saw teh recieve. TEH end, colour, Recieve.' });
    const groups = groupMisspellings(words, checker, exempt);
    expect(groups.map((g) => [g.word, g.count, g.occurrences.map((o) => o.offset)])).toEqual([
      ['Teh', 3, [0, 12, 25]],
      ['recieve', 2, [16, 42]],
    ]);
  });

  it('decides a word once from its first spelling, for every other spelling of it', () => {
    // "london" is rejected and "London" accepted; the first seen decides for both.
    const lowerFirst = documentWords({ id: 'a', content: 'london and London' });
    expect(groupMisspellings(lowerFirst, checker, exempt).map((g) => [g.word, g.count])).toEqual([['london', 2]]);
    const capitalFirst = documentWords({ id: 'b', content: 'London and london' });
    expect(groupMisspellings(capitalFirst, checker, exempt)).toEqual([]);
  });

  it('asks the checker once per word', () => {
    let asked = 0;
    const counting: SpellChecker = { correct: (w) => { asked += 1; return checker.correct(w); }, suggest: () => [] };
    const words = documentWords({ id: 'c', content: 'zzq zzq ZZQ zzq the the' });
    groupMisspellings(words, counting, new Set());
    expect(asked).toBe(2);
  });
});

describe('checkDocuments', () => {
  it('counts every word and groups the flagged ones across documents, as the words of each would be grouped', () => {
    const documents = [
      { id: 's1', content: storedDoc("'Teh cat’s recieve,' said Mara. I x teh-ish.") },
      { id: 's2', content: storedDoc('TEH end.', 'Recieve and go.') },
    ];
    const { misspellings, wordsChecked } = checkDocuments(documents, checker, exempt);
    expect(misspellings.map((g) => [g.word, g.occurrences.map((o) => [o.documentId, o.offset])])).toEqual([
      ['Teh', [['s1', 1], ['s2', 0]]],
      ['recieve', [['s1', 11], ['s2', 9]]],
      ['teh-ish', [['s1', 36]]],
    ]);
    expect(misspellings.map((g) => g.count)).toEqual([2, 2, 1]);
    expect(wordsChecked).toBe(documents.flatMap(documentWords).length);
    expect(misspellings).toEqual(groupMisspellings(documents.flatMap(documentWords), checker, exempt));
  });
});

describe('splitRunTogether', () => {
  it.each<[string, string | undefined]>([
    ['alot', 'a lot'],
    ['infact', 'in fact'],
    ['thecat', 'the cat'],
    ['HelloWorld', 'Hello World'],
    ['theQuickFox', 'the Quick Fox'],
    ['HelloWrold', undefined],
    ['xqzv', undefined],
    ['ab', undefined],
  ])('%s → %s', (word, expected) => {
    expect(splitRunTogether(checker, word)).toBe(expected);
  });
});

describe('editDistance', () => {
  it.each<[string, string, number]>([
    ['teh', 'the', 1],
    ['The', 'the', 0],
    ['', 'abc', 3],
    ['kitten', 'sitting', 3],
    ['ab', 'ba', 1],
  ])('%s to %s is %i', (a, b, distance) => {
    expect(editDistance(a, b)).toBe(distance);
  });
});

describe('spellingSuggestions', () => {
  it.each<[string, string]>([
    ['recieve', 'receive'],
    ['goverment', 'government'],
    ['thier', 'their'],
    ['beleive', 'believe'],
    ['definately', 'definitely'],
    ['seperate', 'separate'],
    ['occured', 'occurred'],
    ['color', 'colour'],
    ['teh', 'the'],
    ['adn', 'and'],
    ['waht', 'what'],
  ])('offers %s → %s among at most six', (typo, expected) => {
    const suggestions = spellingSuggestions(checker, typo);
    expect(suggestions).toContain(expected);
    expect(suggestions.length).toBeLessThanOrEqual(6);
  });

  it('puts the run-together reading first and drops suggestions with inner capitals after it', () => {
    const fake: SpellChecker = {
      correct: (w) => ['in', 'fact'].includes(w),
      suggest: () => ['infect', 'InFact', 'inflect', 'w', 'x', 'y', 'z'],
    };
    expect(spellingSuggestions(fake, 'infact')).toEqual(['in fact', 'infect', 'inflect', 'w', 'x', 'y']);
  });

  it('offers nothing when the checker fails', () => {
    const broken: SpellChecker = { correct: () => false, suggest: () => { throw new Error('boom'); } };
    expect(spellingSuggestions(broken, 'word')).toEqual([]);
  });
});
