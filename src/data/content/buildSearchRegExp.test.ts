import { describe, expect, it } from 'vitest';

import {
  MATCH_COUNT_LIMIT,
  buildSearchRegExp,
  countContentMatches,
  countMatches,
  escapeRegExp,
  forEachMatch,
  matchSnippets,
  scanMatches,
} from './buildSearchRegExp';
import { flattenContent } from './plainText';
import { bold, storedDoc, text } from '../records/testSupport';

function find(query: string, wholeWord = false, caseSensitive = false): RegExp {
  const re = buildSearchRegExp(query, { wholeWord, caseSensitive });
  if (!re) throw new Error('blank query');
  return re;
}

describe('buildSearchRegExp', () => {
  it('gives nothing for a blank query', () => {
    expect(buildSearchRegExp('  \n', { wholeWord: true, caseSensitive: false })).toBeUndefined();
  });

  it.each<[string, string, boolean, boolean, number]>([
    // query, text, whole word, case sensitive, matches
    ['art', 'the art of party', true, false, 1],
    ['art', 'the art of party', false, false, 2],
    ['Art', 'the art of Art', false, true, 1],
    ['ART', 'the art of Art', false, false, 2],
    ['café', 'a café here', true, false, 1],
    ['éclair', 'an éclair', true, false, 1],
    ['Zoë', 'Zoë, zoë and Zoëtrope', true, false, 2],
    ['Zoe', 'Zoë and Zoe', true, false, 1],
    ['Zoe', 'Zoe\u0308 is Zoë decomposed', true, false, 0],
    ['ström', 'Ångström', true, false, 0],
    ['Ångström', 'one Ångström.', true, true, 1],
    ['ÅNGSTRÖM', 'one ångström', true, false, 1],
    ['страх', 'страх и страхи', true, false, 1],
    ['don', "don't, don’t, Don", true, false, 3],
    ["don't", "don't and don'ts", true, false, 1],
    ['well', 'well-known, farewell', true, false, 1],
    ['known', 'well-known', true, false, 1],
    ['art', 'art2 art_ 2art art', true, false, 1],
    ['$5', 'cost $5, not a$5', true, false, 1],
    ['café', 'a café here', false, false, 1],
    ['a.b', 'axb a.b', false, false, 1],
    ['(x)', '(x) x', false, false, 1],
    ['$5', 'cost $5, not 5', false, false, 1],
    ['  storm ', 'storm', true, false, 1],
    ['do_it', 'do_it do_it2', true, false, 1],
  ])('%j in %j (whole word %s, case %s) matches %i times', (query, input, wholeWord, caseSensitive, n) => {
    expect(countMatches(input, find(query, wholeWord, caseSensitive))).toBe(n);
  });

  // The scan tests the word before a whole-word match itself; it must find
  // what the expression finds when the engine runs it whole.
  it.each<[string, string]>([
    ['aa', 'baaa aa aaaa'],
    ['ab', 'abab ab'],
    ['a-a', 'ba-a-a'],
    ['x', '𝒜x x 𝒜 x'],
    ['𝒜b', 'c𝒜b 𝒜b 𝒜𝒜b'],
    ['e', 'e\u0301e e'],
    ['the', 'The_the 2the the\nthe'],
  ])('whole-word %j in %j is found where the expression finds it', (query, input) => {
    const re = find(query, true);
    const seen: [number, string][] = [];
    scanMatches(input, re, (index, matched) => seen.push([index, matched]) > 0);
    expect(seen).toEqual([...input.matchAll(re)].map((m) => [m.index, m[0]]));
    expect(seen.length).toBeGreaterThan(0);
  });

  it('escapes every character with a meaning in an expression', () => {
    const special = '.*+?^${}()|[]\\';
    expect(new RegExp(escapeRegExp(special)).test(special)).toBe(true);
    expect(escapeRegExp('a-b/c')).toBe('a-b/c');
  });
});

describe('matches in documents', () => {
  it('never matches across two text nodes', () => {
    const stored = storedDoc([text('Hel'), text('lo', bold)]);
    expect(countContentMatches(stored, find('Hello'))).toBe(0);
    expect(flattenContent(stored).text).toBe('Hello\n');
  });

  it('visits matches with offsets in the flattened text and stops when asked', () => {
    const flat = flattenContent(storedDoc('a cat', [text('cat'), text(' cat', bold)]));
    const seen: number[] = [];
    forEachMatch(flat, find('cat'), (offset) => {
      seen.push(offset);
    });
    expect(seen).toEqual([2, 6, 10]);
    const first: number[] = [];
    forEachMatch(flat, find('cat'), (offset) => first.push(offset) < 2);
    expect(first).toEqual([2, 6]);
  });

  it('moves on past empty matches', () => {
    const offsets: number[] = [];
    forEachMatch(flattenContent(storedDoc('ab')), /x*/g, (offset) => {
      offsets.push(offset);
    });
    expect(offsets).toEqual([0, 1, 2]);
  });

  it('stops counting at the limit', () => {
    const many = 'x '.repeat(10500);
    expect(countMatches(many, find('x'))).toBe(MATCH_COUNT_LIMIT);
    expect(countContentMatches(storedDoc(many), find('x'))).toBe(MATCH_COUNT_LIMIT);
    expect(countContentMatches(storedDoc('x '.repeat(6000), 'x '.repeat(6000)), find('x'))).toBe(MATCH_COUNT_LIMIT);
  });

  it('finds matches in older plain text as one node', () => {
    expect(countContentMatches('old cat\nold dog', find('old'))).toBe(2);
  });
});

describe('matchSnippets', () => {
  it('gives 36 characters of context either side with whitespace collapsed', () => {
    const before = 'word '.repeat(10);
    const stored = storedDoc(before + 'needle', '  after\tthe   fact ' + 'z'.repeat(40));
    const [snippet] = matchSnippets(stored, find('needle'));
    expect(snippet?.text).toBe('needle');
    expect(snippet?.before).toBe(' word word word word word word word ');
    expect(snippet?.after).toBe(' after the fact ' + 'z'.repeat(16));
  });

  it('cuts at the start and end of the text and stops at the limit', () => {
    const stored = storedDoc('cat '.repeat(30).trim());
    const snippets = matchSnippets(stored, find('cat'));
    expect(snippets).toHaveLength(20);
    expect(snippets[0]?.before).toBe('');
    expect(matchSnippets(stored, find('cat'), 3)).toHaveLength(3);
    expect(matchSnippets(storedDoc('cat'), find('cat'))[0]?.after).toBe(' ');
  });
});
