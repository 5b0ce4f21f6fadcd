// Changes the Book style panel makes to a look. A hand-made change marks the
// look `custom`, so the panel stops claiming a theme it no longer matches.

import { BOOK_FONTS } from './bookFonts';
import type { Look } from './look';

type Groups = Pick<Look, 'body' | 'chapter' | 'sceneBreak' | 'part' | 'titlePage'>;
export type LookGroup = keyof Groups;

export const CUSTOM_THEME_ID = 'custom';

export function withGroupMember<G extends LookGroup, K extends keyof Look[G]>(look: Look, group: G, key: K, value: Look[G][K]): Look {
  return { ...look, themeId: CUSTOM_THEME_ID, [group]: { ...look[group], [key]: value } };
}

export function withSmartPunctuation(look: Look, smartPunctuation: boolean): Look {
  return { ...look, themeId: CUSTOM_THEME_ID, smartPunctuation };
}

/**
 * A slider's value as shown: inches to three decimals; otherwise a whole
 * number plainly unless the suffix is ×, else two decimals (1.00×, 18%, 1.50em).
 */
export function sliderValueText(value: number, suffix: string): string {
  if (suffix === '″') return `${value.toFixed(3)}″`;
  const whole = Number.isInteger(value) && suffix !== '×';
  return `${whole ? String(value) : value.toFixed(2)}${suffix}`;
}

/** How far along its track the range is filled, as a CSS percentage. */
export function rangeFill(value: number, min: number, max: number): string {
  const share = max > min ? (value - min) / (max - min) : 0;
  return `${String(Math.min(100, Math.max(0, share * 100)))}%`;
}

export interface Choice<V extends string | number = string> {
  value: V;
  label: string;
  /** Choices of a group are listed together under its name. */
  group?: string;
}

/** Choices without a group first, then one group per distinct group, in order of first appearance. */
export function groupChoices<V extends string | number>(choices: readonly Choice<V>[]): { loose: Choice<V>[]; groups: [string, Choice<V>[]][] } {
  const loose = choices.filter((choice) => choice.group === undefined);
  const groups = new Map<string, Choice<V>[]>();
  for (const choice of choices) {
    if (choice.group === undefined) continue;
    groups.set(choice.group, [...(groups.get(choice.group) ?? []), choice]);
  }
  return { loose, groups: [...groups] };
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
