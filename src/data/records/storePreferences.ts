// The store's preferences in local storage: the project opened last, the
// project being opened and not yet shown, and the chapters folded in the
// manuscript tree.

import { STORAGE_KEYS, acceptStringList, readStoredJson, readStoredText, removeStored, writeStoredJson, writeStoredText } from './storage';

export function loadCollapsedChapters(): Set<string> {
  return new Set(readStoredJson(STORAGE_KEYS.collapsedChapters, [], acceptStringList));
}

export function saveCollapsedChapters(ids: ReadonlySet<string>): void {
  writeStoredJson(STORAGE_KEYS.collapsedChapters, [...ids]);
}

export function loadLastProjectId(): string | undefined {
  const id = readStoredText(STORAGE_KEYS.projectId);
  return id === undefined || id === '' ? undefined : id;
}

export function saveLastProjectId(id: string): void {
  writeStoredText(STORAGE_KEYS.projectId, id);
}

export function forgetLastProjectId(): void {
  removeStored(STORAGE_KEYS.projectId);
}

/**
 * The project being opened until the workspace has drawn it. Kept across a
 * reload or a killed program, so a project that breaks or hangs the window
 * as it opens is not opened again by itself at the next start.
 */
export function loadOpeningProjectId(): string | undefined {
  const id = readStoredText(STORAGE_KEYS.openingProjectId);
  return id === undefined || id === '' ? undefined : id;
}

export function saveOpeningProjectId(id: string): void {
  writeStoredText(STORAGE_KEYS.openingProjectId, id);
}

export function forgetOpeningProjectId(): void {
  removeStored(STORAGE_KEYS.openingProjectId);
}
