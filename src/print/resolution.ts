// Grading a picture's resolution at its printed size against 300 ppi, and
// the pixel widths the PDF's copies of pictures are reduced to.

import { makeArtBox, TARGET_PPI, type ArtBox } from './artBoxes';
import { measureWidth } from './pageModel';
import type { Block } from '../publishing/bookDocument';
import type { PageSetup } from '../data/design/printStyle';
import { trimSize } from '../data/design/printTables';

/** The least ppi graded low rather than poor. */
export const LOW_PPI = 200;
/** Pictures for the PDF keep this much more than 300 ppi needs. */
export const IMAGE_PX_HEADROOM = 1.2;

export type ResolutionReading =
  | { kind: 'vector' }
  | { kind: 'raster'; ppi: number; grade: 'good' | 'low' | 'poor'; neededPx: number; axis: 'width' | 'height' };

export interface PixelSize {
  width: number;
  height: number;
}

export function gradeResolution(fileName: string, size: PixelSize, box: ArtBox): ResolutionReading {
  if (fileName.toLowerCase().endsWith('.svg')) return { kind: 'vector' };
  const widthPpi = box.widthIn > 0 ? size.width / box.widthIn : 0;
  const heightPpi =
    box.crops && box.heightIn > 0 && size.height > 0 ? size.height / box.heightIn : Number.POSITIVE_INFINITY;
  const heightLimits = heightPpi < widthPpi - 0.5;
  const ppi = Math.round(heightLimits ? heightPpi : widthPpi);
  const grade = ppi >= TARGET_PPI ? 'good' : ppi >= LOW_PPI ? 'low' : 'poor';
  const neededPx = heightLimits ? box.heightPx || box.widthPx : box.widthPx;
  return { kind: 'raster', ppi, grade, neededPx, axis: heightLimits ? 'height' : 'width' };
}

const TEXT_SHARE: Readonly<Record<string, number>> = {
  small: 0.3,
  half: 0.5,
  full: 1,
  wrapLeft: 0.35,
  wrapRight: 0.35,
};

/** The printed width of a picture in the text; any unknown placement is set at full width. */
export function imageWidthIn(placement: string, page: PageSetup, pages: number): number {
  if (placement === 'page') return trimSize(page.trimId).width;
  const share = Object.hasOwn(TEXT_SHARE, placement) ? (TEXT_SHARE[placement] ?? 1) : 1;
  return measureWidth(page, pages) * share;
}

export function imageWidthPx(placement: string, page: PageSetup, pages: number): number {
  return Math.ceil(imageWidthIn(placement, page, pages) * TARGET_PPI);
}

/** Pixel widths by picture name, for the PDF's copies; a picture used twice gets the larger. */
export function requiredImagePixels(blocks: readonly Block[], page: PageSetup, pages: number): Map<string, number> {
  const required = new Map<string, number>();
  for (const block of blocks) {
    if (block.type !== 'image' || block.name === '') continue;
    const px = Math.ceil(imageWidthPx(block.placement, page, pages) * IMAGE_PX_HEADROOM);
    required.set(block.name, Math.max(required.get(block.name) ?? 0, px));
  }
  return required;
}

/** A picture in the text is graded by its width alone. */
export function imageResolution(
  fileName: string,
  naturalWidth: number,
  placement: string,
  page: PageSetup,
  pages: number,
): ResolutionReading {
  const box = makeArtBox(imageWidthIn(placement, page, pages), 0, false);
  return gradeResolution(fileName, { width: naturalWidth, height: 0 }, box);
}
