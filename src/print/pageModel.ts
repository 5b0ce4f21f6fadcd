// The interface's own model of a printed page, used for figures, guides and
// warnings before the engine has set the book. The engine's geometry of a
// preview (the sheet) is the real one; this model never corrects it.
// Inches throughout; a page count is the real one when known, else the
// estimate.

import type { Margins, PageSetup } from '../data/design/printStyle';
import { trimSize } from '../data/design/printTables';

export const BLEED_WIDTH_IN = 0.125;
export const BLEED_HEIGHT_IN = 0.25;

export type MarginEdge = keyof Margins;

export interface MarginWarning {
  edge: MarginEdge;
  /** The margin given. */
  is: number;
  /** The least a printer accepts there. */
  needs: number;
}

const GUTTER_TIERS: readonly (readonly [number, number])[] = [
  [150, 0.375],
  [300, 0.5],
  [500, 0.625],
  [700, 0.75],
];
const WIDEST_GUTTER = 0.875;
const AUTO_GUTTER_EXTRA = 0.25;

/** The least inside margin a printer accepts at that page count. */
export function gutterForPages(pages: number): number {
  return GUTTER_TIERS.find(([upTo]) => pages <= upTo)?.[1] ?? WIDEST_GUTTER;
}

/** The printer's least margin at the outside, top and bottom. */
export function minOuterMargin(bleed: boolean): number {
  return bleed ? 0.375 : 0.25;
}

/** The inside margin the automatic gutter rises to. */
export function autoGutterInside(pages: number): number {
  return gutterForPages(pages) + AUTO_GUTTER_EXTRA;
}

/**
 * The least top and bottom margins that leave room for the running head and
 * the folio. Kept whatever the running head and folio settings say.
 */
export function runningHeadRoom(page: PageSetup, bodyPt: number): Margins {
  const edge = (page.bleed ? BLEED_WIDTH_IN : 0) + minOuterMargin(page.bleed);
  return {
    inside: 0,
    outside: 0,
    top: edge + (1.5 * bodyPt + 1.05 * 0.9 * bodyPt) / 72,
    bottom: edge + (1.87 * 0.9 * bodyPt) / 72,
  };
}

/** The margins the book is set with: head and folio room when a body size is given, and the automatic gutter. */
export function effectiveMargins(page: PageSetup, pages: number, bodyPt?: number): Margins {
  const margins = { ...page.margins };
  if (bodyPt !== undefined) {
    const room = runningHeadRoom(page, bodyPt);
    margins.top = Math.max(margins.top, room.top);
    margins.bottom = Math.max(margins.bottom, room.bottom);
  }
  if (page.autoGutter) margins.inside = Math.max(margins.inside, autoGutterInside(pages));
  return margins;
}

/** Warnings about the page's margins (as given), in the order inside, outside, top, bottom. */
export function marginWarnings(page: PageSetup, pages: number, bodyPt?: number): MarginWarning[] {
  const { margins } = page;
  const warnings: MarginWarning[] = [];
  const gutter = gutterForPages(pages);
  if (margins.inside < gutter) warnings.push({ edge: 'inside', is: margins.inside, needs: gutter });
  const least = minOuterMargin(page.bleed);
  const room = bodyPt === undefined ? undefined : runningHeadRoom(page, bodyPt);
  const needs: Record<'outside' | 'top' | 'bottom', number> = {
    outside: least,
    top: Math.max(least, room?.top ?? 0),
    bottom: Math.max(least, room?.bottom ?? 0),
  };
  for (const edge of ['outside', 'top', 'bottom'] as const) {
    if (margins[edge] < needs[edge]) warnings.push({ edge, is: margins[edge], needs: needs[edge] });
  }
  return warnings;
}

/** The sheet's width: the trim, plus the bleed. */
export function sheetWidth(page: PageSetup): number {
  return trimSize(page.trimId).width + (page.bleed ? BLEED_WIDTH_IN : 0);
}

/** The sheet's height: the trim, plus the bleed at head and foot. */
export function sheetHeight(page: PageSetup): number {
  return trimSize(page.trimId).height + (page.bleed ? BLEED_HEIGHT_IN : 0);
}

/** The width of the text block; only the automatic gutter changes the set margins here. */
export function measureWidth(page: PageSetup, pages: number): number {
  const margins = effectiveMargins(page, pages);
  return sheetWidth(page) - margins.inside - margins.outside;
}
