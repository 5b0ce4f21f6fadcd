// A chapter's own print settings, which replace the book's for that chapter.

import type { ChapterArt, ChapterVerso } from '../data/design/printStyle';

export interface ChapterOverrides {
  art?: ChapterArt;
  verso?: ChapterVerso;
  ornament?: string;
  sceneOrnament?: string;
  dropCap?: 'none' | 'sunken' | 'raised';
  dropCapLines?: number;
}

export type PrintOverrideKey = keyof ChapterOverrides;

export const PRINT_OVERRIDE_KEYS: readonly PrintOverrideKey[] = [
  'art',
  'verso',
  'ornament',
  'sceneOrnament',
  'dropCap',
  'dropCapLines',
];

/** Whether any override is set; takes a chapter's stored `print` as it comes. */
export function hasPrintOverrides(overrides: unknown): boolean {
  if (typeof overrides !== 'object' || overrides === null) return false;
  const set = overrides as Record<string, unknown>;
  return PRINT_OVERRIDE_KEYS.some((key) => set[key] !== undefined && set[key] !== null);
}

/**
 * The overrides with one member set, or removed when `value` is undefined;
 * undefined when none is left, so the chapter loses its `print` with the last.
 */
export function setPrintOverride<K extends PrintOverrideKey>(
  overrides: ChapterOverrides | undefined,
  key: K,
  value: ChapterOverrides[K] | undefined,
): ChapterOverrides | undefined {
  const copy: ChapterOverrides = Object.fromEntries(
    Object.entries<unknown>({ ...overrides, [key]: value }).filter(([, v]) => v !== undefined),
  );
  return hasPrintOverrides(copy) ? copy : undefined;
}
