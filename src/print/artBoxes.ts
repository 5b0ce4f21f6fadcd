// Printed sizes of chapter artwork and of the picture facing an opener, at
// the 300 ppi pictures are sized and graded against.

import { BLEED_HEIGHT_IN, BLEED_WIDTH_IN, effectiveMargins, sheetHeight, sheetWidth } from './pageModel';
import type { PageSetup } from '../data/design/printStyle';
import { trimSize } from '../data/design/printTables';

export const TARGET_PPI = 300;
/** Banner height when the artwork's proportions are unknown. */
export const BANNER_HEIGHT_IN = 2.5;
const BANNER_BLEED_HEIGHT_IN = 2.625;
const MARK_SHARE = 0.4;

export interface ArtBox {
  widthIn: number;
  heightIn: number;
  widthPx: number;
  heightPx: number;
  /** Artwork of another shape is cropped to fill the box rather than fitted. */
  crops: boolean;
}

export function makeArtBox(widthIn: number, heightIn: number, crops: boolean): ArtBox {
  return {
    widthIn,
    heightIn,
    widthPx: Math.ceil(widthIn * TARGET_PPI),
    heightPx: Math.ceil(heightIn * TARGET_PPI),
    crops,
  };
}

export function placementBleeds(placement: string): boolean {
  return placement === 'bannerBleed' || placement === 'fullPage';
}

/** Whether artwork in that placement is printed on a bleed sheet. */
export function bleedForPlacement(placement: string, bleed: boolean): boolean {
  return placementBleeds(placement) || bleed;
}

function fullBleedBox(page: PageSetup): ArtBox {
  const trim = trimSize(page.trimId);
  return makeArtBox(trim.width + BLEED_WIDTH_IN, trim.height + BLEED_HEIGHT_IN, true);
}

/** `aspect` is the artwork's width over its height, or null when unknown. */
export function chapterArtBox(placement: string, page: PageSetup, pages: number, aspect: number | null): ArtBox | null {
  const trim = trimSize(page.trimId);
  const margins = effectiveMargins(page, pages);
  const textWidth = trim.width - margins.inside - margins.outside;
  const known = aspect !== null && aspect > 0;
  switch (placement) {
    case 'fullPage':
      return fullBleedBox(page);
    case 'bannerBleed':
      return makeArtBox(trim.width + BLEED_WIDTH_IN, BANNER_BLEED_HEIGHT_IN, true);
    case 'banner':
      return makeArtBox(textWidth, known ? textWidth / aspect : BANNER_HEIGHT_IN, false);
    case 'mark': {
      const width = MARK_SHARE * textWidth;
      return makeArtBox(width, known ? width / aspect : width / 4, false);
    }
    default:
      return null;
  }
}

export function versoArtBox(placement: string, page: PageSetup, pages: number, bodyPt: number): ArtBox | null {
  if (placement === 'fillPage') return fullBleedBox(page);
  if (placement !== 'inMargins') return null;
  const m = effectiveMargins(page, pages, bodyPt);
  return makeArtBox(sheetWidth(page) - m.inside - m.outside, sheetHeight(page) - m.top - m.bottom, false);
}
