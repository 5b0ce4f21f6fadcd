// The page count the print screens show before the engine has set the book.

import { effectiveMargins, measureWidth } from './pageModel';
import type { PageSetup } from '../data/design/printStyle';
import { trimSize } from '../data/design/printTables';

export const LEAST_PAGE_COUNT = 24;
const FIRST_WORDS_A_PAGE = 380;
const CHAR_WIDTH_EM = 0.45;
const CHARS_A_WORD = 6;
const TEXT_FILL = 0.9;

/**
 * Whole pages, at least 24. Two passes: the gutter, and with it the measure,
 * depends on the page count, so each pass uses the count of the one before.
 */
export function estimatePageCount(words: number, page: PageSetup, bodyPt: number, leading: number): number {
  const trim = trimSize(page.trimId);
  let pages = Math.max(LEAST_PAGE_COUNT, Math.round(words / FIRST_WORDS_A_PAGE));
  for (let pass = 0; pass < 2; pass += 1) {
    const margins = effectiveMargins(page, pages, bodyPt);
    const textHeightPt = (trim.height - margins.top - margins.bottom) * 72;
    const measurePt = measureWidth(page, pages) * 72;
    const lines = Math.max(1, Math.floor(textHeightPt / (bodyPt * leading)));
    const wordsAPage = lines * (measurePt / (CHAR_WIDTH_EM * bodyPt) / CHARS_A_WORD) * TEXT_FILL;
    pages = Math.max(LEAST_PAGE_COUNT, Math.round(words / wordsAPage));
  }
  return pages;
}
