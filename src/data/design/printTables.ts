// The fixed choices of the print edition: its ornaments and trim sizes, and
// the ranges of its number settings.

import type { NumberSetting } from './lookTables';

export interface PrintOrnament {
  id: string;
  label: string;
  group: string;
}

// In menu order; the ids are exactly the engine's built-in ornament names,
// and every glyph ornament of the ebook is among them, so a look copied from
// the ebook names valid print ornaments.
export const PRINT_ORNAMENTS: readonly PrintOrnament[] = [
  { id: 'none', label: 'None', group: 'Plain' },
  { id: 'rule', label: 'Rule', group: 'Plain' },
  { id: 'dinkus', label: 'Dinkus', group: 'Plain' },
  { id: 'asterisk', label: 'Asterisk', group: 'Plain' },
  { id: 'asterism', label: 'Asterism', group: 'Plain' },
  { id: 'classicBand', label: 'Fleuron', group: 'Classic' },
  { id: 'classicBand2', label: 'Fleuron, crowned', group: 'Classic' },
  { id: 'modernBand', label: 'Lozenge', group: 'Modern' },
  { id: 'modernBand2', label: 'Rings', group: 'Modern' },
  { id: 'literaryBand', label: 'Open book', group: 'Literary' },
  { id: 'literaryBand2', label: 'Open book, laurel', group: 'Literary' },
  { id: 'romanceBand', label: 'Heart', group: 'Romance' },
  { id: 'romanceBand2', label: 'Roses', group: 'Romance' },
  { id: 'thrillerBand', label: 'Branches', group: 'Thriller' },
  { id: 'thrillerBand2', label: 'Raven', group: 'Thriller' },
  { id: 'scifiBand', label: 'Circuit', group: 'Science fiction' },
  { id: 'scifiBand2', label: 'Planet', group: 'Science fiction' },
  { id: 'fantasyBand', label: 'Star and vine', group: 'Fantasy' },
  { id: 'fantasyBand2', label: 'Dragon', group: 'Fantasy' },
  { id: 'fleuron', label: 'Fleuron mark', group: 'Marks' },
  { id: 'star', label: 'Star mark', group: 'Marks' },
  { id: 'diamond', label: 'Diamond band', group: 'Marks' },
  { id: 'vine', label: 'Vine band', group: 'Marks' },
];

export interface TrimSize {
  id: string;
  label: string;
  /** Inches. */
  width: number;
  height: number;
}

export const DEFAULT_TRIM_ID = '6x9';

export const TRIM_SIZES: readonly TrimSize[] = [
  { id: '5x8', label: '5 × 8″', width: 5, height: 8 },
  { id: '5.25x8', label: '5.25 × 8″', width: 5.25, height: 8 },
  { id: '5.5x8.5', label: '5.5 × 8.5″', width: 5.5, height: 8.5 },
  { id: '6x9', label: '6 × 9″ (most common)', width: 6, height: 9 },
  { id: '6.14x9.21', label: '6.14 × 9.21″', width: 6.14, height: 9.21 },
];

const FALLBACK_TRIM = TRIM_SIZES.find((t) => t.id === DEFAULT_TRIM_ID) as TrimSize;

/** The trim of that id; 6 × 9 for any other. */
export function trimSize(id: string): TrimSize {
  return TRIM_SIZES.find((t) => t.id === id) ?? FALLBACK_TRIM;
}

export const CHAPTER_ART_PLACEMENTS = ['none', 'mark', 'banner', 'bannerBleed', 'fullPage'] as const;
export type ChapterArtPlacement = (typeof CHAPTER_ART_PLACEMENTS)[number];

export const VERSO_PLACEMENTS = ['none', 'fillPage', 'inMargins'] as const;
export type VersoPlacement = (typeof VERSO_PLACEMENTS)[number];

export const VERSO_WHEN = ['existing', 'always'] as const;
export type VersoWhen = (typeof VERSO_WHEN)[number];

export const CHAPTER_FRAME_STYLES = [
  'none',
  'frame',
  'frameDouble',
  'frameDotted',
  'cornersStepped',
  'cornersBracket',
  'cornersWedge',
  'headBox',
  'headDouble',
  'headRules',
  'headDotted',
  'headCorners',
] as const;

export const CONTENTS_ENTRY_VALUES = ['heading', 'both', 'subheading'] as const;
export type ContentsEntry = (typeof CONTENTS_ENTRY_VALUES)[number];

export const RUNNING_HEADS = ['none', 'author-title', 'title-chapter', 'author-chapter'] as const;
export type RunningHead = (typeof RUNNING_HEADS)[number];

export const FOLIOS = ['bottom-center', 'bottom-outside', 'top-outside'] as const;
export type Folio = (typeof FOLIOS)[number];

/**
 * The number settings of the print style, each with the range its slider
 * offers. A stored value outside that range is kept whenever the engine can
 * set it (a body of 8 pt, an outside margin of 2″): nothing here clamps.
 */
export const PRINT_NUMBERS = {
  /** Each of the four margins, in inches. */
  margin: { min: 0.25, max: 1.5, step: 0.025, suffix: '″', kept: 'nonNegative' },
  bodyPt: { min: 9, max: 14, step: 0.5, suffix: 'pt', kept: 'positive' },
  leading: { min: 1.1, max: 2, step: 0.05, suffix: '×', kept: 'positive' },
  indentEm: { min: 0, max: 3, step: 0.1, suffix: 'em', kept: 'nonNegative' },
  chapterSink: { min: 0, max: 45, step: 1, suffix: '%', kept: 'nonNegative' },
  /** Each of the three ornament scales. */
  ornamentScale: { min: 0.5, max: 2.5, step: 0.05, suffix: '×', kept: 'positive' },
  /** The width of the author's own artwork for a break; a band across the measure needs some 31 em. */
  customOrnamentWidthEm: { min: 0.5, max: 36, step: 0.25, suffix: 'em', kept: 'positive' },
} as const satisfies Record<string, NumberSetting>;
