// The colour of each kind of story-bible entry. It tints the kind's mentions
// in the editor, its avatars and its chips, with one pair of colours for a
// paper panel and another for an ink panel.

import type { EntityType } from '../../data/records/records';

export const ENTITY_TYPES: readonly EntityType[] = ['character', 'location', 'item', 'faction', 'lore'];

export const PALETTE_COLOR_NAMES = ['blue', 'green', 'amber', 'teal', 'purple', 'pink', 'coral', 'red', 'gray'] as const;

export type PaletteColor = (typeof PALETTE_COLOR_NAMES)[number];

export type ThemeName = 'paper' | 'ink';

export interface ColorPair {
  readonly bg: string;
  readonly text: string;
}

export interface PaletteEntry {
  readonly paper: ColorPair;
  readonly ink: ColorPair;
  readonly swatch: string;
}

const entry = (paperBg: string, paperText: string, inkBg: string, inkText: string, swatch: string): PaletteEntry => ({
  paper: { bg: paperBg, text: paperText },
  ink: { bg: inkBg, text: inkText },
  swatch,
});

export const ENTITY_PALETTE: Readonly<Record<PaletteColor, PaletteEntry>> = {
  blue: entry('#e6f1fb', '#185fa5', '#0c447c', '#85b7eb', '#378add'),
  green: entry('#eaf3de', '#3b6d11', '#27500a', '#97c459', '#639922'),
  amber: entry('#faeeda', '#854f0b', '#633806', '#ef9f27', '#ba7517'),
  teal: entry('#e1f5ee', '#0f6e56', '#085041', '#5dcaa5', '#1d9e75'),
  purple: entry('#eeedfe', '#534ab7', '#3c3489', '#afa9ec', '#7f77dd'),
  pink: entry('#fbeaf0', '#993556', '#72243e', '#ed93b1', '#d4537e'),
  coral: entry('#faece7', '#993c1d', '#712b13', '#f0997b', '#d85a30'),
  red: entry('#fcebeb', '#a32d2d', '#791f1f', '#f09595', '#e24b4a'),
  gray: entry('#f1efe8', '#5f5e5a', '#444441', '#b4b2a9', '#888780'),
};

export type EntityColors = Record<EntityType, PaletteColor>;

export const DEFAULT_ENTITY_COLORS: Readonly<EntityColors> = {
  character: 'blue',
  location: 'green',
  item: 'amber',
  faction: 'pink',
  lore: 'teal',
};

export function isPaletteColor(value: unknown): value is PaletteColor {
  return typeof value === 'string' && (PALETTE_COLOR_NAMES as readonly string[]).includes(value);
}

function isEntityType(value: string): value is EntityType {
  return (ENTITY_TYPES as readonly string[]).includes(value);
}

/** A full map of the five kinds: valid stored choices over the defaults, everything else ignored. */
export function normalizeEntityColors(value: unknown): EntityColors {
  const colors: EntityColors = { ...DEFAULT_ENTITY_COLORS };
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return colors;
  for (const [kind, color] of Object.entries(value)) {
    if (isEntityType(kind) && isPaletteColor(color)) colors[kind] = color;
  }
  return colors;
}

/** `--entity-<kind>-bg` and `--entity-<kind>-text` of every kind, for a panel drawn in `theme`. */
export function entityColorVars(entityColors: Readonly<Partial<Record<EntityType, unknown>>>, theme: ThemeName): Record<string, string> {
  const vars: Record<string, string> = {};
  for (const kind of ENTITY_TYPES) {
    const chosen = entityColors[kind];
    const color = isPaletteColor(chosen) ? chosen : DEFAULT_ENTITY_COLORS[kind];
    const pair = ENTITY_PALETTE[color][theme];
    vars[`--entity-${kind}-bg`] = pair.bg;
    vars[`--entity-${kind}-text`] = pair.text;
  }
  return vars;
}
