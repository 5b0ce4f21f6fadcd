// The book faces and the glyph ornaments a look can name.
//
// Every face ships as woff2 web fonts for the ebook and its preview; display
// faces come upright only, so they have no italic files. A face comes in
// subsets by script (Fontsource's, with Google Fonts' Unicode ranges): Latin
// and Latin Extended always, Vietnamese, Greek and Cyrillic where the family
// has them.

export interface BookFont {
  id: string;
  label: string;
  family: string;
  slug: string;
  /** Written unchanged into stylesheets, with its own quoting. */
  stack: string;
  serif: boolean;
  /** Display faces are not offered for body text. */
  display?: boolean;
  /** The scripts the family covers, in `FONT_SUBSETS` order. */
  subsets: readonly FontSubset[];
}

export type FontSubset = 'latin' | 'latin-ext' | 'vietnamese' | 'greek' | 'greek-ext' | 'cyrillic' | 'cyrillic-ext';

export const FONT_SUBSETS: readonly FontSubset[] = ['latin', 'latin-ext', 'vietnamese', 'greek', 'greek-ext', 'cyrillic', 'cyrillic-ext'];

/** The characters each subset's files hold, as CSS `unicode-range` values (the same in every family). */
export const FONT_SUBSET_RANGES: Readonly<Record<FontSubset, string>> = {
  latin: 'U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD',
  'latin-ext': 'U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C0,U+2113,U+2C60-2C7F,U+A720-A7FF',
  vietnamese: 'U+0102-0103,U+0110-0111,U+0128-0129,U+0168-0169,U+01A0-01A1,U+01AF-01B0,U+0300-0301,U+0303-0304,U+0308-0309,U+0323,U+0329,U+1EA0-1EF9,U+20AB',
  greek: 'U+0370-0377,U+037A-037F,U+0384-038A,U+038C,U+038E-03A1,U+03A3-03FF',
  'greek-ext': 'U+1F00-1FFF',
  cyrillic: 'U+0301,U+0400-045F,U+0490-0491,U+04B0-04B1,U+2116',
  'cyrillic-ext': 'U+0460-052F,U+1C80-1C8A,U+20B4,U+2DE0-2DFF,U+A640-A69F,U+FE2E-FE2F',
};

const LATIN: readonly FontSubset[] = ['latin', 'latin-ext'];
const EVERY_SCRIPT = FONT_SUBSETS;

function face(id: string, family: string, slug: string, stack: string, serif: boolean, subsets: readonly FontSubset[], display?: true): BookFont {
  const font: BookFont = { id, label: family, family, slug, stack, serif, subsets };
  if (display) font.display = true;
  return font;
}

export const BOOK_FONTS: readonly BookFont[] = [
  face('garamond', 'EB Garamond', 'eb-garamond', '"EB Garamond", Garamond, Georgia, serif', true, EVERY_SCRIPT),
  face('baskerville', 'Libre Baskerville', 'libre-baskerville', '"Libre Baskerville", Baskerville, Georgia, serif', true, LATIN),
  face('crimson', 'Crimson Pro', 'crimson-pro', '"Crimson Pro", Georgia, serif', true, [...LATIN, 'vietnamese']),
  face('literata', 'Literata', 'literata', 'Literata, Georgia, serif', true, EVERY_SCRIPT),
  face('inter', 'Inter', 'inter', 'Inter, system-ui, sans-serif', false, EVERY_SCRIPT),
  face('cinzel', 'Cinzel', 'cinzel', '"Cinzel", Trajan, Georgia, serif', true, LATIN, true),
  face('chakra', 'Chakra Petch', 'chakra-petch', '"Chakra Petch", "Segoe UI", sans-serif', false, [...LATIN, 'vietnamese'], true),
  face('oswald', 'Oswald', 'oswald', '"Oswald", "Arial Narrow", sans-serif', false, [...LATIN, 'vietnamese', 'cyrillic', 'cyrillic-ext'], true),
];

