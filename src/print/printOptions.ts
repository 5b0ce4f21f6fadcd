// The choices of the Print set-up panel's menus.

import { ALIGNMENTS, ALL_FACES, CASES, DROP_CAP_DEPTHS, DROP_CAP_STYLES, TEXT_FACES } from '../data/design/lookTables';
import type { PrintOption } from './printPanelRows';

// The type menus offer what the Book style panel offers.
export {
  ALIGNMENTS as ALIGN_OPTIONS,
  ALL_FACES as FACE_OPTIONS,
  CASES as CASE_OPTIONS,
  DROP_CAP_DEPTHS as DROP_CAP_DEPTH_OPTIONS,
  DROP_CAP_STYLES as DROP_CAP_OPTIONS,
  TEXT_FACES as BODY_FACE_OPTIONS,
};
import { PRINT_ORNAMENTS, TRIM_SIZES } from '../data/design/printTables';

export const TRIM_OPTIONS: readonly PrintOption[] = TRIM_SIZES.map((trim) => ({ value: trim.id, label: trim.label }));
export const RUNNING_HEAD_OPTIONS: readonly PrintOption[] = [
  { value: 'none', label: 'None' },
  { value: 'author-title', label: 'Author / Title' },
  { value: 'title-chapter', label: 'Title / Chapter' },
  { value: 'author-chapter', label: 'Author / Chapter' },
];
export const FOLIO_OPTIONS: readonly PrintOption[] = [
  { value: 'bottom-center', label: 'Bottom center' },
  { value: 'bottom-outside', label: 'Bottom outside' },
  { value: 'top-outside', label: 'Top outside' },
];
export const ORNAMENT_OPTIONS: readonly PrintOption[] = PRINT_ORNAMENTS.map((o) => ({ value: o.id, label: o.label, group: o.group }));
export const FRAME_OPTIONS: readonly PrintOption[] = [
  { value: 'none', label: 'None' },
  ...(
    [
      ['frame', 'Single rule'], ['frameDouble', 'Double rule'], ['frameDotted', 'Dotted rule'],
      ['cornersStepped', 'Stepped corners'], ['cornersBracket', 'Bracket corners'], ['cornersWedge', 'Wedge corners'],
    ] as const
  ).map(([value, label]) => ({ value, label, group: 'Around the page' })),
  ...(
    [['headBox', 'Box'], ['headDouble', 'Double box'], ['headRules', 'Rules above and below'], ['headDotted', 'Dotted box'], ['headCorners', 'Corners']] as const
  ).map(([value, label]) => ({ value, label, group: 'Around the heading' })),
];
export const CONTENTS_ENTRY_OPTIONS: readonly PrintOption[] = [
  { value: 'both', label: 'Chapter One · The Beginning' },
  { value: 'heading', label: 'Chapter One' },
  { value: 'subheading', label: 'The Beginning' },
];
export const VERSO_PLACEMENT_OPTIONS: readonly PrintOption[] = [
  { value: 'none', label: 'None' },
  { value: 'fillPage', label: 'Fills the page (bleeds)' },
  { value: 'inMargins', label: 'Within the margins' },
];
export const VERSO_WHEN_OPTIONS: readonly PrintOption[] = [
  { value: 'existing', label: 'Only where a blank page already falls' },
  { value: 'always', label: 'Every chapter (adds up to two pages each)' },
];
export const BOOK_ART_PLACEMENT_OPTIONS: readonly PrintOption[] = [
  { value: 'none', label: 'None' },
  { value: 'mark', label: 'Centered mark' },
  { value: 'banner', label: 'Banner in the text block' },
  { value: 'bannerBleed', label: 'Full-width banner (bleeds)' },
  { value: 'fullPage', label: 'Full page (bleeds)' },
];
/** The chapter override's names for the same placements. */
export const CHAPTER_ART_PLACEMENT_OPTIONS: readonly PrintOption[] = [
  { value: 'none', label: 'None' },
  { value: 'mark', label: 'Small mark' },
  { value: 'banner', label: 'Banner' },
  { value: 'bannerBleed', label: 'Banner (bleeds)' },
  { value: 'fullPage', label: 'Full page (bleeds)' },
];
