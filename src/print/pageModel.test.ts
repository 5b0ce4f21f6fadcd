import { describe, expect, it } from 'vitest';

import { chapterArtBox, makeArtBox, versoArtBox } from './artBoxes';
import { estimatePageCount } from './estimatePageCount';
import { autoGutterInside, effectiveMargins, gutterForPages, marginWarnings, measureWidth } from './pageModel';
import { DEFAULT_PAGE_SETUP, type PageSetup } from '../data/design/printStyle';

const page = (patch: Partial<PageSetup> = {}, margins: Partial<PageSetup['margins']> = {}): PageSetup => ({
  ...DEFAULT_PAGE_SETUP,
  ...patch,
  margins: { ...DEFAULT_PAGE_SETUP.margins, ...margins },
});

describe('gutter tiers', () => {
  it.each([
    [1, 0.375],
    [150, 0.375],
    [151, 0.5],
    [300, 0.5],
    [301, 0.625],
    [500, 0.625],
    [700, 0.75],
    [701, 0.875],
  ])('%i pages need an inside margin of %f', (pages, gutter) => {
    expect(gutterForPages(pages)).toBe(gutter);
    expect(autoGutterInside(pages)).toBe(gutter + 0.25);
  });
});

describe('effective margins', () => {
  it('leaves the default page alone at 24 pages and 11 pt', () => {
    expect(effectiveMargins(page(), 24, 11)).toEqual({ inside: 0.75, outside: 0.5, top: 0.75, bottom: 0.6 });
    expect(marginWarnings(page({}, effectiveMargins(page(), 24, 11)), 24, 11)).toEqual([]);
  });

  it('raises top and bottom for the running head and folio with bleed', () => {
    const m = effectiveMargins(page({ bleed: true }), 24, 11);
    expect(m.top).toBeCloseTo(0.8735416667, 9);
    expect(m.bottom).toBeCloseTo(0.757125, 9);
  });

  it('raises the inside margin with the automatic gutter, never lowers it', () => {
    expect(effectiveMargins(page(), 400).inside).toBe(0.875);
    expect(effectiveMargins(page({}, { inside: 1.2 }), 400).inside).toBe(1.2);
    expect(effectiveMargins(page({ autoGutter: false }), 400).inside).toBe(0.75);
  });

  it('measures the text block on the sheet with the automatic gutter only', () => {
    expect(measureWidth(page(), 24)).toBeCloseTo(4.75);
    expect(measureWidth(page({ bleed: true }), 24)).toBeCloseTo(4.875);
    expect(measureWidth(page(), 400)).toBeCloseTo(4.625);
  });
});

describe('margin warnings', () => {
  it.each([
    ['inside below the tier without the gutter', page({ autoGutter: false }, { inside: 0.5 }), 400, [{ edge: 'inside', is: 0.5, needs: 0.625 }]],
    ['outside 0.3 with bleed', page({ bleed: true }, { outside: 0.3, top: 1, bottom: 1 }), 24, [{ edge: 'outside', is: 0.3, needs: 0.375 }]],
    ['outside 0.25 without bleed', page({}, { outside: 0.25 }), 24, []],
    ['inside equal to the tier', page({ autoGutter: false }, { inside: 0.375 }), 24, []],
    [
      'every edge, in order',
      page({ bleed: true }, { inside: 0.25, outside: 0.25, top: 0.25, bottom: 0.25 }),
      24,
      [
        { edge: 'inside', is: 0.25, needs: 0.375 },
        { edge: 'outside', is: 0.25, needs: 0.375 },
        { edge: 'top', is: 0.25, needs: 0.375 },
        { edge: 'bottom', is: 0.25, needs: 0.375 },
      ],
    ],
  ])('%s', (_name, setup, pages, warnings) => {
    expect(marginWarnings(setup, pages)).toEqual(warnings);
  });

  it('asks for the head and folio room when a body size is given', () => {
    const warnings = marginWarnings(page({ bleed: true }), 24, 11);
    expect(warnings.map((w) => w.edge)).toEqual(['top', 'bottom']);
    expect(warnings[0]?.needs).toBeCloseTo(0.8735416667, 9);
  });
});

describe('art boxes on the default page at 24 pages', () => {
  it.each([
    ['fullPage', null, makeArtBox(6.125, 9.25, true), [1838, 2775]],
    ['bannerBleed', null, makeArtBox(6.125, 2.625, true), [1838, 788]],
    ['banner', null, makeArtBox(4.75, 2.5, false), [1425, 750]],
    ['banner', 2, makeArtBox(4.75, 2.375, false), [1425, 713]],
    ['mark', null, makeArtBox(1.9, 0.475, false), [570, 143]],
  ] as const)('%s at aspect %s', (placement, aspect, box, [wPx, hPx]) => {
    const got = chapterArtBox(placement, page(), 24, aspect);
    expect(got?.widthIn).toBeCloseTo(box.widthIn, 9);
    expect(got?.heightIn).toBeCloseTo(box.heightIn, 9);
    expect([got?.widthPx, got?.heightPx, got?.crops]).toEqual([wPx, hPx, box.crops]);
  });

  it('has no box for no artwork', () => {
    expect(chapterArtBox('none', page(), 24, null)).toBeNull();
    expect(versoArtBox('none', page(), 24, 11)).toBeNull();
  });

  it('fits a facing picture inside the effective margins', () => {
    const box = versoArtBox('inMargins', page(), 24, 11);
    expect(box?.widthIn).toBeCloseTo(6 - 0.75 - 0.5);
    expect(box?.heightIn).toBeCloseTo(9 - 0.75 - 0.6);
    expect(box?.crops).toBe(false);
  });
});

describe('estimatePageCount', () => {
  it.each([
    [0, 24],
    [9120, 25],
    [50_000, 138],
    [90_000, 248],
    [120_000, 340],
  ])('%i words on the default page give %i pages', (words, pages) => {
    expect(estimatePageCount(words, DEFAULT_PAGE_SETUP, 11, 1.4)).toBe(pages);
  });

  it('never goes below 24 pages on any set-up', () => {
    expect(estimatePageCount(0, page({ trimId: '5x8', bleed: true }), 14, 2)).toBe(24);
  });
});
