import { describe, expect, it } from 'vitest';

import { migrateFrameStyle, normalizeCustomOrnaments, normalizePrintStyle } from './normalizePrintStyle';
import { DEFAULT_LOOK, normalizeLook } from './look';
import { customOrnamentWidthEm, DEFAULT_PRINT_STYLE, type PrintStyle } from './printStyle';
import { PRINT_NUMBERS } from './printTables';

const ebookLook = { themeId: 'modern', body: { fontId: 'inter' } };
const read = (stored: unknown): PrintStyle => normalizePrintStyle(stored, ebookLook);

describe('normalizePrintStyle', () => {
  it('gives the default page and type with the ebook look when nothing or no object is stored', () => {
    expect(normalizePrintStyle(undefined, undefined)).toEqual({ ...DEFAULT_PRINT_STYLE, look: DEFAULT_LOOK });
    expect(read('6x9')).toEqual({ ...DEFAULT_PRINT_STYLE, look: normalizeLook(ebookLook) });
    expect(read(null).look).toEqual(normalizeLook(ebookLook));
  });

  it('takes its own look over the ebook look once it has one', () => {
    expect(read({ bodyPt: 10 }).look).toEqual(normalizeLook(ebookLook));
    const own = { themeId: 'custom', body: { fontId: 'crimson' } };
    expect(read({ look: own }).look).toEqual(normalizeLook(own));
    expect(normalizeLook(own)).not.toEqual(normalizeLook(ebookLook));
  });

  it('keeps exactly the 22 members, dropping the old shared ornament scale and unknown members', () => {
    const style = read({ ornamentScale: 1.5, sceneOrnamentScale: 0.8, extra: 1 });
    expect(Object.keys(style).sort()).toEqual(Object.keys(DEFAULT_PRINT_STYLE).sort());
    expect(Object.keys(style)).toHaveLength(22);
    expect([style.chapterOrnamentScale, style.sceneOrnamentScale, style.partOrnamentScale]).toEqual([1.5, 0.8, 1.5]);
  });

  // Each bad value falls back on its own; the rest of the style is kept.
  it.each<[string, Record<string, unknown>, Partial<PrintStyle>]>([
    ['a good body size', { bodyPt: 10.5 }, { bodyPt: 10.5 }],
    ['a body size as text', { bodyPt: '12' }, { bodyPt: 11 }],
    // Below and above what the panel offers, but a size the engine sets.
    ['a body size below the slider', { bodyPt: 8 }, { bodyPt: 8 }],
    ['a body size above the slider', { bodyPt: 40 }, { bodyPt: 40 }],
    ['a body size of 0', { bodyPt: 0 }, { bodyPt: 11 }],
    ['leading NaN', { leading: Number.NaN }, { leading: 1.4 }],
    ['leading infinite', { leading: Number.POSITIVE_INFINITY }, { leading: 1.4 }],
    ['a negative indent', { indentEm: -1 }, { indentEm: 1.2 }],
    ['a sink past the slider', { chapterSink: 80 }, { chapterSink: 80 }],
    ['a negative sink', { chapterSink: -5 }, { chapterSink: 22 }],
    ['justified as text', { justified: 'no' }, { justified: true }],
    ['justified off', { justified: false }, { justified: false }],
    ['contents as text', { contents: 'true', fillPages: 'true' }, { contents: false, fillPages: false }],
    ['contents on', { contents: true, fillPages: true }, { contents: true, fillPages: true }],
    ['an unknown contents entry', { contentsEntry: 'chapter' }, { contentsEntry: 'both' }],
    ['an unknown running head', { runningHead: 'title-only' }, { runningHead: 'author-title' }],
    ['the old folio spelling', { folio: 'bottom-centre' }, { folio: 'bottom-center' }],
    ['a folio at the top', { folio: 'top-outside' }, { folio: 'top-outside' }],
    ['an unknown folio', { folio: 'middle' }, { folio: 'bottom-center' }],
    ['a scale past the slider', { chapterOrnamentScale: 9, ornamentScale: 2 }, { chapterOrnamentScale: 9, sceneOrnamentScale: 2 }],
    ['a scale as text', { chapterOrnamentScale: '2', ornamentScale: 1.5 }, { chapterOrnamentScale: 1.5 }],
  ])('%s', (_name, stored, expected) => {
    expect(read({ ...stored, dropFolio: false })).toMatchObject({ ...expected, dropFolio: false });
  });

  it.each<[string, unknown, PrintStyle['page']]>([
    ['one margin over the defaults', { margins: { inside: 1 } }, { ...DEFAULT_PRINT_STYLE.page, margins: { inside: 1, outside: 0.5, top: 0.75, bottom: 0.6 } }],
    [
      'bad margins each replaced, wide ones kept',
      { margins: { inside: -2, outside: '0.6', top: 2, bottom: null }, bleed: true },
      { ...DEFAULT_PRINT_STYLE.page, bleed: true, margins: { inside: 0.75, outside: 0.5, top: 2, bottom: 0.6 } },
    ],
    // An unknown trim would fail every preview and PDF in the engine.
    ['an unknown trim', { trimId: 'A4' }, DEFAULT_PRINT_STYLE.page],
    ['a known trim', { trimId: '5x8', autoGutter: false }, { ...DEFAULT_PRINT_STYLE.page, trimId: '5x8', autoGutter: false }],
    ['a page that is a list', [1, 2], DEFAULT_PRINT_STYLE.page],
  ])('reads the page: %s', (_name, page, expected) => {
    expect(read({ page }).page).toEqual(expected);
  });

  // Every number setting as a stored style holds it, and where it is read back.
  const SETTINGS: readonly [keyof typeof PRINT_NUMBERS, (value: number) => unknown, (style: PrintStyle) => number][] = [
    ['margin', (v) => ({ page: { margins: { outside: v } } }), (s) => s.page.margins.outside],
    ['bodyPt', (v) => ({ bodyPt: v }), (s) => s.bodyPt],
    ['leading', (v) => ({ leading: v }), (s) => s.leading],
    ['indentEm', (v) => ({ indentEm: v }), (s) => s.indentEm],
    ['chapterSink', (v) => ({ chapterSink: v }), (s) => s.chapterSink],
    ['ornamentScale', (v) => ({ partOrnamentScale: v }), (s) => s.partOrnamentScale],
    ['customOrnamentWidthEm', (v) => ({ customOrnaments: { chapter: { file: 'band.svg', widthEm: v } } }), (s) => s.customOrnaments.chapter.widthEm],
  ];

  it('names every number setting of the table', () => {
    expect(SETTINGS.map(([name]) => name).sort()).toEqual(Object.keys(PRINT_NUMBERS).sort());
  });

  // What a control offers is what the next reading keeps: a band 20 em wide
  // (a slider that goes to 36 em) stays 20 em.
  it.each(SETTINGS)('keeps every %s its slider offers', (name, stored, read) => {
    const { min, max, step } = PRINT_NUMBERS[name];
    for (const value of [min, min + step, (min + max) / 2, max]) expect(read(normalizePrintStyle(stored(value), undefined))).toBe(value);
  });

  it('reads chapter art, facing page and frame value by value', () => {
    const style = read({
      chapterArt: { file: 'art.png', placement: 'poster' },
      chapterVerso: { file: 42, placement: 'fillPage', when: 'sometimes' },
      chapterFrame: { style: 'frameCorners', weight: 5, corner: 'corner.svg' },
    });
    expect(style.chapterArt).toEqual({ file: 'art.png', placement: 'none' });
    expect(style.chapterVerso).toEqual({ file: '', placement: 'fillPage', when: 'existing' });
    expect(style.chapterFrame).toEqual({ style: 'cornersStepped', weight: 0.6, corner: 'corner.svg' });
  });

  it('drops artwork names that would reach outside the images folder', () => {
    const style = read({
      chapterArt: { file: '../../secret.png', placement: 'banner' },
      chapterFrame: { corner: '/etc/corner.svg' },
      customOrnaments: { scene: { file: '.hidden.svg' } },
    });
    expect([style.chapterArt.file, style.chapterFrame.corner, style.customOrnaments.scene.file]).toEqual(['', '', '']);
  });
});

