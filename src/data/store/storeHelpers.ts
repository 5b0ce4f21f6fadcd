// What the store's slices share: the "data action" sequence, the count of
// changes that makes a save safe against edits made while it runs, and the
// text of an error shown as a notice.

import type { StoreApi } from 'zustand';

import { forgetUnsavedChanges, noteUnsavedChange } from '../folders/unsavedChanges';
import { readAdded, removeUnlessWritten, type AddedKind } from '../undo/undoAddition';
import type { UndoEntry } from './storeTypes';
import type { ProjectStore } from './useProjectStore';

export type SetStore = StoreApi<ProjectStore>['setState'];
export type GetStore = StoreApi<ProjectStore>['getState'];

export const FOLDER_FIRST_NOTICE = 'Save the project to a folder first, so there is somewhere to keep the image.';

let changes = 0;

/**
 * How many changes of project data the store has seen. A save notes it
 * before reading the database and stays unsaved when it has moved since,
 * so an edit made while the folder is written is never marked as saved.
 */
export function changeCount(): number {
  return changes;
}

/**
 * A change of project data: counted, remembered for the project it was made
 * in (so it outlives the window and a switch to another project), and shown
 * as unsaved while that project is the open one.
 */
export function markChanged(get: GetStore, set: SetStore, projectId = get().currentProjectId): void {
  changes += 1;
  if (projectId !== undefined) noteUnsavedChange(projectId);
  if (projectId === get().currentProjectId) set({ dirty: true });
}

/**
 * After the project's folder was written from a read of the database made
 * when the change count stood at `changesSeen`: answers whether the project
 * changed since, in which case it still holds unsaved changes (stamped now,
 * after the file's own time); otherwise nothing of it is left unsaved.
 */
export function folderWritten(projectId: string, changesSeen: number | undefined): boolean {
  const changedSince = changesSeen !== undefined && changesSeen !== changes;
  if (changedSince) noteUnsavedChange(projectId);
  else forgetUnsavedChanges(projectId);
  return changedSince;
}

/**
 * The sequence every data action follows: the operation, the undo entry
 * once the operation has succeeded, a reload of the whole open project, and
 * the project marked unsaved, each awaited in turn. An entry is pushed only
 * while the project it belongs to is still the open one.
 */
export async function dataAction<T>(
  get: GetStore,
  set: SetStore,
  operation: () => Promise<T>,
  undo?: (result: T) => UndoEntry | undefined,
): Promise<T> {
  const projectId = get().currentProjectId;
  let result: T;
  try {
    result = await operation();
  } catch (error) {
    // The author must know the change was not kept; the error still goes
    // on to the caller and the error reports.
    set({ notice: errorText(error) });
    throw error;
  }
  pushUndoWhileOpen(get, projectId, undo?.(result));
  await reloadAsChanged(get, set, projectId);
  return result;
}

/**
 * Pushes the entry only while the project it was made in is still the open
 * one: another project's stack must never undo into this one.
 */
export function pushUndoWhileOpen(get: GetStore, projectId: string | undefined, entry: UndoEntry | undefined): void {
  if (entry && get().currentProjectId === projectId) get().pushUndo(entry);
}

/** The end of every change: the whole open project read again, then marked unsaved. */
export async function reloadAsChanged(get: GetStore, set: SetStore, projectId = get().currentProjectId): Promise<void> {
  await get().load();
  markChanged(get, set, projectId);
}

/** "Error: message": the error's kind, a colon, a space and its message. */
export function errorText(error: unknown): string {
  return error instanceof Error ? `${error.name}: ${error.message}` : String(error);
}

/** An undo that would overwrite writing done since the change; nothing was changed. */
export class UndoRefused extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'UndoRefused';
  }
}

/** Why an addition's undo was refused; shown after "Could not undo <label>: ". */
export const WRITTEN_SINCE = 'it has been written in since';

/**
 * Adds a record and answers its id with an undo entry that deletes it again,
 * unless it has been written in by then. The record is read right after the
 * addition, so the undo knows what "unchanged" means.
 */
export async function addWithUndo(
  get: GetStore,
  set: SetStore,
  kind: AddedKind,
  label: string,
  add: () => Promise<string>,
): Promise<string> {
  const { id } = await dataAction(
    get,
    set,
    async () => {
      const newId = await add();
      return { id: newId, added: await readAdded(kind, newId) };
    },
    ({ added }) =>
      added && {
        label,
        apply: async () => {
          if (!(await removeUnlessWritten(added))) throw new UndoRefused(WRITTEN_SINCE);
        },
      },
  );
  return id;
}
