// Which projects hold changes that their folder's project file does not.
//
// The store's `dirty` lives only as long as the window; this record outlives
// it, so closing without saving, a failed save or a switch to another
// project never turns unsaved work into "saved". It maps a project id to the
// time of its newest change not yet written; a successful write of the
// folder removes the entry. It is kept beside the remembered folders, in
// local storage, never in the project file.

import { STORAGE_KEYS, readStoredJson, writeStoredJson } from '../records/storage';
import { readProjectFile } from './projectFolder';

function acceptTimes(value: unknown): Record<string, number> | undefined {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return undefined;
  const result: Record<string, number> = {};
  for (const [id, time] of Object.entries(value)) if (typeof time === 'number' && Number.isFinite(time)) result[id] = time;
  return result;
}

function loadUnsaved(): Record<string, number> {
  return readStoredJson(STORAGE_KEYS.unsavedChanges, {}, acceptTimes);
}

/** The time of the project's newest change not yet in its folder, or undefined when it has none. */
export function unsavedSince(projectId: string): number | undefined {
  const times = loadUnsaved();
  return Object.hasOwn(times, projectId) ? times[projectId] : undefined;
}

export function hasUnsavedChanges(projectId: string): boolean {
  return unsavedSince(projectId) !== undefined;
}

/** The project changed at `time` (now by default) and its folder does not have it yet. */
export function noteUnsavedChange(projectId: string, time = Date.now()): void {
  writeStoredJson(STORAGE_KEYS.unsavedChanges, { ...loadUnsaved(), [projectId]: time });
}

/** The project's folder now holds all of it (or the project is gone). */
export function forgetUnsavedChanges(projectId: string): void {
  const times = loadUnsaved();
  if (!Object.hasOwn(times, projectId)) return;
  writeStoredJson(STORAGE_KEYS.unsavedChanges, Object.fromEntries(Object.entries(times).filter(([id]) => id !== projectId)));
}

/**
 * Whether the folder's project file, one of this project's, was written
 * after the project's newest change not in it: by another copy of the
 * program or on another machine. What the app holds is then not newer than
 * the file, and the project is not shown as unsaved; its changes stay
 * recorded, so the question before the file replaces it still names them.
 * A file that cannot be read is not newer.
 */
export async function folderFileIsNewer(projectId: string, folder: string): Promise<boolean> {
  if (!hasUnsavedChanges(projectId)) return false;
  let file: unknown;
  try {
    file = JSON.parse(await readProjectFile(folder));
  } catch {
    return false;
  }
  if (typeof file !== 'object' || file === null) return false;
  const { exportedAt, project } = file as { exportedAt?: unknown; project?: { id?: unknown } | null };
  if (typeof exportedAt !== 'string' || project?.id !== projectId) return false;
  // Read after the file: a change made meanwhile counts.
  const since = unsavedSince(projectId);
  const written = Date.parse(exportedAt);
  return since !== undefined && !Number.isNaN(written) && written > since;
}
