// The book faces and the glyph ornaments a look can name.
//
// Every face ships as woff2 web fonts for the ebook and its preview; display
// faces come upright only, so they have no italic files.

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
}

function face(id: string, family: string, slug: string, stack: string, serif: boolean, display?: true): BookFont {
  const font: BookFont = { id, label: family, family, slug, stack, serif };
  if (display) font.display = true;
  return font;
}

export const BOOK_FONTS: readonly BookFont[] = [
  face('garamond', 'EB Garamond', 'eb-garamond', '"EB Garamond", Garamond, Georgia, serif', true),
  face('baskerville', 'Libre Baskerville', 'libre-baskerville', '"Libre Baskerville", Baskerville, Georgia, serif', true),
  face('crimson', 'Crimson Pro', 'crimson-pro', '"Crimson Pro", Georgia, serif', true),
  face('literata', 'Literata', 'literata', 'Literata, Georgia, serif', true),
  face('inter', 'Inter', 'inter', 'Inter, system-ui, sans-serif', false),
  face('cinzel', 'Cinzel', 'cinzel', '"Cinzel", Trajan, Georgia, serif', true, true),
  face('chakra', 'Chakra Petch', 'chakra-petch', '"Chakra Petch", "Segoe UI", sans-serif', false, true),
  face('oswald', 'Oswald', 'oswald', '"Oswald", "Arial Narrow", sans-serif', false, true),
];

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

/** For example "eb-garamond-700-italic.woff2". */
export function fontFileName(font: BookFont, variant: FaceVariant): string {
  return `${font.slug}-${String(variant.weight)}-${variant.italic ? 'italic' : 'normal'}.woff2`;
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
