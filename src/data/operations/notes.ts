// Research notes: never compiled or counted.

import { appDb } from '../records/db';
import { newId } from '../records/newId';
import { nextOrderAfter, sortByOrder } from '../records/order';
import type { Note, Patch } from '../records/records';
import { relocateInProject } from './relocateInProject';
import { deleteSnapshotsOf } from './snapshots';
import { updateRecord } from './updateRecord';

export async function listNotes(projectId: string): Promise<Note[]> {
  return sortByOrder(await appDb.notes.where('projectId').equals(projectId).toArray());
}

export async function insertNote(projectId: string, title = 'New note'): Promise<string> {
  const id = newId();
  await appDb.transaction('rw', appDb.notes, async () => {
    const siblings = await appDb.notes.where('projectId').equals(projectId).toArray();
    await appDb.notes.add({ id, projectId, title, content: '', order: nextOrderAfter(siblings), updatedAt: Date.now() });
  });
  return id;
}

export async function updateNote(id: string, patch: Patch<Note>): Promise<void> {
  await updateRecord(appDb.notes, id, patch, true);
}

export async function getNote(id: string): Promise<Note | undefined> {
  return appDb.notes.get(id);
}

export async function putNote(note: Note): Promise<void> {
  await appDb.notes.put(note);
}

/** Deletes the note, then its copies. */
export async function deleteNote(id: string): Promise<void> {
  await appDb.notes.delete(id);
  await deleteSnapshotsOf(id);
}

export async function relocateNote(id: string, index: number): Promise<void> {
  await appDb.transaction('rw', appDb.notes, () => relocateInProject(appDb.notes, id, index));
}
