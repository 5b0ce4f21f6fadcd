// Which titled sections of a settings panel are open, remembered in local
// storage as a JSON list of titles. Storage that fails is ignored.

import { readStoredJson, writeStoredText, type StorageKey } from '../data/records/storage';

export function readOpenSections(key: StorageKey, defaults: readonly string[]): string[] {
  return readStoredJson<string[]>(key, [...defaults], (value) =>
    Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : undefined,
  );
}

/**
 * Opens or closes the title in the stored list. The list is read afresh, as
 * other sections (and other panels sharing the key) may have changed it.
 */
export function storeSectionOpen(key: StorageKey, defaults: readonly string[], title: string, open: boolean): void {
  const others = readOpenSections(key, defaults).filter((entry) => entry !== title);
  writeStoredText(key, JSON.stringify(open ? [...others, title] : others));
}
