// The values a book look may hold: the choices of its menus and the ranges
// of its sliders. The panels offer exactly these, and `normalizeLook` keeps
// exactly what they allow, so a control never offers a value that the next
// reading of the look would throw away.

import { BOOK_FONTS } from './bookFonts';

export interface Choice<V extends string | number = string> {
  value: V;
  label: string;
  /** Choices of a group are listed together under its name. */
  group?: string;
}

/**
 * A number setting: the range and step its slider offers, the suffix its
 * value is shown with, and the stored values that are kept when read. A
 * stored value outside the slider's range is still kept when it is one the
 * book can be set with (an older version or a hand-edited file may hold it);
 * a value that is not a finite number, or lies below what can be set, takes
 * the default.
 */
export interface NumberSetting {
  min: number;
  max: number;
  step: number;
  suffix: string;
  /** `positive`: a size of 0 sets nothing, so only values above 0 are kept. */
  kept: 'positive' | 'nonNegative';
}

/** Whether a stored value is a number the setting keeps. */
export function keepsNumber(setting: NumberSetting, value: unknown): value is number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return false;
  return setting.kept === 'positive' ? value > 0 : value >= 0;
}

export const TEXT_FACES: readonly Choice[] = BOOK_FONTS.filter((font) => font.display !== true).map((font) => ({ value: font.id, label: font.label }));
export const ALL_FACES: readonly Choice[] = BOOK_FONTS.map((font) => ({ value: font.id, label: font.label }));
export const CASES: readonly Choice[] = [
  { value: 'title', label: 'Title Case' },
  { value: 'upper', label: 'UPPERCASE' },
  { value: 'smallcaps', label: 'Small Caps' },
];
export const ALIGNMENTS: readonly Choice[] = [
  { value: 'left', label: 'Left' },
  { value: 'center', label: 'Center' },
];
export const ORNAMENT_POSITIONS: readonly Choice[] = [
  { value: 'above', label: 'Above title' },
  { value: 'below', label: 'Below title' },
];
export const DROP_CAP_STYLES: readonly Choice[] = [
  { value: 'none', label: 'None' },
  { value: 'sunken', label: 'Sunken' },
  { value: 'raised', label: 'Raised' },
];
export const DROP_CAP_DEPTHS: readonly Choice<number>[] = [
  { value: 2, label: '2 lines' },
  { value: 3, label: '3 lines' },
  { value: 4, label: '4 lines' },
];

const ems = (min: number, max: number, step: number, kept: NumberSetting['kept'] = 'nonNegative'): NumberSetting => ({ min, max, step, suffix: 'em', kept });
const times = (min: number, max: number): NumberSetting => ({ min, max, step: 0.05, suffix: '×', kept: 'positive' });
const percent = (max: number): NumberSetting => ({ min: 0, max, step: 1, suffix: '%', kept: 'nonNegative' });

/** The number members of a look, group by group. */
export const LOOK_NUMBERS = {
  body: {
    sizeEm: times(0.8, 1.4),
    lineHeight: { min: 1.1, max: 2.2, step: 0.05, suffix: '', kept: 'positive' },
    indentEm: ems(0, 3, 0.1),
  },
  chapter: {
    sizeEm: times(1, 3),
    spaceAbovePct: percent(45),
    // Print only: the ebook has no control for it.
    openerGapEm: ems(0.5, 5, 0.1),
  },
  part: { sizeEm: times(1.2, 4), spaceAbovePct: percent(50) },
  titlePage: { titleSizeEm: times(1.5, 4.5), spaceAbovePct: percent(45) },
  // Print only, like the opener gap.
  sceneBreak: { gapEm: ems(0.4, 4, 0.1) },
} as const satisfies Record<string, Record<string, NumberSetting>>;
