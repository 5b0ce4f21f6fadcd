// Where the guides lie on a page of a spread, from the engine's sheet: each
// box as its distance from the sheet's four edges, in percent of the sheet's
// width or height. The bleed's extra width lies on the outer side (right of
// a recto, left of a verso); its extra height is split between head and foot.

import type { Sheet } from './runTypesetter';

export interface GuideBox {
  top: string;
  right: string;
  bottom: string;
  left: string;
}

export interface GuideBoxes {
  /** Only when the sheet is larger than the trim. */
  trim: GuideBox | undefined;
  safe: GuideBox;
  margins: GuideBox;
}

const percent = (part: number, whole: number): string => `${((part / whole) * 100).toFixed(4)}%`;

/** Undefined when the sheet has no usable size. */
export function guideBoxes(sheet: Sheet, recto: boolean): GuideBoxes | undefined {
  const n = (value: number | null): number => value ?? 0;
  const width = n(sheet.width);
  const height = n(sheet.height);
  if (!(width > 0 && height > 0)) return undefined;
  const bx = width - n(sheet.trimWidth);
  const by = (height - n(sheet.trimHeight)) / 2;
  const box = (top: number, bottom: number, inner: number, outer: number): GuideBox => ({
    top: percent(top, height),
    bottom: percent(bottom, height),
    left: percent(recto ? inner : outer, width),
    right: percent(recto ? outer : inner, width),
  });
  const edge = n(sheet.safeEdge);
  return {
    trim: bx > 0 || by > 0 ? box(by, by, 0, bx) : undefined,
    safe: box(by + edge, by + edge, n(sheet.safeGutter), bx + edge),
    margins: box(n(sheet.top), n(sheet.bottom), n(sheet.inside), n(sheet.outside)),
  };
}

/** The spread's pages: spread 0 is (none, 1), spread k is (2k, 2k + 1). */
export function spreadPages(spread: number, pageCount: number): [number | undefined, number | undefined] {
  const left = spread === 0 ? undefined : 2 * spread;
  const right = 2 * spread + 1;
  return [left !== undefined && left <= pageCount ? left : undefined, right <= pageCount ? right : undefined];
}

export function spreadCount(pageCount: number): number {
  return Math.floor(pageCount / 2) + 1;
}
