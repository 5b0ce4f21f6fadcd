import { describe, expect, it } from 'vitest';

import { styleChain, styleXml, stylesPart } from './docxFixture';
import { paragraphStyleMarks, runStyleMarks } from './docxRunStyles';

const ITALIC = { italic: true, bold: false };
const BOLD = { italic: false, bold: true };
const BOTH = { italic: true, bold: true };

// Crafted styles parts far larger than any word processor writes: each
// style's marks are worked out once and the part is read in one pass, so
// these take a moment. Read style by style from the start, or each base
// chain walked whole, they would not finish.
describe('runStyleMarks on crafted styles parts', () => {
  const LONG = 100_000;
  const last = `S${String(LONG - 1)}`;
  it.each([
    [
      'a chain of bases, italic at the top and bold half-way down',
      styleChain('character', 'S', LONG, { 0: '<w:i/>', 50_000: '<w:b/>' }),
      { S0: ITALIC, S49999: ITALIC, S50000: BOTH, [last]: BOTH },
      LONG,
    ],
    [
      'a loop of bases, one style of it italic, and a style based on the loop',
      styleChain('character', 'S', LONG, { 70_000: '<w:i/>' }, true) + styleXml('character', 'Lead', 'Lead', { basedOn: 'S5', props: '<w:b/>' }),
      { S0: ITALIC, S69999: ITALIC, [last]: ITALIC, Lead: BOTH },
      LONG + 1,
    ],
    ['a style based on itself', styleXml('character', 'Self', 'Self', { basedOn: 'Self', props: '<w:b/>' }), { Self: BOLD }, 1],
    [
      'style start tags that never close, after a style that does',
      styleXml('character', 'Aside', 'Aside', { props: '<w:b/>' }) + '<w:style w:type="character" w:styleId="Open">'.repeat(LONG),
      { Aside: BOLD },
      1,
    ],
    [
      'run properties that never close, in a style before a bold one',
      `<w:style w:type="character" w:styleId="Odd"><w:name w:val="Odd"/>${'<w:rPr><w:i/>'.repeat(2 * LONG)}</w:style>` +
        styleXml('character', 'Strongish', 'Strongish', { basedOn: 'Odd', props: '<w:b/>' }),
      { Strongish: BOLD },
      1,
    ],
  ])('%s', (_name, content, expected: Record<string, typeof ITALIC>, size) => {
    const marks = runStyleMarks(stylesPart(content));
    for (const [id, found] of Object.entries(expected)) expect(marks.get(id), id).toEqual(found);
    expect(marks.size).toBe(size);
  });

  it('works out a paragraph style chain the same way, with each style’s name', () => {
    const marks = paragraphStyleMarks(stylesPart(styleChain('paragraph', 'P', LONG, { 0: '<w:b/>' })));
    expect(marks.size).toBe(LONG);
    expect(marks.get(`P${String(LONG - 1)}`)).toEqual({ ...BOLD, name: `P ${String(LONG - 1)}` });
  });
});
