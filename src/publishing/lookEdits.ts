// Changes the Book style panel makes to a look. A hand-made change marks the
// look `custom`, so the panel stops claiming a theme it no longer matches.

import type { Look } from '../data/design/look';
import type { Choice } from '../data/design/lookTables';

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
