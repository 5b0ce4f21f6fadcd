// The named looks offered in the Book style and print set-up panels. Each
// theme's look is complete, so choosing one replaces the whole look.

import { DEFAULT_LOOK, type HeadingCase, type Look } from '../data/design/look';

export interface BookTheme {
  id: string;
  /** The print ornament that replaces the scene break when the theme is chosen for print. */
  printSceneBreak: string;
  label: string;
  hint: string;
  style: Look;
}

interface ThemeRow {
  id: string;
  label: string;
  hint: string;
  printSceneBreak: string;
  body: [font: string, sizeEm: number, lineHeight: number, justified: boolean, indentEm: number];
  chapter: [font: string, sizeEm: number, headingCase: HeadingCase, align: 'left' | 'center', spaceAbovePct: number,
    ornament: string, position: 'above' | 'below', dropCap: 'none' | 'sunken' | 'raised', lines: number, capFont: string];
  sceneBreak: string;
  part: [font: string, sizeEm: number, headingCase: HeadingCase, spaceAbovePct: number, ornament: string];
  titlePage: [font: string, titleSizeEm: number, headingCase: HeadingCase, spaceAbovePct: number];
}

const ROWS: ThemeRow[] = [
  {
    id: 'modern', label: 'Modern', hint: 'Sans headings, flush left, no drop cap, generous spacing.', printSceneBreak: 'modernBand',
    body: ['literata', 1, 1.65, false, 0],
    chapter: ['inter', 2, 'title', 'left', 12, 'none', 'below', 'none', 3, 'inter'],
    sceneBreak: 'dinkus',
    part: ['inter', 2.67, 'title', 25, 'none'],
    titlePage: ['inter', 3.17, 'title', 20],
  },
  {
    id: 'literary', label: 'Literary', hint: 'Baskerville, raised drop cap, asterism breaks, wide leading.', printSceneBreak: 'literaryBand',
    body: ['baskerville', 0.95, 1.7, true, 1.2],
    chapter: ['baskerville', 1.64, 'upper', 'center', 22, 'rule', 'below', 'raised', 2, 'baskerville'],
    sceneBreak: 'asterism',
    part: ['baskerville', 2.36, 'upper', 35, 'diamond'],
    titlePage: ['baskerville', 2.91, 'upper', 28],
  },
  {
    id: 'fantasy', label: 'Fantasy', hint: 'Cinzel capitals, vine band, sunken drop cap.', printSceneBreak: 'fantasyBand',
    body: ['crimson', 1, 1.56, true, 1.5],
    chapter: ['cinzel', 1.75, 'upper', 'center', 22, 'vine', 'below', 'sunken', 3, 'crimson'],
    sceneBreak: 'fleuron',
    part: ['cinzel', 2.5, 'upper', 30, 'vine'],
    titlePage: ['cinzel', 3, 'upper', 24],
  },
  {
    id: 'scifi', label: 'Science fiction', hint: 'Chakra Petch titles, asterisks across the measure, no drop cap.', printSceneBreak: 'scifiBand',
    body: ['literata', 1, 1.6, true, 1.2],
    chapter: ['chakra', 1.6, 'upper', 'left', 14, 'none', 'below', 'none', 3, 'chakra'],
    sceneBreak: 'asterisk',
    part: ['chakra', 2.4, 'upper', 26, 'rule'],
    titlePage: ['chakra', 2.9, 'upper', 22],
  },
  {
    id: 'thriller', label: 'Thriller', hint: 'Oswald condensed titles, rule breaks, tight and plain.', printSceneBreak: 'thrillerBand',
    body: ['literata', 1, 1.5, true, 1.2],
    chapter: ['oswald', 2.1, 'upper', 'left', 10, 'none', 'below', 'none', 3, 'oswald'],
    sceneBreak: 'rule',
    part: ['oswald', 2.8, 'upper', 24, 'none'],
    titlePage: ['oswald', 3.2, 'upper', 18],
  },
  {
    id: 'romance', label: 'Romance', hint: 'Crimson italic titles, fleuron breaks, soft and open.', printSceneBreak: 'romanceBand',
    body: ['crimson', 1, 1.62, true, 1.5],
    chapter: ['crimson', 1.9, 'title', 'center', 24, 'fleuron', 'above', 'raised', 2, 'crimson'],
    sceneBreak: 'fleuron',
    part: ['crimson', 2.6, 'title', 28, 'fleuron'],
    titlePage: ['crimson', 3, 'title', 26],
  },
];

function lookOf(row: ThemeRow): Look {
  const [bodyFont, bodySize, lineHeight, justified, indentEm] = row.body;
  const [font, sizeEm, headingCase, align, spaceAbovePct, ornament, ornamentPosition, dropCap, dropCapLines, dropCapFontId] =
    row.chapter;
  const [partFont, partSize, partCase, partSpace, partOrnament] = row.part;
  const [titleFont, titleSizeEm, titleCase, titleSpace] = row.titlePage;
  return {
    themeId: row.id,
    smartPunctuation: true,
    body: { fontId: bodyFont, sizeEm: bodySize, lineHeight, justified, indentEm },
    chapter: {
      fontId: font, sizeEm, case: headingCase, align, spaceAbovePct, ornament, ornamentPosition,
      openerGapEm: 2, dropCap, dropCapLines, dropCapFontId,
    },
    sceneBreak: { ornament: row.sceneBreak, gapEm: 1.2 },
    part: { fontId: partFont, sizeEm: partSize, case: partCase, spaceAbovePct: partSpace, ornament: partOrnament },
    titlePage: { fontId: titleFont, titleSizeEm, case: titleCase, spaceAbovePct: titleSpace },
    print: {},
  };
}

const CLASSIC: BookTheme = {
  id: 'classic',
  printSceneBreak: 'classicBand',
  label: 'Classic',
  hint: 'Garamond, small caps, fleuron, sunken drop cap.',
  style: DEFAULT_LOOK,
};

export const BOOK_THEMES: readonly BookTheme[] = [
  CLASSIC,
  ...ROWS.map((row) => ({ id: row.id, printSceneBreak: row.printSceneBreak, label: row.label, hint: row.hint, style: lookOf(row) })),
];

/** The theme with that id; Classic for any other, `custom` included. */
export function bookTheme(id: string): BookTheme {
  return BOOK_THEMES.find((theme) => theme.id === id) ?? CLASSIC;
}
