import { describe, expect, it } from 'vitest';

import { bookTheme } from '../publishing/bookThemes';
import { chapterArtBox } from './artBoxes';
import { reExportText, sizeLine } from './artworkTexts';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import { withBookArtFile } from './printArtwork';
import { autoGutterNote, dropFolioNote, paperNote, raisedMarginsNote, withMargin, withPrintLook, withPrintTheme } from './printSetupEdits';
import { gradeResolution } from './resolution';

const base = () => normalizePrintStyle(undefined, undefined);

describe('print style edits', () => {
  it('marks a change of the print look custom and leaves the ebook’s look alone', () => {
    const style = withPrintLook(base(), 'sceneBreak', 'gapEm', 2);
    expect(style.look.themeId).toBe('custom');
    expect(style.look.sceneBreak.gapEm).toBe(2);
    expect(base().look.sceneBreak.gapEm).not.toBe(2);
  });

  it('takes a theme’s look with its print scene break, and nothing else', () => {
    const before = withMargin(base(), 'top', 1);
    const after = withPrintTheme(withPrintLook(before, 'body', 'fontId', 'inter'), bookTheme('classic'));
    expect(after.look).toEqual({ ...bookTheme('classic').style, sceneBreak: { ...bookTheme('classic').style.sceneBreak, ornament: 'classicBand' } });
    expect(after.page).toEqual(before.page);
  });

  it.each([
    ['a placement that bleeds turns bleed on', 'fullPage', false, true],
    ['any other leaves it off', 'banner', false, false],
    ['and never turns it off', 'none', true, true],
  ])('opener artwork: %s', (_name, placement, bleed, expected) => {
    const style = { ...base(), page: { ...base().page, bleed }, chapterArt: { file: '', placement: placement as 'none' } };
    expect(withBookArtFile(style, 'chapterArt', 'a.svg').page.bleed).toBe(expected);
    expect(withBookArtFile(style, 'chapterVerso', 'a.svg').page.bleed).toBe(bleed);
  });
});

describe('the panel’s notes', () => {
  it('gives the sheet with bleed to three decimals and the plain trim as it is', () => {
    const page = base().page;
    expect(paperNote({ ...page, bleed: true })).toMatch(/^Pages are 6\.125″ × 9\.250″ rather than 6″ × 9″, .* at least 0\.375″ from the trim/);
    expect(paperNote({ ...page, trimId: '6.14x9.21' })).toMatch(/^Pages are 6\.14″ × 9\.21″ exactly, .* minimum margins to 0\.375″\.$/);
  });

  it('says when the top and bottom were raised for the running head and folio', () => {
    const page = { ...base().page, margins: { inside: 0.75, outside: 0.5, top: 0.25, bottom: 0.25 } };
    expect(raisedMarginsNote(page, 24, 11)).toMatch(/^The top is set to \d\.\d{3}″ .* The bottom is set to \d\.\d{3}″ .*Raise them here to choose the space yourself\.$/);
    expect(raisedMarginsNote({ ...page, margins: { ...page.margins, top: 1.5, bottom: 1.5 } }, 24, 11)).toBeUndefined();
  });

  it.each([
    [true, 'bottom-center', /as well as on ordinary pages/],
    [true, 'top-outside', /^A drop folio/],
    [false, 'top-outside', /carries nothing at all/],
  ] as const)('drop folio %s with %s', (dropFolio, folio, expected) => {
    expect(dropFolioNote({ ...base(), dropFolio, folio })).toMatch(expected);
  });

  it('names the gutter the automatic setting rises to', () => {
    expect(autoGutterNote(base().page, 24)).toBe('On, so the inside margin follows the page count up to 0.625″ — but never below what you set here.');
  });

  it('sizes full-page artwork on the default page and grades a square picture against it', () => {
    const box = chapterArtBox('fullPage', base().page, 24, null);
    if (!box) throw new Error('no box');
    expect(sizeLine(box)).toBe('Prints at 6.13 × 9.25 in · needs 1,838 × 2,775 px');
    const reading = gradeResolution('map.png', { width: 2000, height: 2000 }, box);
    expect(reading).toMatchObject({ kind: 'raster', ppi: 216, grade: 'low' });
    if (reading.kind === 'raster') expect(reExportText(reading)).toBe('re-export at 2,775 px tall for 300 ppi');
  });
});
