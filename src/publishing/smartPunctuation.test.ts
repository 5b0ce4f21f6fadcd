import { describe, expect, it } from 'vitest';

import { smartenRuns, smartenText } from './smartPunctuation';

describe('smartenText', () => {
  it.each([
    ['"Hello," she said.', '', '\u201CHello,\u201D she said.'],
    ['He said "no".', '', 'He said \u201Cno\u201D.'],
    ['(\'quoted\')', '', '(\u2018quoted\u2019)'],
    ["it's", '', 'it\u2019s'],
    ["rock 'n' roll", '', 'rock \u2019n\u2019 roll'],
    ["'Tis the season", '', '\u2019Tis the season'],
    ["the '90s", '', 'the \u201990s'],
    ["'word'", '', '\u2018word\u2019'],
    ['Wait... what', '', 'Wait\u2026 what'],
    ['....', '', '\u2026.'],
    ['"', 'a', '\u201D'],
    ['"', ' ', '\u201C'],
    ['\u2014"Stop"', '', '\u2014\u201CStop\u201D'],
  ])('%j after %j gives %j', (text, previous, expected) => {
    expect(smartenText(text, previous)).toBe(expected);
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
});
