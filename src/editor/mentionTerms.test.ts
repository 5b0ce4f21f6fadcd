import { describe, expect, it } from 'vitest';

import type { DocNode } from '../data/content/parseDoc';
import { linkNamesInDoc, termPlaces } from './linkNamesInDoc';
import { matchTermAtEnd, mentionLookup } from './mentionTerms';

const entries = [
  { id: 'ann', type: 'character', name: 'Ann', aliases: [] },
  { id: 'annabel', type: 'character', name: 'Annabel', aliases: [' A '] },
  { id: 'marie', type: 'character', name: 'Marie', aliases: ['Mimi'] },
  { id: 'bart', type: 'location', name: 'Bartholomew', aliases: [] },
];
const lookup = mentionLookup(entries);

describe('mentionLookup', () => {
  it('keeps names and aliases of two characters or more, longest first, ties in entry order', () => {
    expect(lookup.terms.map((t) => t.text)).toEqual(['Bartholomew', 'Annabel', 'Marie', 'Mimi', 'Ann']);
  });
});

describe('matchTermAtEnd', () => {
  // The text is what stands before the boundary character the author just typed.
  it.each([
    ['She met Annabel', 'annabel'],
    ['She met Ann', 'ann'],
    ['Ann', 'ann'],
    ['Ann-Marie', 'marie'],
    ['(Ann', 'ann'],
    ['\u201cAnn', 'ann'],
    ['back\u2014Ann', 'ann'],
    ['and/Ann', 'ann'],
    ['\u00a0Ann', 'ann'],
    ['She met ann', undefined],
    ['Joann', undefined],
    ['@Ann', undefined],
    ['Ann.', undefined],
    ['Ann ', undefined],
    ['', undefined],
  ])('%j links %s', (text, entityId) => {
    expect(matchTermAtEnd(text, lookup)?.entityId).toBe(entityId);
  });

  it('answers where the name starts', () => {
    expect(matchTermAtEnd('Hello Ann', lookup)).toEqual({ start: 6, text: 'Ann', entityId: 'ann', entityType: 'character' });
  });
});

const para = (...content: DocNode[]): DocNode => ({ type: 'paragraph', content });
const text = (value: string, marks?: DocNode['marks']): DocNode => (marks ? { type: 'text', text: value, marks } : { type: 'text', text: value });
const mention = (entityId: string, entityType = 'character') => ({ type: 'mention', attrs: { entityId, entityType } });
const doc = (...content: DocNode[]): DocNode => ({ type: 'doc', content });

describe('linkNamesInDoc', () => {
  it('links every bounded occurrence, around and between other names', () => {
    const linked = linkNamesInDoc(doc(para(text('Ann saw Bartholomew, then Ann.'))), lookup);
    expect(linked).toEqual(
      doc(
        para(
          text('Ann', [mention('ann')]),
          text(' saw '),
          text('Bartholomew', [mention('bart', 'location')]),
          text(', then '),
          text('Ann', [mention('ann')]),
          text('.'),
        ),
      ),
    );
  });

  it.each([
    ['a hyphen after the name', 'Ann-Marie', [text('Ann-'), text('Marie', [mention('marie')])]],
    ['a letter before the name', 'Joann and Mimi', [text('Joann and '), text('Mimi', [mention('marie')])]],
    ['brackets and quotes', '(Ann) \u2018Ann\u2019', [text('('), text('Ann', [mention('ann')]), text(') \u2018'), text('Ann', [mention('ann')]), text('\u2019')]],
    ['the wrong case', 'ann', [text('ann')]],
    ['a skipped unbounded occurrence', 'Annie, Ann', [text('Annie, '), text('Ann', [mention('ann')])]],
  ])('handles %s', (_case, input, content) => {
    expect(linkNamesInDoc(doc(para(text(input))), lookup)).toEqual(doc(para(...content)));
  });

  it('keeps the marks a name had and leaves existing mentions alone', () => {
    const bold = { type: 'bold' };
    const input = doc(para(text('Annabel', [mention('bart', 'location')]), text(' Ann', [bold])));
    expect(linkNamesInDoc(input, lookup)).toEqual(
      doc(para(text('Annabel', [mention('bart', 'location')]), text(' ', [bold]), text('Ann', [bold, mention('ann')]))),
    );
  });

  it('links the longer of two overlapping names, wherever in the text each stands', () => {
    const overlapping = mentionLookup([
      { id: 'bob-ann', type: 'character', name: 'Bob Ann', aliases: [] },
      { id: 'ann-smith', type: 'character', name: 'Ann Smith', aliases: ['Ann'] },
    ]);
    expect(linkNamesInDoc(doc(para(text('Bob Ann Smith, Bob Ann. Ann'))), overlapping)).toEqual(
      doc(
        para(
          text('Bob '),
          text('Ann Smith', [mention('ann-smith')]),
          text(', '),
          text('Bob Ann', [mention('bob-ann')]),
          text('. '),
          text('Ann', [mention('ann-smith')]),
        ),
      ),
    );
  });

  it('returns the document itself when there are no names', () => {
    const input = doc(para(text('Ann')));
    expect(linkNamesInDoc(input, { terms: [] })).toBe(input);
  });
});

describe('termPlaces', () => {
  // What one search per term finds: every occurrence, overlapping ones included.
  const searched = (text: string, terms: readonly string[]) =>
    terms.flatMap((term) => {
      const places: number[] = [];
      for (let at = text.indexOf(term); at >= 0; at = text.indexOf(term, at + 1)) places.push(at);
      return places.length > 0 ? [{ term, places }] : [];
    });
  const found = (text: string, terms: readonly string[]) =>
    termPlaces(text, mentionLookup(terms.map((name, i) => ({ id: String(i), type: 'character', name, aliases: [] })))).map((f) => ({
      term: f.term.text,
      places: f.places,
    }));
  const longestFirst = (terms: readonly string[]) => terms.filter((t) => t.length >= 2).sort((a, b) => b.length - a.length);

  it.each([
    ['overlapping occurrences of one term', 'aaaa', ['aa', 'aaa']],
    ['terms that share their first two letters', 'Annabel met Ann and Annie', ['Ann', 'Annie', 'Annabel', 'An']],
    ['names outside the first plane', 'Z\u{1d504}\u{1d51e} and \u{1d504}\u{1d51e}', ['\u{1d504}\u{1d51e}', '\u{1d504}']],
    ['a name at the very end', 'to Bo', ['Bo']],
    ['no name at all', 'the harbour', ['Ann']],
  ])('finds what a search per term finds: %s', (_case, text, terms) => {
    expect(found(text, terms)).toEqual(searched(text, longestFirst(terms)));
  });

  it('finds what a search per term finds in generated text', () => {
    const pieces = ['Ann', 'Bob', 'Ann Smith', ' ', '-', ',', 'Annie', 'Bob Ann', "'", 'nn', 'A'];
    const terms = ['Ann', 'Ann Smith', 'Bob Ann', 'Annie', 'nA', 'Smith,'];
    let state = 11;
    const next = () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 2 ** 32;
    for (let round = 0; round < 200; round += 1) {
      const text = Array.from({ length: 12 }, () => pieces[Math.floor(next() * pieces.length)] ?? '').join('');
      expect(found(text, terms)).toEqual(searched(text, longestFirst(terms)));
    }
  });
});
