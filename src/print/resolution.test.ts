import { describe, expect, it } from 'vitest';

import { chapterArtBox } from './artBoxes';
import type { Block } from '../publishing/bookDocument';
import { hasPrintOverrides, setPrintOverride } from './printOverrides';
import { DEFAULT_PAGE_SETUP } from '../data/design/printStyle';
import { gradeResolution, imageResolution, imageWidthPx, requiredImagePixels } from './resolution';

const page = DEFAULT_PAGE_SETUP;
const banner = chapterArtBox('banner', page, 24, null);
const fullPage = chapterArtBox('fullPage', page, 24, null);
if (!banner || !fullPage) throw new Error('the boxes exist');

describe('gradeResolution', () => {
  it.each([
    ['art.png', 1425, 300, 'good'],
    ['art.png', 950, 200, 'low'],
    ['art.png', 900, 189, 'poor'],
  ])('grades %s %i px wide in the banner at %i ppi', (name, width, ppi, grade) => {
    expect(gradeResolution(name, { width, height: 0 }, banner)).toEqual({
      kind: 'raster',
      ppi,
      grade,
      neededPx: 1425,
      axis: 'width',
    });
  });

  it('grades a cropping box by its limiting side', () => {
    expect(gradeResolution('a.jpg', { width: 2000, height: 2000 }, fullPage)).toEqual({
      kind: 'raster',
      ppi: 216,
      grade: 'low',
      neededPx: 2775,
      axis: 'height',
    });
  });

  it('calls a drawing vector whatever its size or letter case', () => {
    expect(gradeResolution('ART.SVG', { width: 0, height: 0 }, banner)).toEqual({ kind: 'vector' });
  });
});

describe('pictures in the text on the default page at 24 pages', () => {
  it.each([
    ['small', 428, 514],
    ['half', 713, 856],
    ['full', 1425, 1710],
    ['wrapLeft', 499, 599],
    ['wrapRight', 499, 599],
    ['page', 1800, 2160],
    ['banana', 1425, 1710],
  ])('%s is %i px at 300 ppi and copied at %i px', (placement, px, copied) => {
    expect(imageWidthPx(placement, page, 24)).toBe(px);
    const blocks = [{ type: 'image', name: 'p.png', placement } as Block];
    expect(requiredImagePixels(blocks, page, 24).get('p.png')).toBe(copied);
  });

  it('gives a picture used twice the larger width and skips blocks without a picture', () => {
    const blocks: Block[] = [
      { type: 'image', name: 'p.png', placement: 'half' },
      { type: 'image', name: 'p.png', placement: 'full' },
      { type: 'image', name: '', placement: 'full' },
      { type: 'paragraph', runs: [] },
    ].map((b) => b as Block);
    expect([...requiredImagePixels(blocks, page, 24)]).toEqual([['p.png', 1710]]);
  });

  it('grades a picture in the text by its width alone', () => {
    expect(imageResolution('p.png', 1000, 'full', page, 24)).toEqual({
      kind: 'raster',
      ppi: 211,
      grade: 'low',
      neededPx: 1425,
      axis: 'width',
    });
  });
});

describe('chapter overrides', () => {
  it('removes the chapter’s overrides with the last one', () => {
    expect(setPrintOverride({ dropCap: 'raised' }, 'dropCap', undefined)).toBeUndefined();
    expect(setPrintOverride(undefined, 'ornament', 'star')).toEqual({ ornament: 'star' });
    expect(setPrintOverride({ ornament: 'star' }, 'dropCapLines', 2)).toEqual({ ornament: 'star', dropCapLines: 2 });
  });

  it.each([
    [undefined, false],
    [{}, false],
    [{ other: 1 }, false],
    [{ dropCapLines: 0 }, true],
    ['art', false],
  ])('overrides %j are set: %s', (overrides, set) => {
    expect(hasPrintOverrides(overrides)).toBe(set);
  });
});
