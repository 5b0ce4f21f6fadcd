import { readFileSync } from 'node:fs';

import { describe, expect, it } from 'vitest';

import type { Run } from './bookDocument';
import { smartenRuns, smartenText } from './smartPunctuation';

interface SharedCase {
  name: string;
  text: string;
  previous?: string;
  following?: string;
  expected: string;
}

// The print engine's tests read the same cases, so the ebook and the PDF of
// one book set their quotes alike.
const SHARED = JSON.parse(readFileSync(new URL('../../typeset/testdata/punctuation/quotes.json', import.meta.url), 'utf8')) as { cases: SharedCase[] };

describe('smartenText', () => {
  it.each(SHARED.cases.map((c) => [c.name, c] as const))('%s', (_name, c) => {
    expect(smartenText(c.text, c.previous ?? '', c.following ?? '')).toBe(c.expected);
  });
});

describe('smartenRuns', () => {
  it('carries the last character across runs and leaves bare addresses alone', () => {
    const runs = smartenRuns([
      { text: 'word', italic: true },
      { text: '" and ' },
      { text: '', break: true },
      { text: "'em" },
      { text: "https://x.org/it's", href: "https://x.org/it's" },
      { text: '"' },
    ]);
    expect(runs.map((run) => run.text)).toEqual(['word', '\u201D and ', '', '\u2019em', "https://x.org/it's", '\u201D']);
    expect(runs[0]).toEqual({ text: 'word', italic: true });
  });

  const BREAK: Run = { text: '', break: true };
  const plain = (...texts: string[]): Run[] => texts.map((text) => ({ text }));

  it.each([
    ['a quote written as opening opens the next', plain('"', '"a'), ['\u201C', '\u201Ca']],
    ['a line break opens the next quote', [{ text: 'He said:' }, BREAK, { text: '"Go."' }], ['He said:', '', '\u201CGo.\u201D']],
    ['a dash before a quotation in the next run', plain('he cried\u2014"', 'Look!', '"'), ['he cried\u2014\u201C', 'Look!', '\u201D']],
    ['a dash ending a speech before an empty run and a space', plain('"going\u2014"', '', ' he said'), ['\u201Cgoing\u2014\u201D', '', ' he said']],
    ['a dash ending a speech before a line break', [{ text: '"Wait--"' }, BREAK, { text: '"What?"' }], ['\u201CWait--\u201D', '', '\u201CWhat?\u201D']],
  ])('%s', (_name, runs, expected) => {
    expect(smartenRuns(runs).map((run) => run.text)).toEqual(expected);
  });
});
