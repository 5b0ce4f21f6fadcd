import { describe, expect, it } from 'vitest';

import type { BookSection } from './bookHtml';
import { measurePagePitch, measurePages, pageForSection, readerBookHtml, readerPageHeight, sectionAtPage } from './readerLayout';

describe('measurePagePitch', () => {
  it.each([
    ['no guess', [0, 600], 0, 1],
    ['a single marker keeps the guess', [0], 552, 552],
    ['markers on the same page are no evidence', [0, 10, 20], 552, 552],
    ['neighbours a page apart, unsorted', [1106, 0, 553], 552, 553],
    ['a gap of several pages counts as that many', [0, 1659, 2212], 552, 553],
  ])('%s', (_name, offsets, guess, expected) => {
    expect(measurePagePitch(offsets, guess)).toBeCloseTo(expected, 6);
  });
});

describe('readerPageHeight', () => {
  it.each([
    ['whole lines that fit, plus the padding', 800, 19, 1.5, 797],
    ['one line when none fits', 60, 19, 1.5, 56 + 28.5],
    ['the whole height when the line height is not a number', 800, 19, Number.NaN, 800],
    ['never below the padding', 20, 19, 0, 56],
  ])('%s', (_name, frame, text, lineHeight, expected) => {
    expect(readerPageHeight(frame, text, lineHeight)).toBeCloseTo(expected, 6);
  });
});

describe('pages of the laid-out strip', () => {
  // Column 504 px wide, a 48 px gap: the browser placed the sections 553 px apart.
  const measure = measurePages(504, 504 * 5 + 48 * 4 + 4, [
    { id: 'titlepage', offset: 0 },
    { id: 'sec1', offset: 553 },
    { id: 'sec2', offset: 553 * 3 },
  ]);

  it('counts the pages with the measured pitch and finds each section first page', () => {
    expect(measure.pitch).toBeCloseTo(553, 6);
    expect(measure.count).toBe(5);
    expect(measure.sectionPages).toEqual([{ id: 'titlepage', page: 0 }, { id: 'sec1', page: 1 }, { id: 'sec2', page: 3 }]);
  });

  it.each([
    [0, 'titlepage'],
    [2, 'sec1'],
    [4, 'sec2'],
  ])('page %i belongs to %s', (page, id) => {
    expect(sectionAtPage(measure.sectionPages, page)).toBe(id);
  });

  it('returns to the first page of the section shown before, or the start for an unknown one', () => {
    expect(pageForSection(measure, 'sec2')).toBe(3);
    expect(pageForSection(measure, 'gone')).toBe(0);
    expect(pageForSection({ ...measure, count: 2 }, 'sec2')).toBe(1);
  });

  it('has one page when nothing was laid out', () => {
    expect(measurePages(0, 0, []).count).toBe(1);
  });
});

describe('readerBookHtml', () => {
  it('puts a page-opening marker before each section, escaping its id', () => {
    const sections: BookSection[] = [
      { id: 'titlepage', title: 'Book', html: '<h1>Book</h1>', kind: 'titlepage' },
      { id: 'a"<&', title: 'One', html: '<p>One</p>', kind: 'chapter' },
    ];
    expect(readerBookHtml(sections)).toBe(
      '<div class="rp-anchor rp-first" data-section="titlepage"></div><h1>Book</h1>\n' +
        '<div class="rp-anchor" data-section="a&quot;&lt;&amp;"></div><p>One</p>',
    );
  });
});
