import { describe, expect, it } from 'vitest';

import { BOOK_FONTS, bookFont, faceVariants, fontFileName, ornamentGlyph } from './bookFonts';
import { BOOK_THEMES, bookTheme } from './bookThemes';
import { DEFAULT_LOOK, fontsOfLook, migrateLookSizes, normalizeLook } from './look';

describe('normalizeLook', () => {
  it.each([undefined, null, 'classic', 3, ['a']])('reads %j as the classic look', (stored) => {
    expect(normalizeLook(stored)).toBe(DEFAULT_LOOK);
  });

  it('lays stored members over the default group by group and carries unknown members along', () => {
    const look = normalizeLook({ chapter: { dropCap: 'none', extra: 1 }, themeId: null, print: { margin: 3 } });
    expect(look).toEqual({ ...DEFAULT_LOOK, chapter: { ...DEFAULT_LOOK.chapter, dropCap: 'none', extra: 1 }, print: {} });
    expect(look.themeId).toBe('classic');
  });

  it('keeps a theme id that names no theme, which then reads as the classic theme', () => {
    expect(normalizeLook({ themeId: 'gothic', smartPunctuation: false })).toMatchObject({ themeId: 'gothic', smartPunctuation: false });
    expect(bookTheme('gothic').id).toBe('classic');
    expect(bookTheme('custom').id).toBe('classic');
  });

  it('converts point sizes of an older look into ems', () => {
    const look = normalizeLook({ body: { sizePt: 10.5 }, chapter: { sizePt: 18 }, part: { sizePt: 21 }, titlePage: { titleSizePt: 30 } });
    expect([look.body.sizeEm, look.chapter.sizeEm, look.part.sizeEm, look.titlePage.titleSizeEm]).toEqual([0.88, 1.71, 2, 2.86]);
  });

  it.each([
    ['a body size of 0', { body: { sizePt: 0 }, chapter: { sizePt: 18 } }],
    ['no body group', { chapter: { sizePt: 18 } }],
  ])('converts nothing with %s', (_, stored) => {
    expect(migrateLookSizes(stored)).toBe(stored);
  });

  it('never converts again over an em size the author set since', () => {
    const stored = { body: { sizePt: 12, sizeEm: 1.2 }, chapter: { sizePt: 24, sizeEm: 1.5 }, part: { sizePt: 24 } };
    const look = normalizeLook(stored);
    expect([look.body.sizeEm, look.chapter.sizeEm, look.part.sizeEm]).toEqual([1.2, 1.5, 2]);
  });
});

describe('faces and ornaments', () => {
  it('falls back to Garamond for an unknown face and names the font files by slug, weight and style', () => {
    expect(bookFont('comic').id).toBe('garamond');
    const files = BOOK_FONTS.flatMap((font) => faceVariants(font).map((variant) => fontFileName(font, variant)));
    expect(files).toHaveLength(26);
    expect(files).toContain('eb-garamond-700-italic.woff2');
    expect(files).toContain('oswald-400-normal.woff2');
    expect(files).not.toContain('oswald-400-italic.woff2');
  });

  it.each([
    ['fleuron', '\u2766'], ['dinkus', '* * *'], ['rule', ''], ['none', ''], ['classicBand', ''],
  ])('ornamentGlyph(%s) is %j', (id, glyph) => {
    expect(ornamentGlyph(id)).toBe(glyph);
  });

  it.each([
    ['the classic look', DEFAULT_LOOK, ['EB Garamond']],
    [
      'a look whose drop cap is off',
      normalizeLook({ body: { fontId: 'literata' }, chapter: { fontId: 'cinzel', dropCap: 'none', dropCapFontId: 'oswald' },
        part: { fontId: 'cinzel' }, titlePage: { fontId: 'cinzel' } }),
      ['Literata', 'Cinzel'],
    ],
    ['a look naming unknown faces', normalizeLook({ body: { fontId: 'x' }, chapter: { fontId: 'y' } }), ['EB Garamond']],
  ])('fontsOfLook of %s', (_, look, families) => {
    expect(fontsOfLook(look).map((font) => font.family)).toEqual(families);
  });
});

describe('themes', () => {
  it('gives every theme a complete look under its own id', () => {
    expect(BOOK_THEMES.map((theme) => theme.id)).toEqual(['classic', 'modern', 'literary', 'fantasy', 'scifi', 'thriller', 'romance']);
    for (const theme of BOOK_THEMES) {
      expect(theme.style.themeId).toBe(theme.id);
      expect(normalizeLook(theme.style)).toEqual(theme.style);
    }
    expect(bookTheme('romance').style.chapter).toMatchObject({ ornamentPosition: 'above', dropCap: 'raised', dropCapLines: 2 });
  });
});
