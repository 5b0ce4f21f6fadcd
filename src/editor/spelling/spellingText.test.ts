import { describe, expect, it } from 'vitest';

import { documentWords, spellingPlainText } from './spellingText';

const paragraph = (...content: object[]) => ({ type: 'paragraph', content });
const text = (value: string) => ({ type: 'text', text: value });
const doc = (...content: object[]) => JSON.stringify({ type: 'doc', content });

describe('spellingPlainText', () => {
  it.each<[string, string, string]>([
    ['empty content', '', ''],
    ['older plain text', 'Plain words\nhere', 'Plain words\nhere'],
    ['JSON that does not parse', '{"type": "doc"', ''],
    ['paragraphs and a heading', doc({ type: 'heading', content: [text('One')] }, paragraph(text('Two '), text('three'))), 'One\nTwo three\n'],
    ['a hard break between words', doc(paragraph(text('end'), { type: 'hardBreak' }, text('start'))), 'end\nstart\n'],
    ['verse lines', doc({ type: 'verse', content: [text('first')] }, { type: 'verse', content: [text('second')] }), 'first\nsecond\n'],
    ['a mention beside a word', doc(paragraph(text('by'), { type: 'mention', attrs: { id: 'e1', label: 'Ann' } }, text('self'))), 'by self\n'],
    ['an empty paragraph', doc(paragraph(), paragraph(text('x'))), '\nx\n'],
  ])('%s', (_name, stored, expected) => {
    expect(spellingPlainText(stored)).toBe(expected);
  });
});

describe('documentWords', () => {
  const words = (content: string) => documentWords({ id: 'd', content }).map((w) => [w.word, w.offset]);

  it('cuts words at anything but letters, apostrophes and hyphens, trimming edge apostrophes', () => {
    expect(words("'Tis the well-known cat’s rock'n'roll, isn’t it?'")).toEqual([
      ['Tis', 1],
      ['the', 5],
      ['well-known', 9],
      ['cat’s', 20],
      ["rock'n'roll", 26],
      ['isn’t', 39],
      ['it', 45],
    ]);
  });

  it('skips one-letter words and yields the letter runs of letters mixed with digits', () => {
    expect(words('I saw a abc123def x9 𝒜 𝒜𝒜')).toEqual([
      ['saw', 2],
      ['abc', 8],
      ['def', 14],
      // A letter beyond the first plane is one letter in two code units.
      ['𝒜𝒜', 24],
    ]);
  });

  it('keeps accented and decomposed letters inside the word', () => {
    expect(words('Zoë and Zoe\u0308 at the Ångström café')).toEqual([
      ['Zoë', 0],
      ['and', 4],
      ['Zoe\u0308', 8],
      ['at', 13],
      ['the', 16],
      ['Ångström', 20],
      ['café', 29],
    ]);
  });

  it('never joins the words on either side of a line break', () => {
    const stored = doc(paragraph(text('over'), { type: 'hardBreak' }, text('there')));
    expect(words(stored).map(([w]) => w)).toEqual(['over', 'there']);
  });
});
