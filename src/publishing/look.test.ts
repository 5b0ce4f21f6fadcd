import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';

import { BOOK_FONTS, bookFont, faceVariants, fontFileName, ornamentGlyph } from '../data/design/bookFonts';
import { bookStylesheet } from './bookStylesheet';
import { BOOK_THEMES, bookTheme } from './bookThemes';
import { buildEpub } from './epub';
import { DEFAULT_LOOK, fontsOfLook, migrateLookSizes, normalizeLook, type Look } from '../data/design/look';
import { LOOK_NUMBERS } from '../data/design/lookTables';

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

describe('normalizeLook checks every value', () => {
  const numbers = Object.entries(LOOK_NUMBERS).flatMap(([group, members]) =>
    Object.entries(members).map(([key, setting]) => ({ group: group as keyof typeof LOOK_NUMBERS, key, setting })),
  );
  const member = (look: Look, group: keyof typeof LOOK_NUMBERS, key: string): unknown => (look[group] as unknown as Record<string, unknown>)[key];
  const defaultOf = (group: keyof typeof LOOK_NUMBERS, key: string) => member(DEFAULT_LOOK, group, key);

  // What a slider offers is kept, and so is a value past its end that the
  // book can still be set with (an older version's, or one set by hand).
  it.each(numbers)('keeps every $group.$key its slider offers, and beyond', ({ group, key, setting }) => {
    for (const value of [setting.min || setting.step, setting.max, setting.max * 3]) {
      expect(member(normalizeLook({ [group]: { [key]: value } }), group, key)).toBe(value);
    }
  });

  it.each(numbers)('gives $group.$key its default for a value of the wrong type or none that can be set', ({ group, key, setting }) => {
    const unusable = ['1.2', null, true, Number.NaN, Number.POSITIVE_INFINITY, -1, setting.kept === 'positive' ? 0 : -0.5];
    for (const value of unusable) {
      expect(member(normalizeLook({ [group]: { [key]: value } }), group, key)).toBe(defaultOf(group, key));
    }
  });

  it.each<[string, Record<string, unknown>, (look: Look) => unknown, unknown]>([
    ['an alignment with a rule of its own', { chapter: { align: 'center; } body { background: url(http://x/y.png) } p {' } }, (l) => l.chapter.align, 'center'],
    ['an alignment the look has no control for', { chapter: { align: 'justify' } }, (l) => l.chapter.align, 'center'],
    ['a known alignment', { chapter: { align: 'left' } }, (l) => l.chapter.align, 'left'],
    ['an unknown case', { part: { case: 'lower' } }, (l) => l.part.case, 'smallcaps'],
    ['an unknown face', { body: { fontId: 'comic' } }, (l) => l.body.fontId, 'garamond'],
    ['a face given as a stack', { titlePage: { fontId: 'x; src: url(a)' } }, (l) => l.titlePage.fontId, 'garamond'],
    ['a display face', { chapter: { fontId: 'cinzel' } }, (l) => l.chapter.fontId, 'cinzel'],
    ['an unknown ornament', { sceneBreak: { ornament: 'skull' } }, (l) => l.sceneBreak.ornament, 'fleuron'],
    ['a print ornament', { chapter: { ornament: 'classicBand' } }, (l) => l.chapter.ornament, 'classicBand'],
    ['an unknown ornament position', { chapter: { ornamentPosition: 'beside' } }, (l) => l.chapter.ornamentPosition, 'below'],
    ['an unknown drop cap', { chapter: { dropCap: 'hanging' } }, (l) => l.chapter.dropCap, 'sunken'],
    ['a drop-cap depth off the menu', { chapter: { dropCapLines: 7 } }, (l) => l.chapter.dropCapLines, 3],
    ['a drop-cap depth as text', { chapter: { dropCapLines: '4' } }, (l) => l.chapter.dropCapLines, 3],
    ['justification as text', { body: { justified: 'no' } }, (l) => l.body.justified, true],
    ['smart punctuation as text', { smartPunctuation: 'off' }, (l) => l.smartPunctuation, true],
    ['a theme id that is no text', { themeId: 7 }, (l) => l.themeId, 'classic'],
  ])('reads %s', (_name, stored, read, expected) => {
    expect(read(normalizeLook(stored))).toEqual(expected);
  });

  it('keeps a crafted stored value out of the ebook stylesheet, the preview and the EPUB', async () => {
    const crafted = normalizeLook({
      body: { sizeEm: '1em; background-image: url(http://x/a.png)', fontId: '"x"; } * { background: url(http://x/b.png) } p {' },
      chapter: { align: 'center; } body { background-image: url(http://x/c.png) } p {', sizeEm: null, dropCapLines: '3); } a { b: url(http://x/d.png' },
      part: { case: 'upper; background: url(http://x/e.png)', spaceAbovePct: {} },
    });
    const css = bookStylesheet(crafted);
    expect(css).not.toMatch(/url\(|http/);
    expect(css).toContain('h2.chapter { font-family: "EB Garamond", Garamond, Georgia, serif; font-size: 1.67em;');
    const document = { title: 'T', author: 'A', blocks: [], wordCount: 0, sceneCount: 0, chapterCount: 0 };
    const zip = await JSZip.loadAsync(await buildEpub(document, crafted, new Map(), undefined, new Map()));
    expect(await zip.file('OEBPS/style.css')?.async('string')).not.toMatch(/url\(|http/);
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
