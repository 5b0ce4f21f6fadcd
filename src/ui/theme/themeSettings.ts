// The author's look-and-feel preferences, kept in local storage. A stored
// value is read field by field, so one bad field (an older version's value,
// a hand edit) costs only that field.

import { STORAGE_KEYS, readStoredText, writeStoredJson } from '../../data/records/storage';
import { DEFAULT_ENTITY_COLORS, normalizeEntityColors, type EntityColors, type ThemeName } from './entityColors';

export type MentionMode = 'always' | 'hover' | 'off';

export const MENTION_MODES: readonly MentionMode[] = ['always', 'hover', 'off'];
export const THEME_NAMES: readonly ThemeName[] = ['paper', 'ink'];

export interface ThemeSettings {
  chrome: ThemeName;
  editor: ThemeName;
  mentions: MentionMode;
  typewriter: boolean;
  entityColors: EntityColors;
}

/** The settings and their setter, as every control that changes them takes them. */
export interface ThemeControlProps {
  theme: ThemeSettings;
  onChangeTheme: (next: ThemeSettings) => void;
}

export const THEME_KEY = STORAGE_KEYS.theme;

export const DEFAULT_THEME_SETTINGS: Readonly<ThemeSettings> = Object.freeze({
  chrome: 'ink',
  editor: 'paper',
  mentions: 'hover',
  typewriter: true,
  entityColors: { ...DEFAULT_ENTITY_COLORS },
});

function oneOf<T extends string>(choices: readonly T[], value: unknown, fallback: T): T {
  return (choices as readonly unknown[]).includes(value) ? (value as T) : fallback;
}

/** Each valid field of `value` kept, every other field at its default. */
export function normalizeThemeSettings(value: unknown): ThemeSettings {
  const d = DEFAULT_THEME_SETTINGS;
  const v: Record<string, unknown> =
    typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  return {
    chrome: oneOf(THEME_NAMES, v.chrome, d.chrome),
    editor: oneOf(THEME_NAMES, v.editor, d.editor),
    mentions: oneOf(MENTION_MODES, v.mentions, d.mentions),
    typewriter: typeof v.typewriter === 'boolean' ? v.typewriter : d.typewriter,
    entityColors: normalizeEntityColors(v.entityColors),
  };
}

export function loadThemeSettings(): ThemeSettings {
  const text = readStoredText(THEME_KEY);
  if (text === undefined) return normalizeThemeSettings(undefined);
  try {
    return normalizeThemeSettings(JSON.parse(text));
  } catch {
    // Not JSON: the whole value is unusable, so every field takes its default.
    return normalizeThemeSettings(undefined);
  }
}

export function saveThemeSettings(settings: ThemeSettings): void {
  writeStoredJson(THEME_KEY, settings);
}
