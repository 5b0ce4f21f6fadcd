// Local-storage keys and the helpers that read and write them.
//
// These hold small preferences of the installation, never project data. Every
// helper here is safe to call anywhere: storage may be missing (tests, some
// web views), may refuse access, or may hold a value written by another
// version. Reads fall back to the caller's default; failed writes are
// ignored, because losing a preference must never stop the author's work.

export const STORAGE_PREFIX = 'novel-app:';

export const STORAGE_KEYS = {
  projectId: `${STORAGE_PREFIX}projectId`,
  compile: `${STORAGE_PREFIX}compile`,
  collapsedChapters: `${STORAGE_PREFIX}collapsedChapters`,
  projectPaths: `${STORAGE_PREFIX}projectPaths`,
  theme: `${STORAGE_PREFIX}theme`,
  previewDevice: `${STORAGE_PREFIX}previewDevice`,
  bookSections: `${STORAGE_PREFIX}bookSections`,
  printSections: `${STORAGE_PREFIX}printSections`,
  openingProjectId: `${STORAGE_PREFIX}openingProjectId`,
  unsavedChanges: `${STORAGE_PREFIX}unsavedChanges`,
} as const;

export type StorageKey = (typeof STORAGE_KEYS)[keyof typeof STORAGE_KEYS];

export const DEFAULT_PREVIEW_DEVICE = 'ereader';
export const DEFAULT_BOOK_SECTIONS: readonly string[] = ['Theme', 'Body text'];
export const DEFAULT_PRINT_SECTIONS: readonly string[] = ['Theme', 'Paper'];

function storage(): Storage | undefined {
  try {
    // Reading the global itself can throw when the web view denies storage.
    return typeof localStorage === 'undefined' ? undefined : localStorage;
  } catch {
    return undefined;
  }
}

/** The stored text, or undefined when absent or unreadable. */
export function readStoredText(key: StorageKey): string | undefined {
  try {
    return storage()?.getItem(key) ?? undefined;
  } catch {
    return undefined;
  }
}

export function writeStoredText(key: StorageKey, value: string): void {
  try {
    storage()?.setItem(key, value);
  } catch {
    // Quota or access errors: the preference is simply not remembered.
  }
}

export function removeStored(key: StorageKey): void {
  try {
    storage()?.removeItem(key);
  } catch {
    // Nothing to undo: an unremovable key reads as it did before.
  }
}

/**
 * The stored JSON value passed through `accept`, which answers the value to
 * use or undefined to reject it; the fallback when absent, unparsable or
 * rejected.
 */
export function readStoredJson<T>(
  key: StorageKey,
  fallback: T,
  accept: (value: unknown) => T | undefined,
): T {
  const text = readStoredText(key);
  if (text === undefined) return fallback;
  try {
    return accept(JSON.parse(text)) ?? fallback;
  } catch {
    return fallback;
  }
}

export function writeStoredJson(key: StorageKey, value: unknown): void {
  let text: string;
  try {
    text = JSON.stringify(value);
  } catch {
    return; // A value that cannot be written as JSON is not remembered.
  }
  writeStoredText(key, text);
}

/** Accepts an array of strings, dropping any member that is not one. */
export function acceptStringList(value: unknown): string[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.filter((v): v is string => typeof v === 'string');
}

/** Accepts a plain object of string values, dropping the other members. */
export function acceptStringMap(value: unknown): Record<string, string> | undefined {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return undefined;
  const result: Record<string, string> = {};
  for (const [k, v] of Object.entries(value)) if (typeof v === 'string') result[k] = v;
  return result;
}

/** Accepts any plain object; callers merge it over their own defaults. */
export function acceptObject(value: unknown): Record<string, unknown> | undefined {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return undefined;
  return value as Record<string, unknown>;
}
