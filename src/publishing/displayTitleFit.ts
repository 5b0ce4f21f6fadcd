// How large a display title (title page, part and chapter headings) may be
// set so that its longest word fits across the reader's page.
//
// A title wraps between words, but a word wider than the page would run past
// its edge. The heading gets a size that is the look's own or, on a page too
// narrow for its longest word, a share of the screen width, whichever is
// smaller. The word's width is estimated from the face's average letter
// widths, generously, with the case's letter spacing. A reader that does not
// know min() drops the declaration and keeps the stylesheet's size; the
// stylesheet's overflow-wrap then breaks the word rather than let it overrun.

import type { HeadingCase, Look } from '../data/design/look';

/** Average advance of a capital and of a small letter, in ems, a tenth over the face's own. */
const ADVANCES: Readonly<Record<string, readonly [capital: number, small: number]>> = {
  garamond: [0.73, 0.49],
  baskerville: [0.88, 0.65],
  crimson: [0.64, 0.51],
  literata: [0.8, 0.62],
  inter: [0.75, 0.59],
  cinzel: [0.76, 0.71],
  chakra: [0.69, 0.57],
  oswald: [0.54, 0.44],
};
const WIDEST: readonly [number, number] = [0.88, 0.71];

const LETTER_SPACING: Readonly<Record<HeadingCase, number>> = { title: 0, upper: 0.08, smallcaps: 0.06 };

/** Share of the screen width a word may take, after the body's side margins (two ems). */
const PAGE_SHARE_VW = 80;

/** The estimated width of the text's longest word, in ems of the heading's own size. */
export function longestWordEms(text: string, fontId: string, headingCase: HeadingCase): number {
  const [capital, small] = ADVANCES[fontId] ?? WIDEST;
  const spacing = LETTER_SPACING[headingCase];
  let widest = 0;
  for (const word of text.split(/\s+/)) {
    let width = 0;
    for (const char of word) {
      // Upper case sets every letter as a capital; small capitals are taken as capitals too.
      const isSmall = headingCase !== 'upper' && headingCase !== 'smallcaps' && char !== char.toUpperCase();
      width += (isSmall ? small : capital) + spacing;
    }
    widest = Math.max(widest, width);
  }
  return widest;
}

/**
 * The inline style attribute that keeps the heading's longest word inside
 * the page; empty for a heading with no word.
 */
export function displayTitleStyle(text: string, fontId: string, headingCase: HeadingCase, sizeEm: number): string {
  const ems = longestWordEms(text, fontId, headingCase);
  if (ems <= 0) return '';
  // Rounded up to hundredths, past the float error of the sum.
  const divisor = Math.ceil(ems * 100 - 1e-9) / 100;
  return ` style="font-size: min(${String(sizeEm)}em, (${String(PAGE_SHARE_VW)}vw - 2em) / ${String(divisor)})"`;
}

/** The same for the title page's heading, in the look's title-page face, case and size. */
export function titlePageFit(title: string, look: Look): string {
  return displayTitleStyle(title, look.titlePage.fontId, look.titlePage.case, look.titlePage.titleSizeEm);
}