describe('frames and custom ornaments', () => {
  it.each([
    ['frameCorners', 'cornersStepped'],
    ['rules', 'headRules'],
    ['ruleAbove', 'headRules'],
    ['topBand', 'headRules'],
    ['', 'none'],
    [undefined, 'none'],
    ['headBox', 'headBox'],
  ])('migrates frame style %s to %s', (old, now) => {
    expect(migrateFrameStyle(old)).toBe(now);
  });

  it.each([
    [0, 0.6],
    [5, 0.6],
    [4, 4],
    [0.25, 0.25],
  ])('reads frame weight %f as %f', (weight, expected) => {
    expect(read({ chapterFrame: { style: 'nonsense', weight } }).chapterFrame).toMatchObject({ style: 'none', weight: expected });
  });

  it('fills each custom ornament slot from its defaults', () => {
    expect(normalizeCustomOrnaments({ scene: { file: 'a.svg' }, part: { widthEm: -1 }, chapter: 'x' })).toEqual({
      scene: { file: 'a.svg', widthEm: 2 },
      chapter: { file: '', widthEm: 3 },
      part: { file: '', widthEm: 4 },
    });
  });

  it.each([
    [4, 'scene', 8],
    [3.9, 'part', 4],
    [0, 'chapter', 3],
    [Number.NaN, 'scene', 2],
  ] as const)('gives artwork of aspect %f in the %s slot %i em', (aspect, slot, em) => {
    expect(customOrnamentWidthEm(aspect, slot)).toBe(em);
  });
});