function codePointRanges(range: string): [number, number][] {
  return range.split(',').map((part) => {
    const [from = '0', to = from] = part.slice(2).split('-');
    return [parseInt(from, 16), parseInt(to, 16)];
  });
}
const SUBSET_POINTS = FONT_SUBSETS.map((subset) => [subset, codePointRanges(FONT_SUBSET_RANGES[subset])] as const);

/**
 * The subsets a text needs: the two Latin ones always, any other only for a
 * character that the Latin ones lack (so an accent shared with Vietnamese
 * does not bring in the Vietnamese files).
 */
export function textSubsets(text: string): FontSubset[] {
  const needed = new Set<FontSubset>(LATIN);
  const covered = (code: number, subset: FontSubset) => SUBSET_POINTS.some(([s, ranges]) => s === subset && ranges.some(([from, to]) => code >= from && code <= to));
  for (const char of new Set(text)) {
    const code = char.codePointAt(0) ?? 0;
    if (LATIN.some((subset) => covered(code, subset))) continue;
    // Ranges overlap (U+0491 is in both Cyrillic subsets): the first will do.
    const subset = FONT_SUBSETS.find((s) => covered(code, s));
    if (subset) needed.add(subset);
  }
  return FONT_SUBSETS.filter((subset) => needed.has(subset));
}

export interface FaceVariant {
  weight: 400 | 700;
  italic: boolean;
}

export const TEXT_FACE_VARIANTS: readonly FaceVariant[] = [
  { weight: 400, italic: false },
  { weight: 400, italic: true },
  { weight: 700, italic: false },
  { weight: 700, italic: true },
];

export const DISPLAY_FACE_VARIANTS: readonly FaceVariant[] = [
  { weight: 400, italic: false },
  { weight: 700, italic: false },
];

const DEFAULT_FONT = BOOK_FONTS[0] as BookFont;

/** The face with that id; Garamond for any other. */
export function bookFont(id: string): BookFont {
  return BOOK_FONTS.find((font) => font.id === id) ?? DEFAULT_FONT;
}

export function faceVariants(font: BookFont): readonly FaceVariant[] {
  return font.display === true ? DISPLAY_FACE_VARIANTS : TEXT_FACE_VARIANTS;
}

/** For example "eb-garamond-700-italic.woff2" for Latin, "eb-garamond-greek-700-italic.woff2" for another subset. */
export function fontFileName(font: BookFont, variant: FaceVariant, subset: FontSubset = 'latin'): string {
  const script = subset === 'latin' ? '' : `${subset}-`;
  return `${font.slug}-${script}${String(variant.weight)}-${variant.italic ? 'italic' : 'normal'}.woff2`;
}

export interface GlyphOrnament {
  id: string;
  label: string;
  glyph: string;
}

// `none` and `rule` have no glyph: the first draws nothing, the second is
// drawn by the ebook as a short horizontal rule.
export const GLYPH_ORNAMENTS: readonly GlyphOrnament[] = [
  { id: 'none', label: 'None', glyph: '' },
  { id: 'fleuron', label: 'Fleuron', glyph: '\u2766' },
  { id: 'asterism', label: 'Asterism', glyph: '\u2042' },
  { id: 'star', label: 'Star', glyph: '\u2726' },
  { id: 'asterisk', label: 'Asterisk', glyph: '*' },
  { id: 'dinkus', label: 'Dinkus', glyph: '* * *' },
  { id: 'diamond', label: 'Diamond', glyph: '\u25C6' },
  { id: 'vine', label: 'Leaf', glyph: '\u2767' },
  { id: 'rule', label: 'Rule', glyph: '' },
];

/** The ornament's glyph; empty for `none`, `rule` and unknown ids. */
export function ornamentGlyph(id: string): string {
  return GLYPH_ORNAMENTS.find((ornament) => ornament.id === id)?.glyph ?? '';
}
